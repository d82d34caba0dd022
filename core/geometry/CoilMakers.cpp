#include "core/geometry/CoilMakers.h"

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "core/geometry/ModelRec.h"
#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/Notifier.h"
#include "io/XmlFile.h"

namespace ovrel {

namespace {

constexpr const char* kRange = "fin and tube coil";

// Something is at the path (a file, a folder, anything but a link that points nowhere).
bool Present(const std::string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::exists(name, ec);
}

// The maker name of an item: the trimmed text of its "maker" child.
std::string ItemMaker(const pugi::xml_node& item) {
    return Trim(item.child("maker").child_value());
}

pugi::xml_node FindItem(const pugi::xml_node& root, std::string_view maker) {
    for (pugi::xml_node item : root.children("item"))
        if (item.child("maker") && EqualNoCase(ItemMaker(item), maker)) return item;
    return {};
}

// Attribute readers: a missing or unreadable attribute keeps the value.
void ReadMm(const pugi::xml_node& node, const char* name, double& value) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return;
    if (auto v = ParseDouble(a.value()); v && std::isfinite(*v)) value = *v * 0.001;
}

void ReadNumber(const pugi::xml_node& node, const char* name, double& value) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return;
    if (auto v = ParseDouble(a.value()); v && std::isfinite(*v)) value = *v;
}

void ReadText(const pugi::xml_node& node, const char* name, std::string& value) {
    const pugi::xml_attribute a = node.attribute(name);
    if (a) value = ShortText(Trim(a.value()));
}

// One model element (or a maker's item) read over the given defaults.
MakerModel ReadModel(const pugi::xml_node& node, const MakerModel& defaults) {
    MakerModel m = defaults;
    if (const pugi::xml_attribute a = node.attribute("name")) m.Name = ShortText(Trim(a.value()));
    m.D = 0;
    if (const pugi::xml_attribute a = node.attribute("d")) {
        if (auto v = ParseInteger(a.value());
            v && *v >= std::numeric_limits<std::int32_t>::min() &&
            *v <= std::numeric_limits<std::int32_t>::max())
            m.D = static_cast<std::int32_t>(*v);
    }
    if (const pugi::xml_node fin = node.child("fin")) {
        ReadMm(fin, "t", m.FinThickness);
        ReadText(fin, "mt", m.FinMaterial);
        ReadNumber(fin, "f", m.FinFactor);
    }
    if (const pugi::xml_node tube = node.child("tube")) {
        ReadMm(tube, "id", m.ID);
        ReadMm(tube, "od", m.OD);
        ReadText(tube, "mt", m.TubeMaterial);
        ReadNumber(tube, "f", m.TubeFactor);
    }
    if (const pugi::xml_node pat = node.child("pat")) {
        ReadMm(pat, "sx", m.Sx);
        ReadMm(pat, "sy", m.Sy);
        if (const pugi::xml_attribute kind = pat.attribute("kind")) {
            const std::string text = Trim(kind.value());
            if (EqualNoCase(text, "in-line")) m.Pattern = 1;
            else if (EqualNoCase(text, "staggered")) m.Pattern = 0;
        }
    }
    if (const pugi::xml_node circ = node.child("circ")) {
        if (const pugi::xml_attribute basis = circ.attribute("basis")) {
            const std::string text = Trim(basis.value());
            if (EqualNoCase(text, "depth")) m.Basis = 1;
            else if (EqualNoCase(text, "height")) m.Basis = 0;
        }
    }
    return m;
}

// Equal to within 1e-12 of the smaller magnitude.
bool Same(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * std::min(std::fabs(a), std::fabs(b));
}

const char* PatternText(int pattern) { return pattern == 1 ? "In-line" : "Staggered"; }
const char* BasisText(int basis) { return basis == 1 ? "depth" : "height"; }

pugi::xml_node Child(pugi::xml_node node, const char* name) {
    pugi::xml_node child = node.child(name);
    return child ? child : node.append_child(name);
}

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value.c_str());
}

void SetText(pugi::xml_node node, const std::string& text) {
    node.text().set(text.c_str());
}

}  // namespace

CoilMakersDatabase::CoilMakersDatabase(std::string user_file, std::string installed_file,
                                       Notifier* notifier)
    : user_file_(std::move(user_file)), installed_file_(std::move(installed_file)), notifier_(notifier) {}

