#pragma once
// The world locations database: an index "Regions.idx" naming the databases (countries and
// collections) and their regions, and one data file per database ("<name>.wdb") of fixed
// 84-byte records, no header, all values little-endian:
//   0  int32   country code (what the combined database "+All" selects by)
//   4  int32   region code within its database (0 = none)
//   8  32      place name: a length byte and up to 31 bytes
//   40 float   latitude, degrees, negative south      44 float longitude, negative west
//   48 float   time zone, hours, negative west         52 float altitude, m
//   56 float   cooling design dry bulb, °C             60 float its coincident wet bulb, °C
//   64 float   heating design dry bulb, °C             68 float wind speed, m/s
//   72 float   maximum dry bulb, °C                    76 float minimum dry bulb, °C
//   80 float   mean daily dry-bulb range, K
// A value that is not known is stored as NaN and shown as "n/a".
//
// The index is an INI file: each section is a database, each key of it a region with its
// code. The section "+All" lists the member databases with their country codes. A key whose
// value is 0 selects every record; every section has one, named "+All", so that it sorts
// first.
//
// LocationSelection is what the location window does, without the window: the database,
// region and place lists, the place shown with its details, its location text
// ("place, region") and the record status, and a name filter.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/Folders.h"
#include "io/Notifier.h"
#include "io/Settings.h"

namespace ovrel {

inline constexpr size_t kLocationRecordSize = 84;
inline constexpr size_t kPlaceNameMaxBytes = 31;
inline constexpr std::string_view kAllDatabase = "+All";  // the combined database, and the
                                                          // key of every section that lists all
inline constexpr std::string_view kRegionIndexFile = "Regions.idx";
inline constexpr std::string_view kLocationFileExtension = ".wdb";
// Where the shared data keeps the database, relative to the maker's and the user's folders.
inline constexpr std::string_view kLocationSubfolder = "Common Files/";
// The attribution of the shipped design data, shown by the help and the about box.
inline constexpr std::string_view kLocationAttributionFile = "Common Files/WorldLocations.txt";

struct TLocationRecord {
    std::int32_t country = 0;
    std::int32_t region = 0;
    std::string place;
    float latitude;
    float longitude;
    float time_zone;
    float altitude;
    float cool_db;
    float cool_wb;
    float heat_db;
    float wind_speed;
    float max_db;
    float min_db;
    float daily_range;
    TLocationRecord();  // every value unknown (NaN)
};

// The 84 bytes of a record; raises InputError when the place name is longer than 31 bytes.
std::string EncodeLocationRecord(const TLocationRecord& record);
// A record from 84 bytes; nothing when the name's length byte is above 31.
std::optional<TLocationRecord> DecodeLocationRecord(std::string_view bytes);

// The data file's name of a database: the name with its extension changed to ".wdb"
// ("United States" -> "United States.wdb"). Empty for a name that would leave the folder
// (a "/", or "." or "..").
std::string LocationFileName(std::string_view database);
// Reads every record of a data file. Raises FileError "Error reading file <path>" when it
// cannot be read, its size is not a whole number of records, or a record is broken.
std::vector<TLocationRecord> ReadLocationFile(const std::string& path);

// The folder that holds the database: the user's own copy when it has an index, else the
// shared one (CommonFolder), else, for a program run from its build tree, the database built
// there. Ends with "/".
std::string LocationFolder(const TFolders& folders = Folders());
// The folder of the user's own copy (written by "ovrel-locations add").
std::string UserLocationFolder(const TFolders& folders = Folders());

// The message for a database whose data file is missing.
std::string MissingDatabaseMessage(std::string_view database);

// A number in a format, or "n/a" when it is not known.
std::string FormatOrNa(std::string_view format, double value);
// "%0.2f" of the absolute value followed by the letter for positive (or 0) or negative
// values: (-12.25, 2, 'N', 'S') -> "12.25S"; "n/a" when not known.
std::string FormatHemisphere(double value, int digits, char positive, char negative);
// The ten rows of the details grid: label and value.
std::vector<std::array<std::string, 2>> LocationDetails(const TLocationRecord& record);

// Sorted the way the pick lists sort: without regard to case (ASCII), then as bytes.
bool LocationNameLess(std::string_view a, std::string_view b);

// The location window's texts in the program's settings, section "SelectLocationForm":
// "Database", "Region" and "Place" (its position is kept with io/WindowPosition.h).
inline constexpr std::string_view kSelectLocationSection = "SelectLocationForm";
struct LocationSelectionSettings {
    std::string database;
    std::string region;
    std::string place;
};
LocationSelectionSettings ReadLocationSelectionSettings(const Settings& program);
void WriteLocationSelectionSettings(Settings& program, const LocationSelectionSettings& values);

class LocationSelection {
public:
    // The database in `folder` (ending with "/"); messages go to the notifier.
    explicit LocationSelection(std::string folder, Notifier& notifier = DefaultNotifier());
    ~LocationSelection();

