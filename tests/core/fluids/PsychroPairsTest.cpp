// Every input pair on a grid of inputs against the states recorded in
// tests/data/psychro/pairs.txt, bit for bit: the status, the fifteen fields of the state and
// the wet bulb alone (WetBulb) of each pair, pressure and pair of inputs. The grid holds
// ordinary air, the ends of the temperature range, supersaturated and impossible pairs, so
// that every branch of every pair's solver (and its failures) is held to the recorded values.
//
// OVREL_RECORD_PAIRS=<file> writes the table instead of comparing (for a deliberate change of
// the moist-air model).

#include "core/fluids/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ovrel {
namespace {

const int kAllCodes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13,
                         14, 15, 16, 17, 18, 19, 25, 26, 28, 29, 30, 31, 32};
const double kPressures[] = {101.325, 79.5};

// Inputs of each field: usual values, the range's ends and values no air can have.
std::vector<double> InputsOf(const std::string& field) {
    if (field == "db") return {-100.5, -40, -5, 0, 12.5, 24, 35, 60, 150, 200.5};
    if (field == "wb") return {-100.5, -40, -5, 0, 8, 17, 24, 30, 80, 200.5};
    if (field == "ha") return {-60, -5, 0, 9, 20, 24, 47.5, 71, 90, 250, 900};
    if (field == "wa") return {-0.7, -0.001, 0, 0.0005, 0.004, 0.0105, 0.025, 0.2, 5};
    if (field == "rh") return {-0.1, 0, 0.05, 0.3, 0.55, 0.9, 1, 1.2};
    if (field == "td") return {-100.5, -30, -3, 0, 6, 14.5, 25, 120};
    if (field == "pv") return {-0.5, 0, 0.05, 0.8, 1.7, 3.2, 101.325, 200};
    if (field == "ps") return {-1, 0, 0.1, 1.2, 3.2, 6, 20, 101.325};
    if (field == "ro") return {-1, 0, 0.6, 0.95, 1.05, 1.1, 1.18, 1.25, 1.3, 2.5};
    return {};
}

std::string Hex(double v) {
    if (std::isnan(v)) return "nan";
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// One line: code pa x y status wb_status wb pa db wb ha wa rh td pv ps ro cp v k mu ma.
std::string Line(int code, double pa, double x, double y) {
    std::ostringstream out;
    out << code << ' ' << Hex(pa) << ' ' << Hex(x) << ' ' << Hex(y);
    const MoistAirState s = SetState(pa, x, y, code);
    out << ' ' << PsyStatus();
    const double wb = WetBulb(pa, x, y, code);
    out << ' ' << PsyStatus() << ' ' << Hex(wb);
    for (const double f : {s.pa, s.db, s.wb, s.ha, s.wa, s.rh, s.td, s.pv, s.ps, s.ro, s.cp, s.v,
                           s.k, s.mu, s.ma})
        out << ' ' << Hex(f);
    return out.str();
}

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const int code : kAllCodes) {
        const char* xn = nullptr;
        const char* yn = nullptr;
        if (!PsyPairFields(code, &xn, &yn)) continue;
        for (const double pa : kPressures)
            for (const double x : InputsOf(xn))
                for (const double y : InputsOf(yn)) lines.push_back(Line(code, pa, x, y));
    }
    return lines;
}

TEST(PsychroPairs, EveryPairGivesTheRecordedStateExactly) {
    const std::vector<std::string> actual = Lines();
    if (const char* record = std::getenv("OVREL_RECORD_PAIRS")) {
        std::ofstream out(record);
        for (const auto& l : actual) out << l << '\n';
        GTEST_SKIP() << "recorded " << actual.size() << " states into " << record;
    }
    std::ifstream in(std::string(OVREL_TEST_DATA_DIR) + "/psychro/pairs.txt");
    ASSERT_TRUE(in) << "tests/data/psychro/pairs.txt";
    std::vector<std::string> expected;
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) expected.push_back(l);
    ASSERT_EQ(actual.size(), expected.size());
    std::map<int, int> differing;  // per pair code
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        const int code = std::atoi(expected[i].c_str());
        if (differing[code]++ < 3) {
            ADD_FAILURE() << "recorded: " << expected[i] << "\nnow:      " << actual[i];
        }
    }
    for (const auto& [code, count] : differing) {
        ADD_FAILURE() << "pair " << code << ": " << count << " states differ";
    }
    // The table covers failures as well as solved states.
    int solved = 0;
    for (const auto& l : expected) {
        std::istringstream fields(l);
        std::string code, pa, x, y, status;
        fields >> code >> pa >> x >> y >> status;
        solved += status == "0";
    }
    EXPECT_GT(solved, 500);
    EXPECT_LT(solved, static_cast<int>(expected.size()));
}

}  // namespace
}  // namespace ovrel
