// ovrel-cli rate, size and simulate, and the rate batch.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/coil/CoilDocument.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "io/Format.h"
#include "tests/cli/CliRunner.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {
namespace {

TEST(CoilCli, RateDefaultDocument) {
    const CliResult r = RunCli({"rate"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* label : {"CalcState               0 None", "Total duty Qt", "SHR", "Off coil",
                              "ADP", "Bypass factor", "Pipe connection", "Air side Re"})
        EXPECT_NE(r.out.find(label), std::string::npos) << label;
    EXPECT_NE(r.out.find("544 x 920  4r  12f  7c (Typical)"), std::string::npos);
}

TEST(CoilCli, RateJson) {
    const CliResult r = RunCli({"rate", "--json", "--evap", "5", "--volume", "1.2", "--factors",
                                "0.9,1,1,1.1,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* key : {"Barometer", "Model", "Maker", "RNumber", "te", "tc", "sh", "sc",
                            "DutyFactor", "hoFactor", "hiFactor", "AirDPFactor", "FluidDPFactor",
                            "DesignDuty", "CalcMode", "CalcState", "Qt", "Qs", "SHR", "AirOn",
                            "AirOff", "ADP", "BypassFactor", "CondensateRate", "IceRate", "AirDP",
                            "FluidPressureDrop", "Vr", "PipeConnection", "mr", "ho", "hi", "Uo",
                            "Ui", "Ntu", "e", "Qmax", "AirMassflow", "InletAirflow",
                            "AirFaceVelocity", "Designation", "AirSideDiagnostics"})
        EXPECT_NE(r.out.find(Format("\"%s\":", key)), std::string::npos) << key;
    EXPECT_EQ(Lines(r.out).size(), 1u);
    EXPECT_DOUBLE_EQ(JsonNumber(r.out, "te"), 5);
    EXPECT_DOUBLE_EQ(JsonNumber(r.out, "InletAirflow"), 1.2);
    EXPECT_DOUBLE_EQ(JsonNumber(r.out, "DutyFactor"), 0.9);
    EXPECT_DOUBLE_EQ(JsonNumber(r.out, "AirDPFactor"), 1.1);
    const double qt = JsonNumber(r.out, "Qt"), qs = JsonNumber(r.out, "Qs");
    EXPECT_GT(qt, 10);
    EXPECT_LE(qs, qt + 0.01);
    EXPECT_DOUBLE_EQ(JsonNumber(r.out, "DesignDuty"), qt);
    EXPECT_NE(r.out.find("\"AirOn\":{\"pa\":101.325,\"db\":25,\"wb\":17,"), std::string::npos);
    EXPECT_NE(r.out.find("\"v\":"), std::string::npos);
    EXPECT_NE(r.out.find("\"mu\":"), std::string::npos);
}

TEST(CoilCli, RateBadOptions) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"rate", "--velocity", "fast"}, "bad value for '--velocity': 'fast' is not a number"},
        {{"rate", "--velocity", "2", "--volume", "1"},
         "give either --velocity or --volume, not both"},
        {{"rate", "--model", "544 x"},
         "bad value for '--model': \"544 x\" is not a coil designation"},
        {{"rate", "--refrigerant", "R999x"},
         "bad value for '--refrigerant': unknown refrigerant \"R999x\""},
        {{"rate", "--factors", "1,1,1"},
         "bad value for '--factors': give five factors Q,ho,hi,airdp,fluiddp"},
        {{"rate", "--factors", "1,0,1,1,1"}, "bad value for '--factors': 0 is not above 0"},
        {{"rate", "--air-on", "warm/wet"},
         "bad value for '--air-on': 'warm/wet' is not db/wb in degC"},
        {{"rate", "--barometer", "-5"}, "bad value for '--barometer': -5 is outside 70...120 kPa"},
        // Outside the main window's rows: barometer 70...120 kPa, air on -30...45 degC,
        // velocity 0.5...10 m/s, volume 0.1...20 m3/s, evaporating -40...15 degC.
        {{"rate", "--barometer", "1e9"},
         "bad value for '--barometer': 1e9 is outside 70...120 kPa"},
        {{"rate", "--air-on", "25/50"}, "bad value for '--air-on': 25/50 is outside -30...45 degC"},
        {{"rate", "--air-on", "99"}, "bad value for '--air-on': 99 is outside -30...45 degC"},
        // Texts the document would change are refused.
        {{"rate", "--air-on", "25/30"},
         "bad value for '--air-on': 25/30: the wet bulb 30 degC is above the dry bulb 25 degC"},
        {{"rate", "--air-on", "45/5"},
         "bad value for '--air-on': 45/5: the wet bulb 5 degC is below 16.888 degC, the wet bulb "
         "of 1 % relative humidity"},
        {{"rate", "--velocity", "1e6"}, "bad value for '--velocity': 1e6 is outside 0.5...10 m/s"},
        {{"rate", "--volume", "1e-9"}, "bad value for '--volume': 1e-9 is outside 0.1...20 m3/s"},
        {{"rate", "--evap", "-80"}, "bad value for '--evap': -80 is outside -40...15 degC"},
        {{"rate", "--superheat", "-5"}, "bad value for '--superheat': -5 is outside 0...100 K"},
        // The condensing temperature a data file may hold: -40...100 degC.
        {{"rate", "--condensing", "150"}, "bad value for '--condensing': 150 is outside -40...100 degC"},
        {{"save", "/nonexistent-folder/out.dqx", "--condensing", "1e6"},
         "bad value for '--condensing': 1e6 is outside -40...100 degC"},
        // Refrigerant inputs that do not suit the refrigerant.
        {{"rate", "--refrigerant", "R744"},
         "the condensing temperature 45 degC is at or above the critical temperature of R744 "
         "(30.9782 degC)"},
        {{"rate", "--condensing", "5", "--evap", "6"},
         "the condensing temperature 5 degC is not above the evaporating temperature 6 degC"},
        // A refrigerant at or above the entering dry bulb would heat the air.
        {{"rate", "--air-on", "10/8", "--evap", "15"},
         "the evaporating temperature 15 degC is not below the entering dry bulb 10 degC"},
        {{"size", "--duty", "20", "--air-on", "10/8", "--evap", "10"},
         "the evaporating temperature 10 degC is not below the entering dry bulb 10 degC"},
        // An air volume the coil's face cannot take, the model given before or after it.
        {{"rate", "--model", "100 100 1r 1f 1c", "--volume", "20"},
         "air volume flow 20 m3/s gives a face velocity of 2000 m/s on the coil's 0.01 m2 "
         "face, outside 0.5...10 m/s"},
        {{"rate", "--volume", "0.1", "--model", "2000 2000 4r 10f 20c"},
         "air volume flow 0.1 m3/s gives a face velocity of 0.025 m/s on the coil's 4 m2 "
         "face, outside 0.5...10 m/s"},
        // Sizing sets the airflow itself.
        {{"size", "--duty", "40", "--velocity", "1.5"},
         "--velocity is not taken by size: the airflow follows the design face velocity; give "
         "--keep-airflow M3/S to hold an air volume flow"},
        {{"size", "--duty", "40", "--keep-airflow", "1", "--volume", "2"},
         "--volume is not taken by size: the airflow follows the design face velocity; give "
         "--keep-airflow M3/S to hold an air volume flow"},
        {{"rate", "--nope"}, "unknown option '--nope'"},
        {{"size"}, "option '--duty' is required"},
        {{"size", "--duty", "20", "--by", "depth"},
         "bad value for '--by': 'depth' is not face, height, length, rows, fins or rows-fins"},
        {{"size", "--duty", "600"}, "bad value for '--duty': 600 is outside 0.1...500 kW"},
        {{"simulate", "--csv", "--json"}, "give either --csv or --json, not both"},
    };
    for (const auto& c : bad) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args.back() << r.err;
        EXPECT_EQ(Lines(r.err).at(0), "ovrel-cli " + c.args[0] + ": " + c.message);
        EXPECT_TRUE(r.out.empty());
    }
    // A duty factor that lifts the effectiveness above 1 is refused by the solve.
    const CliResult lifted = RunCli({"rate", "--factors", "2,1,1,1,1"});
    EXPECT_EQ(lifted.status, 1);
    EXPECT_EQ(Lines(lifted.err).at(0),
              "ovrel-cli rate: the duty correction factor 2 makes the coil effectiveness 1.231, "
              "above 1: the duty would exceed the most the air can give");
    EXPECT_EQ(RunCli({"rate", "--factors", "1.05,1,1,1,1"}).status, 0);
    // R744 below its critical temperature rates.
    EXPECT_EQ(
        RunCli({"rate", "--refrigerant", "R744", "--evap", "-10", "--condensing", "25"}).status, 0);
}

