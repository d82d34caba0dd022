#pragma once
// The three texts the evaporator coil writes about itself: the performance report, the
// diagnostics and the data text copied to the clipboard. Every number is converted to the
// display unit of its selection in the given unit registry and labelled with its unit name.
//
// Each class level of the coil writes its own block and calls the level beneath it first, so
// the functions come in one set per level. The texts use the coil's results as they stand:
// the callers solve first. What is printed and worked out at the moment of writing (air and
// refrigerant pressure drops, pipe connection, condensate) may raise DataError; the coil
// keeps the values those calculations set (IceRate, the refrigerant velocity), which is why
// the coil is taken by non-const reference.

#include <string>

#include "core/coil/EvapCoil.h"
#include "core/report/ReportWriter.h"
#include "core/units/UnitSelections.h"

namespace ovrel {

// ---- performance report ----
// The heat exchanger writes nothing of its own.
void WriteHeatExchangerReport(TCustomHeatExchanger& hx, ReportWriter& out, UnitRegistry& units);
// "Model" and "Air" blocks.
void WriteCoilReport(TCoil& coil, ReportWriter& out, UnitRegistry& units);
// The refrigerant block: temperature, pressure, density, enthalpy change, mass flow.
void WriteRefrigStateReport(TEvapRefrigState& state, ReportWriter& out, UnitRegistry& units);
// The coil's and the refrigerant state's blocks, then the refrigerant pressure drop and the
// pipe connection.
void WriteRefrigCoilReport(TRefrigCoil& coil, ReportWriter& out, UnitRegistry& units);
// The whole report: heading, the blocks beneath, performance, SHR and the solve status; after
// a detailed rating the detailed block follows (the standard method's report is as it was).
void WriteTextReport(TEvapCoil& coil, ReportWriter& out, UnitRegistry& units = Units());
// The detailed rating's block: "Method" line, the refrigerant charge, its message and
// warnings, then the "Tubes" table (circuit, row, tube, air in and out, wet share, quality,
// refrigerant temperature and pressure at the tube's outlet, duty).
void WriteDetailedReport(const detailed::DetailedResult& result, ReportWriter& out,
                         UnitRegistry& units);

// ---- diagnostics ----
void WriteCoilDiagnostics(TCoil& coil, ReportWriter& out, UnitRegistry& units);
// "Refrigerant (<name>) Duty".
void WriteRefrigStateDiagnostics(TEvapRefrigState& state, ReportWriter& out, UnitRegistry& units);
void WriteRefrigCoilDiagnostics(TRefrigCoil& coil, ReportWriter& out, UnitRegistry& units);
void WriteDiagnostics(TEvapCoil& coil, ReportWriter& out, UnitRegistry& units = Units());

// ---- data text: lines joined by "\r\n", value and unit name separated by "," ----
// Each returns its own lines, each line followed by "\r\n"; the levels beneath come first.
std::string HeatExchangerDataLines(TCustomHeatExchanger& hx, UnitRegistry& units);
std::string CoilDataLines(TCoil& coil, UnitRegistry& units);
std::string RefrigCoilDataLines(TRefrigCoil& coil, UnitRegistry& units);
// The whole text, without a line break after its last line.
std::string DataText(TEvapCoil& coil, UnitRegistry& units = Units());

// The SHR of the report: Qs/Qt, or 1.7e308 with the sign of Qs when Qt is 0. The line is
// written only when ShowShr is true: the duties differ by more than the larger of 1e-12 and
// 1e-12 times the smaller of |Qt| and |Qs|.
double ReportShr(double Qs, double Qt);
bool ShowShr(double Qs, double Qt);

}  // namespace ovrel
