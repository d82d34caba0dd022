// The "Coil Manufacturing Report" of the geometry.

#include <string>

#include "core/report/ReportWriter.h"
#include "core/geometry/FinAndTube.h"
#include "core/geometry/Serpentine.h"
#include "io/Format.h"

namespace ovrel {

void TFinAndTube::WriteManufacturingReport(ReportWriter& out) {
    const TModelRec& r = rec_;
    const double weight = CalcWeight();
    const std::int64_t per_circuit = TubesPerCircuit();
    const std::string_view serpentine =
        (r.Serp >= 0 && r.Serp <= SerpentineTable::kLast) ? SerpentineTable::Text(r.Serp) : "";

    out.AddEmpty();
    out.AddBold("Coil Manufacturing Report");
    out.AddLine(r.Mnf + " (" + r.Model + ")");
    out.AddLine(designation_);
    if (const std::string maker = MakerDesignation(); !maker.empty()) out.AddLine(maker);
    out.AddEmpty();

    out.AddBold("Dimensions");
    out.AddLine(Format("Height\t%0.1f\tmm", r.fHeight * 1000));
    out.AddLine(Format("Length\t%0.1f\tmm", r.fLength * 1000));
    out.AddLine(Format("Depth\t%0.1f\tmm", coilDepth_ * 1000));
    out.AddLine(Format("Rows\t%0.1f\t", r.Rows));
    out.AddLine(Format("Fins\t%0.2f\tfpi", r.fpi));
    out.AddLine(Format("Weight\t%0.1f\tkg", weight));
    out.AddEmpty();

    out.AddBold("Circuiting");
    out.AddLine(Format("Tubes High\t%d\t", tubesHigh_));
    out.AddLine(Format("Tube Count\t%0.1f\t", tubeCount_));
    out.AddLine(Format("Circuits\t%0.0f\t", r.Circ));
    out.AddLine(Format("Circuit Basis\t%s", CircuitBasisName(r.cb)));
    out.AddLine(Format("Tubes/Circuits\t%d\t", per_circuit));
    if (per_circuit > 0) out.AddLine(Format("Unlinked tubes\t%d\t", UnlinkedTubes()));
    out.AddLine(Format("Serpentine\t%s\t", serpentine));
    out.AddLine(Format("Eq Length\t%0.1f\tm", GetTubeSideGeometry().EquivalentLength));
    out.AddLine(Format("Connections\t%s end\t", ConnectionEndName(connectionsEnd_)));
    out.AddEmpty();

    out.AddBold(Format("Tube (%s Pattern)", TubePatternName(r.tp)));
    out.AddLine(Format("ID\t%0.3f\tmm", r.ID * 1000));
    out.AddLine(Format("OD\t%0.3f\tmm", r.OD * 1000));
    out.AddLine(Format("Sx\t%0.3f\tmm", r.Sx * 1000));
    out.AddLine(Format("Sy\t%0.3f\tmm", r.Sy * 1000));
    out.AddEmpty();

    out.AddBold("Fin");
    out.AddLine(Format("Thickness\t%0.3f\tmm", r.tf * 1000));
    out.AddLine(Format("Area factor\t%0.3f\t", r.fc));  // a factor: no unit
    out.AddEmpty();

    out.AddBold("Material");
    out.AddLine(Format("Fin\t%s\t", MaterialCode(r.Mf)));
    out.AddLine(Format("Tube\t%s\t", MaterialCode(r.Mt)));
    out.AddLine(Format("Casing\t%s\t", MaterialCode(r.Mc)));
}

}  // namespace ovrel
