// Speed of the coil's texts and files: the performance report, and a whole document written
// as XML text and opened again from XML and from the older binary form (in memory; each open
// includes making the default document it reads into).

#include <benchmark/benchmark.h>

#include <string>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"
#include "core/coil/CoilFile.h"
#include "core/coil/CoilReport.h"
#include "core/coil/DocumentFile.h"
#include "io/DataFile.h"
#include "io/ValueStream.h"

namespace {

using namespace ovrel;

std::string XmlText(TCoilDocument& doc, const TFileProps& props) {
    TXMLFile file;
    XmlNode root;
    file.WriteRoot(kDataFileRoot, DocumentProgramName(), root, kDataFileVersion);
    props.SaveXml(file, root);
    WriteCoilToXml(DocumentCoilAccess::Coil(doc), file, root);
    return file.Text();
}

std::string BinaryBytes(const TCoilDocument& doc, const TFileProps& props) {
    ValueWriter w;
    w.WriteString(kFileSignature);
    props.WriteStream(w);
    WriteCoilToStream(doc.Coil(), w);
    return w.Bytes();
}

void BM_TextReport(benchmark::State& state) {
    TCoilDocument doc;
    doc.Solve();
    UnitRegistry units;
    for (auto _ : state) {
        PlainTextWriter w;
        WriteTextReport(DocumentCoilAccess::Coil(doc), w, units);
        benchmark::DoNotOptimize(w.Text().data());
    }
}
BENCHMARK(BM_TextReport);

void BM_DocumentToXmlText(benchmark::State& state) {
    TCoilDocument doc;
    doc.Solve();
    const TFileProps props;
    for (auto _ : state) benchmark::DoNotOptimize(XmlText(doc, props));
}
BENCHMARK(BM_DocumentToXmlText);

void BM_OpenXmlDocument(benchmark::State& state) {
    TCoilDocument doc;
    doc.Solve();
    const std::string text = XmlText(doc, TFileProps());
    SilentNotifier quiet;
    for (auto _ : state) {
        TCoilDocument read;
        TFileProps props;
        benchmark::DoNotOptimize(OpenDocumentBytes(text, read, props, quiet).Status);
    }
}
BENCHMARK(BM_OpenXmlDocument);

void BM_OpenBinaryDocument(benchmark::State& state) {
    TCoilDocument doc;
    doc.Solve();
    const std::string bytes = BinaryBytes(doc, TFileProps());
    SilentNotifier quiet;
    for (auto _ : state) {
        TCoilDocument read;
        TFileProps props;
        benchmark::DoNotOptimize(OpenDocumentBytes(bytes, read, props, quiet).Status);
    }
}
BENCHMARK(BM_OpenBinaryDocument);

}  // namespace
