#pragma once
// The chart export of a coil document: the entering and leaving air as two nodes of a
// psychrometric chart file, joined by the coil's process with its air mass flow, written beside
// the document for the psychrometric chart program to open.

#include <string>

#include "core/coil/CoilDocument.h"
#include "io/ChartFile.h"
#include "io/FileProps.h"
#include "io/Folders.h"

namespace ovrel {

// The message of a chart file that could not be written (two dots, as the program's others).
inline constexpr const char* kChartFileWriteError = "Error writing Tarnell file..";

// The chart file of the document as it stands (the caller solves it first): the file
// properties, the document's barometer, the fixed chart limits, nodes "Node1" "On" and "Node2"
// "Off" with the on-coil and off-coil dry and wet bulbs, and the process "Process1" "Coil"
// from Node1 to Node2 with the coil's air mass flow.
TChartFile ChartExportOf(const TCoilDocument& doc, const TFileProps& props);

// Where the export of a document goes: its file name with the extension ".tnl"; for a document
// without a file name, "NoName.tnl" in the user's data folder (never the program folder, which
// may not be writable).
std::string ChartExportFileName(const std::string& document_file, const TFolders& folders = Folders());

// Writes the export atomically (a failure never leaves a partly written file and leaves an
// older export as it was). Only a new file or an older chart file (one that begins with the
// chart file's header) is written: the document the export is made from (`document_file`,
// also when reached through a link or another name) and any other file are refused and left
// as they are. Raises ovrel::FileError with kChartFileWriteError and the reason.
void WriteChartExport(const std::string& path, const TChartFile& chart,
                      const std::string& document_file = {});

// Why `path` may not take a chart export of `document_file`, or empty when it may: it is that
// document, or an existing file that is not a chart file (an empty file holds nothing to lose).
std::string ChartExportRefusal(const std::string& path, const std::string& document_file);

}  // namespace ovrel
