// Fuzz target: the batch file reader, with small caps so that long and wide lines are met.
// Every line is numbered after the one before, and a line is either read (within the field
// cap) or refused with its reason and no fields; after a line that shows the input is not a
// table (too long, a NUL byte) nothing more is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "io/CsvBatchReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    constexpr std::size_t kLine = 256, kFields = 16;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ovrel::CsvBatchReader reader(in, kLine, kFields);
    long last = 0;
    bool ended = false;
    for (ovrel::BatchLine line; reader.Next(line);) {
        if (ended) std::abort();
        ended = !reader.IsTable();
        if (ended && line.Error.empty()) std::abort();
        if (line.Number <= last) std::abort();
        last = line.Number;
        if (line.Error.empty() == line.Fields.empty()) std::abort();  // read, or refused
        if (line.Fields.size() > kFields) std::abort();
        std::size_t bytes = 0;
        for (const auto& f : line.Fields) bytes += f.size();
        if (bytes > kLine) std::abort();
    }
    return 0;
}
