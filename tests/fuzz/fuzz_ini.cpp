// Fuzz target: the INI reader (both kinds share it) and writing back what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/Error.h"
#include "io/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto ini = ovrel::TMemIniFile::FromText(text, "fuzz.ini");
    for (const auto& section : ini->ReadSections()) {
        for (const auto& key : ini->ReadSection(section)) {
            std::string value = ini->ReadString(section, key, "");
            ini->ReadInteger(section, key, 0);
            ini->ReadFloat(section, key, 0);
            ini->ReadBool(section, key, false);
            if (!ini->ValueExists(section, key)) std::abort();
            (void)value;
        }
        ini->ReadSectionValues(section);
        if (!ini->SectionExists(section)) std::abort();
    }
    // Writing keeps the text readable: a value written is read back (trimmed).
    try {
        ini->WriteString("Fuzz", "key", "a=b, c");
        ini->WriteSectionValues("Other", ini->ReadSectionValues(ini->ReadSections().empty() ? "x" : ini->ReadSections()[0]));
    } catch (const ovrel::InputError&) {
        // A name that cannot be written (the fuzzed section name holds "]" or the like).
    }
    auto again = ovrel::TMemIniFile::FromText(ini->Text());
    if (again->ReadString("Fuzz", "key", "") != "a=b, c") std::abort();
    if (!ini->ReadSections().empty()) ini->EraseSection(ini->ReadSections()[0]);
    return 0;
}