TEST(CoilCli, Help) {
    for (const char* cmd : {"rate", "size", "simulate"}) {
        const CliResult r = RunCli({cmd, "--help"});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("--evap"), std::string::npos) << cmd;
    }
}

TEST(CoilCli, SizeMeetsTheDuty) {
    const struct { const char* by; double tolerance; } cases[] = {
        {"face", 0.1}, {"length", 0.1}, {"height", 3}, {"rows-fins", 5}};
    for (const auto& k : cases) {
        const CliResult r = RunCli({"size", "--duty", "30", "--by", k.by, "--json"});
        ASSERT_EQ(r.status, 0) << k.by << r.err;
        EXPECT_NEAR(JsonNumber(r.out, "Qt"), 30, k.tolerance) << k.by;
        EXPECT_DOUBLE_EQ(JsonNumber(r.out, "TargetDuty"), 30);
        EXPECT_DOUBLE_EQ(JsonNumber(r.out, "SizingState"), 0);
        EXPECT_EQ(JsonRaw(r.out, "TargetReached"), "true");
    }
    // Too little air for the duty (0.2 m3/s cannot carry 400 kW).
    for (const char* airflow : {"0.2"}) {
        const CliResult bad = RunCli({"size", "--duty", "400", "--keep-airflow", airflow});
        EXPECT_EQ(bad.status, 1) << airflow;
        EXPECT_NE(bad.err.find("cannot be sized"), std::string::npos) << airflow;
        EXPECT_TRUE(bad.out.empty());
    }
    // The airflow to keep has the range of the air volume.
    for (const char* airflow : {"1000", "0.01", "-1"}) {
        const CliResult bad = RunCli({"size", "--duty", "20", "--keep-airflow", airflow});
        EXPECT_EQ(bad.status, 2) << airflow;
        EXPECT_EQ(Lines(bad.err).at(0), std::string("ovrel-cli size: bad value for '--keep-airflow': ") +
                                            airflow + " is outside 0.1...20 m3/s");
    }
    for (const char* duty : {"1000", "0.001"}) {  // outside the design duty's 0.1...500 kW
        const CliResult bad = RunCli({"size", "--duty", duty});
        EXPECT_EQ(bad.status, 2) << duty;
        EXPECT_NE(bad.err.find("outside 0.1...500 kW"), std::string::npos) << bad.err;
    }
    const CliResult text = RunCli({"size", "--duty", "50"});
    ASSERT_EQ(text.status, 0);
    EXPECT_EQ(text.out.rfind("Sized designation", 0), 0u);
    const CliResult kept = RunCli({"size", "--duty", "20", "--keep-airflow", "1.0", "--json"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_NEAR(JsonNumber(kept.out, "InletAirflow"), 1.0, 1e-12);
    EXPECT_NEAR(JsonNumber(kept.out, "Qt"), 20, 0.1);
}

// The command line and a document of this process give the same coil and duty to the last
// bit for the same inputs, whatever the document did before (the window's document works the
// same way): 80/67 degF air at 45 degF evaporating, as exact as the window converts them.
TEST(CoilCli, TheDocumentGivesTheCommandLinesResultsExactly) {
    OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    TempDir dir;
    SetCoilMakersFiles(dir / "user/CoilMakers.xml",
                       std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml");
    InstallCoilMakers();
    const std::string air = "26.666666666666668/19.444444444444443";
    const struct {
        std::uint8_t mode;
        double te;
    } cases[] = {{cmCoolingDuty, 7.222222222222222}, {cmCoolingDuty, 7.0},
                 {cmCoilSize, 7.222222222222222},    {cmCoilSize, 7.0}};
    // One document for every case, so that each is solved after others were.
    TCoilDocument doc;
    doc.SetCalcMode(cmCoilSize);
    doc.Solve();
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << CalcModeName(k.mode) << " at " << k.te);
        std::vector<std::string> args = {"--air-on", air, "--evap", FormatRoundTrip(k.te), "--json"};
        if (k.mode == cmCoilSize) args.insert(args.begin(), {"size", "--duty", "20"});
        else args.insert(args.begin(), "rate");
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // Rating takes the designation and the face velocity as inputs (a sizing leaves its
        // own); sizing works out the size from the rows and fins, whatever size it had.
        doc.SetModel(Input(DocInput::Model).DefaultText);
        doc.SetFaceVelocity(Input(DocInput::FaceVelocity).Default);
        doc.SetAirOn(air);
        doc.SetEvapTemp(k.te);
        doc.SetCalcMode(k.mode);
        doc.SetDesignDuty(20);
        for (int time = 1; time <= 2; ++time) {  // and solving again changes nothing
            ASSERT_EQ(doc.Solve(), csNone);
            EXPECT_EQ(JsonRaw(r.out, "Qt"), FormatRoundTrip(doc.Coil().Qt)) << time;
            EXPECT_EQ(JsonRaw(r.out, "Qs"), FormatRoundTrip(doc.Coil().Qs)) << time;
            EXPECT_EQ(JsonText(r.out, "Designation"), doc.Coil().GetModel()) << time;
        }
        doc.SetAirOn("30/24");  // something else in between
        doc.Solve();
    }
}

TEST(CoilCli, SizeSaysWhenTheTargetIsNotReached) {
    // The default coil at its design velocity: no candidate of rows or fins comes near 500 kW,
    // and the longest coil of the default height gives about half of it.
    const struct {
        const char* by;
        const char* message;
    } cases[] = {
        {"rows", "target 500.0 kW not reached: 28.3 kW with the nearest candidate, 6 rows"},
        {"fins", "target 500.0 kW not reached: 22.5 kW with the nearest candidate, 12 fins per inch"},
        {"rows-fins",
         "target 500.0 kW not reached: 30.8 kW with the nearest candidate, 6 rows at 14 fins per inch"},
        {"length", "target 500.0 kW not reached: 266.5 kW within the limits of height and length"},
    };
    for (const auto& c : cases) {
        const CliResult text = RunCli({"size", "--duty", "500", "--by", c.by});
        EXPECT_EQ(text.status, 1) << c.by;
        EXPECT_EQ(Lines(text.err).at(0).rfind(std::string("ovrel-cli size: ") + c.message, 0), 0u)
            << text.err;
        EXPECT_NE(text.out.find("Target reached          no"), std::string::npos);
        const CliResult json = RunCli({"size", "--duty", "500", "--by", c.by, "--json"});
        EXPECT_EQ(json.status, 1) << c.by;
        EXPECT_EQ(JsonRaw(json.out, "TargetReached"), "false") << c.by;
        EXPECT_DOUBLE_EQ(JsonNumber(json.out, "SizingState"), 0);  // the sizing itself ended 0
    }
}

TEST(CoilCli, Simulate) {
    const CliResult csv = RunCli({"simulate", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto lines = Lines(csv.out);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "section,tr,db,ts,td");
    EXPECT_EQ(lines[100].rfind("99,", 0), 0u);
    const CliResult text = RunCli({"simulate"});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("Section total"), std::string::npos);
    const CliResult json = RunCli({"simulate", "--json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_GT(JsonNumber(json.out, "Total"), 0);
}

TEST(CoilCli, Batch) {
    const std::string input =
        "velocity,evap,air-on,factors\n"
        "2.5,6,25/17,\n"
        "2.0,4,27/19,\"1,1,1,1,1\"\n"
        "fast,6,25/17,\n"
        "\n"
        "2.5,6\n"
        "3.0,2,30/22,\n";
    const CliResult r = RunCli({"rate", "--batch", "-"}, input);
    EXPECT_EQ(r.status, 1);  // some lines failed
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0].rfind("line,velocity,evap,air-on,factors,CalcState,Qt,", 0), 0u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 6), ",error");
    EXPECT_EQ(lines[1].rfind("2,2.5,6,25/17,,0,", 0), 0u);
    EXPECT_EQ(lines[2].rfind("3,2.0,4,27/19,\"1,1,1,1,1\",0,", 0), 0u);
    EXPECT_EQ(lines[3].rfind("4,fast,6,25/17,,", 0), 0u);
    EXPECT_NE(lines[3].find("not a number"), std::string::npos);
    EXPECT_EQ(lines[4].rfind("6,", 0), 0u);
    EXPECT_EQ(lines[5].rfind("7,3.0,2,30/22,,0,", 0), 0u);
    EXPECT_NE(r.err.find("batch line 4:"), std::string::npos);
    EXPECT_NE(r.err.find("batch line 6:"), std::string::npos);
    // The same case as a single rate gives the same duty.
    const CliResult one = RunCli({"rate", "--json", "--velocity", "3.0", "--evap", "2", "--air-on", "30/22"});
    const auto fields = [&] {
        std::vector<std::string> f;
        std::stringstream s(lines[5]);
        for (std::string x; std::getline(s, x, ',');) f.push_back(x);
        return f;
    }();
    EXPECT_NEAR(ParseDouble(fields[6]).value_or(0), JsonNumber(one.out, "Qt"), 1e-6);
}

