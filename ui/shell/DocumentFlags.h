#pragma once
// The three flags of a document window (saved, solved, modified) and the texts of the status
// panels that show them: panel 0 the edit state, panel 1 the solve state, panel 2 the file's
// name without its folder. Plain logic, so the window layer only copies texts into panels.

#include <string>
#include <string_view>

namespace ovrel::ui {

inline constexpr std::string_view kReadyText = "Ready...";
inline constexpr std::string_view kModifiedText = "Modified";
inline constexpr std::string_view kSolvedText = "Solved...";
inline constexpr std::string_view kNotSolvedText = "Not Solved";
inline constexpr std::string_view kDataErrorText = "Data Error...";

class TDocumentFlags {
public:
    // A new document: saved, not solved, not modified.
    bool Saved() const { return saved_; }
    bool Solved() const { return solved_; }
    bool Modified() const { return modified_; }
    // True after SetDataError until the next SetSolved.
    bool DataError() const { return data_error_; }

    // Modified: the document is also neither solved nor saved any more.
    void SetModified(bool modified);
    void SetSolved(bool solved);
    // Saved: the document is also no longer modified.
    void SetSaved(bool saved);
    // A solve raised a failure: not solved, and panel 1 says "Data Error...".
    void SetDataError();

    // "Modified" or "Ready...".
    std::string_view EditStateText() const { return modified_ ? kModifiedText : kReadyText; }
    // "Solved...", "Not Solved" or "Data Error...".
    std::string_view SolveStateText() const;

private:
    bool saved_ = true;
    bool solved_ = false;
    bool modified_ = false;
    bool data_error_ = false;
};

// The file name panel: the name without its folder ("" for a document never saved).
std::string FileNamePanelText(std::string_view path);

}  // namespace ovrel::ui
