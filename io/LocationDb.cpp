#include "io/LocationDb.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/IniFile.h"

namespace ovrel {

namespace fs = std::filesystem;

namespace {

constexpr size_t kNameOffset = 8;
constexpr size_t kValuesOffset = 40;

// The record's values in file order.
constexpr float TLocationRecord::*kValues[] = {
    &TLocationRecord::latitude, &TLocationRecord::longitude,   &TLocationRecord::time_zone,
    &TLocationRecord::altitude, &TLocationRecord::cool_db,     &TLocationRecord::cool_wb,
    &TLocationRecord::heat_db,  &TLocationRecord::wind_speed,  &TLocationRecord::max_db,
    &TLocationRecord::min_db,   &TLocationRecord::daily_range,
};
static_assert(kValuesOffset + sizeof(float) * std::size(kValues) == kLocationRecordSize);

void PutU32(std::string& out, size_t at, std::uint32_t v) {
    for (size_t b = 0; b < 4; ++b) out[at + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
}

std::uint32_t GetU32(std::string_view in, size_t at) {
    std::uint32_t v = 0;
    for (size_t b = 0; b < 4; ++b)
        v |= std::uint32_t(static_cast<unsigned char>(in[at + b])) << (8 * b);
    return v;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The first key of a section whose integer value is `code`.
std::string KeyOfCode(const CustomIniFile& ini, std::string_view section, long long code,
                      bool* found) {
    for (const std::string& key : ini.ReadSection(section)) {
        if (ini.ReadInteger(section, key, std::numeric_limits<long long>::min()) == code) {
            *found = true;
            return key;
        }
    }
    *found = false;
    return "";
}

int IndexOfNoCase(const std::vector<std::string>& list, std::string_view text) {
    for (size_t i = 0; i < list.size(); ++i)
        if (EqualNoCase(list[i], text)) return static_cast<int>(i);
    return -1;
}

void SortNames(std::vector<std::string>& list) {
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return LocationNameLess(a, b);
    });
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
    return ToLower(text).find(ToLower(part)) != std::string::npos;
}

}  // namespace

TLocationRecord::TLocationRecord() {
    for (float TLocationRecord::*v : kValues) this->*v = std::numeric_limits<float>::quiet_NaN();
}

std::string EncodeLocationRecord(const TLocationRecord& r) {
    if (r.place.size() > kPlaceNameMaxBytes)
        throw InputError(Format("The place name \"%s\" is longer than %d bytes", r.place,
                                int(kPlaceNameMaxBytes)));
    std::string out(kLocationRecordSize, '\0');
    PutU32(out, 0, static_cast<std::uint32_t>(r.country));
    PutU32(out, 4, static_cast<std::uint32_t>(r.region));
    out[kNameOffset] = static_cast<char>(r.place.size());
    std::copy(r.place.begin(), r.place.end(), out.begin() + kNameOffset + 1);
    size_t at = kValuesOffset;
    for (float TLocationRecord::*v : kValues) {
        PutU32(out, at, std::bit_cast<std::uint32_t>(r.*v));
        at += sizeof(float);
    }
    return out;
}

std::optional<TLocationRecord> DecodeLocationRecord(std::string_view bytes) {
    if (bytes.size() != kLocationRecordSize) return std::nullopt;
    const size_t length = static_cast<unsigned char>(bytes[kNameOffset]);
    if (length > kPlaceNameMaxBytes) return std::nullopt;
    TLocationRecord r;
    r.country = static_cast<std::int32_t>(GetU32(bytes, 0));
    r.region = static_cast<std::int32_t>(GetU32(bytes, 4));
    r.place = std::string(bytes.substr(kNameOffset + 1, length));
    size_t at = kValuesOffset;
    for (float TLocationRecord::*v : kValues) {
        r.*v = std::bit_cast<float>(GetU32(bytes, at));
        at += sizeof(float);
    }
    return r;
}

std::string LocationFileName(std::string_view database) {
    if (database.find('/') != std::string_view::npos || database == "." || database == "..")
        return "";
    // The extension is what follows the last "." (none when there is no "."), as for any
    // file name: "Virgin Islands, U.S." becomes "Virgin Islands, U.S.wdb".
    const size_t dot = database.rfind('.');
    const std::string_view stem =
        dot == std::string_view::npos ? database : database.substr(0, dot);
    return std::string(stem) + std::string(kLocationFileExtension);
}

std::vector<TLocationRecord> ReadLocationFile(const std::string& path) {
    const FileError failed("Error reading file " + path);
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() % kLocationRecordSize != 0) throw failed;
    std::vector<TLocationRecord> records;
    records.reserve(bytes.size() / kLocationRecordSize);
    for (size_t at = 0; at < bytes.size(); at += kLocationRecordSize) {
        std::optional<TLocationRecord> r =
            DecodeLocationRecord(std::string_view(bytes).substr(at, kLocationRecordSize));
        if (!r) throw failed;
        records.push_back(std::move(*r));
    }
    return records;
}