TEST(CoilCli, BatchRefrigerantInputsInTheErrorColumn) {
    const CliResult r = RunCli({"rate", "--batch", "-"},
                               "refrigerant,evap,condensing\nR744,-10,25\nR744,,\nR22,6,6\n");
    EXPECT_EQ(r.status, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[1].rfind("2,R744,-10,25,0,", 0), 0u);
    EXPECT_EQ(lines[2].substr(lines[2].rfind(",,") + 2),
              "the condensing temperature 45 degC is at or above the critical temperature of "
              "R744 (30.9782 degC)");
    EXPECT_NE(lines[3].find("is not above the evaporating temperature 6 degC"), std::string::npos);
}

TEST(CoilCli, SizeBatchGivesWhatEachSizingGivesAlone) {
    // Cases sized each way, one that misses its target, bad lines; the row of a case holds
    // the designation and the duty that size --json gives for it, for any number of jobs.
    const std::string input =
        "duty,by,evap,refrigerant,model\n"
        "30,,4,R410A,\"305 x 610 2r 8f 2c\"\n"
        "15,fins,,,\n"
        "200,rows,,,\n"
        "2000,,,,\n"
        ",face,,,\n"
        "18,diagonal,,,\n"
        "24,rows-fins,2,R134a,1000 2000 6r 14f 20c\n";
    const CliResult one = RunCli({"size", "--batch", "-", "--jobs", "1"}, input);
    EXPECT_EQ(one.status, 1);
    const auto lines = Lines(one.out);
    ASSERT_EQ(lines.size(), 8u) << one.out;
    EXPECT_EQ(lines[0].rfind("line,duty,by,evap,refrigerant,model,Designation,SizingState,"
                             "DutyPerAirflow,TargetMissed,CalcState,Qt,",
                             0),
              0u);
    EXPECT_EQ(one.err,
              "ovrel-cli size: batch line 4: target 200.0 kW not reached: 28.3 kW with the "
              "nearest candidate, 6 rows\n"
              "ovrel-cli size: batch line 5: bad value for '--duty': 2000 is outside 0.1...500 kW\n"
              "ovrel-cli size: batch line 6: the case gives no duty\n"
              "ovrel-cli size: batch line 7: bad value for '--by': 'diagonal' is not face, height, "
              "length, rows, fins or rows-fins\n");
    const struct {
        size_t line;
        std::vector<std::string> args;
    } alone[] = {
        {1, {"--duty", "30", "--evap", "4", "--refrigerant", "R410A", "--model", "305 x 610 2r 8f 2c"}},
        {2, {"--duty", "15", "--by", "fins"}},
        {3, {"--duty", "200", "--by", "rows"}},
        {7, {"--duty", "24", "--by", "rows-fins", "--evap", "2", "--refrigerant", "R134a",
             "--model", "1000 2000 6r 14f 20c"}},
    };
    for (const auto& a : alone) {
        std::vector<std::string> args = {"size", "--json"};
        args.insert(args.end(), a.args.begin(), a.args.end());
        const CliResult r = RunCli(args);
        std::string expected = ",";
        for (const std::string& part : {JsonText(r.out, "Designation"), JsonRaw(r.out, "SizingState"),
                                        JsonRaw(r.out, "DutyPerAirflow")}) {
            expected += part;
            expected += ',';
        }
        EXPECT_NE(lines[a.line].find(expected), std::string::npos) << lines[a.line];
        std::string qt = ",";
        qt += JsonRaw(r.out, "Qt");
        qt += ',';
        EXPECT_NE(lines[a.line].find(qt), std::string::npos) << lines[a.line];
    }
    EXPECT_NE(lines[3].find(",\"target 200.0 kW not reached: 28.3 kW with the nearest candidate, "
                            "6 rows\","),
              std::string::npos);
    EXPECT_EQ(lines[4].substr(lines[4].rfind(",,") + 2),
              "bad value for '--duty': 2000 is outside 0.1...500 kW");
    for (const char* jobs : {"2", "8"}) {
        const CliResult many = RunCli({"size", "--batch", "-", "--jobs", jobs}, input);
        EXPECT_EQ(many.out, one.out) << jobs;
        EXPECT_EQ(many.err, one.err) << jobs;
    }
    const struct {
        std::vector<std::string> args;
        std::string input, message;
    } bad[] = {
        {{"size", "--batch", "-"}, "duty,velocity\n20,2\n",
         "batch line 1: column \"velocity\" is not taken by size: the airflow follows the design "
         "face velocity; give a column keep-airflow to hold an air volume flow"},
        {{"size", "--batch", "-"}, "evap\n2\n", "batch line 1: size needs a column \"duty\""},
        {{"size", "--batch", "-", "--duty", "20"}, "duty\n20\n",
         "--duty cannot be given with --batch; put it in a batch column"},
        {{"size", "--jobs", "2", "--duty", "20"}, "", "--jobs goes with --batch"},
    };
    for (const auto& b : bad) {
        const CliResult r = RunCli(b.args, b.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(Lines(r.err).at(0), "ovrel-cli size: " + b.message);
    }
}

TEST(CoilCli, BatchJobsGiveTheSameBytes) {
    // Cases of several refrigerants, coils and airflows, some failing, each rated from the
    // same start whatever ran before it: any number of jobs writes the same bytes.
    std::string input = "maker,refrigerant,model,velocity,evap,air-on\n";
    const char* refrigerants[] = {"R22", "R134a", "R410A", "R717", "R404A"};
    const char* models[] = {"544 920 4r 12f 7c", "\"305 x 610 2r 8f 2c\"", "1000 2000 6r 14f 20c"};
    for (int i = 0; i < 60; ++i)
        input += Format("%s,%s,%s,%s,%d,%s\n", i % 4 == 3 ? "Dorvane" : "Typical",
                        refrigerants[i % 5], models[i % 3],
                        i % 7 == 0 ? "fast" : Format("%0.1f", 1.5 + 0.1 * (i % 20)), -5 + i % 15,
                        i % 2 ? "27/19" : "24/17");
    const CliResult one = RunCli({"rate", "--batch", "-", "--jobs", "1"}, input);
    EXPECT_EQ(one.status, 1);  // the "fast" lines
    EXPECT_EQ(Lines(one.out).size(), 61u);
    for (const char* jobs : {"2", "8"}) {
        const CliResult many = RunCli({"rate", "--batch", "-", "--jobs", jobs}, input);
        EXPECT_EQ(many.status, one.status);
        EXPECT_EQ(many.out, one.out) << jobs;
        EXPECT_EQ(many.err, one.err) << jobs;
    }
    // A batch line gives exactly what the same case gives alone.
    const auto row = Lines(one.out)[2];  // R134a, the 305 x 610 coil at 1.6 m/s, -4 degC
    const CliResult alone =
        RunCli({"rate", "--json", "--maker", "Typical", "--refrigerant", "R134a", "--model", "305 x 610 2r 8f 2c",
                "--velocity", "1.6", "--evap", "-4", "--air-on", "27/19"});
    std::string qt = ",";
    qt += JsonRaw(alone.out, "Qt");
    qt += ',';
    EXPECT_NE(row.find(qt), std::string::npos) << row;
    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"rate", "--batch", "-", "--jobs", "0"}, "bad value for '--jobs': 0 is outside 1...1024"},
        {{"rate", "--batch", "-", "--jobs", "two"},
         "bad value for '--jobs': 'two' is not a whole number"},
        {{"rate", "--jobs", "4"}, "--jobs goes with --batch"},
    };
    for (const auto& b : bad) {
        const CliResult r = RunCli(b.args, input);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(Lines(r.err).at(0), std::string("ovrel-cli rate: ") + b.message);
    }
}

