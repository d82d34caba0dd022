// Fuzz target: the tagged binary value stream, read value by value as its tags say (and, every
// other step, as a kind the tag may not fit), plus the 80-bit extended conversion.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "io/Error.h"
#include "io/ValueStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size >= 10) {
        std::array<std::uint8_t, 10> b{};
        std::memcpy(b.data(), data, 10);
        double d = ovrel::ExtendedToDouble(b);
        if (!std::isnan(d) && ovrel::ExtendedToDouble(ovrel::DoubleToExtended(d)) != d) __builtin_trap();
    }
    ovrel::ValueReader r(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (int step = 0; !r.AtEnd() && step < 100000; ++step) {
            const size_t before = r.Position();
            switch (step % 2 ? r.PeekTag() % 7 : r.PeekTag()) {
                case 2: case 3: case 4: r.ReadInteger(); break;
                case 5: case 19: case 21: r.ReadFloat(); break;
                case 6: case 12: case 18: case 20: r.ReadString(); break;
                case 8: case 9: r.ReadBool(); break;
                case 17: r.ReadDate(); break;
                case 0: r.PeekRaw(256); r.ReadRaw(1); break;
                case 1: r.ReadRawDouble(); break;
                default: r.ReadString(); break;
            }
            if (r.Position() <= before || r.Position() > r.Size()) __builtin_trap();
        }
    } catch (const ovrel::ReadError&) {
    }
    return 0;
}