std::string UserLocationFolder(const TFolders& folders) {
    return UserDataFile(kLocationSubfolder, folders);
}

std::string LocationFolder(const TFolders& folders) {
    std::vector<std::string> candidates = {UserLocationFolder(folders), folders.CommonFolder};
    // The database the build tree makes, for a program run from it.
    if (!folders.BuildDataFolder.empty())
        candidates.push_back(folders.BuildDataFolder + std::string(kLocationSubfolder));
    for (const std::string& folder : candidates)
        if (IsFile(folder + std::string(kRegionIndexFile))) return folder;
    return folders.CommonFolder;
}

std::string MissingDatabaseMessage(std::string_view database) {
    return "The " + std::string(database.empty() ? "World Locations" : database) +
           " Database has not been installed...\r\n"
           "Please install the Pellucor World Locations Database: it comes with the program's "
           "installation, and \"ovrel-locations add TABLE.csv\" adds a table of places of "
           "your own.";
}

std::string FormatOrNa(std::string_view format, double value) {
    return std::isnan(value) ? std::string("n/a") : Format(format, value);
}

std::string FormatHemisphere(double value, int digits, char positive, char negative) {
    if (std::isnan(value)) return "n/a";
    return FormatFixed(std::fabs(value), digits) + (value >= 0 ? positive : negative);
}

std::vector<std::array<std::string, 2>> LocationDetails(const TLocationRecord& r) {
    const bool no_cooling = std::isnan(r.cool_db) && std::isnan(r.cool_wb);
    return {
        {"Latitude", FormatHemisphere(r.latitude, 2, 'N', 'S')},
        {"Longitude", FormatHemisphere(r.longitude, 2, 'E', 'W')},
        {"TimeZone", FormatHemisphere(r.time_zone, 0, 'E', 'W')},
        {"Altitude", FormatOrNa("%0.0f m", r.altitude)},
        {"Cooling", no_cooling ? std::string("n/a")
                               : FormatOrNa("%0.1f", r.cool_db) + "/" +
                                     FormatOrNa("%0.1f", r.cool_wb) + " °C"},
        {"Heating", FormatOrNa("%0.1f °C", r.heat_db)},
        {"Wind Speed", FormatOrNa("%0.1f m/s", r.wind_speed)},
        {"Max DryBulb", FormatOrNa("%0.1f °C", r.max_db)},
        {"Min DryBulb", FormatOrNa("%0.1f °C", r.min_db)},
        {"DB Range", FormatOrNa("%0.1f °C", r.daily_range)},
    };
}

bool LocationNameLess(std::string_view a, std::string_view b) {
    const std::string la = ToLower(a), lb = ToLower(b);
    if (la != lb) return la < lb;
    return a < b;
}

LocationSelectionSettings ReadLocationSelectionSettings(const Settings& program) {
    return {program.ReadString(kSelectLocationSection, "Database", ""),
            program.ReadString(kSelectLocationSection, "Region", ""),
            program.ReadString(kSelectLocationSection, "Place", "")};
}

void WriteLocationSelectionSettings(Settings& program, const LocationSelectionSettings& v) {
    program.WriteString(kSelectLocationSection, "Database", v.database);
    program.WriteString(kSelectLocationSection, "Region", v.region);
    program.WriteString(kSelectLocationSection, "Place", v.place);
}

// ---------------------------------------------------------------------------------------------

struct LocationSelection::Index {
    std::unique_ptr<TMemIniFile> ini;
};

LocationSelection::LocationSelection(std::string folder, Notifier& notifier)
    : folder_(std::move(folder)), notifier_(notifier), index_(std::make_unique<Index>()) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

LocationSelection::~LocationSelection() = default;

void LocationSelection::Restore(std::string_view database, std::string_view region,
                                std::string_view place) {
    database_ = std::string(database);
    region_ = std::string(region);
    place_ = std::string(place);
}

void LocationSelection::Preselect(std::string_view location) {
    const std::string text = Trim(location);
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        place_ = text;
        region_.clear();
    } else {
        place_ = text.substr(0, comma);
        std::string rest = text.substr(comma + 1);
        rest = rest.substr(0, rest.find(','));
        region_ = std::string(TrimView(rest));
    }
    location_ = text;
}

