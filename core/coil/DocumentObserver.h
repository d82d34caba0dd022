#pragma once
// What a coil document tells the windows and objects that show or drive it. Every window, the
// fin and tube editor and the automation object edit the same document through its operations;
// each registers an observer and redraws from these calls, so that all of them see every change
// whoever made it. Calls come on the thread that made the change, after the document has taken
// it.

#include <bitset>
#include <cstdint>
#include <string>

#include "core/coil/DocumentInputs.h"

namespace ovrel {

class TCoilDocument;

// Which inputs an edit changed (the geometry's change counts as the model and the airflow).
using InputSet = std::bitset<kDocInputCount>;

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // After an edit: the document is modified and not solved.
    virtual void InputsChanged(const TCoilDocument& doc, const InputSet& changed) {
        (void)doc;
        (void)changed;
    }
    // After a solve, with the state Solve returned (0 when the document counts as solved).
    virtual void Solved(const TCoilDocument& doc, std::uint8_t state) {
        (void)doc;
        (void)state;
    }
    // After a data file was read into the document (also when it could only be read in part).
    virtual void FileOpened(const TCoilDocument& doc, const std::string& file_name) {
        (void)doc;
        (void)file_name;
    }
    // After the document was saved to a file.
    virtual void FileSaved(const TCoilDocument& doc, const std::string& file_name) {
        (void)doc;
        (void)file_name;
    }
};

}  // namespace ovrel
