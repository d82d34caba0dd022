// The six sizing operations: candidate orders and ties, the secant search with its floor and
// limits, the stepping height search, the duty-per-airflow clamps and the failures.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/coil/EvapCoil.h"
#include "tests/core/coil/CoilFixture.h"
#include "io/Error.h"

namespace ovrel::test {
namespace {

// A coil whose "solve" is a given function of its size; every evaluation is recorded.
class ScriptedCoil : public TEvapCoil {
public:
    struct Eval {
        double rows, fpi, height, length, airflow;
    };
    using Duty = std::function<double(const ScriptedCoil&)>;

    ScriptedCoil(const Duty& duty) : TEvapCoil("Typical", 7.5, "544 920 4r 12f 7c", 4), duty_(duty) {}

    std::uint8_t Solve() override {
        evals.push_back({Geometry.Rows(), Geometry.fpi(), Geometry.fHeight(), Geometry.fLength(),
                         InletAirflow});
        if (throw_at > 0 && static_cast<int>(evals.size()) == throw_at)
            throw DataError("scripted failure");
        Qt = duty_(*this);
        CalcState = state;
        return CalcState;
    }

    std::vector<Eval> evals;
    int throw_at = 0;
    std::uint8_t state = csNone;

private:
    Duty duty_;
};

class Sizing : public CoilTest {
protected:
    std::unique_ptr<ScriptedCoil> Scripted(const ScriptedCoil::Duty& duty) {
        auto c = std::make_unique<ScriptedCoil>(duty);
        c->Attach(&air_on, &air_off, &doc->Refrigerant());
        c->SetFaceVelocity(2.5);
        return c;
    }
    MoistAirState air_on = ReadAirText("25/17", 101.325);
    MoistAirState air_off = ReadAirText("11/10", 101.325);
};

// Deviation table for rows 3..6 x fpi 8..14; index (rows - 3) * 4 + (fpi - 8) / 2.
double TableDuty(const ScriptedCoil& c, const double (&table)[16]) {
    const int r = static_cast<int>(c.Geometry.Rows()) - 3;
    const int f = (static_cast<int>(c.Geometry.fpi()) - 8) / 2;
    return table[r * 4 + f];
}

TEST_F(Sizing, RowsAndFinsCandidateOrderAndTies) {
    struct Case {
        const char* name;
        double table[16];  // Qt per candidate, target 20
        double rows, fpi;  // the winner
    };
    const Case cases[] = {
        {"closest wins", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19.5, 21, 25, 26, 27, 28}, 5, 12},
        // (4,10) ties with (5,12): the start candidate wins.
        {"start wins a tie", {10, 11, 12, 13, 14, 19, 15, 16, 17, 18, 21, 26, 27, 28, 29, 30}, 4, 10},
        // (3,8) and (6,14) tie below every other deviation: the earlier one wins.
        {"earlier wins a tie", {19.75, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19.5, 21, 25, 26, 27, 20.25}, 3, 8},
    };
    for (const Case& k : cases) {
        auto c = Scripted([&](const ScriptedCoil& s) { return TableDuty(s, k.table); });
        EXPECT_EQ(c->SizeRowsAndFins(0, 20), csNone) << k.name;
        ASSERT_EQ(c->evals.size(), 18u) << k.name;  // 17 candidates and the final one
        const double order[17][2] = {{4, 10}, {3, 8}, {3, 10}, {3, 12}, {3, 14}, {4, 8},
                                     {4, 10}, {4, 12}, {4, 14}, {5, 8},  {5, 10}, {5, 12},
                                     {5, 14}, {6, 8},  {6, 10}, {6, 12}, {6, 14}};
        for (int i = 0; i < 17; ++i) {
            EXPECT_EQ(c->evals[i].rows, order[i][0]) << k.name << i;
            EXPECT_EQ(c->evals[i].fpi, order[i][1]) << k.name << i;
        }
        EXPECT_EQ(c->evals.back().rows, k.rows) << k.name;
        EXPECT_EQ(c->evals.back().fpi, k.fpi) << k.name;
        EXPECT_EQ(c->Geometry.Rows(), k.rows);
        EXPECT_EQ(c->Geometry.fpi(), k.fpi);
        // The half serpentine was set and the design face velocity applied.
        EXPECT_DOUBLE_EQ(c->Geometry.Circ(), c->Geometry.TubesHigh() * 0.5);
        EXPECT_NEAR(c->AirFaceVelocity, c->DesignVf, 1e-12);
    }
}

TEST_F(Sizing, RowsAndFinSpacingCandidates) {
    auto rows = Scripted([](const ScriptedCoil& s) { return 5.0 * s.Geometry.Rows(); });
    EXPECT_EQ(rows->SizeRows(0, 26), csNone);
    ASSERT_EQ(rows->evals.size(), 6u);
    const double row_order[] = {4, 3, 4, 5, 6, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows->evals[i].rows, row_order[i]);
    for (const auto& e : rows->evals) EXPECT_EQ(e.fpi, 12);  // fins untouched

    auto fins = Scripted([](const ScriptedCoil& s) { return 2.0 * s.Geometry.fpi(); });
    EXPECT_EQ(fins->SizeFinSpacing(0, 30), csNone);
    ASSERT_EQ(fins->evals.size(), 5u);
    const double fin_order[] = {10, 8, 10, 12, 12};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fins->evals[i].fpi, fin_order[i]);
    for (const auto& e : fins->evals) EXPECT_EQ(e.rows, 4);
}

