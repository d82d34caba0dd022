#include "io/DataFile.h"

#include <filesystem>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

std::string_view DocumentProgramName() { return "ovrel"; }

std::string DataFileTooLarge(const std::string& file_name) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file_name, ec);
    if (ec || size <= kMaxDataFileBytes) return {};
    return Format("The file is larger than %d MiB", static_cast<long long>(kMaxDataFileBytes >> 20));
}

bool SaveDataFile(const std::string& file_name, std::string_view program, const TFileProps& props,
                  const std::function<void(TXMLFile& file, XmlNode root)>& write_body,
                  Notifier* notifier) {
    TXMLFile file(notifier);
    XmlNode root;
    file.Open(file_name, root, true);
    file.WriteRoot(kDataFileRoot, program, root, kDataFileVersion);
    props.SaveXml(file, root);
    if (write_body) write_body(file, root);
    return file.Save();
}

bool TDataFile::Refuse(std::string why) {
    Refusal = std::move(why);
    FileKind = Kind::None;
    Root = XmlNode();
    Stream.reset();
    (notifier_ ? *notifier_ : DefaultNotifier()).Message(kInvalidFileFormat);
    return false;
}

bool TDataFile::Open(const std::string& file_name, std::string_view program, TFileProps& props) {
    Xml.FileName = file_name;
    if (std::string why = DataFileTooLarge(file_name); !why.empty()) return Refuse(std::move(why));
    std::string bytes;
    if (!ReadWholeFile(file_name, bytes) || bytes.empty()) {
        FileKind = Kind::None;
        Refusal = "The file is missing or empty";
        return false;
    }
    return OpenBytes(std::move(bytes), program, props);
}

bool TDataFile::OpenBytes(std::string bytes, std::string_view program, TFileProps& props) {
    FileKind = Kind::None;
    Root = XmlNode();
    Stream.reset();
    Program.clear();
    Generator.clear();
    Version.clear();
    Refusal.clear();
    if (bytes.empty()) {
        Refusal = "The file is missing or empty";
        return false;
    }

    XmlNode root;
    if (Xml.OpenText(bytes, root)) {
        Program = root.attribute("program").value();
        Generator = root.attribute("generator").value();
        Version = root.attribute("version").value();
        if (!Xml.CheckRoot(kDataFileRoot, program)) {
            if (!EqualNoCase(root.name(), kDataFileRoot))
                return Refuse("The root element is \"" + std::string(root.name()) + "\", not \"datafile\"");
            return Refuse("The file was written by the program \"" + Program + "\", not \"" +
                          std::string(program) + "\"");
        }
        FileKind = Kind::Xml;
        Root = root;
        props.LoadXml(Xml, root);
        return true;
    }

    // Not XML: the older binary form, whose first value is the signature string.
    ValueReader reader(std::move(bytes));
    std::string signature;
    try {
        signature = reader.ReadString();
    } catch (const ReadError&) {
        return Refuse("The file is neither XML nor a binary data file");
    }
    if (signature != kFileSignature)
        return Refuse("The binary file's signature is not \"" + std::string(kFileSignature) + "\"");
    Version = signature;
    props.ReadStream(reader);
    FileKind = Kind::Binary;
    Stream.emplace(std::move(reader));
    return true;
}

}  // namespace ovrel