    // The saved settings: database, region and place texts (before Activate).
    void Restore(std::string_view database, std::string_view region, std::string_view place);
    // A location text "place, region": the place and the region to select; the location text
    // becomes the given text.
    void Preselect(std::string_view location);

    // Reads the index and opens the saved database (the first when none is saved).
    void Activate();
    // A database picked from the list: opens it (its regions and places). A missing data
    // file gives the message and leaves the lists as they were; false then.
    bool SelectDatabase(std::string_view database);
    // A region picked from the list: fills the place list.
    void SelectRegion(std::string_view region);
    // A place picked from the list (index into Places()); shows it.
    void SelectPlace(int index);
    // Keeps only the places whose name holds the text (without regard to case); an empty
    // text lists every place of the region again. The selection stays on the shown place
    // when it is still listed, else moves to the first.
    void SetFilter(std::string_view text);

    struct Place {
        std::string name;
        size_t record;  // index of its record in the data file
    };

    const std::vector<std::string>& Databases() const { return databases_; }
    int DatabaseIndex() const;
    const std::string& Database() const { return database_; }
    const std::vector<std::string>& Regions() const { return regions_; }
    int RegionIndex() const;
    const std::string& Region() const { return region_; }
    const std::vector<Place>& Places() const { return places_; }
    int PlaceIndex() const { return place_index_; }
    const std::string& Filter() const { return filter_; }

    // The record shown, or nothing.
    const TLocationRecord* Shown() const;
    // Its index in the data file and the number of records of the file.
    size_t ShownIndex() const { return shown_index_; }
    size_t RecordCount() const { return records_.size(); }
    // "Record %d of %d": the shown place's position in Places() and their number (empty
    // when nothing is shown).
    std::string RecordStatus() const;
    // "place, region" of the shown place (the given text after Preselect until a place is
    // shown).
    const std::string& LocationText() const { return location_; }
    // The region name of the shown record, as its location text names it.
    std::string RegionNameOf(const TLocationRecord& record) const;
    // What closing saves: database, region and the selected place (empty when none).
    std::string SavedPlace() const;

    const std::string& Folder() const { return folder_; }

private:
    bool OpenDatabase();
    void FillPlaces();
    void ShowSelected();
    int RegionCode() const;

    std::string folder_;
    Notifier& notifier_;
    struct Index;
    std::unique_ptr<Index> index_;
    std::vector<std::string> databases_;
    std::vector<std::string> regions_;
    std::vector<Place> all_places_;  // every place of the region, sorted
    std::vector<Place> places_;      // those the filter keeps
    std::vector<TLocationRecord> records_;
    std::string database_;
    std::string region_;
    std::string place_;
    std::string filter_;
    std::string location_;
    int place_index_ = -1;
    size_t shown_index_ = 0;
    bool shown_ = false;
};

}  // namespace ovrel
