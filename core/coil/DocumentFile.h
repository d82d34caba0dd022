#pragma once
// Saving and opening a whole coil document: the data file envelope (root "datafile", the file
// properties) with the coil's element, or for opening also the older binary data file.
//
// These are the two calls the desktop program makes for its Save and Open commands; the
// command line uses them too.

#include <string>
#include <string_view>

#include "core/coil/CoilDocument.h"
#include "io/DataFile.h"
#include "io/FileProps.h"
#include "io/Notifier.h"

namespace ovrel {

// Writes the document as an XML data file: root "datafile" for this program, version
// "1.0.0.0", the file properties, then the coil's element. The file is built in memory and
// replaces the old one atomically, so a failure leaves an existing file as it was. An empty
// file name gives the message "File name not known" and false; a failed write raises
// FileError, a coil whose values cannot be worked out DataError. After a successful save the
// document is no longer modified.
bool SaveDocument(TCoilDocument& doc, const TFileProps& props, const std::string& file_name,
                  Notifier* notifier = nullptr);

// The data file keeps no correction factors (they belong to the program's settings): when any
// of the document's differs from 1, the warning a save gives, naming them; "" otherwise.
std::string FactorsNotKeptWarning(const TCoilDocument& doc);

enum class DocumentOpenStatus {
    Opened,      // the envelope and the coil were read
    Missing,     // no file or an empty one: nothing was changed, nothing said
    Unreadable,  // a folder, or a file that cannot be read (no permission, a read error): the
                 // reason was said ('"name" is a folder', '"name" cannot be read: ...', also
                 // in Detail); nothing was changed
    Refused,     // not a data file of this program, one that holds no coil, or one whose
                 // geometry or conditions lie outside the ranges the program works with:
                 // "Invalid file format..." was said (the reason in Detail); what was read
                 // before stays in the document
    ReadFailed,  // the file broke off or held values that cannot be used: "Error reading
                 // file..." was said; what was read before stays in the document
};

struct DocumentOpenResult {
    DocumentOpenStatus Status = DocumentOpenStatus::Missing;
    TDataFile::Kind Kind = TDataFile::Kind::None;
    bool CoilFound = false;  // an XML file held the coil's element (binary files always do)
    std::string Detail;      // why a file was refused or could not be read
    bool Ok() const { return Status == DocumentOpenStatus::Opened; }
};

// Opens a data file into the document and the file properties: as XML, or as the older
// binary stream when the file is not XML. Missing elements of an XML file keep the values the
// document has (an XML file without "fileprops" keeps the properties); one without the coil's
// element is refused and leaves the coil as it was. After reading, the document takes the coil's barometric pressure,
// is not modified and not solved. Never raises for the file's content.
DocumentOpenResult OpenDocument(const std::string& file_name, TCoilDocument& doc,
                                TFileProps& props, Notifier& notifier);
// Opens a data file as a whole: it is read into a fresh document made from `defaults` (and
// fresh properties), and only when the whole file was read do `doc` and `props` take it over
// (Swap) and doc's observers hear FileOpened. A refused file, or one that breaks off, leaves
// both exactly as they were.
DocumentOpenResult OpenDocumentWhole(const std::string& file_name, TCoilDocument& doc,
                                     TFileProps& props, const CoilDocumentDefaults& defaults,
                                     Notifier& notifier);
// The same on the bytes of a file held in memory.
DocumentOpenResult OpenDocumentBytes(std::string bytes, TCoilDocument& doc, TFileProps& props,
                                     Notifier& notifier);

// The message box text of an opening that said `said` ("Invalid file format...", "Error
// reading file..."): those words first, then the file and the reason the reader gave. A
// message that already names the file (a folder, a file that cannot be read) stands as it is.
std::string OpenMessageText(std::string_view said, const std::string& file_name,
                            const DocumentOpenResult& result);

}  // namespace ovrel
