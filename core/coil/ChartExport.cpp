#include "core/coil/ChartExport.h"

#include <filesystem>
#include <fstream>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

namespace {
constexpr const char* kNoNameFile = "NoName";
// Enough of a file to hold its first line when that is a chart file's header.
constexpr size_t kMostFirstLine = 256;
}  // namespace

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

std::string ChartExportRefusal(const std::string& path, const std::string& document_file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    if (!document_file.empty() && fs::equivalent(path, document_file, ec))
        return "\"" + path + "\" is the document the chart is made from";
    if (!fs::is_regular_file(path, ec)) return {};  // the writer says what it is
    // The first line, as the chart reader takes it: the header, blanks around it allowed.
    const std::string unreadable = "\"" + path + "\" exists and cannot be read; it was left as it is";
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable;
    std::string first(kMostFirstLine, '\0');
    try {
        in.read(first.data(), static_cast<std::streamsize>(first.size()));
    } catch (const std::ios_base::failure&) {  // a read error of the file (a bad disk)
        return unreadable;
    }
    if (in.bad()) return unreadable;
    first.resize(static_cast<size_t>(in.gcount()));
    if (first.empty()) return {};
    if (TrimView(std::string_view(first).substr(0, first.find('\n'))) != kChartFileHeader)
        return "\"" + path + "\" exists and is not a chart file; it was left as it is";
    return {};
}

void WriteChartExport(const std::string& path, const TChartFile& chart,
                      const std::string& document_file) {
    try {
        if (std::string why = ChartExportRefusal(path, document_file); !why.empty())
            throw FileError(why);
        PrepareDataFolderFor(path);  // the unnamed document's chart goes to the data folder
        WriteFileAtomically(path, ChartFileText(chart));
    } catch (const Error& e) {
        throw FileError(std::string(kChartFileWriteError) + " (" + e.what() + ")");
    }
}

}  // namespace ovrel