CoilMakersDatabase::CopyState CoilMakersDatabase::ReadCopy(const std::string& file,
                                                           pugi::xml_document* doc) const {
    if (!Present(file)) return CopyState::Missing;
    std::string text, why;
    pugi::xml_document scratch;
    pugi::xml_document& into = doc ? *doc : scratch;
    if (ReadWholeFile(file, text, &why)) {
        const pugi::xml_parse_result parsed = into.load_buffer(text.data(), text.size());
        if (parsed && into.document_element()) return CopyState::Read;
        why = parsed ? std::string("it has no root element")
                     : Format("%s at byte %d", parsed.description(), static_cast<long long>(parsed.offset));
        into.reset();
    }
    // Said once for each file; the file is never written over.
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(reported_mutex_);
        first = reported_.insert(file).second;
    }
    if (first) {
        Notifier& out = notifier_ ? *notifier_ : DefaultNotifier();
        const bool user = file == user_file_;
        out.Message("The coil makers database \"" + file + "\" cannot be read (" + why + "). " +
                    (user ? "The installed copy is used; your file is left as it is for you to mend."
                          : "It is left as it is."));
    }
    return CopyState::Unreadable;
}

bool CoilMakersDatabase::LoadSource(pugi::xml_document& doc) const {
    if (ReadCopy(user_file_, &doc) == CopyState::Read) return true;
    return ReadCopy(installed_file_, &doc) == CopyState::Read;
}

std::string CoilMakersDatabase::SourceFile() const {
    return ReadCopy(user_file_, nullptr) == CopyState::Read ? user_file_ : installed_file_;
}

std::string CoilMakersDatabase::WriteRefusal(const std::string& target, const std::string& source) const {
    const auto refusal = [](const std::string& file, const char* what) {
        return "The coil makers database \"" + file + "\" cannot be read; " + what;
    };
    switch (ReadCopy(target, nullptr)) {
        case CopyState::Read:
            return {};
        case CopyState::Unreadable:
            return refusal(target, "it is not written over.");
        case CopyState::Missing:
            break;
    }
    if (source != target && ReadCopy(source, nullptr) == CopyState::Unreadable)
        return refusal(source, "no copy of it is written.");
    return {};
}

namespace {

// A maker's models as its item lists them: each on the item's own defaults.
TMnfRecVec ReadItemModels(const pugi::xml_node& item) {
    MakerModel maker_default = ReadModel(item, DefaultMakerModel());
    maker_default.Maker = ShortText(ItemMaker(item));
    TMnfRecVec models;
    for (pugi::xml_node model : item.children("model"))
        models.push_back(ReadModel(model, maker_default));
    return models;
}

}  // namespace

std::vector<std::string> CoilMakersDatabase::MakerNames() const {
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!LoadSource(doc)) return names;
    for (pugi::xml_node item : doc.document_element().children("item"))
        if (item.child("maker")) names.push_back(ItemMaker(item));
    return names;
}

void CoilMakersDatabase::LoadMaker(std::string_view name) {
    if (EqualNoCase(name, cached_maker_) && !cache_.empty()) return;
    cached_maker_ = ShortText(name);
    cache_.clear();
    pugi::xml_document doc;
    const pugi::xml_node item = LoadSource(doc) ? FindItem(doc.document_element(), name) : pugi::xml_node();
    if (!item) {
        // The built-in maker has its one model when the file does not list it.
        if (IsBuiltInMaker(name)) {
            cached_maker_ = std::string(kBuiltInMaker);
            cache_ = {DefaultMakerModel()};
        }
        return;
    }
    cache_ = ReadItemModels(item);
}

const TMnfRecVec* MakersCatalog::Find(std::string_view maker) const {
    const auto it = models_.find(ToLower(maker));
    return it == models_.end() ? nullptr : &it->second;
}

const MakersCatalog& CoilMakersDatabase::Catalog() const {
    if (const MakersCatalog* c = catalog_.load(std::memory_order_acquire)) return *c;
    std::lock_guard<std::mutex> lock(catalog_mutex_);
    if (const MakersCatalog* c = catalog_.load(std::memory_order_acquire)) return *c;
    auto catalog = std::make_unique<MakersCatalog>();
    pugi::xml_document doc;
    if (LoadSource(doc)) {
        for (pugi::xml_node item : doc.document_element().children("item")) {
            if (!item.child("maker")) continue;
            const std::string name = ItemMaker(item);
            catalog->names_.push_back(name);
            // The first item of a name is the maker's, as for the editor's cache.
            auto [it, added] = catalog->models_.try_emplace(ToLower(name));
            if (added) it->second = ReadItemModels(item);
        }
    }
    // The built-in maker has its one model when the file does not list it (it is not named
    // among the file's makers).
    if (auto [it, added] = catalog->models_.try_emplace(ToLower(kBuiltInMaker)); added)
        it->second = {DefaultMakerModel()};
    const MakersCatalog* read = catalog.get();
    catalogs_.push_back(std::move(catalog));
    catalog_.store(read, std::memory_order_release);
    return *read;
}

void CoilMakersDatabase::ForgetCatalog() {
    catalog_.store(nullptr, std::memory_order_release);
}

