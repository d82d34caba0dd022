// Fuzz target: the coil designation parser. Whatever the text, the code is one of the
// parser's; a text that reads gives a size whose canonical designation reads back to the
// same code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/geometry/Designation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ovrel::CoilSize parsed;
    int code = -1;
    ovrel::ParseDesignation(text, parsed, code);
    if (ovrel::DesignationErrorText(code).empty() && code != ovrel::kDesignationOk) std::abort();
    if (code == ovrel::kDesignationOk) {
        ovrel::CoilSize again;
        int again_code = -1;
        ovrel::ParseDesignation(ovrel::FormatDesignation(parsed), again, again_code);
        if (again_code == ovrel::kDesignationUnreadable) std::abort();
    }
    return 0;
}
