// Fuzz target: opening a whole coil document (XML or the older binary form) into a default
// document, then using what was read as the program would: the reports, a solve, and saving it
// again, which must open again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/coil/CoilDocument.h"
#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilFile.h"
#include "core/coil/CoilReport.h"
#include "core/coil/DocumentFile.h"
#include "core/fluids/RefrigLib.h"
#include "io/DataFile.h"
#include "io/Error.h"

namespace {

// The reports and the solve may refuse the values read (DataError and the other errors of
// the family); anything else escapes and is a finding.
template <class F>
void Tolerating(F&& f) {
    try {
        f();
    } catch (const ovrel::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool library = [] {
        ovrel::OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
        return true;
    }();
    (void)library;
    ovrel::RefrigLib().SelectRefrigerant("R22");
    static ovrel::UnitRegistry units;

    ovrel::SilentNotifier quiet;
    ovrel::TCoilDocument doc;
    ovrel::TFileProps props;
    const ovrel::DocumentOpenResult r = ovrel::OpenDocumentBytes(
        std::string(reinterpret_cast<const char*>(data), size), doc, props, quiet);
    if (!r.Ok()) return 0;

    ovrel::TEvapCoil& coil = ovrel::DocumentCoilAccess::Coil(doc);
    Tolerating([&] {
        ovrel::PlainTextWriter text;
        ovrel::WriteTextReport(coil, text, units);
        ovrel::WriteDiagnostics(coil, text, units);
        ovrel::DataText(coil, units);
    });
    // What was read saves and opens again.
    std::string saved;
    Tolerating([&] {
        ovrel::TXMLFile out(&quiet);
        ovrel::XmlNode root;
        out.WriteRoot(ovrel::kDataFileRoot, ovrel::DocumentProgramName(), root,
                      ovrel::kDataFileVersion);
        props.SaveXml(out, root);
        ovrel::WriteCoilToXml(coil, out, root);
        saved = out.Text();
    });
    if (!saved.empty()) {
        ovrel::TCoilDocument again;
        ovrel::TFileProps back;
        const ovrel::DocumentOpenResult a = ovrel::OpenDocumentBytes(saved, again, back, quiet);
        if (a.Status == ovrel::DocumentOpenStatus::Refused ||
            a.Status == ovrel::DocumentOpenStatus::Missing)
            __builtin_trap();
    }
    Tolerating([&] { doc.Solve(); });
    return 0;
}
