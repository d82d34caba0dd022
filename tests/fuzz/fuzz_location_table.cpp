// Fuzz target: the table of places that ovrel-locations reads, and the location records.
// Every place a table gives must make a record that reads back the same, and its names are
// plain UTF-8 text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/Error.h"
#include "io/LocationDb.h"
#include "io/LocationTable.h"
#include "io/SafeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        for (const ovrel::LocationEntry& e : ovrel::ParseLocationTable(bytes, "fuzz.csv")) {
            if (!ovrel::PlainTextProblem(e.country).empty() || !ovrel::PlainTextProblem(e.region).empty() ||
                !ovrel::PlainTextProblem(e.record.place).empty())
                std::abort();
            const std::string record = ovrel::EncodeLocationRecord(e.record);
            const auto back = ovrel::DecodeLocationRecord(record);
            if (!back || back->place != e.record.place ||
                ovrel::EncodeLocationRecord(*back) != record)
                std::abort();
            ovrel::LocationDetails(*back);
        }
    } catch (const ovrel::InputError&) {
        // A table the reader refuses, with its message.
    }
    // The same bytes as records of a data file.
    for (size_t at = 0; at + ovrel::kLocationRecordSize <= size; at += ovrel::kLocationRecordSize)
        if (auto r = ovrel::DecodeLocationRecord(bytes.substr(at, ovrel::kLocationRecordSize)))
            ovrel::LocationDetails(*r);
    return 0;
}