TEST(CoilCli, WarningsBesideTheResults) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> warnings;
    } cases[] = {
        {{}, {}},
        {{"--velocity", "3.5"}, {"face velocity 3.50 m/s is above 3.1 m/s"}},
        {{"--model", "305 x 610 2r 8f 1c", "--velocity", "9"},
         {"refrigerant pressure drop 58.5 kPa is above the limit of 50 kPa",
          "air pressure drop 314 Pa is above the limit of 250 Pa",
          "face velocity 9.00 m/s is above 3.1 m/s"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"rate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult text = RunCli(args);
        ASSERT_EQ(text.status, 0) << text.err;
        std::vector<std::string> shown;
        for (const auto& line : Lines(text.out))
            if (line.rfind("Warning ", 0) == 0) shown.push_back(Trim(line.substr(7)));
        EXPECT_EQ(shown, c.warnings);
        args.push_back("--json");
        const CliResult json = RunCli(args);
        std::string list = "[";
        for (size_t i = 0; i < c.warnings.size(); ++i)
            list += (i ? ",\"" : "\"") + c.warnings[i] + "\"";
        EXPECT_NE(json.out.find("\"Warnings\":" + list + "]"), std::string::npos) << json.out;
    }
    const CliResult batch = RunCli({"rate", "--batch", "-"}, "velocity\n2.5\n3.5\n");
    const auto lines = Lines(batch.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(",warnings,error"), std::string::npos);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), ",,");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 41), ",face velocity 3.50 m/s is above 3.1 m/s,");
}

