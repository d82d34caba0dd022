#include "cli/commands/RateCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Json.h"

namespace ovrel::cli {
namespace {

// The --json text of a rating: its numbers as round-trip texts, so equal texts are equal bits.
std::string JsonOf(const RateResult& r) {
    JsonWriter j;
    WriteRateResult(j, r);
    return j.str();
}

// The same case rated on a document built anew.
RateResult RateAnew(const RateRequest& request) {
    auto doc = MakeDocument(request, false);
    SolveDocument(*doc);
    RateResult r;
    r.inputs = InputsOf(*doc);
    r.rated = DetailsOf(*doc, Collect(*doc));
    return r;
}

TEST(RateCommand, ACopiedPrototypeRatesBitForBitAsADocumentBuiltAnew) {
    // More coils than the thread keeps, coming back in turn, each with inputs the copy is
    // edited with (air, superheat, condensing, factors, volume) and without.
    std::vector<RateRequest> cases;
    const char* refrigerants[] = {"R22", "R410A", "R134a"};
    const char* models[] = {"544 920 4r 12f 7c", "305 x 610 2r 8f 2c", "1000 2000 6r 14f 20c"};
    for (int i = 0; i < 60; ++i) {
        RateRequest c;
        c.refrigerant = refrigerants[i % 3];
        c.model = models[(i / 3) % 3];
        if (i % 4 == 1) c.maker = "Dorvane";
        c.evap = -2.0 + (i / 9) % 4;
        if (i % 5 == 2) c.air_on = "30/22";
        if (i % 7 == 3) c.superheat = 3.5;
        if (i % 6 == 4) c.condensing = 35;
        if (i % 8 == 5) c.factors = std::array<double, 5>{1.1, 0.9, 1, 1.2, 0.8};
        if (i % 9 == 6) c.volume = 1.1;
        else c.velocity = 1.8 + 0.1 * (i % 2);
        cases.push_back(c);
    }
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t n = 0; n < cases.size(); ++n) {
            const RateRequest& c = cases[pass == 1 ? cases.size() - 1 - n : n];
            ASSERT_EQ(JsonOf(Rate(c)), JsonOf(RateAnew(c))) << pass << " " << n;
        }
}

}  // namespace
}  // namespace ovrel::cli
