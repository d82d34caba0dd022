// Fuzz target: the air text reader ("db/wb") and the state validation, at a pressure taken
// from the input's first byte. A text is read or refused with InputError (or DataError for a
// state the psychrometric library cannot work out); nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/fluids/Psychro.h"
#include "io/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const double pa = 60.0 + data[0] * 0.25;  // 60...123.75 kPa
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (auto read : {&ovrel::ReadAirText, &ovrel::ReadDesignAirText}) {
        try {
            const ovrel::MoistAirState s = read(text, pa);
            (void)ovrel::ValidateAirState(s);
            (void)ovrel::AirText(s);
        } catch (const ovrel::InputError&) {
        } catch (const ovrel::DataError&) {
        }
    }
    return 0;
}