// The batch reader's rules: a byte order mark, CR LF, "#" and blank lines skipped, quoted
// fields, a line too wide refused with its message while the rest go on, and a line too long
// ending the batch (the input is not a table).
TEST(CoilCli, BatchReaderRules) {
    std::string wide = "2.5";
    for (int i = 0; i < 300; ++i) wide += ",6";
    const std::string input = "\xEF\xBB\xBFvelocity,evap\r\n"
                              "# a comment\r\n"
                              "\r\n"
                              "\"2.5\",6\r\n" +
                              wide + "\n"
                              "\"2.5,6\n"
                              "2.5,4\n" + std::string(70000, '2') + "\n"
                              "2.5,5\n";
    const CliResult r = RunCli({"rate", "--batch", "-"}, input);
    EXPECT_EQ(r.status, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_TRUE(lines[0].starts_with("line,velocity,evap,CalcState,"));
    EXPECT_TRUE(lines[1].starts_with("4,2.5,6,0,"));
    EXPECT_TRUE(lines[2].starts_with("5,,,,")) << lines[2];
    EXPECT_TRUE(lines[2].ends_with(",more than 256 fields"));
    EXPECT_TRUE(lines[3].starts_with("6,,,"));
    EXPECT_TRUE(lines[3].ends_with(",unterminated quote"));
    EXPECT_TRUE(lines[4].starts_with("7,2.5,4,0,"));
    EXPECT_TRUE(lines[5].starts_with("8,,,"));
    EXPECT_TRUE(lines[5].ends_with(",the line is longer than 65536 bytes; the input is not a table"));
    EXPECT_EQ(Lines(r.err).size(), 3u) << r.err;
    // A folder or a file that cannot be read is an error.
    const CliResult folder = RunCli({"rate", "--batch", "/"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "ovrel-cli rate: the batch file \"/\" is a folder\n");
    // A header that the reader refuses.
    const CliResult header = RunCli({"rate", "--batch", "-"}, "\"velocity,evap\n2.5,6\n");
    EXPECT_EQ(header.status, 2);
    EXPECT_EQ(Lines(header.err).at(0), "ovrel-cli rate: batch line 1: unterminated quote");
}

// Inputs that are not tables or cannot be read end the batch with their message and status 1:
// a device of endless NUL bytes (which was read forever), a NUL byte in a later line, and a
// file that fails while it is read.
TEST(CoilCli, BatchOfWhatIsNotATable) {
    struct Case {
        std::vector<std::string> args;
        std::string input, err;
    } cases[] = {
        {{"rate", "--batch", "/dev/zero"}, "",
         "ovrel-cli rate: batch line 1: the line holds a NUL byte; the input is not a table\n"},
        {{"rate", "--batch", "-"}, "velocity\n2.5\n" + std::string("3\0\n", 3) + "3.5\n",
         "ovrel-cli rate: batch line 3: the line holds a NUL byte; the input is not a table\n"},
        {{"rate", "--batch", "/proc/self/mem"}, "",
         "ovrel-cli rate: \"/proc/self/mem\" cannot be read: Input/output error\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.at(2));
        const CliResult r = RunCli(c.args, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
    }
    const CliResult later = RunCli(cases[1].args, cases[1].input);
    const auto lines = Lines(later.out);
    ASSERT_EQ(lines.size(), 3u) << later.out;
    EXPECT_TRUE(lines[1].starts_with("2,2.5,0,"));
    EXPECT_TRUE(lines[2].starts_with("3,,"));
}

TEST(CoilCli, BatchHeaderErrors) {
    EXPECT_EQ(RunCli({"rate", "--batch", "-"}, "speed,evap\n1,2\n").status, 2);
    EXPECT_EQ(RunCli({"rate", "--batch", "-"}, "").status, 2);
    EXPECT_EQ(RunCli({"rate", "--batch", "-", "--evap", "5"}, "evap\n5\n").status, 2);
    EXPECT_EQ(RunCli({"rate", "--batch", "/no/such/file.csv"}).status, 1);
    const CliResult ok = RunCli({"rate", "--batch", "-"}, "EVAP\r\n5\r\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(Lines(ok.out).size(), 2u);
}

}  // namespace
}  // namespace ovrel::test