void LocationSelection::Activate() {
    index_->ini = std::make_unique<TMemIniFile>(folder_ + std::string(kRegionIndexFile));
    databases_ = index_->ini->ReadSections();
    SortNames(databases_);
    // The saved database, else the first one.
    const int at = IndexOfNoCase(databases_, database_);
    if (at >= 0)
        database_ = databases_[at];
    else
        database_ = databases_.empty() ? std::string() : databases_.front();
    OpenDatabase();
}

bool LocationSelection::SelectDatabase(std::string_view database) {
    const std::string previous = database_;
    database_ = std::string(database);
    if (OpenDatabase()) return true;
    database_ = previous;
    return false;
}

bool LocationSelection::OpenDatabase() {
    const std::string name = LocationFileName(database_);
    const std::string path = folder_ + name;
    if (name.empty() || database_.empty() || !IsFile(path)) {
        notifier_.Message(MissingDatabaseMessage(database_));
        return false;
    }
    try {
        records_ = ReadLocationFile(path);
    } catch (const FileError& e) {
        notifier_.Message(e.what());
        return false;
    }
    regions_ = index_->ini ? index_->ini->ReadSection(database_) : std::vector<std::string>();
    SortNames(regions_);
    const int at = IndexOfNoCase(regions_, region_);
    if (at >= 0)
        region_ = regions_[at];
    else
        region_ = regions_.empty() ? std::string() : regions_.front();
    FillPlaces();
    return true;
}

int LocationSelection::RegionCode() const {
    if (!index_->ini) return 0;
    return static_cast<int>(index_->ini->ReadInteger(database_, region_, 0));
}

void LocationSelection::SelectRegion(std::string_view region) {
    region_ = std::string(region);
    FillPlaces();
}

void LocationSelection::FillPlaces() {
    const int code = RegionCode();
    const bool combined = EqualNoCase(database_, kAllDatabase);
    all_places_.clear();
    for (size_t i = 0; i < records_.size(); ++i) {
        const TLocationRecord& r = records_[i];
        if (code == 0 || (combined ? r.country == code : r.region == code))
            all_places_.push_back({r.place, i});
    }
    std::stable_sort(all_places_.begin(), all_places_.end(), [](const Place& a, const Place& b) {
        return LocationNameLess(a.name, b.name);
    });
    SetFilter(filter_);
}

void LocationSelection::SetFilter(std::string_view text) {
    filter_ = std::string(text);
    places_.clear();
    for (const Place& p : all_places_)
        if (filter_.empty() || ContainsNoCase(p.name, filter_)) places_.push_back(p);
    place_index_ = -1;
    for (size_t i = 0; i < places_.size(); ++i) {
        if (EqualNoCase(places_[i].name, place_)) {
            place_index_ = static_cast<int>(i);
            break;
        }
    }
    if (place_index_ < 0 && !places_.empty()) place_index_ = 0;
    ShowSelected();
}

void LocationSelection::SelectPlace(int index) {
    if (index < 0 || index >= static_cast<int>(places_.size())) return;
    place_index_ = index;
    ShowSelected();
}

void LocationSelection::ShowSelected() {
    shown_ = false;
    if (place_index_ < 0) return;
    const Place& p = places_[place_index_];
    shown_ = true;
    shown_index_ = p.record;
    place_ = p.name;
    location_ = Format("%s, %s", p.name, RegionNameOf(records_[p.record]));
}

std::string LocationSelection::RegionNameOf(const TLocationRecord& r) const {
    std::string text = database_;
    bool found = false;
    if (EqualNoCase(database_, kAllDatabase) && index_->ini)
        text = KeyOfCode(*index_->ini, kAllDatabase, r.country, &found);
    if (r.region != 0) {
        if (!EqualNoCase(region_, kAllDatabase)) return region_;
        if (index_->ini) {
            std::string key = KeyOfCode(*index_->ini, text, r.region, &found);
            if (found) return key;
        }
    }
    return text;
}

int LocationSelection::DatabaseIndex() const {
    return IndexOfNoCase(databases_, database_);
}

int LocationSelection::RegionIndex() const {
    return IndexOfNoCase(regions_, region_);
}

const TLocationRecord* LocationSelection::Shown() const {
    return shown_ ? &records_[shown_index_] : nullptr;
}

std::string LocationSelection::RecordStatus() const {
    // The shown row's position in the listed places, not its record's place in the file.
    if (!shown_ || place_index_ < 0) return "";
    return Format("Record %d of %d", static_cast<long long>(place_index_ + 1),
                  static_cast<long long>(places_.size()));
}

std::string LocationSelection::SavedPlace() const {
    return place_index_ >= 0 ? places_[place_index_].name : std::string();
}

}  // namespace ovrel
