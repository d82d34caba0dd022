#pragma once
// The per-user settings store: keys holding sections of named values of four kinds (string,
// integer, float, boolean). Each key is one INI file in Folders().SettingsFolder:
//   "Software\Pellucor\" + ProgramName  -> <SettingsFolder>/<ProgramName>.ini  (the program key)
//   "Software\Pellucor\Common\"         -> <SettingsFolder>/Common.ini         (the shared key)
//   "Software\"                         -> <SettingsFolder>/Software.ini       (section "Pellucor")
// Section and value names compare without regard to case. Every write replaces the file at
// once (atomically); the folder is created when missing. A missing value gives its default.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/Folders.h"

namespace ovrel {

inline constexpr std::string_view kSharedKey = "Software\\Pellucor\\Common\\";
inline constexpr std::string_view kSoftwareKey = "Software\\";
inline constexpr std::string_view kMakerSection = "Pellucor";

// "Software\Pellucor\" + the program name (the running program's when none is given).
std::string ProgramKey(std::string_view program_name = {});
// The INI file that holds a key (the "Software\" and "Software\Pellucor\" parts map onto the
// settings folder; the rest of the key names the file, its inner "\" becoming folders).
std::string SettingsFileOfKey(std::string_view key, const TFolders& folders = Folders());

class Settings {
public:
    explicit Settings(std::string key, const TFolders& folders = Folders());
    static Settings Program() { return Settings(ProgramKey()); }
    static Settings Shared() { return Settings(std::string(kSharedKey)); }

    const std::string& Key() const { return key_; }
    const std::string& FileName() const { return file_; }

    std::string ReadString(std::string_view section, std::string_view name,
                           std::string_view fallback) const;
    long long ReadInteger(std::string_view section, std::string_view name, long long fallback) const;
    double ReadFloat(std::string_view section, std::string_view name, double fallback) const;
    bool ReadBool(std::string_view section, std::string_view name, bool fallback) const;
    void WriteString(std::string_view section, std::string_view name, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view name, long long value);
    void WriteFloat(std::string_view section, std::string_view name, double value);
    void WriteBool(std::string_view section, std::string_view name, bool value);

    bool ValueExists(std::string_view section, std::string_view name) const;
    bool SectionExists(std::string_view section) const;
    std::vector<std::string> ValueNames(std::string_view section) const;
    void DeleteValue(std::string_view section, std::string_view name);
    void EraseSection(std::string_view section);

private:
    void MakeFolder() const;
    // Makes a change to the file; a file that cannot be written (read-only, say) is left as
    // it is and the change is dropped.
    template <typename Change>
    void Keep(Change change);
    std::string key_;
    std::string file_;
};

// The registered owner: the user's full name from the password database (the first field of
// its comment, "&" standing for the capitalised login name); empty where there is none.
std::string RegisteredOwner();
// The registered organisation: Linux keeps none, so it is always empty.
std::string RegisteredOrganization();
// The full name in a password database comment field.
std::string FullNameFromGecos(std::string_view gecos, std::string_view login);

// The values the main window keeps in the program key, with their defaults, and the unit
// choices of the shared key's section "Coils".
enum class SettingKind { String, Integer, Float, Boolean };
struct SettingDefault {
    const char* section;
    const char* name;
    SettingKind kind;
    const char* fallback;   // as text; "" for none
    const char* selection;  // the unit selection a unit choice belongs to, else ""
};
std::span<const SettingDefault> ProgramSettingDefaults();
std::span<const SettingDefault> UnitChoiceDefaults();
inline constexpr std::string_view kUnitChoiceSection = "Coils";

}  // namespace ovrel
