#pragma once
// The coil document's data files and reports as the ovrel-cli commands open and print them.

#include <string>

#include <memory>

#include "core/coil/CoilDocument.h"
#include "core/coil/DocumentFile.h"
#include "io/FileProps.h"
#include "core/units/UnitSelections.h"

namespace ovrel::cli {

// Opens a data file into a default document; a file that cannot be opened raises FileError
// with the program's message and the reason. The file "-" is read from standard input, or is
// `bytes` when given.
std::unique_ptr<TCoilDocument> OpenDocumentFile(const std::string& file, TFileProps& props,
                                                DocumentOpenResult& result,
                                                const std::string* bytes = nullptr);

enum class ReportKind { Performance, Diagnostics, DataText, Manufacturing };
// "report", "diagnostics", "data-text", "manufacturing"; raises UsageError otherwise.
ReportKind ReportKindNamed(const std::string& name);
// The user's units ("" ), or every unit "metric" or "imperial"; raises UsageError otherwise.
UnitRegistry ReportUnitsNamed(const std::string& system);
// The report of the document as it stands, as text or (html) an HTML page; the data text is
// plain text only (UsageError with html).
std::string DocumentReport(TCoilDocument& doc, ReportKind kind, UnitRegistry& units, bool html);

}  // namespace ovrel::cli
