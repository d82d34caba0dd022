// The rating method of the document: the detailed method's results in the coil's result
// fields (which the report, the files and the programs read), its settings, its report block,
// sizing with it, and the standard method's results unchanged after a detailed rating.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>

#include "core/coil/CoilReport.h"
#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/detailed/DetailedEvaporator.h"
#include "io/Format.h"
#include "core/report/ReportWriter.h"
#include "io/Error.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/CoilFixture.h"

namespace ovrel::test {
namespace {

class RatingMethod : public CoilTest {
protected:
    std::string Report() {
        PlainTextWriter w("\n");
        WriteTextReport(coil(), w, units);
        return w.Text();
    }
    UnitRegistry units;
};

TEST_F(RatingMethod, TheDetailedRatingFillsTheCoilsResults) {
    EXPECT_EQ(doc->Method(), CalcMethod::Standard);
    doc->SetMethod(CalcMethod::Detailed);
    EXPECT_FALSE(doc->Solved());
    ASSERT_EQ(doc->Solve(), csNone);
    ASSERT_NE(doc->DetailedResult(), nullptr);
    const detailed::DetailedResult r = *doc->DetailedResult();

    // The same rating by the engine alone.
    detailed::DetailedEvaporator engine;
    detailed::DetailedConditions c;
    c.AirOn = on();
    c.AirMassflow = coil().AirMassflow;
    c.te = coil().RefrigState->GetTe();
    c.sh = coil().RefrigState->sh;
    c.tc = coil().RefrigState->GetTc();
    c.sc = coil().RefrigState->sc;
    const detailed::DetailedResult& alone =
        engine.Rate(coil().Geometry, doc->Refrigerant().Properties(), c);
    EXPECT_EQ(r.Qt, alone.Qt);

    EXPECT_EQ(coil().Qt, r.Qt);
    EXPECT_EQ(coil().Qs, r.Qs);
    EXPECT_EQ(off().db, r.AirOff.db);
    EXPECT_EQ(off().wa, r.AirOff.wa);
    EXPECT_EQ(coil().ADP, r.ADP);
    EXPECT_EQ(coil().BypassFactor, r.BypassFactor);
    EXPECT_EQ(doc->Refrigerant().m, r.mr);
    EXPECT_NEAR(coil().CondensateRate(), r.CondensateRate, 1e-15);
    EXPECT_EQ(coil().AirDP(), r.AirDP);
    EXPECT_EQ(coil().FluidPressureDrop(), r.FluidPressureDrop);
    EXPECT_EQ(coil().RefrigState->Vr, r.Vr);
    EXPECT_NEAR(coil().e * coil().Qmax, coil().Qt, 1e-12 * coil().Qt);
    EXPECT_LT(coil().e, 1);
    EXPECT_EQ(doc->DesignDuty(), r.Qt);  // "Cooling Duty" mode takes the rated duty
    EXPECT_GT(r.Charge, 0);
    EXPECT_EQ(r.Tubes.size(), 56u);
    // The pipe connection is sized for the detailed flow.
    EXPECT_GT(coil().PipeConnection(), 0);

    // Back to the standard method: exactly the standard rating of a fresh document.
    doc->SetMethod(CalcMethod::Standard);
    ASSERT_EQ(doc->Solve(), csNone);
    EXPECT_EQ(doc->DetailedResult(), nullptr);
    TCoilDocument fresh;
    ASSERT_EQ(fresh.Solve(), csNone);
    EXPECT_EQ(coil().Qt, fresh.Coil().Qt);
    EXPECT_EQ(coil().Qs, fresh.Coil().Qs);
    EXPECT_EQ(coil().AirDP(), fresh.Coil().AirDP());
    EXPECT_EQ(coil().FluidPressureDrop(), DocumentCoilAccess::Coil(fresh).FluidPressureDrop());
    EXPECT_EQ(off().db, fresh.OffCoilAir().db);
    EXPECT_EQ(coil().ADP, fresh.Coil().ADP);
}

TEST_F(RatingMethod, SettingsOutOfRangeAreRefusedAndKeepTheOldOnes) {
    detailed::DetailedSettings s;
    s.Segments = 4;
    doc->SetDetailedSettings(s);
    EXPECT_EQ(doc->DetailedSettings().Segments, 4);
    EXPECT_FALSE(doc->Solved());
    detailed::DetailedSettings bad = s;
    bad.Segments = 101;
    EXPECT_EQ(ErrorText<InputError>([&] { doc->SetDetailedSettings(bad); }),
              "segments per tube 101 is outside 1...100");
    EXPECT_EQ(doc->DetailedSettings(), s);
    EXPECT_EQ(ErrorText<InputError>([&] { doc->SetMethod(static_cast<CalcMethod>(2)); }),
              "calculation method 2 is not 0 (Standard) or 1 (Detailed)");
    EXPECT_EQ(doc->Method(), CalcMethod::Standard);

    // The settings reach the rating.
    doc->SetMethod(CalcMethod::Detailed);
    ASSERT_EQ(doc->Solve(), csNone);
    const double four = coil().Qt;
    s.Segments = 10;
    doc->SetDetailedSettings(s);
    ASSERT_EQ(doc->Solve(), csNone);
    EXPECT_NE(coil().Qt, four);
}

TEST_F(RatingMethod, TheReportNamesTheDetailedMethodAndListsTheTubes) {
    ASSERT_EQ(doc->Solve(), csNone);
    const std::string standard = Report();
    EXPECT_EQ(standard.find("Method"), std::string::npos);
    EXPECT_EQ(standard.find("Tubes"), std::string::npos);

    doc->SetMethod(CalcMethod::Detailed);
    ASSERT_EQ(doc->Solve(), csNone);
    const std::string text = Report();
    // The standard report's lines come first, unchanged in form.
    EXPECT_EQ(text.find("Evaporator Coil"), standard.find("Evaporator Coil"));
    EXPECT_NE(text.find("\nMethod\tDetailed\n"), std::string::npos);
    EXPECT_NE(text.find("\nCharge\t0.689\tkg\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nTubes\nCircuit\tRow\tTube\tAir In °C\tAir Out °C\tWet\tQuality\t"
                        "Refrig °C\tPressure kPa\tDuty kW\n"),
              std::string::npos)
        << text;
    // The first tube of the first circuit: in the leaving-air row, where the refrigerant enters.
    EXPECT_NE(text.find("\n1\t4\t2\t18.4\t16.5\t1.00\t0.306\t"), std::string::npos) << text;
    // Its pressure in kPa as the refrigerant's absolute pressure above it (603 kPa at the
    // outlet; the inlet a little above).
    const detailed::DetailedTube& first = doc->DetailedResult()->Tubes.front();
    ASSERT_GT(first.Pressure, 590);
    EXPECT_NE(text.find(Format("\t%0.3f\t", first.Pressure)), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(standard.begin(), standard.end(), '\n') + 5 + 56);  // method, charge, gap, heading, columns
}

TEST_F(RatingMethod, AFailedDetailedRatingSaysWhyAndRatesNothing) {
    doc->SetMethod(CalcMethod::Detailed);
    doc->SetAirOn("12/10");  // 6 + 7.5 degC of superheat is above the entering air
    EXPECT_EQ(doc->Solve(), csDataError);
    EXPECT_FALSE(doc->Solved());
    EXPECT_EQ(coil().Qt, 0);
    EXPECT_EQ(off().db, on().db);
    const std::string text = Report();
    EXPECT_NE(text.find("Message\tthe superheat of 7.5 K cannot be reached: the entering air at "
                        "12 degC cannot heat the refrigerant above 13.5 degC"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Charge"), std::string::npos);
}

TEST_F(RatingMethod, SizingTheFaceAreaUsesTheDetailedMethod) {
    doc->SetMethod(CalcMethod::Detailed);
    doc->SetDesignDuty(20);
    doc->SetCalcMode(cmCoilSize);
    ASSERT_EQ(doc->Solve(), csNone);
    ASSERT_NE(doc->DetailedResult(), nullptr);
    EXPECT_NEAR(coil().Qt, 20, 0.05);
    EXPECT_EQ(coil().Qt, doc->DetailedResult()->Qt);
    // The standard method sizes a smaller coil for the same duty (it rates higher).
    const double detailedFace = coil().FaceArea();
    doc->SetMethod(CalcMethod::Standard);
    ASSERT_EQ(doc->Solve(), csNone);
    EXPECT_NEAR(coil().Qt, 20, 0.05);
    EXPECT_LT(coil().FaceArea(), detailedFace);
}

// Sizings by the detailed method meet their target and size the same coil again: coils whose
// circuits split the flow unequally, whose sweeps circle in a small cycle, whose flow's
// departure steps across zero, one whose next height cannot be rated (the coil met at the
// height before is kept), and a small one. The plain search or the guided one alone missed
// or failed each of these.
TEST_F(RatingMethod, DetailedSizingsMeetTheirTargetAndSizeTheSameCoilAgain) {
    struct Case {
        int tube, segments;
        detailed::TFriction friction;
        detailed::TSaturation saturation;
        bool bends;
        const char* air;
        double duty;
    };
    using detailed::TFriction, detailed::TSaturation;
    const Case cases[] = {
        {4, 10, TFriction::MullerSteinhagenHeck, TSaturation::Follows, true, "26.7/19.4", 20},
        {3, 4, TFriction::LockhartMartinelli, TSaturation::Fixed, false, "25/17", 15},
        {3, 10, TFriction::MullerSteinhagenHeck, TSaturation::Follows, true, "27/19.5", 25},
        {4, 4, TFriction::MullerSteinhagenHeck, TSaturation::Fixed, false, "25/17", 8},
        {4, 4, TFriction::MullerSteinhagenHeck, TSaturation::Follows, false, "25/17", 15},
        {3, 4, TFriction::MullerSteinhagenHeck, TSaturation::Fixed, false, "27/19.5", 40},
        // A small coil, where the detailed rating falls far below the standard one: the guided
        // search leaves the plain one to finish.
        {4, 10, TFriction::MullerSteinhagenHeck, TSaturation::Follows, true, "25/17", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tube " << c.tube << ", " << c.segments
                                        << " segments, " << c.air << ", " << c.duty << " kW");
        doc = std::make_unique<TCoilDocument>();
        const TFinAndTube g("Typical", doc->Coil().GetModel(), kDX,
                            static_cast<std::uint8_t>(c.tube));
        doc->SetModelRecord(g.ModelRecord());
        doc->SetAirOn(c.air);
        doc->SetMethod(CalcMethod::Detailed);
        detailed::DetailedSettings s;
        s.Segments = c.segments;
        s.Friction = c.friction;
        s.Saturation = c.saturation;
        s.Bends = c.bends;
        doc->SetDetailedSettings(s);
        doc->SetDesignDuty(c.duty);
        doc->SetCalcMode(cmCoilSize);
        ASSERT_EQ(doc->Solve(), csNone);
        EXPECT_NEAR(coil().Qt, c.duty, 1e-4 * c.duty);
        const std::string sized = doc->Coil().GetModel();
        const double qt = coil().Qt;
        ASSERT_EQ(doc->Solve(), csNone);
        EXPECT_EQ(doc->Coil().GetModel(), sized);
        EXPECT_EQ(coil().Qt, qt);
    }
}

TEST_F(RatingMethod, ADetailedLengthSizingMeetsItsTargetAtTheHeightItHas) {
    doc->SetMethod(CalcMethod::Detailed);
    const double height = doc->Coil().GetHeight();
    ASSERT_EQ(doc->Size(CoilSizing::Length, 0, 18), csNone);
    ASSERT_EQ(doc->Solve(), csNone);
    EXPECT_EQ(doc->Coil().GetHeight(), height);
    EXPECT_NEAR(coil().Qt, 18, 18e-4);
}

// A solve after any change of the inputs rates the new inputs: it gives what a new document
// given the same inputs gives, bit for bit (a solve of unchanged inputs takes the last rating).
TEST_F(RatingMethod, ASolveAfterAChangeRatesTheNewInputs) {
    using Change = std::function<void(TCoilDocument&)>;
    const std::pair<const char*, Change> changes[] = {
        {"length", [](TCoilDocument& d) { d.SetLength(0.8); }},
        {"circuits", [](TCoilDocument& d) { d.SetCircuits(8); }},
        {"air", [](TCoilDocument& d) { d.SetAirOn("27/19"); }},
        {"barometer", [](TCoilDocument& d) { d.SetBarometer(90); }},
        {"refrigerant", [](TCoilDocument& d) { d.SetRefrigerant("R134a"); }},
        {"evaporating", [](TCoilDocument& d) { d.SetEvapTemp(4); }},
        {"superheat", [](TCoilDocument& d) { d.SetSuperheat(5); }},
        {"hi factor", [](TCoilDocument& d) { d.SetFactor(DocInput::HiFactor, 1.2); }},
        {"segments", [](TCoilDocument& d) {
             detailed::DetailedSettings s;
             s.Segments = 6;
             d.SetDetailedSettings(s);
         }},
    };
    doc->SetMethod(CalcMethod::Detailed);
    ASSERT_EQ(doc->Solve(), csNone);
    const double before = coil().Qt;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change(*doc);
        ASSERT_EQ(doc->Solve(), csNone);
        TCoilDocument fresh;
        fresh.SetMethod(CalcMethod::Detailed);
        change(fresh);
        ASSERT_EQ(fresh.Solve(), csNone);
        EXPECT_EQ(coil().Qt, fresh.Coil().Qt);
        EXPECT_NE(coil().Qt, before);
        // Put back, so that each change is the only one.
        doc = std::make_unique<TCoilDocument>();
        doc->SetMethod(CalcMethod::Detailed);
        ASSERT_EQ(doc->Solve(), csNone);
    }
}

}  // namespace
}  // namespace ovrel::test

namespace ovrel::test {
namespace {

// A copy of a document (a batch's prototype, the window's report copy) keeps its method, its
// settings and its detailed rating, and rates as the original does.
TEST_F(RatingMethod, ACopyKeepsTheMethodItsSettingsAndItsDetailedRating) {
    doc->SetMethod(CalcMethod::Detailed);
    detailed::DetailedSettings s;
    s.Segments = 6;
    doc->SetDetailedSettings(s);
    ASSERT_EQ(doc->Solve(), csNone);
    const TCoilDocument copy(*doc);
    EXPECT_EQ(copy.Method(), CalcMethod::Detailed);
    EXPECT_EQ(copy.DetailedSettings(), s);
    ASSERT_NE(copy.DetailedResult(), nullptr);
    EXPECT_EQ(copy.DetailedResult()->Qt, doc->DetailedResult()->Qt);
    EXPECT_EQ(copy.DetailedResult()->Tubes.size(), doc->DetailedResult()->Tubes.size());
    TCoilDocument again(copy);
    ASSERT_EQ(again.Solve(), csNone);
    EXPECT_EQ(again.Coil().Qt, doc->Coil().Qt);
}

}  // namespace
}  // namespace ovrel::test
