#include "core/coil/DocumentFile.h"

#include <exception>
#include <filesystem>

#include "core/coil/CoilFile.h"
#include "core/coil/DocumentCoilAccess.h"
#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {
namespace {

DocumentOpenResult Failed(DocumentOpenResult r, const std::string& why, Notifier& notifier) {
    r.Status = DocumentOpenStatus::ReadFailed;
    r.Detail = why;
    notifier.Message(kErrorReadingFile);
    return r;
}

// Why a file that could not be read is not simply missing, or empty when it is missing (the
// name, or a folder on its way, does not exist).
std::string UnreadableReason(const std::string& file_name, const std::string& why) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file_name, ec);
    if (st.type() == std::filesystem::file_type::not_found) return {};
    if (st.type() == std::filesystem::file_type::directory) return "\"" + file_name + "\" is a folder";
    return "\"" + file_name + "\" cannot be read: " + (why.empty() ? ec.message() : why);
}

}  // namespace

std::string FactorsNotKeptWarning(const TCoilDocument& doc) {
    std::string values;
    bool differ = false;
    for (const DocInput f : kFactorInputs) {
        const double v = doc.Factor(f);
        differ = differ || v != 1;
        if (!values.empty()) values += ',';
        values += Format("%0.6g", v);
    }
    if (!differ) return {};
    return "the correction factors Q,ho,hi,airdp,fluiddp " + values +
           " are not kept in the data file (they belong to the program's settings); opened "
           "again, it takes the factors in use then";
}

bool SaveDocument(TCoilDocument& doc, const TFileProps& props, const std::string& file_name,
                  Notifier* notifier) {
    const bool saved = SaveDataFile(
        file_name, DocumentProgramName(), props,
        [&doc](TXMLFile& file, XmlNode root) { WriteCoilToXml(DocumentCoilAccess::Coil(doc), file, root); }, notifier);
    if (saved) {
        doc.SetModified(false);
        doc.NotifySaved(file_name);
    }
    return saved;
}

DocumentOpenResult OpenDocument(const std::string& file_name, TCoilDocument& doc,
                                TFileProps& props, Notifier& notifier) {
    if (std::string why = DataFileTooLarge(file_name); !why.empty()) {
        DocumentOpenResult r;
        r.Status = DocumentOpenStatus::Refused;
        r.Detail = std::move(why);
        notifier.Message(kInvalidFileFormat);
        return r;
    }
    std::string bytes, why;
    if (!ReadWholeFile(file_name, bytes, &why)) {
        DocumentOpenResult r;
        if (std::string reason = UnreadableReason(file_name, why); !reason.empty()) {
            r.Status = DocumentOpenStatus::Unreadable;
            r.Detail = std::move(reason);
            notifier.Message(r.Detail);
            return r;
        }
        r.Detail = "The file is missing or empty";
        return r;
    }
    if (bytes.empty()) {
        DocumentOpenResult r;
        r.Detail = "The file is missing or empty";
        return r;
    }
    DocumentOpenResult r = OpenDocumentBytes(std::move(bytes), doc, props, notifier);
    if (r.Status == DocumentOpenStatus::Opened || r.Status == DocumentOpenStatus::ReadFailed)
        doc.NotifyOpened(file_name);
    return r;
}

DocumentOpenResult OpenDocumentWhole(const std::string& file_name, TCoilDocument& doc,
                                     TFileProps& props, const CoilDocumentDefaults& defaults,
                                     Notifier& notifier) {
    TCoilDocument fresh(defaults);
    TFileProps fresh_props = props;
    DocumentOpenResult r = OpenDocument(file_name, fresh, fresh_props, notifier);
    if (!r.Ok()) return r;
    doc.Swap(fresh);
    props = std::move(fresh_props);
    doc.NotifyOpened(file_name);
    return r;
}

DocumentOpenResult OpenDocumentBytes(std::string bytes, TCoilDocument& doc, TFileProps& props,
                                     Notifier& notifier) {
    DocumentOpenResult r;
    if (bytes.empty()) {
        r.Detail = "The file is missing or empty";
        return r;
    }
    TDataFile data(&notifier);
    try {
        if (!data.OpenBytes(std::move(bytes), DocumentProgramName(), props)) {
            r.Status = DocumentOpenStatus::Refused;
            r.Detail = data.Refusal;
            return r;
        }
    } catch (const std::exception& e) {  // a binary file that breaks off in its properties
        r.Kind = TDataFile::Kind::Binary;
        return Failed(r, e.what(), notifier);
    }
    r.Kind = data.FileKind;

    try {
        if (data.FileKind == TDataFile::Kind::Xml) {
            r.CoilFound = ReadCoilFromXml(DocumentCoilAccess::Coil(doc), data.Xml, data.Root);
        } else {
            ReadCoilFromStream(DocumentCoilAccess::Coil(doc), *data.Stream);
            r.CoilFound = true;
        }
    } catch (const RangeError& e) {  // a coil the program cannot work with: not rated
        doc.TakeCoilBarometer();
        doc.Touch();
        r.Status = DocumentOpenStatus::Refused;
        r.Detail = e.what();
        notifier.Message(kInvalidFileFormat);
        return r;
    } catch (const std::exception& e) {
        doc.TakeCoilBarometer();
        doc.Touch();
        return Failed(r, e.what(), notifier);
    }
    if (!r.CoilFound) {  // a data file of this program that holds no coil: nothing to rate
        r.Status = DocumentOpenStatus::Refused;
        r.Detail = Format("the file holds no coil, no \"%s\" element", kCoilElement);
        notifier.Message(kInvalidFileFormat);
        return r;
    }
    doc.TakeCoilBarometer();
    doc.Touch();  // not solved
    doc.SetModified(false);
    r.Status = DocumentOpenStatus::Opened;
    return r;
}

std::string OpenMessageText(std::string_view said, const std::string& file_name,
                            const DocumentOpenResult& result) {
    std::string text(said);
    if (result.Status != DocumentOpenStatus::Refused &&
        result.Status != DocumentOpenStatus::ReadFailed)
        return text;
    text += "\nFile: " + file_name;
    if (!result.Detail.empty()) text += "\nReason: " + result.Detail;
    return text;
}

}  // namespace ovrel
