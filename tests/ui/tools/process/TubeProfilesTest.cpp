// "Tube Profiles...": the profiles of a circuit from the detailed rating's tube table, in the
// session's units, the chart window with its circuit and profile choices, and the messages
// when there is nothing to show.
#include "ui/tools/process/TubeProfiles.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

#include "core/units/UnitFormat.h"
#include "core/units/UnitSelections.h"
#include "tests/core/coil/DocumentFixture.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/datachart/ChartPanel.h"
#include "ui/tools/datachart/DataChart.h"

namespace ovrel::ui {
namespace {

class TubeProfilesTest : public test::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        Units().ResetDefaults();
        ApplyUnitSystem(Units());
    }
    void TearDown() override {
        SetUnitSystemTable(nullptr);
        ApplyUnitSystem(Units());
    }
    const detailed::DetailedResult& Rated() {
        doc->SetMethod(CalcMethod::Detailed);
        doc->Solve();
        EXPECT_NE(doc->DetailedResult(), nullptr);
        return *doc->DetailedResult();
    }
    MessageScript script;
};

TEST_F(TubeProfilesTest, ACircuitsTubesInTheRefrigerantsOrderInTheSessionsUnits) {
    const detailed::DetailedResult& r = Rated();
    const int circuits = TubeCircuits(r);
    ASSERT_EQ(circuits, 7);  // the default coil's circuits
    for (int circuit : {1, circuits}) {
        SCOPED_TRACE(circuit);
        std::vector<const detailed::DetailedTube*> tubes;
        for (const auto& t : r.Tubes)
            if (t.Circuit == circuit) tubes.push_back(&t);
        const TubeProfile p = TubeProfileOf(r, circuit, TubeProfileKind::Temperatures, UnitSel("air/t"),
                                            UnitSel("hex/duty"));
        ASSERT_EQ(p.Tubes, static_cast<int>(tubes.size()));
        ASSERT_EQ(p.Series.size(), 3u);
        double duty = 0;
        for (const auto* t : tubes) {
            ASSERT_GE(t->Pass, 1);
            const auto i = static_cast<std::size_t>(t->Pass);  // index 1 the first tube
            EXPECT_EQ(p.Series[0][i], t->Temperature);
            EXPECT_EQ(p.Series[1][i], t->AirOutDb);
            EXPECT_EQ(p.Series[2][i], t->AirInDb);
            duty += t->Duty;
        }
        EXPECT_EQ(p.YAxis, "Temperature, \u00b0C");
        EXPECT_EQ(p.Duty, "Circuit duty " + FormatValue(UnitSel("hex/duty"), false, "", false, duty) + " kW");
        const TubeProfile w = TubeProfileOf(r, circuit, TubeProfileKind::QualityAndWetness,
                                            UnitSel("air/t"), UnitSel("hex/duty"));
        ASSERT_EQ(w.Series.size(), 2u);
        for (const auto* t : tubes) {
            EXPECT_DOUBLE_EQ(w.Series[0][static_cast<std::size_t>(t->Pass)], 100 * t->Quality);
            EXPECT_DOUBLE_EQ(w.Series[1][static_cast<std::size_t>(t->Pass)], 100 * t->WetFraction);
        }
        EXPECT_EQ(w.YAxis, "Quality and wet fraction, %");
    }
    // An Imperial session: the temperatures in °F.
    UnitSystemTable imperial;
    imperial.SetImperial();
    SetUnitSystemTable(&imperial);
    ApplyUnitSystem(Units());
    const TubeProfile f = TubeProfileOf(r, 1, TubeProfileKind::Temperatures, UnitSel("air/t"),
                                        UnitSel("hex/duty"));
    EXPECT_EQ(f.YAxis, "Temperature, \u00b0F");
    double first = 0;
    for (const auto& t : r.Tubes)
        if (t.Circuit == 1 && t.Pass == 1) first = t.Temperature;
    EXPECT_NEAR(f.Series[0][1], 32 + 1.8 * first, 1e-9);
    // A circuit the table has not: no tubes.
    EXPECT_EQ(TubeProfileOf(r, circuits + 1, TubeProfileKind::Temperatures, UnitSel("air/t"),
                            UnitSel("hex/duty")).Tubes, 0);
}

TEST_F(TubeProfilesTest, TheWindowFollowsTheCircuitAndTheProfilePicked) {
    Rated();
    QWidget parent;
    TDataChart* chart = OpenTubeProfiles(&parent, *doc);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->objectName(), "TubeProfilesChart");
    auto* circuit = chart->findChild<QSpinBox*>("CircuitSpin");
    auto* kind = chart->findChild<QComboBox*>("ProfileBox");
    ASSERT_NE(circuit, nullptr);
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(circuit->accessibleName().isEmpty());
    EXPECT_FALSE(kind->accessibleName().isEmpty());
    EXPECT_EQ(circuit->maximum(), 7);
    EXPECT_EQ(chart->Panel()->Lines().size(), 3u);
    EXPECT_TRUE(chart->SeriesLabel(2)->isVisible());
    circuit->setValue(7);
    const TubeProfile p7 = TubeProfileOf(*doc->DetailedResult(), 7, TubeProfileKind::Temperatures,
                                         UnitSel("air/t"), UnitSel("hex/duty"));
    EXPECT_EQ(chart->DutyLabel()->text().toStdString(), p7.Duty);
    // The other profile: two series, and the third one's label is gone with its line.
    kind->setCurrentIndex(1);
    EXPECT_EQ(chart->Panel()->Lines().size(), 2u);
    EXPECT_EQ(chart->SeriesLabel(0)->text(), "Quality");
    EXPECT_FALSE(chart->SeriesLabel(2)->isVisible());
    // Opened again: the same window, on the document's rating.
    EXPECT_EQ(OpenTubeProfiles(&parent, *doc), chart);
    EXPECT_EQ(chart->Panel()->Lines().size(), 2u);
}

TEST_F(TubeProfilesTest, NothingToShowIsSaid) {
    QWidget parent;
    // The standard method has no tubes.
    EXPECT_EQ(OpenTubeProfiles(&parent, *doc), nullptr);
    EXPECT_EQ(script.Texts(), QStringList({"Tube profiles come from the detailed method: pick "
                                           "\"Detailed\" in the Calculation Method row."}));
    // A detailed document not yet solved is solved first.
    script.Clear();
    doc->SetMethod(CalcMethod::Detailed);
    EXPECT_NE(OpenTubeProfiles(&parent, *doc), nullptr);
    EXPECT_TRUE(doc->Solved());
    EXPECT_TRUE(script.Texts().isEmpty());
}

}  // namespace
}  // namespace ovrel::ui