TEST_F(Sizing, KeptAirflow) {
    auto c = Scripted(
        [](const ScriptedCoil& s) { return 10 * s.InletAirflow + 20 * s.Geometry.FaceArea(); });
    EXPECT_EQ(c->SizeRows(0.8, 12), csNone);
    for (const auto& e : c->evals) EXPECT_NEAR(e.airflow, 0.8, 1e-12);
    EXPECT_EQ(c->SizeFaceArea(0.8, 12), csNone);
    EXPECT_NEAR(c->InletAirflow, 0.8, 1e-12);
    EXPECT_NEAR(c->Geometry.FaceArea(), 0.2, 1e-5);
}

// Qt proportional to the face area: the secant meets the target.
double AreaDuty(const ScriptedCoil& s, double per_m2) { return per_m2 * s.Geometry.FaceArea(); }

TEST_F(Sizing, FaceAreaMeetsTheTargetWithinTheLimits) {
    const struct { double duty, per_m2, offset; std::uint8_t state; } cases[] = {
        {20, 40, 0, csNone},      // 0.5 m2
        {100, 40, 0, csNone},     // 2.5 m2
        // Unreachable from above: the secant steps to a negative area, which is floored; the
        // search ends at the smallest size.
        {20, 40, 30, csNone},
        // Unreachable from below: the size stops at its limits, the duty no longer changes.
        {5000, 40, 0, csDataError},
    };
    for (const auto& k : cases) {
        auto c = Scripted([&](const ScriptedCoil& s) { return k.offset + AreaDuty(s, k.per_m2); });
        EXPECT_EQ(c->SizeFaceArea(0, k.duty), k.state) << k.duty;
        for (const auto& e : c->evals) {
            EXPECT_GE(e.height, c->MinHeight) << k.duty;
            EXPECT_LE(e.height, c->MaxHeight) << k.duty;
            EXPECT_GE(e.length, c->MinLength) << k.duty;
            EXPECT_LE(e.length, c->MaxLength) << k.duty;
        }
        if (k.offset == 0 && k.state == csNone) {
            EXPECT_NEAR(c->Qt, k.duty, 1e-3);
            // Heights come in steps of two tube pitches.
            const double steps = c->Geometry.fHeight() / (2 * c->Geometry.Sy());
            EXPECT_NEAR(steps, std::round(steps), 1e-9);
        }
    }
    auto floored = Scripted([](const ScriptedCoil& s) { return 30 + AreaDuty(s, 40); });
    floored->SizeFaceArea(0, 20);
    EXPECT_DOUBLE_EQ(floored->Geometry.fHeight(), 2 * floored->Geometry.Sy());
    EXPECT_DOUBLE_EQ(floored->Geometry.fLength(), floored->MinLength);
    auto big = Scripted([](const ScriptedCoil& s) { return AreaDuty(s, 40); });
    big->SizeFaceArea(0, 5000);
    EXPECT_DOUBLE_EQ(big->Geometry.fLength(), big->MaxLength);
    EXPECT_LE(big->Geometry.fHeight(), big->MaxHeight);
}