MakerModel CoilMakersDatabase::NoMatchingCoils(std::string_view maker) {
    std::lock_guard<std::mutex> lock(catalog_mutex_);
    // No copy of the database reads at all: a maker other than the built-in one cannot be
    // looked up, and its coils are never replaced by the built-in one's.
    if (pugi::xml_document doc; !LoadSource(doc))
        throw FileError("No coil makers database can be read (looked in \"" + user_file_ + "\" and \"" +
                        installed_file_ + "\"): the coils of \"" + std::string(maker) +
                        "\" cannot be looked up.");
    Notifier& out = notifier_ ? *notifier_ : DefaultNotifier();
    out.Message("There are no matching coils for " + std::string(maker) + " in the database!" +
                "\r\n" + "You may need to re-install the program to correct the database.");
    const MakerModel fallback = DefaultMakerModel();
    cached_maker_ = "Default";
    cache_ = {fallback};
    // Added only to a file that was read whole (or to a new one): a copy that cannot be
    // read was reported already and is left alone.
    if (WriteRefusal(user_file_, installed_file_).empty()) {
        try {
            SaveMaker("", true);
        } catch (const Error& e) {
            out.Message(e.what());
        }
    }
    return fallback;
}

MakerModel CoilMakersDatabase::FindMakerModel(std::string_view maker, int tubeCode) {
    const TMnfRecVec* models = Catalog().Find(maker);
    if (!models || models->empty()) return NoMatchingCoils(maker);
    for (const auto& m : *models)
        if (m.D == tubeCode) return m;
    if (tubeCode > 100)
        for (const auto& m : *models)
            if (m.D + 100 == tubeCode) return m;
    return models->front();
}

MakerModel CoilMakersDatabase::MatchMakerModel(std::string_view maker, const MakerModel& model) {
    static const TMnfRecVec kNone;
    const TMnfRecVec* listed = Catalog().Find(maker);
    const TMnfRecVec& models = listed ? *listed : kNone;
    const MakerModel* best = nullptr;
    int best_score = -1;
    for (const auto& c : models) {
        if (!Same(c.ID, model.ID) || !Same(c.OD, model.OD) || !Same(c.Sx, model.Sx) ||
            !Same(c.Sy, model.Sy) || !Same(c.FinThickness, model.FinThickness) ||
            c.Pattern != model.Pattern || c.Basis != model.Basis)
            continue;
        int score = 0;
        if (EqualNoCase(c.Name, model.Name)) score += 3;
        if (Same(c.FinFactor, model.FinFactor)) score += 2;
        if (Same(c.TubeFactor, model.TubeFactor)) score += 2;
        if (EqualNoCase(c.TubeMaterial, model.TubeMaterial)) score += 1;
        if (EqualNoCase(c.FinMaterial, model.FinMaterial)) score += 1;
        if (score == 9) {
            best = &c;
            break;
        }
        if (score >= best_score) {
            best = &c;
            best_score = score;
        }
    }
    if (!best)
        for (const auto& c : models)
            if (c.D == model.D) {
                best = &c;
                break;
            }
    if (!best && !models.empty()) best = &models.front();
    MakerModel result = best ? *best : DefaultMakerModel();
    result.TubeMaterial = model.TubeMaterial;
    result.FinMaterial = model.FinMaterial;
    return result;
}

