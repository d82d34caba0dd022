// Documents on different threads: a table of cases solved on eight threads at once gives,
// bit for bit, what the same cases give solved one by one.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "io/Error.h"

namespace ovrel::test {
namespace {

enum class Mode { Rate, SizeFace, SizeRows, Simulate };

struct Case {
    const char* refrigerant;
    const char* model;
    const char* air_on;
    double te;
    Mode mode;
    const char* maker = nullptr;  // the default maker when none
};

// What a case gives: every number bit for bit, and the designation (or the message of the
// failure, which must be the same too).
struct Outcome {
    std::vector<double> values;
    std::string model;
    bool operator==(const Outcome& o) const {
        return model == o.model && values.size() == o.values.size() &&
               (values.empty() ||
                std::memcmp(values.data(), o.values.data(), values.size() * sizeof(double)) == 0);
    }
};

std::vector<Case> Cases() {
    const char* refrigerants[] = {"R22", "R134a", "R410A", "R717", "R744", "R290"};
    const char* models[] = {"544 920 4r 12f 7c", "305 x 610 2r 8f 2c", "1000 x 2000 6r 14f 20c"};
    const Mode modes[] = {Mode::Rate, Mode::SizeFace, Mode::SizeRows, Mode::Simulate};
    std::vector<Case> cases;
    int n = 0;
    for (const char* r : refrigerants)
        for (const char* m : models)
            for (Mode mode : modes) {
                const bool co2 = std::string(r) == "R744";
                cases.push_back({r, m, n % 2 ? "27/19" : "24/17", co2 ? -8.0 : 2.0 + n % 5, mode});
                ++n;
            }
    return cases;
}

Outcome Solve(const Case& k) {
    CoilDocumentDefaults d;
    if (k.maker) d.CoilMaker = k.maker;
    d.CoilModel = k.model;
    d.RNumber = k.refrigerant;
    d.Suction = k.te;
    TCoilDocument doc(d);
    doc.SetAirOn(k.air_on);
    if (std::string(k.refrigerant) == "R744") doc.SetCondensingTemp(20);
    Outcome out;
    double section_total = 0;
    try {
        switch (k.mode) {
            case Mode::Rate:
                doc.Solve();
                break;
            case Mode::SizeFace:
                doc.SetCalcMode(cmCoilSize);
                doc.SetDesignDuty(30);
                doc.Solve();
                break;
            case Mode::SizeRows:
                out.values.push_back(DocumentCoilAccess::Coil(doc).SizeRows(0, 25));
                doc.Solve();
                break;
            case Mode::Simulate:
                doc.Solve();
                DocumentCoilAccess::Coil(doc).SimulateSections(section_total);
                break;
        }
    } catch (const Error& e) {  // the big R744 coil's section march fails: so it must always
        out.model = std::string("failed: ") + e.what();
        return out;
    }
    const TEvapCoil& c = doc.Coil();
    const MoistAirState& off = doc.OffCoilAir();
    out.values.insert(out.values.end(),
                      {static_cast<double>(c.CalcState), c.Qt, c.Qs, c.ADP, c.BypassFactor, c.ho,
                       c.hi, c.Uo, off.db, off.wb, off.wa, off.ha, doc.Refrigerant().m,
                       doc.Refrigerant().hfg, c.InletAirflow, section_total});
    out.model = doc.Coil().GetModel();
    return out;
}

// Solves the cases one by one, then every case on eight threads at once; each differing
// case is a failure.
std::vector<Outcome> ExpectSameOnThreads(const std::vector<Case>& cases) {
    std::vector<Outcome> expected;
    for (const Case& k : cases) expected.push_back(Solve(k));

    constexpr int kThreads = 8;
    constexpr int kRounds = 2;
    std::vector<std::vector<size_t>> wrong(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Every thread runs every case, each from a different start, so that at any moment
            // the threads work on different refrigerants, geometries and modes.
            for (int round = 0; round < kRounds; ++round)
                for (size_t i = 0; i < cases.size(); ++i) {
                    const size_t k = (i + t * 7 + round * 3) % cases.size();
                    if (!(Solve(cases[k]) == expected[k])) wrong[t].push_back(k);
                }
        });
    for (auto& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t)
        for (size_t k : wrong[t])
            ADD_FAILURE() << "thread " << t << ": case " << k << " (" << cases[k].refrigerant
                          << ", " << cases[k].model << ") differs";
    return expected;
}

TEST(Concurrency, DocumentsOnEightThreadsGiveTheSameResultsBitForBit) {
    OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    InstallCoilMakers();
    const std::vector<Case> cases = Cases();
    const std::vector<Outcome> expected = ExpectSameOnThreads(cases);
    EXPECT_EQ(cases.size(), 72u);
    // The cases differ from each other: the table covers what it claims to.
    EXPECT_FALSE(expected[0] == expected[4]);
    EXPECT_NE(expected[0].model, expected[1].model);  // sized
}

// Neighbouring cases of different makers: the threads ask the makers database for different
// makers at the same moment.
TEST(Concurrency, DocumentsOfMixedMakersOnEightThreadsGiveTheSameResultsBitForBit) {
    OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    SetCoilMakersFiles("", std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml");
    InstallCoilMakers();
    const char* makers[] = {"Typical", "Dorvane", "ZQ", "PLM"};
    std::vector<Case> cases;
    size_t n = 0;
    for (Case k : Cases())
        if (k.mode == Mode::Rate || k.mode == Mode::SizeFace) {
            k.maker = makers[n++ % 4];
            cases.push_back(k);
        }
    const std::vector<Outcome> expected = ExpectSameOnThreads(cases);
    // The makers' tubes give different ratings of the same coil.
    ASSERT_GE(expected.size(), 2u);
    EXPECT_NE(expected[0].values, expected[1].values);
    const CoilMakersFiles files = DefaultCoilMakersFiles();
    SetCoilMakersFiles(files.user, files.installed);
}

}  // namespace
}  // namespace ovrel::test
