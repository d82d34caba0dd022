// Fuzz target: the older binary data file after its signature - the file properties and the
// values that follow them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "io/DataFile.h"
#include "io/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    ovrel::ValueWriter w;
    w.WriteString(ovrel::kFileSignature);
    std::string bytes = w.Bytes();
    bytes.append(reinterpret_cast<const char*>(data), size);
    ovrel::SilentNotifier quiet;
    ovrel::TDataFile file(&quiet);
    ovrel::TFileProps props;
    try {
        if (!file.OpenBytes(std::move(bytes), "ovrel", props)) return 0;
        if (!ovrel::IsValidDate(props.Date)) __builtin_trap();
        props.ExportLines();
        ovrel::ValueReader& r = *file.Stream;
        while (!r.AtEnd()) r.ReadFloat();
    } catch (const ovrel::ReadError&) {
    }
    return 0;
}