TEST_F(Sizing, LengthKeepsTheHeight) {
    auto c = Scripted([](const ScriptedCoil& s) { return AreaDuty(s, 40); });
    const double h = c->Geometry.fHeight();
    EXPECT_EQ(c->SizeLength(0, 30), csNone);
    EXPECT_NEAR(c->Qt, 30, 1e-3);
    for (const auto& e : c->evals) EXPECT_DOUBLE_EQ(e.height, h);
    auto far = Scripted([](const ScriptedCoil& s) { return AreaDuty(s, 40); });
    far->SizeLength(0, 1000);  // would need 46 m: the length stops at its limit
    for (const auto& e : far->evals) EXPECT_LE(e.length, far->MaxLength);
    EXPECT_DOUBLE_EQ(far->Geometry.fLength(), far->MaxLength);
}

TEST_F(Sizing, HeightSteps) {
    auto c = Scripted([](const ScriptedCoil& s) { return AreaDuty(s, 40); });
    EXPECT_EQ(c->SizeHeight(0, 20), csNone);
    const double step = 2 * c->Geometry.Sy();
    for (size_t i = 1; i < c->evals.size(); ++i)
        EXPECT_NEAR(std::fabs(c->evals[i].height - c->evals[i - 1].height), step, 1e-12);
    EXPECT_GE(c->Qt, 0.98 * 20);
    EXPECT_LE(c->Qt, 1.01 * 20 + 40 * step * c->Geometry.fLength());
    // From below: steps up until the target is reached.
    auto up = Scripted([](const ScriptedCoil& s) { return AreaDuty(s, 10); });
    EXPECT_EQ(up->SizeHeight(0, 20), csNone);
    EXPECT_GE(up->Qt, 20);
    for (size_t i = 1; i < up->evals.size(); ++i) EXPECT_GT(up->evals[i].height, up->evals[i - 1].height);
}

TEST_F(Sizing, DutyPerAirflowClampsAfterSizing) {
    const struct { double per_airflow, expected; } cases[] = {{5, 10}, {25, 25}, {60, 40}};
    for (const auto& k : cases) {
        for (int op = 0; op < 3; ++op) {
            auto c = Scripted([&](const ScriptedCoil& s) { return k.per_airflow * s.InletAirflow; });
            // Qt/airflow is the same for every size; face area, length, height.
            const std::uint8_t state = op == 0   ? c->SizeFaceArea(0, 20)
                                       : op == 1 ? c->SizeLength(0, 20)
                                                 : c->SizeHeight(0, 20);
            EXPECT_EQ(state, csNone) << op;
            EXPECT_DOUBLE_EQ(c->DutyPerAirflow, k.expected) << op;
        }
    }
}

TEST_F(Sizing, FailuresGiveDataError) {
    using Op = std::uint8_t (TCoil::*)(double, double);
    const Op ops[] = {&TCoil::SizeFaceArea, &TCoil::SizeHeight, &TCoil::SizeLength,
                      &TCoil::SizeRowsAndFins, &TCoil::SizeRows, &TCoil::SizeFinSpacing};
    for (Op op : ops) {
        // A target below 0.01 kW: 5 at once, the coil untouched.
        auto small = Scripted([](const ScriptedCoil&) { return 1.0; });
        EXPECT_EQ(((*small).*op)(0, 0.005), csDataError);
        EXPECT_TRUE(small->evals.empty());
        EXPECT_DOUBLE_EQ(small->Geometry.fHeight(), 0.544);
        // A failure raised by the solve in the middle of the search.
        auto failing = Scripted([](const ScriptedCoil& s) { return AreaDuty(s, 40); });
        failing->throw_at = 2;
        EXPECT_EQ(((*failing).*op)(0, 20), csDataError);
        EXPECT_EQ(failing->evals.size(), 2u);
    }
}

TEST_F(Sizing, FaceAreaStopsWhenTheSolveFails) {
    auto c = Scripted([](const ScriptedCoil& s) { return AreaDuty(s, 40); });
    c->state = csCountOut;  // the solve does not converge: the secant ends with 5
    EXPECT_EQ(c->SizeFaceArea(0, 20), csDataError);
    EXPECT_EQ(c->evals.size(), 3u);
    auto flat = Scripted([](const ScriptedCoil&) { return 7.0; });  // no slope
    EXPECT_EQ(flat->SizeFaceArea(0, 20), csDataError);
    EXPECT_EQ(flat->evals.size(), 2u);
}

