#include "core/coil/ChartExport.h"

#include <filesystem>

#include "io/AtomicFile.h"
#include "io/Error.h"

namespace ovrel {

namespace {
constexpr const char* kNoNameFile = "NoName";
}

TChartFile ChartExportOf(const TCoilDocument& doc, const TFileProps& props) {
    TChartFile chart;
    chart.Props = props;
    chart.Pressure = doc.Barometer();
    const MoistAirState& on = doc.OnCoilAir();
    const MoistAirState& off = doc.OffCoilAir();
    chart.Nodes = {{"Node1", "On", on.db, on.wb, ""}, {"Node2", "Off", off.db, off.wb, ""}};
    chart.Processes = {{"Process1", "Coil", "Node1", "Node2", doc.Coil().GetAirMassflow(), ""}};
    return chart;
}

std::string ChartExportFileName(const std::string& document_file, const TFolders& folders) {
    std::filesystem::path path = document_file.empty()
                                     ? std::filesystem::path(folders.DataFolder) / kNoNameFile
                                     : std::filesystem::path(document_file);
    path.replace_extension(kChartFileExtension);
    return path.string();
}

void WriteChartExport(const std::string& path, const TChartFile& chart) {
    try {
        WriteFileAtomically(path, ChartFileText(chart));
    } catch (const Error& e) {
        throw FileError(std::string(kChartFileWriteError) + " (" + e.what() + ")");
    }
}

}  // namespace ovrel
