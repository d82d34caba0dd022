// The evaporator coil's performance report, diagnostics and data text.

#include "core/coil/CoilReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/units/UnitFormat.h"
#include "io/Error.h"
#include "io/Format.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/CoilFixture.h"

namespace ovrel::test {
namespace {

std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(end, start);
        if (at == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, at - start));
        start = at + end.size();
    }
}

// The label of a tabbed line (the text before its first tab).
std::string Label(const std::string& line) { return line.substr(0, line.find('\t')); }

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CoilReport : public CoilTest {
protected:
    std::vector<std::string> Report() {
        PlainTextWriter w("\n");
        WriteTextReport(coil(), w, units);
        return Lines(w.Text());
    }
    std::vector<std::string> Diagnostics() {
        PlainTextWriter w("\n");
        WriteDiagnostics(coil(), w, units);
        return Lines(w.Text());
    }
    UnitRegistry units;
};

TEST_F(CoilReport, SolvedReportHasEveryLineInOrder) {
    ASSERT_EQ(doc->Solve(), csNone);
    const auto lines = Report();
    const std::vector<std::string> labels = {
        "", "Evaporator Coil", "", "Model", "Default (1/2 inch)", "544 x 920  4r  12f  7c", "",
        "Air", "Barometer", "Altitude", "Airflow", "Velocity", "On Coil", "Off Coil",
        "Cond Rate", "Pressure drop", "", "Refrigerant (Evaporating R22)", "Temperature",
        "Abs. Press", "Density", "Enthalpy Change", "Mass Flow", "dP Rate", "Press Drop",
        "Pipe Conn", "", "Performance", "Sensible Duty", "Total Duty", "SHR", ""};
    ASSERT_EQ(lines.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(Label(lines[i]), labels[i]) << "line " << i;
    EXPECT_EQ(lines[8], "Barometer\t101.325\tkPa");
    EXPECT_EQ(lines[12], "On Coil\t25.0/17.0\t°C");
    EXPECT_EQ(lines[14], "Cond Rate\t" + FormatValue(units.Get("general/cond_rate"), true, "\t", true,
                                                      coil().CondensateRate()));
    EXPECT_EQ(lines[25], "Pipe Conn\t" + FormatValue(units.Get("hex/pipe_conn"), "\t",
                                                      coil().PipeConnection()));
    EXPECT_EQ(lines[25].substr(lines[25].size() - 3), "\tmm");
    EXPECT_EQ(lines[29], "Total Duty\t" + FormatValue(units.Get("hex/duty"), "\t", coil().Qt));
    EXPECT_EQ(lines[30], Format("SHR\t%0.3f", coil().Qs / coil().Qt));
}

TEST_F(CoilReport, UnsolvedReportNamesTheSolveStatus) {
    ASSERT_EQ(doc->Solve(), csNone);
    for (std::uint8_t state : {csIterating, csCountOut, csDataError}) {
        coil().CalcState = state;
        const auto lines = Report();
        EXPECT_TRUE(Has(lines, "Performance (not solved)"));
        EXPECT_FALSE(Has(lines, "Performance"));
        // The carriage return before "Solve Status" starts a paragraph: an empty line first.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3], "");
        EXPECT_EQ(lines[lines.size() - 2], "Solve Status\t" + std::string(CalcStateName(state)));
        EXPECT_TRUE(Has(Diagnostics(), "NOT SOLVED"));
    }
    coil().CalcState = csNone;
    EXPECT_FALSE(Has(Diagnostics(), "NOT SOLVED"));
}

TEST(CoilReportShr, LineOnlyWhenTheDutiesDiffer) {
    struct Case {
        double Qs, Qt;
        bool shown;
        double shr;
    };
    const Case cases[] = {
        {10, 10, false, 1},           {10, 10 + 1e-13, false, 1}, {8.5, 10, true, 0.85},
        {0, 0, false, 1.7e308},       {1e15, 1e15 + 500, false, 1}, {1e15, 1e15 + 2000, true, 1},
        {5, 0, true, 1.7e308},        {-5, 0, true, -1.7e308},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowShr(c.Qs, c.Qt), c.shown) << c.Qs << " " << c.Qt;
        EXPECT_NEAR(ReportShr(c.Qs, c.Qt), c.shr, std::abs(c.shr) * 1e-11) << c.Qs << " " << c.Qt;
    }
}

TEST_F(CoilReport, DryCoilHasNoShrLine) {
    ASSERT_EQ(doc->Solve(), csNone);
    coil().Qs = coil().Qt;
    const auto lines = Report();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return Label(l) == "SHR"; }));
}

