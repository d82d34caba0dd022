#include "io/Settings.h"

#include <cctype>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "io/Error.h"
#include "io/Format.h"
#include "io/IniFile.h"

namespace ovrel {

namespace {

std::vector<std::string> KeyParts(std::string_view key) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= key.size()) {
        size_t end = key.find_first_of("\\/", pos);
        if (end == std::string_view::npos) end = key.size();
        std::string part = Trim(key.substr(pos, end - pos));
        // "." and ".." would leave the settings folder.
        if (!part.empty() && part != "." && part != "..") parts.push_back(part);
        pos = end + 1;
    }
    return parts;
}

}  // namespace

std::string ProgramKey(std::string_view program_name) {
    return "Software\\Pellucor\\" + std::string(program_name.empty() ? Folders().ProgramName : program_name);
}

std::string SettingsFileOfKey(std::string_view key, const TFolders& folders) {
    std::vector<std::string> parts = KeyParts(key);
    size_t skip = 0;
    if (skip < parts.size() && EqualNoCase(parts[skip], "Software")) ++skip;
    if (skip == parts.size()) return folders.SettingsFolder + "Software.ini";
    if (EqualNoCase(parts[skip], "Pellucor")) {
        if (skip + 1 == parts.size()) return folders.SettingsFolder + "Pellucor.ini";
        ++skip;
    }
    std::string path = folders.SettingsFolder;
    for (size_t i = skip; i < parts.size(); ++i) path += parts[i] + (i + 1 < parts.size() ? "/" : ".ini");
    return path;
}

Settings::Settings(std::string key, const TFolders& folders)
    : key_(std::move(key)), file_(SettingsFileOfKey(key_, folders)) {}

void Settings::MakeFolder() const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
}

std::string Settings::ReadString(std::string_view section, std::string_view name,
                                 std::string_view fallback) const {
    return TIniFile(file_).ReadString(section, name, fallback);
}
long long Settings::ReadInteger(std::string_view section, std::string_view name, long long fallback) const {
    return TIniFile(file_).ReadInteger(section, name, fallback);
}
double Settings::ReadFloat(std::string_view section, std::string_view name, double fallback) const {
    return TIniFile(file_).ReadFloat(section, name, fallback);
}
bool Settings::ReadBool(std::string_view section, std::string_view name, bool fallback) const {
    return TIniFile(file_).ReadBool(section, name, fallback);
}
template <typename Change>
void Settings::Keep(Change change) {
    MakeFolder();
    try {
        TIniFile ini(file_);
        change(ini);
    } catch (const FileError&) {
        // A settings file the user made read-only (or one that cannot be written) stays as it
        // is; the windows save their settings as they close, where no error can be shown.
    }
}

void Settings::WriteString(std::string_view section, std::string_view name, std::string_view value) {
    Keep([&](TIniFile& ini) { ini.WriteString(section, name, value); });
}
void Settings::WriteInteger(std::string_view section, std::string_view name, long long value) {
    Keep([&](TIniFile& ini) { ini.WriteInteger(section, name, value); });
}
void Settings::WriteFloat(std::string_view section, std::string_view name, double value) {
    Keep([&](TIniFile& ini) { ini.WriteFloat(section, name, value); });
}
void Settings::WriteBool(std::string_view section, std::string_view name, bool value) {
    Keep([&](TIniFile& ini) { ini.WriteBool(section, name, value); });
}
bool Settings::ValueExists(std::string_view section, std::string_view name) const {
    return TIniFile(file_).ValueExists(section, name);
}
bool Settings::SectionExists(std::string_view section) const {
    return TIniFile(file_).SectionExists(section);
}
std::vector<std::string> Settings::ValueNames(std::string_view section) const {
    return TIniFile(file_).ReadSection(section);
}
void Settings::DeleteValue(std::string_view section, std::string_view name) {
    Keep([&](TIniFile& ini) { ini.DeleteKey(section, name); });
}
void Settings::EraseSection(std::string_view section) {
    Keep([&](TIniFile& ini) { ini.EraseSection(section); });
}

