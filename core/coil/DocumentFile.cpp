#include "core/coil/DocumentFile.h"

#include <exception>

#include "core/coil/CoilFile.h"
#include "io/AtomicFile.h"
#include "io/Error.h"

namespace ovrel {
namespace {

// The document keeps its own barometer beside the coil's air states. After a read it takes
// the coil's barometric pressure; the states read stay exactly as read (the document's own
// setter would read them back from their one-decimal texts).
void TakeCoilBarometer(TCoilDocument& doc) {
    TEvapCoil& c = doc.Coil();
    if (c.AirOn == nullptr || c.AirOff == nullptr) return;
    const MoistAirState on = *c.AirOn;
    const MoistAirState off = *c.AirOff;
    const double ma = c.AirMassflow, volume = c.InletAirflow, velocity = c.AirFaceVelocity;
    const double capacity = c.AirCapacity;
    try {
        doc.SetBarometer(c.GetBarometer());
    } catch (const std::exception&) {
        // States that do not read back leave the barometer as set; the states are put back below.
    }
    *c.AirOn = on;
    *c.AirOff = off;
    c.AirMassflow = ma;
    c.InletAirflow = volume;
    c.AirFaceVelocity = velocity;
    c.AirCapacity = capacity;
}

DocumentOpenResult Failed(DocumentOpenResult r, const std::string& why, Notifier& notifier) {
    r.Status = DocumentOpenStatus::ReadFailed;
    r.Detail = why;
    notifier.Message(kErrorReadingFile);
    return r;
}

}  // namespace

bool SaveDocument(TCoilDocument& doc, const TFileProps& props, const std::string& file_name,
                  Notifier* notifier) {
    const bool saved = SaveDataFile(
        file_name, DocumentProgramName(), props,
        [&doc](TXMLFile& file, XmlNode root) { WriteCoilToXml(doc.Coil(), file, root); }, notifier);
    if (saved) doc.SetModified(false);
    return saved;
}

DocumentOpenResult OpenDocument(const std::string& file_name, TCoilDocument& doc,
                                TFileProps& props, Notifier& notifier) {
    std::string bytes;
    if (!ReadWholeFile(file_name, bytes) || bytes.empty()) {
        DocumentOpenResult r;
        r.Detail = "The file is missing or empty";
        return r;
    }
    return OpenDocumentBytes(std::move(bytes), doc, props, notifier);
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
            r.CoilFound = ReadCoilFromXml(doc.Coil(), data.Xml, data.Root);
        } else {
            ReadCoilFromStream(doc.Coil(), *data.Stream);
            r.CoilFound = true;
        }
    } catch (const std::exception& e) {
        TakeCoilBarometer(doc);
        doc.Touch();
        return Failed(r, e.what(), notifier);
    }
    TakeCoilBarometer(doc);
    doc.Touch();  // not solved
    doc.SetModified(false);
    r.Status = DocumentOpenStatus::Opened;
    return r;
}

}  // namespace ovrel
