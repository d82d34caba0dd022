#pragma once
// The data file envelope. An XML data file (".dqx") has the root "datafile" with the
// attributes "program", "generator" and "version", the "fileprops" element as its first child,
// then the coil's element. The older binary data file is a tagged value stream beginning with
// the signature string, then the file properties, then the coil.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "io/FileProps.h"
#include "io/Notifier.h"
#include "io/ValueStream.h"
#include "io/XmlFile.h"

namespace ovrel {

inline constexpr std::string_view kDataFileRoot = "datafile";
inline constexpr std::string_view kDataFileGenerator = "Pellucor Software";
inline constexpr std::string_view kDataFileVersion = "1.0.0.0";
inline constexpr std::string_view kFileSignature = "Ovrel 1.1.0.0 DataFile";
inline constexpr std::string_view kDataFileExtension = ".dqx";
inline constexpr std::string_view kInvalidFileFormat = "Invalid file format...";
inline constexpr std::string_view kErrorReadingFile = "Error reading file...";

// The largest data file that is opened: a coil document is a few kilobytes, so a larger file
// is refused before it is read (a hostile file cannot fill the memory).
inline constexpr std::uintmax_t kMaxDataFileBytes = 64u * 1024 * 1024;
// Why the file is too large to be a data file; empty when it is not (or cannot be sized).
std::string DataFileTooLarge(const std::string& file_name);

// The program name written into and required of data files. The desktop program's executable
// is "ovrel"; ovrel-cli writes and accepts the same name, so both open each other's files.
std::string_view DocumentProgramName();

// Builds the document in memory (root, file properties, then `write_body` adds the coil's
// elements under the root) and writes it to the file only when every step succeeded: the old
// file stays as it was when `write_body` raises or the write fails (the error is raised).
// An empty file name gives the message "File name not known" and false.
bool SaveDataFile(const std::string& file_name, std::string_view program, const TFileProps& props,
                  const std::function<void(TXMLFile& file, XmlNode root)>& write_body,
                  Notifier* notifier = nullptr);

class TDataFile {
public:
    enum class Kind { None, Xml, Binary };

    explicit TDataFile(Notifier* notifier = nullptr) : Xml(notifier), notifier_(notifier) {}

    // Opens a data file and reads its envelope: as XML, or as the older binary stream when it
    // is not XML. The file properties are read into `props` (an XML file without "fileprops"
    // leaves them as they were). Returns false for a missing or empty file (no message) and for
    // a refused file ("Invalid file format..." to the notifier; Refusal says why). A binary file
    // that breaks off inside the file properties raises ovrel::ReadError (shown by the caller as
    // "Error reading file...").
    bool Open(const std::string& file_name, std::string_view program, TFileProps& props);
    // The same on bytes held in memory.
    bool OpenBytes(std::string bytes, std::string_view program, TFileProps& props);

    Kind FileKind = Kind::None;
    TXMLFile Xml;
    XmlNode Root;                       // the XML root, for the coil's elements
    std::optional<ValueReader> Stream;  // the binary stream, after the file properties
    std::string Program;                // the root's "program" attribute
    std::string Generator;              // the root's "generator" attribute
    std::string Version;                // the root's "version" attribute, or the signature
    std::string Refusal;                // why the file was refused

private:
    bool Refuse(std::string why);
    Notifier* notifier_;
};

}  // namespace ovrel
