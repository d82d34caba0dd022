#include "core/fluids/AirStateEditor.h"

#include "core/fluids/PsyPointFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

namespace {

using S = MoistAirState;
constexpr AirStateRowInfo kRows[] = {
    {kRowPressure, 'p', &S::pa, "pa", "Pressure", "%0.3f; kPa;;", 60, 130, true, false},
    // Dry and wet bulb within the range of a valid state of the moist-air library; a dew
    // point above its highest dry bulb is no valid state either.
    {kRowDryBulb, 't', &S::db, "db", "Dry Bulb", "%0.1f; °C;;", kAirStateTMin, kAirStateTMax, false, false},
    {kRowWetBulb, 'b', &S::wb, "wb", "Wet Bulb", "%0.1f; °C;;", kAirStateTMin, kAirStateTMax, false, false},
    {kRowEnthalpy, 'h', &S::ha, "ha", "Enthalpy", "%0.1f; kJ/kg;;", -60.35, 3867.599, false, false},
    {kRowMoisture, 'w', &S::wa, "wa", "Abs Humidity", "%0.1f; g/kg;;", 1E-7, 1.42031, true, false},
    {kRowRelHumidity, 'f', &S::rh, "rh", "Rel Humidity", "%0.1f; %;;", 0, 1, false, false},
    {kRowDewPoint, 'd', &S::td, "td", "Dew Point", "%0.1f; °C;;", -60, kAirStateTMax, false, false},
    {kRowVapourPressure, 'v', &S::pv, "pv", "Vap Pressure", "%0.1f; kPa;;", 0.00108, 70.182, true,
     false},
    {kRowSatPressure, 's', &S::ps, "ps", "Sat Pressure", "%0.1f; kPa;;", 0.00108, 70.182, true,
     false},
    {kRowDensity, 'r', &S::ro, "ro", "Density", "%0.1f; kg/m³;;", 0.5, 2, false, false},
    {kRowSpecificHeat, 'c', &S::cp, "cp", "Specific Heat", "%0.1f; kJ/kg·K;;0;0", 0, 0, false,
     true},
};

// A text for XML: control characters that XML cannot hold become spaces, markup is escaped.
std::string XmlText(std::string_view text) {
    std::string clean(text);
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
    return MarkupEscape(clean);
}

}  // namespace

std::span<const AirStateRowInfo> AirStateRows() {
    return kRows;
}

const AirStateRowInfo* AirStateRowOf(int row) {
    for (const AirStateRowInfo& r : kRows)
        if (r.row == row) return &r;
    return nullptr;
}

std::string AirStateRowSpec(int row) {
    if (row == 0) return "Property;Value;Units";
    if (row == kRowName) return "Name;%S";
    const AirStateRowInfo* r = AirStateRowOf(row);
    if (!r) throw InputError(Format("The moist air state has no row %d", row));
    std::string spec = std::string(r->caption) + ";" + r->format_piece;
    if (!r->limits_in_piece) spec += FormatRoundTrip(r->low) + ";" + FormatRoundTrip(r->high);
    return spec;
}

AirStateEditor::AirStateEditor(TPsyPoint& point) : point_(point), last_valid_(point.State) {}

bool AirStateEditor::IsInput(int row) const {
    const AirStateRowInfo* r = AirStateRowOf(row);
    return r && combin_.InPair(r->letter);
}

bool AirStateEditor::ShowsValue(int row) const {
    if (IsReady() || row == kRowName || row == kRowPressure) return true;
    return IsInput(row);
}

double AirStateEditor::RowValue(const MoistAirState& state, int row) {
    const AirStateRowInfo* r = AirStateRowOf(row);
    if (!r) throw InputError(Format("The moist air state has no row %d", row));
    return state.*(r->field);
}

bool AirStateEditor::RowEditable(int row, bool edit_name, bool edit_pressure) {
    if (row == kRowName) return edit_name;
    if (row == kRowPressure) return edit_pressure;
    return row > kRowPressure && row < kRowSpecificHeat;
}