std::string FullNameFromGecos(std::string_view gecos, std::string_view login) {
    std::string_view first = gecos.substr(0, gecos.find(','));
    std::string name;
    for (char c : first) {
        if (c == '&') {
            std::string cap(login);
            if (!cap.empty()) cap[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cap[0])));
            name += cap;
        } else {
            name += c;
        }
    }
    return Trim(name);
}

std::string RegisteredOwner() {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) != 0 || !found) return "";
    return FullNameFromGecos(pw.pw_gecos ? pw.pw_gecos : "", pw.pw_name ? pw.pw_name : "");
}

std::string RegisteredOrganization() { return ""; }

namespace {

using K = SettingKind;

const SettingDefault kProgramDefaults[] = {
    {"OvrelForm", "Pressure", K::Float, "101.325", ""},
    {"OvrelForm", "AirOn", K::String, "25/17", ""},
    {"OvrelForm", "AirOff", K::String, "11/10", ""},
    {"OvrelForm", "CoilModel", K::String, "544 920 4r 12f 7c", ""},
    {"OvrelForm", "CoilHeight", K::Float, "0", ""},
    {"OvrelForm", "CoilLength", K::Float, "0", ""},
    {"OvrelForm", "CoilMaker", K::String, "Typical", ""},
    {"OvrelForm", "CoilMR", K::String, "", ""},
    {"OvrelForm", "AirVelocity", K::Float, "2.5", ""},
    {"OvrelForm", "DesignDuty", K::Float, "20.0", ""},
    {"OvrelForm", "CalcMode", K::Integer, "0", ""},
    {"OvrelForm", "DutyFactor", K::Float, "1.0", ""},
    {"OvrelForm", "AirDPFactor", K::Float, "1.0", ""},
    {"OvrelForm", "FluidDPFactor", K::Float, "1.0", ""},
    {"OvrelForm", "hoFactor", K::Float, "1.0", ""},
    {"OvrelForm", "hiFactor", K::Float, "1.0", ""},
    {"OvrelForm", "Col0", K::Integer, "90", ""},
    {"OvrelForm", "Col1", K::Integer, "126", ""},
    {"OvrelForm", "Col2", K::Integer, "65", ""},
    {"OvrelForm", "FileName", K::String, "", ""},
    {"Default", "Suction", K::Float, "6.0", ""},
    {"Default", "RNumber", K::String, "R22", ""},
    {"File Properties", "Name", K::String, "", ""},
    {"File Properties", "Number", K::String, "", ""},
    // Author and Company default to the registered owner and organisation (read at run time).
    {"File Properties", "Author", K::String, "", ""},
    {"File Properties", "Company", K::String, "", ""},
};

const SettingDefault kUnitDefaults[] = {
    {"Coils", "UnitsPressure", K::Integer, "0", "place/barom_pressure"},
    {"Coils", "UnitsAltitude", K::Integer, "0", "place/altitude"},
    {"Coils", "UnitsAirOn", K::Integer, "0", "air/t"},
    {"Coils", "UnitsAirVol", K::Integer, "0", "air/vol_flow"},
    {"Coils", "UnitsAirVel", K::Integer, "0", "air/v"},
    {"Coils", "UnitsDesDuty", K::Integer, "0", "hex/duty"},
    {"Coils", "UnitsPressDrop", K::Integer, "1", "air/dp"},
    {"Coils", "UnitsMass", K::Integer, "0", "hex/mass"},
    {"Coils", "UnitsFATLength", K::Integer, "0", "fat/length"},
    {"Coils", "UnitsFATFaceArea", K::Integer, "0", "hex/area"},
};

}  // namespace

std::span<const SettingDefault> ProgramSettingDefaults() { return kProgramDefaults; }
std::span<const SettingDefault> UnitChoiceDefaults() { return kUnitDefaults; }

}  // namespace ovrel
