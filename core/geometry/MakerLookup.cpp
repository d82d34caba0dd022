#include "core/geometry/MakerLookup.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/geometry/ModelRec.h"
#include "io/Format.h"

namespace ovrel {

namespace {

std::atomic<MakerLookup*> g_lookup = nullptr;

std::vector<std::string_view> SplitItems(std::string_view text) {
    std::vector<std::string_view> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(TrimView(text.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

// The long form: name, ID, OD, Sx, Sy, fin thickness (mm), pattern name, tube material,
// fin material, fin factor, tube factor, basis. Nothing when a number cannot be read.
std::optional<MakerModel> ReadLongForm(std::string_view maker,
                                       const std::vector<std::string_view>& items) {
    MakerModel m;
    m.Maker = ShortText(maker);
    m.Name = ShortText(items[0]);
    m.D = 0;
    double* mm[5] = {&m.ID, &m.OD, &m.Sx, &m.Sy, &m.FinThickness};
    for (int i = 0; i < 5; ++i) {
        auto v = ParseDouble(items[static_cast<size_t>(i) + 1]);
        if (!v) return std::nullopt;
        *mm[i] = *v * 0.001;
    }
    m.Pattern = EqualNoCase(items[6], "In-line") ? 1 : 0;
    m.TubeMaterial = ShortText(items[7]);
    m.FinMaterial = ShortText(items[8]);
    auto finFactor = ParseDouble(items[9]);
    auto tubeFactor = ParseDouble(items[10]);
    auto basis = ParseInteger(items[11]);
    if (!finFactor || !tubeFactor || !basis || *basis < INT32_MIN || *basis > INT32_MAX)
        return std::nullopt;
    m.FinFactor = *finFactor;
    m.TubeFactor = *tubeFactor;
    m.Basis = static_cast<std::int32_t>(*basis);
    return m;
}

// The tube code of the short form: digits with an optional letter, "i" meaning in-line.
std::optional<std::int32_t> ReadTubeCode(std::string_view item, std::uint8_t& pattern) {
    pattern = 0;
    if (!item.empty() && ((item.back() >= 'a' && item.back() <= 'z') ||
                          (item.back() >= 'A' && item.back() <= 'Z'))) {
        pattern = (item.back() == 'i' || item.back() == 'I') ? 1 : 0;
        item.remove_suffix(1);
    }
    auto code = ParseInteger(item);
    if (!code || *code < INT32_MIN || *code > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*code);
}

}  // namespace

bool IsBuiltInMaker(std::string_view name) { return EqualNoCase(name, kBuiltInMaker); }

MakerModel DefaultMakerModel() {
    MakerModel m;
    m.Maker = std::string(kBuiltInMaker);
    m.Name = "1/2 inch";
    m.D = 4;
    m.ID = 0.0125222;
    m.OD = 0.013335;
    m.Sx = 0.033;
    m.Sy = 0.0381;
    m.FinThickness = 0.00015;
    m.Pattern = 0;
    m.TubeMaterial = "Cu";
    m.FinMaterial = "Al";
    m.FinFactor = 1.0;
    m.TubeFactor = 1.0;
    m.Basis = 0;
    return m;
}

MakerModel DefaultMakerLookup::FindMakerModel(std::string_view, int) {
    return DefaultMakerModel();
}

MakerModel DefaultMakerLookup::MatchMakerModel(std::string_view, const MakerModel& model) {
    MakerModel m = DefaultMakerModel();
    m.TubeMaterial = model.TubeMaterial;
    m.FinMaterial = model.FinMaterial;
    return m;
}

MakerLookup& Makers() {
    return InstalledMakerLookup();
}

MakerLookup& InstalledMakerLookup() {
    static DefaultMakerLookup built_in;
    MakerLookup* lookup = g_lookup.load();
    return lookup ? *lookup : built_in;
}

void SetMakerLookup(MakerLookup* lookup) {
    g_lookup = lookup;
}

void CopyMakerModel(const MakerModel& m, TModelRec& rec) {
    rec.Mnf = ShortText(m.Maker);
    rec.Model = m.Name;
    rec.Tube = static_cast<std::uint8_t>(m.D);
    rec.ID = m.ID;
    rec.OD = m.OD;
    rec.Sx = m.Sx;
    rec.Sy = m.Sy;
    rec.tf = m.FinThickness;
    rec.tp = m.Pattern;
    rec.Mt = MaterialIndexOfCode(m.TubeMaterial, kCopper);
    rec.Mf = MaterialIndexOfCode(m.FinMaterial, kAluminium);
    rec.fc = m.FinFactor;
    rec.ft = m.TubeFactor;
    rec.cb = m.Basis;
}

MakerModel MakerModelOf(const TModelRec& rec) {
    MakerModel m;
    m.Maker = rec.Mnf;
    m.Name = rec.Model;
    m.D = rec.Tube;
    m.ID = rec.ID;
    m.OD = rec.OD;
    m.Sx = rec.Sx;
    m.Sy = rec.Sy;
    m.FinThickness = rec.tf;
    m.Pattern = rec.tp;
    m.TubeMaterial = std::string(MaterialCode(rec.Mt));
    m.FinMaterial = std::string(MaterialCode(rec.Mf));
    m.FinFactor = rec.fc;
    m.TubeFactor = rec.ft;
    m.Basis = rec.cb;
    return m;
}

std::string FormatMakerModel(const MakerModel& m) {
    return Format("%S, %0.4f, %0.4f, %0.4f, %0.4f, %0.4f, %S, %S, %S, %0.4f, %0.4f, %d", m.Name,
                  m.ID * 1000, m.OD * 1000, m.Sx * 1000, m.Sy * 1000, m.FinThickness * 1000,
                  m.Pattern == 1 ? "In-line" : "Staggered", m.TubeMaterial, m.FinMaterial,
                  m.FinFactor, m.TubeFactor, m.Basis);
}

MakerModel ParseMakerModel(MakerLookup& lookup, std::string_view maker, std::string_view text) {
    std::vector<std::string_view> items = SplitItems(text);
    if (items.size() >= 12) {
        if (auto m = ReadLongForm(maker, items)) return *m;
        return lookup.FindMakerModel(maker, 0);
    }
    if (items.size() == 11) return lookup.FindMakerModel(maker, 0);
    // The short form; missing items read as "0".
    items.resize(10, "0");
    MakerModel m;
    m.Maker = ShortText(maker);
    auto code = ReadTubeCode(items[0], m.Pattern);
    if (!code) return lookup.FindMakerModel(maker, 4);
    m.D = *code;
    double* mm[5] = {&m.ID, &m.OD, &m.Sx, &m.Sy, &m.FinThickness};
    for (int i = 0; i < 5; ++i) {
        auto v = ParseDouble(items[static_cast<size_t>(i) + 1]);
        if (!v) return lookup.FindMakerModel(maker, m.D);
        *mm[i] = *v * 0.001;
    }
    m.TubeMaterial = ShortText(items[6]);
    m.FinMaterial = ShortText(items[7]);
    auto finFactor = ParseDouble(items[8]);
    auto basis = ParseInteger(items[9]);
    if (!finFactor || !basis || *basis < INT32_MIN || *basis > INT32_MAX)
        return lookup.FindMakerModel(maker, m.D);
    m.FinFactor = *finFactor;
    m.TubeFactor = 1.0;
    m.Basis = static_cast<std::int32_t>(*basis);
    return m;
}

}  // namespace ovrel
