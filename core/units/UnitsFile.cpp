#include "core/units/UnitSelections.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Folders.h"
#include "io/IniFile.h"
#include "io/Settings.h"

namespace ovrel {

namespace {

std::int32_t ToIndex(long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---- units.ini ----

void LoadUnitSelections(UnitRegistry& registry, const CustomIniFile& ini) {
    for (auto& s : registry) {
        s.Selected = ToIndex(ini.ReadInteger(s.Section, s.Key, s.Selected));
        s.Picked = ini.ReadInteger(kPickedUnitsSection, s.Path(), s.Picked ? 1 : 0) != 0;
        s.Refresh();
    }
}

bool LoadUnitSelections(UnitRegistry& registry, const std::string& file_name) {
    std::error_code ec;
    if (file_name.empty() || !std::filesystem::is_regular_file(file_name, ec)) return false;
    TMemIniFile ini(file_name);
    LoadUnitSelections(registry, ini);
    return true;
}

bool LoadUnitSelections(UnitRegistry& registry, const std::string& user_file,
                        const std::string& installed_file) {
    std::error_code ec;
    if (!user_file.empty() && std::filesystem::is_regular_file(user_file, ec))
        return LoadUnitSelections(registry, user_file);
    return LoadUnitSelections(registry, installed_file);
}

void SaveUnitSelections(const UnitRegistry& registry, CustomIniFile& ini) {
    for (const auto& s : registry) {
        ini.WriteInteger(s.Section, s.Key, s.Selected);
        ini.WriteInteger(kPickedUnitsSection, s.Path(), s.Picked ? 1 : 0);
    }
}

bool SaveUnitSelections(const UnitRegistry& registry, const std::string& file_name) {
    if (file_name.empty()) return false;
    const std::filesystem::path folder = std::filesystem::path(file_name).parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder, ec)) return false;
    }
    try {
        TMemIniFile ini(file_name);
        SaveUnitSelections(registry, ini);
        ini.UpdateFile();
    } catch (const FileError&) {
        return false;
    }
    return true;
}

void ReadRefrigUnitChoices(UnitRegistry& registry, const CustomIniFile& ini) {
    ReadRefrigUnitChoices(registry, [&](std::string_view name, long long fallback) {
        return ini.ReadInteger(kRefrigUnitSection, name, fallback);
    });
}

void WriteRefrigUnitChoices(const UnitRegistry& registry, CustomIniFile& ini) {
    WriteRefrigUnitChoices(registry, [&](std::string_view name, long long value) {
        ini.WriteInteger(kRefrigUnitSection, name, value);
    });
}

bool LoadUnitSelections(UnitRegistry& registry) {
    const TFolders* folders = nullptr;
    try {
        folders = &Folders();
    } catch (const FileError&) {
        return false;  // no folders at all: the registry keeps its defaults
    }
    return LoadUnitSelectionsOrFail(registry, *folders);
}

bool LoadUnitSelectionsOrFail(UnitRegistry& registry, const TFolders& folders) {
    // The user's copy when there is one, else the installed one; either must read.
    const std::string user = UserDataFile(kUnitsFileName, folders);
    std::error_code ec;
    const std::string file = std::filesystem::is_regular_file(user, ec)
                                 ? user
                                 : folders.MakerFolder + std::string(kUnitsFileName);
    std::string text, why;
    if (!ReadWholeFile(file, text, &why))
        throw FileError("The units file \"" + file + "\" cannot be read: " + why);
    LoadUnitSelections(registry, *TMemIniFile::FromText(text, file));
    return true;
}

bool SaveUnitSelections(const UnitRegistry& registry) {
    try {
        return SaveUnitSelections(registry, UserDataFile(kUnitsFileName));
    } catch (const FileError&) {
        return false;
    }
}

void LoadUnitSystem(UnitSystemTable& table, const Settings& settings) {
    table = UnitSystemTable();
    for (const auto& def : UnitTypeTable())
        table.Set(def.type, ToIndex(settings.ReadInteger(kUnitSystemSection, def.caption, def.metric)));
}

void SaveUnitSystem(const UnitSystemTable& table, Settings& settings) {
    for (const auto& def : UnitTypeTable())
        settings.WriteInteger(kUnitSystemSection, def.caption, table.Get(def.type));
}

void ReadRefrigUnitChoices(UnitRegistry& registry, const Settings& settings) {
    ReadRefrigUnitChoices(registry, [&](std::string_view name, long long fallback) {
        return settings.ReadInteger(kRefrigUnitSection, name, fallback);
    });
}

void WriteRefrigUnitChoices(const UnitRegistry& registry, Settings& settings) {
    WriteRefrigUnitChoices(registry, [&](std::string_view name, long long value) {
        settings.WriteInteger(kRefrigUnitSection, name, value);
    });
}

}  // namespace ovrel