// The real solve: zero airflow or face area during a search gives 5.
TEST_F(Sizing, ArithmeticFailuresOfTheRealSolve) {
    coil().DesignVf = 0;  // re-applying the airflow gives no airflow
    EXPECT_EQ(coil().SizeRowsAndFins(0, 20), csDataError);
    coil().DesignVf = 2.45;
    coil().Geometry.SetHeight(0);
    coil().UpdateGeometry();
    EXPECT_EQ(coil().SizeRows(0, 20), csDataError);
}

TEST_F(Sizing, RealCoilMeetsTheDuty) {
    for (double duty : {20.0, 50.0, 100.0}) {
        SetUp();
        ASSERT_EQ(coil().SizeFaceArea(0, duty), csNone) << duty;
        EXPECT_NEAR(coil().Qt, duty, 0.1) << duty;
        EXPECT_NEAR(coil().AirFaceVelocity, coil().DesignVf, 1e-9);
        EXPECT_GE(coil().DutyPerAirflow, 10);
        EXPECT_LE(coil().DutyPerAirflow, 40);
        EXPECT_EQ(coil().Solve(), csNone);  // rated again: the same duty
        EXPECT_NEAR(coil().Qt, duty, 0.1) << duty;
    }
}

// Every sizing starts from the coil's own start estimate, not from what the last solve or
// sizing found: sizing a sized coil again for the same duty, keeping the same airflow or
// none, gives the same coil and the same duty to the last bit.
TEST_F(Sizing, SizingASizedCoilAgainGivesTheSameCoil) {
    using Op = std::uint8_t (TCoil::*)(double, double);
    const struct {
        const char* name;
        Op op;
    } ops[] = {{"face area", &TCoil::SizeFaceArea}, {"height", &TCoil::SizeHeight},
               {"length", &TCoil::SizeLength},      {"rows and fins", &TCoil::SizeRowsAndFins},
               {"rows", &TCoil::SizeRows},          {"fin spacing", &TCoil::SizeFinSpacing}};
    for (const auto& o : ops) {
        for (const double airflow : {0.0, 1.3}) {
            SCOPED_TRACE(testing::Message() << o.name << ", airflow kept " << airflow);
            SetUp();
            ASSERT_EQ((coil().*o.op)(airflow, 25), csNone);
            const std::string model = coil().GetModel();
            const double qt = coil().Qt;
            coil().Solve();  // a rating between leaves its own duty per airflow
            for (int again = 1; again <= 2; ++again) {
                ASSERT_EQ((coil().*o.op)(airflow, 25), csNone);
                EXPECT_EQ(coil().GetModel(), model) << again;
                EXPECT_EQ(coil().Qt, qt) << again;
            }
        }
    }
}

TEST_F(Sizing, RealRowsAndFinsPicksTheClosest) {
    ASSERT_EQ(coil().SizeRowsAndFins(0, 25), csNone);
    const double best = std::fabs(coil().Qt - 25);
    for (double rows : {3.0, 4.0, 5.0, 6.0})
        for (double fpi : {8.0, 10.0, 12.0, 14.0}) {
            coil().Geometry.SetRows(rows);
            coil().Geometry.SetFinsPerInch(fpi);
            coil().UpdateGeometry();
            coil().Solve();
            EXPECT_GE(std::fabs(coil().Qt - 25), best - 1e-4) << rows << " " << fpi;
        }
}

// The rule the command line and the fin and tube editor share: solved, and short of the
// target by no more than 1 %; a duty above the target reaches it.
TEST(SizingTarget, ReachedOnlyWhenSolvedAndNotShort) {
    const struct {
        unsigned state;
        double reached, target;
        bool ok;
    } cases[] = {
        {csNone, 100, 100, true},    {csNone, 99.0, 100, true},    {csNone, 250, 100, true},
        {csNone, 98.9, 100, false},  {csNone, 28.3, 500, false},   {csNone, NAN, 100, false},
        {csCountOut, 100, 100, false}, {csDataError, 100, 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizingTargetReached(c.state, c.reached, c.target), c.ok)
            << c.state << " " << c.reached << " of " << c.target;
}

}  // namespace
}  // namespace ovrel::test
