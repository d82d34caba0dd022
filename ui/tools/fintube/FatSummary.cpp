#include "ui/tools/fintube/FatSummary.h"

#include <cmath>
#include <exception>

#include "core/coil/CoilDocument.h"
#include "core/coil/EvapCoil.h"
#include "core/report/ReportWriter.h"
#include "core/fluids/Fluid.h"
#include "core/geometry/ModelRec.h"
#include "core/units/UnitFormat.h"
#include "io/Format.h"
#include "ui/tools/fintube/SummaryColours.h"

namespace ovrel::ui {
namespace {

// The value in the selection's unit with the unit's own format, and the unit name.
std::string ValueText(std::string_view selection, double value) {
    return HtmlEscape(FormatValue(UnitSel(selection), false, "", true, value));
}
// The unit names as engineers write them ("in. w.g.").
std::string UnitText(std::string_view selection) { return HtmlEscape(ShownUnitName(UnitSel(selection))); }
// Value, tab and unit name in one text.
std::string ValueWithUnit(std::string_view selection, double value) {
    UnitSelection& sel = UnitSel(selection);
    return HtmlEscape(FormatValue(sel, false, "", true, value) + "\t" + ShownUnitName(sel));
}
std::string Ramp(double x, double lo, double hi, Rgb ink) {
    return ColourText(RampColour(x, lo, hi, ink));
}

void AddHead(std::vector<std::string>& lines) {
    lines.insert(lines.end(), {"<html>", "<head>", "<style>",
                               "body {font-family:arial;margin:0;padding:0}",
                               "ul {font-size:8pt;list-style-type:circle;margin-top:5px}",
                               "</style>", "</head>", "<body>", "<ul>"});
}

void AddItems(TEvapCoil& coil, std::vector<std::string>& lines, std::uint8_t state, Rgb ink) {
    const TFinAndTube& g = coil.Geometry;
    auto add = [&](std::string line) { lines.push_back(std::move(line)); };
    add(Format("<li>Face Area = %s %s</li>", ValueText("hex/area", g.FaceArea()), UnitText("hex/area")));
    add(Format("<li>L/H = %0.3f</li>", g.fHeight() == 0 ? kNoRatio : g.fLength() / g.fHeight()));
    add(Format("<li>Ao = %s %s</li>", ValueText("hex/area", coil.Ao), UnitText("hex/area")));
    coil.Geometry.CalcWeight();
    add(Format("<li>Dry Weight = %s %s</li>", ValueText("hex/mass", g.Weight()), UnitText("hex/mass")));
    add(Format("<li>%d tubes high</li>", g.TubesHigh()));
    const double tpc = g.Circ() == 0 ? 0.0 : std::trunc(g.Rows() * g.TubesHigh() / g.Circ());
    add(Format("<li>%0.0f tubes per circuit</li>", tpc));
    const double unlinked = g.TubeCount() - tpc * g.Circ();
    add(Format("<li style=\"color:%s\">%0.0f unlinked tubes</li>",
               ColourText(unlinked > 1 ? kSummaryWarning : ink), unlinked));
    const bool opposite = g.ConnectionsEnd() != 0;
    add(Format("<li style=\"color:%s\">%s side conns.</li>",
               ColourText(opposite ? kSummaryIndianRed : ink),
               ConnectionEndName(g.ConnectionsEnd())));
    add(Format("<li style=\"color:%s\">Air Vf = %s</li>",
               Ramp(coil.AirFaceVelocity, kFaceVelocityBlack, kFaceVelocityWarning, ink),
               ValueWithUnit("air/v", coil.AirFaceVelocity)));
    const double air_dp = coil.AirDP();
    add(Format("<li style=\"color:%s\">Air dP = %s</li>", Ramp(air_dp, 0, coil.MaxAirDP, ink),
               ValueWithUnit("air/dp", air_dp)));
    const double fluid_dp = coil.FluidPressureDrop();
    add(Format("<li style=\"color:%s\">%s dP = %s</li>", Ramp(fluid_dp, 0, coil.FluidDPLimit, ink),
               HtmlEscape(coil.Fluid ? coil.Fluid->Caption : std::string()),
               ValueWithUnit("ref/dp", fluid_dp)));
    if (state != 0) return;
    add(Format("<li style=\"color:%s\">Total Duty = %s</li>", Ramp(coil.e, 1, 0, ink),
               ValueWithUnit("hex/duty", coil.Qt)));
    const double shr = coil.Qt == 0 ? kNoRatio : coil.Qs / coil.Qt;
    if (shr < kDryCoilShr) {
        const std::string colour = Ramp(coil.BypassFactor, 0, 1, ink);
        add(Format("<li style=\"color:%s\">Sensible Duty = %s</li>", colour,
                   ValueWithUnit("hex/duty", coil.Qs)));
        add(Format("<li style=\"color:%s\">SHR = %0.3f</li>", colour, shr));
    } else {
        add("<li>dry coil surface...</li>");
    }
}

}  // namespace

std::string FatSummary::Html() const {
    std::string out;
    for (const std::string& line : Lines) {
        out += line;
        out += '\n';
    }
    return out;
}

std::string FatCaption(TEvapCoil& coil) {
    const std::string maker = coil.Geometry.MakerDesignation();
    if (!maker.empty()) return coil.Geometry.Mnf() + ": " + maker;
    return coil.GetModel();
}

FatSummary BuildFatSummary(const TCoilDocument& doc, Rgb ink) {
    FatSummary out;
    const TCoilDocument::WorkingCopy copy = doc.Copy();
    TEvapCoil& coil = copy.Coil();
    try {
        out.Caption = FatCaption(coil);
    } catch (const std::exception&) {
        out.Caption = coil.Model;
    }
    try {
        out.State = coil.Solve();
        out.TotalDuty = coil.Qt;
        AddHead(out.Lines);
        AddItems(coil, out.Lines, out.State, ink);
        out.Lines.insert(out.Lines.end(), {"</ul>", "</body>", "</html>"});
    } catch (const std::exception&) {
        out.Failed = true;
        out.Lines.push_back("coil not solved...");
    }
    return out;
}

std::vector<std::string> CircuitPictureLines(const std::string& file_url) {
    return {"<html>", "<head>", "</head>", "<body>",
            Format("<img src=\"%s\" height=\"%d\">", HtmlEscape(file_url), kCircuitPictureHeight),
            "</body>", "</html>"};
}

}  // namespace ovrel::ui