TEST_F(CoilReport, IceRateOnlyBelowFreezingWithCondensate) {
    auto has_ice = [this] {
        const auto lines = Report();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return Label(l) == "Ice Rate"; });
    };
    ASSERT_EQ(doc->Solve(), csNone);
    EXPECT_GT(coil().ADP, 0);
    EXPECT_FALSE(has_ice());
    doc->SetAirOn("8/6");
    doc->SetEvapTemp(-12);
    ASSERT_EQ(doc->Solve(), csNone);
    ASSERT_LT(coil().ADP, 0);
    ASSERT_GT(coil().CondensateRate(), 0);
    EXPECT_TRUE(has_ice());
}

TEST_F(CoilReport, DiagnosticsBlocksAndNegativeAirSideDuty) {
    ASSERT_EQ(doc->Solve(), csNone);
    const auto lines = Diagnostics();
    const std::vector<std::string> headings = {
        "Evaporator Coil Diagnostics", "Model", "Areas and Volumes", "Pipe Connections",
        "Heat Transfer", "Air Side Duty", "Psychrometrics", "Refrigerant (R22) Duty"};
    size_t at = 0;
    for (const auto& h : headings) {
        const auto it = std::find(lines.begin() + static_cast<long>(at), lines.end(), h);
        ASSERT_NE(it, lines.end()) << h;
        at = static_cast<size_t>(it - lines.begin());
    }
    const auto qt_air = std::find(lines.begin(), lines.end(), "Qt = ma (hao - hai)");
    ASSERT_NE(qt_air, lines.end());
    EXPECT_EQ(qt_air[1].substr(0, 6), "   = -");
    EXPECT_EQ(qt_air[3].substr(0, 6), "   = -");
    EXPECT_EQ(qt_air[2], "Qs = ma x Cpa (dbo - dbi)");
    EXPECT_TRUE(Has(lines, Format("Ao' = %0.3f Ao/Af-rows",
                                  coil().Ao / (coil().FaceArea() * coil().GetRows()))));
    EXPECT_TRUE(Has(lines, Format("Ntu = %0.3f", coil().Ntu)));
    EXPECT_TRUE(Has(lines, "Cr = 0.000"));
    EXPECT_TRUE(Has(lines, FormatQuantity("ho = %s %s", units.Get("hex/u_value"), coil().ho * 1000)));
    EXPECT_TRUE(Has(lines, FormatQuantity("Mass flow = %s %s (approx)", units.Get("ref/mass_flow"),
                                          doc->Refrigerant().m)));
    EXPECT_EQ(lines.back(), "");
}

TEST_F(CoilReport, DataTextLinesInTheChosenUnits) {
    ASSERT_EQ(doc->Solve(), csNone);
    const std::vector<std::string> labels = {
        "Make", "Tube", "Model", "Barometer", "Altitude", "Airflow", "Velocity", "On Coil",
        "Off Coil", "Pressure drop", "Refrigerant", "Temperature", "Pressure", "RefrigDP",
        "Sensible Duty", "Total Duty"};
    struct Case {
        bool imperial;
        std::string barometer, on_coil, temperature;
    };
    for (const Case& c :
         {Case{false, "Barometer,101.325,kPa", "On Coil,25.0/17.0,°C", "Temperature,6.00,°C"},
          Case{true, "Barometer,29.9212,InchHg", "On Coil,77.0/62.6,°F", "Temperature,42.8,°F"}}) {
        if (c.imperial) units.SetImperial();
        const std::string text = DataText(coil(), units);
        ASSERT_NE(text.substr(text.size() - 2), "\r\n");
        const auto lines = Lines(text, "\r\n");
        ASSERT_EQ(lines.size(), labels.size());
        for (size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, lines[i].find(',')), labels[i]);
        EXPECT_EQ(lines[0], "Make,Default");
        EXPECT_EQ(lines[1], "Tube,1/2 inch");
        EXPECT_EQ(lines[3], c.barometer);
        EXPECT_EQ(lines[7], c.on_coil);
        EXPECT_EQ(lines[10], "Refrigerant,R22");
        EXPECT_EQ(lines[11], c.temperature);
        EXPECT_EQ(lines[15], "Total Duty," + FormatValue(units.Get("hex/duty"), ",", coil().Qt));
    }
}

TEST_F(CoilReport, HtmlTargetCarriesTheSameReport) {
    ASSERT_EQ(doc->Solve(), csNone);
    HtmlWriter html;
    WriteTextReport(coil(), html, units);
    EXPECT_NE(html.Body().find("<b>Evaporator Coil</b>"), std::string::npos);
    EXPECT_NE(html.Body().find("<b>Refrigerant (Evaporating R22)</b>"), std::string::npos);
    EXPECT_NE(html.Body().find("Barometer\t101.325\tkPa"), std::string::npos);
}

TEST_F(CoilReport, ZeroAirflowDiagnosticsRaiseDataError) {
    ASSERT_EQ(doc->Solve(), csNone);
    coil().InletAirflow = 0;
    EXPECT_EQ(test::ErrorText<DataError>([&] { Diagnostics(); }), "Data Error: airflow is zero");
}

}  // namespace
}  // namespace ovrel::test
