#pragma once
// The reports of a solved coil document as ovrel-cli report prints them.

#include <string>

#include "core/coil/CoilDocument.h"
#include "core/units/UnitSelections.h"

namespace ovrel::cli {

enum class ReportKind { Performance, Diagnostics, DataText, Manufacturing };
// "report", "diagnostics", "data-text", "manufacturing"; raises UsageError otherwise.
ReportKind ReportKindNamed(const std::string& name);
// The user's units ("" ), or every unit "metric" or "imperial"; raises UsageError otherwise.
UnitRegistry ReportUnitsNamed(const std::string& system);
// The report of the document as it stands, as text or (html) an HTML page; the data text is
// plain text only (UsageError with html).
std::string DocumentReport(TCoilDocument& doc, ReportKind kind, UnitRegistry& units, bool html);

}  // namespace ovrel::cli