void AirStateEditor::Changed() {
    if (OnEditAirconItem) OnEditAirconItem(point_);
}

void AirStateEditor::Activate() {
    last_valid_ = point_.State;
    const std::string text = CheckAirState(point_.State);
    status_ = text.empty() ? std::string(kStatusReady) : text;
}

void AirStateEditor::EditName(std::string_view name) {
    point_.ItemName = std::string(name);
    Changed();
}

void AirStateEditor::EditRow(int row, double value) {
    const AirStateRowInfo* r = AirStateRowOf(row);
    if (!r || !RowEditable(row, false, true)) return;
    if (row != kRowPressure) combin_.AddInput(r->letter);
    point_.State.*(r->field) = value;
    status_ = kStatusReady;
    const MoistAirState computed = AirState(point_.State, combin_.Code());
    if (PsyStatus() != 0) {
        status_ = kInvalidAirState;
        return;
    }
    const std::string text = ValidateAirState(computed);
    if (!text.empty()) {
        status_ = text;
        return;
    }
    point_.State = computed;
    last_valid_ = computed;
    Changed();
}

void AirStateEditor::Leave() {
    if (IsReady()) return;
    point_.State = last_valid_;
    status_ = kStatusReady;
    Changed();
}

DialogResult AirStateEditor::Accept() const {
    return IsReady() ? DialogResult::Ok : DialogResult::Cancel;
}

std::string AirStateEditor::CopyText() const {
    return AirText(point_.State, "%0.3f");
}

std::optional<std::string> AirStateEditor::Paste(std::string_view text) {
    MoistAirState pasted;
    try {
        pasted = ReadAirText(text, point_.State.pa);
    } catch (const Error& e) {
        return std::string(e.what());
    }
    const std::string check = ValidateAirState(pasted);
    if (!check.empty()) return check;
    pasted.ma = point_.State.ma;
    point_.State = pasted;
    last_valid_ = pasted;
    status_ = kStatusReady;
    combin_.UseDryAndWetBulb();
    Changed();
    return std::nullopt;
}

std::optional<std::string> AirStateEditor::Open(const std::string& path) {
    MoistAirState read;
    try {
        read = ReadPsxFile(path);
    } catch (const Error& e) {
        return std::string(e.what());
    }
    // The mass flow belongs to the coil that the state is handed to, not to the file.
    read.ma = point_.State.ma;
    point_.State = read;
    last_valid_ = read;
    status_ = kStatusReady;
    Changed();
    return std::nullopt;
}

std::optional<std::string> AirStateEditor::Save(const std::string& path) {
    if (!IsReady()) {
        status_ = kCantSaveInvalid;
        return status_;
    }
    try {
        WritePsxFile(path, point_.State);
    } catch (const Error& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::string CommaTable(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const std::vector<std::string>& cells : rows) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += ',';
            const std::string& cell = cells[i];
            if (cell.find_first_of(" ,\"") == std::string::npos) {
                out += cell;
                continue;
            }
            out += '"';
            for (char c : cell) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

std::string AirStateXml(std::string_view name, std::span<const std::string> units,
                        std::span<const std::string> values) {
    const size_t n = std::size(kRows);
    if (units.size() != n || values.size() != n)
        throw InputError(Format("The moist air state has %d property rows", int(n)));
    std::string out =
        "<?xml version=\"1.0\"?>\r\n"
        "<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>\r\n"
        "<airstate>\r\n";
    out += "  <properties name=\"" + XmlText(name) + "\">\r\n";
    for (size_t i = 0; i < n; ++i) {
        out += Format("    <item code=\"%s\" caption=\"%s\" units=\"", kRows[i].code,
                      kRows[i].caption);
        out += XmlText(units[i]) + "\">" + XmlText(values[i]) + "</item>\r\n";
    }
    out += "  </properties>\r\n</airstate>\r\n";
    return out;
}

}  // namespace ovrel