bool CoilMakersDatabase::SaveMaker(const std::string& file_name, bool create) {
    const std::string target = file_name.empty() ? user_file_ : file_name;
    const std::string source = file_name.empty() ? SourceFile() : file_name;
    if (target.empty()) throw FileError("No file to save the coil makers database in.");

    if (const std::string refusal = WriteRefusal(target, source); !refusal.empty())
        throw FileError(refusal);
    pugi::xml_document doc;
    if (ReadCopy(target, &doc) != CopyState::Read && ReadCopy(source, &doc) != CopyState::Read) {
        if (!create) return false;
        doc.reset();
        pugi::xml_node decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
        pugi::xml_node root = doc.append_child("catalog");
        root.append_attribute("kind") = "coil";
        root.append_attribute("version") = "1.0.0.0";
        root.append_attribute("developer") = "pellucor";
    }
    pugi::xml_node root = doc.document_element();
    pugi::xml_node item = FindItem(root, cached_maker_);
    if (!item) {
        item = root.append_child("item");
        item.append_child("maker");
    }
    SetText(Child(item, "maker"), cached_maker_);
    SetText(Child(item, "range"), kRange);

    // The item's own defaults; absent values count as 0, empty, staggered and height.
    MakerModel defaults;
    defaults.FinThickness = 0;
    defaults.FinFactor = 0;
    defaults.TubeFactor = 0;
    defaults.Pattern = 0;
    defaults.Basis = 0;
    if (const pugi::xml_node fin = item.child("fin")) {
        ReadMm(fin, "t", defaults.FinThickness);
        ReadText(fin, "mt", defaults.FinMaterial);
        ReadNumber(fin, "f", defaults.FinFactor);
    }
    if (const pugi::xml_node tube = item.child("tube")) {
        ReadText(tube, "mt", defaults.TubeMaterial);
        ReadNumber(tube, "f", defaults.TubeFactor);
    }
    if (const pugi::xml_node pat = item.child("pat"))
        defaults.Pattern = EqualNoCase(Trim(pat.attribute("kind").value()), "in-line") ? 1 : 0;
    if (const pugi::xml_node circ = item.child("circ"))
        defaults.Basis = EqualNoCase(Trim(circ.attribute("basis").value()), "depth") ? 1 : 0;

    while (pugi::xml_node old = item.child("model")) item.remove_child(old);
    const auto mm4 = [](double metres) { return Format("%0.4f", metres * 1000); };
    const auto mm3 = [](double metres) { return Format("%0.3f", metres * 1000); };
    for (const auto& m : cache_) {
        pugi::xml_node model = item.append_child("model");
        SetAttribute(model, "name", m.Name);
        SetAttribute(model, "d", Format("%d", m.D));
        const bool fin_t = mm4(m.FinThickness) != mm4(defaults.FinThickness);
        const bool fin_mt = !EqualNoCase(m.FinMaterial, defaults.FinMaterial);
        const bool fin_f = Format("%0.4f", m.FinFactor) != Format("%0.4f", defaults.FinFactor);
        if (fin_t || fin_mt || fin_f) {
            pugi::xml_node fin = model.append_child("fin");
            if (fin_t) SetAttribute(fin, "t", mm4(m.FinThickness));
            if (fin_mt) SetAttribute(fin, "mt", m.FinMaterial);
            if (fin_f) SetAttribute(fin, "f", Format("%0.4f", m.FinFactor));
        }
        pugi::xml_node tube = model.append_child("tube");
        SetAttribute(tube, "id", mm4(m.ID));
        SetAttribute(tube, "od", mm4(m.OD));
        if (!EqualNoCase(m.TubeMaterial, defaults.TubeMaterial))
            SetAttribute(tube, "mt", m.TubeMaterial);
        if (Format("%0.4f", m.TubeFactor) != Format("%0.4f", defaults.TubeFactor))
            SetAttribute(tube, "f", Format("%0.4f", m.TubeFactor));
        pugi::xml_node pat = model.append_child("pat");
        SetAttribute(pat, "sx", mm3(m.Sx));
        SetAttribute(pat, "sy", mm3(m.Sy));
        if ((m.Pattern == 1) != (defaults.Pattern == 1)) SetAttribute(pat, "kind", PatternText(m.Pattern));
        if ((m.Basis == 1) != (defaults.Basis == 1))
            SetAttribute(model.append_child("circ"), "basis", BasisText(m.Basis));
    }

    const std::string text = SavedXmlText(doc);
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    WriteFileAtomically(target, text);
    ForgetCatalog();  // the questions see what was saved
    return true;
}

void CoilMakersDatabase::SetModels(std::string maker, TMnfRecVec models) {
    cached_maker_ = ShortText(maker);
    cache_ = std::move(models);
}

void CoilMakersDatabase::SetFiles(std::string user_file, std::string installed_file) {
    user_file_ = std::move(user_file);
    installed_file_ = std::move(installed_file);
    Invalidate();
}

void CoilMakersDatabase::Invalidate() {
    cached_maker_.clear();
    cache_.clear();
    {
        std::lock_guard<std::mutex> lock(reported_mutex_);
        reported_.clear();
    }
    ForgetCatalog();
}

// ---- the process-wide database ----

namespace {

std::unique_ptr<CoilMakersDatabase>& Instance() {
    static std::unique_ptr<CoilMakersDatabase> db;
    return db;
}

}  // namespace

CoilMakersDatabase& CoilMakers() {
    auto& db = Instance();
    if (!db) {
        CoilMakersFiles files = DefaultCoilMakersFiles();
        db = std::make_unique<CoilMakersDatabase>(std::move(files.user), std::move(files.installed));
    }
    return *db;
}

void SetCoilMakersFiles(std::string user_file, std::string installed_file) {
    auto& db = Instance();
    if (!db)
        db = std::make_unique<CoilMakersDatabase>(std::move(user_file), std::move(installed_file));
    else
        db->SetFiles(std::move(user_file), std::move(installed_file));
}

void InstallCoilMakers() { SetMakerLookup(&CoilMakers()); }

}  // namespace ovrel
