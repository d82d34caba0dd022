#include "core/fluids/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/fluids/WaterSaturation.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kP = 101.325;

const int kAllCodes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13,
                         14, 15, 16, 17, 18, 19, 25, 26, 28, 29, 30, 31, 32};

// The fields a state is compared on (every field but the mass flow).
struct Field {
    const char* name;
    double MoistAirState::*member;
};
const Field kFields[] = {
    {"pa", &MoistAirState::pa}, {"db", &MoistAirState::db}, {"wb", &MoistAirState::wb},
    {"ha", &MoistAirState::ha}, {"wa", &MoistAirState::wa}, {"rh", &MoistAirState::rh},
    {"td", &MoistAirState::td}, {"pv", &MoistAirState::pv}, {"ps", &MoistAirState::ps},
    {"ro", &MoistAirState::ro}, {"cp", &MoistAirState::cp}, {"v", &MoistAirState::v},
    {"k", &MoistAirState::k},   {"mu", &MoistAirState::mu},
};

bool Close(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::fabs(b) || std::fabs(a - b) <= 1e-9;
}

TEST(MoistAirState, RawLayoutIsFifteenDoublesInOrder) {
    MoistAirState s;
    double raw[15];
    for (int i = 0; i < 15; ++i) raw[i] = i + 0.5;
    static_assert(sizeof raw == sizeof s);
    std::memcpy(&s, raw, sizeof s);
    EXPECT_EQ(s.pa, 0.5);
    EXPECT_EQ(s.ps, 8.5);
    EXPECT_EQ(s.cp, 10.5);
    EXPECT_EQ(s.k, 12.5);
    EXPECT_EQ(s.mu, 13.5);
    EXPECT_EQ(s.ma, 14.5);
}

// Saturated air lies exactly on the saturation line of the solvers.
TEST(SetState, SaturatedAirIsTheSaturationLine) {
    for (double P : {60.0, kP, 130.0}) {
        for (double t = -50.0; t <= 80.0; t += 6.5) {
            const MoistAirState s = SetState(P, t, t, kDbWb);
            ASSERT_EQ(PsyStatus(), 0) << t;
            EXPECT_NEAR(s.wa / SatMoistureContent(t, P), 1.0, 1e-14) << t;
            EXPECT_NEAR(s.ha, SatAirEnthalpy(t, P), 1e-12 * (1 + std::fabs(s.ha))) << t;
            EXPECT_NEAR(s.rh, 1.0, 1e-14);
            EXPECT_NEAR(s.td, t, 1e-9 * (1 + std::fabs(t)));
            EXPECT_EQ(s.ps, WaterSatPressure(t));
        }
    }
}

// The wet bulb satisfies the psychrometric equation of the model.
TEST(SetState, WetBulbIsTheAdiabaticSaturationTemperature) {
    for (double db : {-30.0, -5.0, 3.0, 12.0, 25.0, 40.0, 60.0}) {
        for (double rh : {0.05, 0.3, 0.7, 0.95}) {
            const MoistAirState s = SetState(kP, db, rh, kDbRh);
            ASSERT_EQ(PsyStatus(), 0);
            const bool ice = s.wb < 0.0;
            const double hw = ice ? -333.4 + 2.1 * s.wb : 4.186 * s.wb;
            const double ws = SatMoistureContent(s.wb, kP);
            EXPECT_NEAR(s.ha + (ws - s.wa) * hw, SatAirEnthalpy(s.wb, kP), 1e-9)
                << db << " " << rh;
            EXPECT_LE(s.td, s.wb + 1e-9);
            EXPECT_LE(s.wb, s.db + 1e-9);
            EXPECT_NEAR(WetBulb(kP, db, rh, kDbRh), s.wb, 1e-10);
        }
    }
}

// Every pair code gives back the state it was taken from, over the whole working range.
TEST(SetState, EveryPairReproducesItsState) {
    std::vector<double> dbs;
    for (double db = -50.0; db <= 90.0; db += 3.5) dbs.push_back(db == 0.0 ? 0.0 : db);
    dbs.push_back(0.0);
    dbs.push_back(0.37);
    dbs.push_back(-0.37);
    const double pressures[] = {60.0, 84.0, kP, 115.0, 130.0};
    const double rhs[] = {0.02, 0.07, 0.2, 0.45, 0.7, 0.9, 0.99, 1.0};
    int states = 0, checks = 0;
    for (double P : pressures) {
        for (double db : dbs) {
            for (double rh : rhs) {
                const MoistAirState s = SetState(P, db, rh, kDbRh);
                if (PsyStatus() != 0) continue;  // more vapour than the air can hold
                ++states;
                for (int code : kAllCodes) {
                    // Over water at 0 °C the wet-bulb line has constant enthalpy: the pair
                    // (wb, ha) cannot fix the state there and is ill-conditioned near it.
                    if (code == kWbHa && std::fabs(s.wb) < 0.1) continue;
                    const MoistAirState r = AirState(s, code);
                    ASSERT_EQ(PsyStatus(), 0) << "code " << code << " P " << P << " db " << db
                                              << " rh " << rh;
                    for (const auto& f : kFields) {
                        ++checks;
                        EXPECT_PRED2(Close, r.*(f.member), s.*(f.member))
                            << f.name << " code " << code << " P " << P << " db " << db
                            << " rh " << rh;
                    }
                }
            }
        }
    }
    EXPECT_GT(states, 1500);
    EXPECT_GT(checks, 500000);
}

// The same over random states, many of them close to 0 °C. Two narrow bands are left out,
// where the saturation line itself makes two states share their values: a dry bulb less than
// 1.7·W kelvin below 0 °C has a twin above 0 °C with the same enthalpy and moisture content
// (the vapour enthalpy steps by 1.69 kJ/kg at 0 °C), and a vapour pressure inside the step of
// the saturation pressure at 0 °C has the dew point 0 °C.
TEST(SetState, EveryPairReproducesRandomStates) {
    std::mt19937_64 random(20240611);
    auto uniform = [&](double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(random() >> 11) * 0x1p-53;
    };
    const double step_low = WaterSatPressure(-1e-15), step_high = WaterSatPressure(0.0);
    int states = 0;
    for (int i = 0; i < 6000; ++i) {
        const double P = uniform(60.0, 130.0);
        const double rh = uniform(0.02, 1.0);
        const double db = i % 3 == 0 ? uniform(-0.5, 0.5) : uniform(-50.0, 90.0);
        const MoistAirState s = SetState(P, db, rh, kDbRh);
        if (PsyStatus() != 0) continue;
        if (db < 0.0 && db > -1.69 * s.wa / 1.006) continue;
        if (s.pv / kEnhancementFactor >= step_low && s.pv / kEnhancementFactor < step_high) continue;
        ++states;
        for (int code : kAllCodes) {
            if (code == kWbHa && std::fabs(s.wb) < 0.1) continue;
            const MoistAirState r = AirState(s, code);
            ASSERT_EQ(PsyStatus(), 0) << code << " P " << P << " db " << db << " rh " << rh;
            for (const auto& f : kFields)
                ASSERT_PRED2(Close, r.*(f.member), s.*(f.member))
                    << f.name << " code " << code << " P " << P << " db " << db << " rh " << rh;
        }
    }
    EXPECT_GT(states, 5000);
}

TEST(SetState, InputsStandAsGivenAndMassFlowIsKept) {
    const MoistAirState s = SetState(kP, 24.0, 17.0, kDbWb);
    EXPECT_EQ(s.db, 24.0);
    EXPECT_EQ(s.wb, 17.0);
    EXPECT_EQ(s.ma, 0.0);
    MoistAirState in = s;
    in.ma = 3.25;
    in.ha += 1.0;
    const MoistAirState r = AirState(in, kHaWa);
    EXPECT_EQ(r.ma, 3.25);
    EXPECT_EQ(r.ha, in.ha);
    EXPECT_EQ(r.wa, in.wa);
    EXPECT_GT(r.db, s.db);
}

// Bad values give a status and NaN, never a crash or a hang.
TEST(SetState, BadInputsSetTheStatus) {
    struct Case {
        double pa, x, y;
        int code;
        int status;
    };
    const Case cases[] = {
        {kNaN, 20, 15, 0, kPsyBadInput},
        {kP, kNaN, 15, 0, kPsyBadInput},
        {kP, 20, std::numeric_limits<double>::infinity(), 3, kPsyBadInput},
        {0.0, 20, 15, 0, kPsyBadInput},
        {-5.0, 20, 0.5, 3, kPsyBadInput},
        {kP, 20, 15, 6, kPsyUnknownPair},
        {kP, 20, 15, 27, kPsyUnknownPair},
        {kP, 20, 15, -1, kPsyUnknownPair},
        {kP, 500, 15, 0, kPsyOutOfRange},
        {kP, 20, -150, 0, kPsyOutOfRange},
        {kP, 90, 2.0, 3, kPsyOutOfRange},    // more vapour than the pressure
        {60.0, 95, 1.0, 3, kPsyOutOfRange},
        {kP, 0.0, 9.47, kWbHa, kPsyNoSolution},  // wb 0 °C over water: constant enthalpy
        {kP, 20, 0.0, kDbRo, kPsyNoSolution},
        {kP, 0.01, 0.0, kWaRh, kPsyNoSolution},
        {kP, 0.01, -1.0, kWaPs, kPsyNoSolution},
        {kP, 1e300, 1e300, kHaRh, kPsyNoSolution},
    };
    for (const auto& c : cases) {
        const MoistAirState s = SetState(c.pa, c.x, c.y, c.code);
        EXPECT_EQ(PsyStatus(), c.status) << c.code << " " << c.x << " " << c.y;
        EXPECT_TRUE(std::isnan(s.ha) || std::isnan(s.db) || std::isnan(s.wa)) << c.code;
        EXPECT_NE(ValidateAirState(s), "");
        EXPECT_TRUE(std::isnan(WetBulb(c.pa, c.x, c.y, c.code)));
        EXPECT_NE(PsyStatus(), 0);
    }
    // A good call clears the status.
    SetState(kP, 20, 15, 0);
    EXPECT_EQ(PsyStatus(), 0);
}

TEST(SetState, ExtremeValuesNeverHang) {
    const double values[] = {-1e300, -273.15, -100, -60, -1e-300, 0.0, 1e-300, 1e-9,
                             0.5,    1.0,     99,   150,  1e5,     1e300};
    int done = 0;
    for (double pa : {1e-3, 60.0, kP, 1e6}) {
        for (int code : kAllCodes) {
            for (double x : values) {
                for (double y : values) {
                    const MoistAirState s = SetState(pa, x, y, code);
                    if (PsyStatus() == 0) {
                        EXPECT_TRUE(std::isfinite(s.db)) << code << " " << x << " " << y;
                    }
                    ++done;
                }
            }
        }
    }
    EXPECT_EQ(done, 4 * 26 * 14 * 14);
}

// ---- Validation and air texts -------------------------------------------------------------

TEST(Validation, TextsInOrder) {
    const MoistAirState good = SetState(kP, 24.0, 17.0, kDbWb);
    ASSERT_EQ(ValidateAirState(good), "");
    struct Case {
        double MoistAirState::*field;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {&MoistAirState::db, 99.5, "Dry bulb too high..."},
        {&MoistAirState::wb, 99.5, "Wet bulb too high..."},
        {&MoistAirState::db, -60.5, "Dry bulb too low..."},
        {&MoistAirState::wb, -60.5, "Wet bulb too low..."},
        {&MoistAirState::wb, 24.11, "Wet Bulb > Dry Bulb °C..."},
        {&MoistAirState::rh, -0.02, "Low Relative Humidity..."},
        {&MoistAirState::rh, 1.02, "High Relative Humidity..."},
        {&MoistAirState::wa, -0.00002, "Absolute Humidity < 0 g/kg..."},
        {&MoistAirState::wb, 24.09, ""},
        {&MoistAirState::rh, 1.01, ""},
        {&MoistAirState::wa, -0.00001, ""},
        {&MoistAirState::db, 99.0, ""},
    };
    for (const auto& c : cases) {
        MoistAirState s = good;
        s.*(c.field) = c.value;
        EXPECT_EQ(ValidateAirState(s), c.text) << c.value;
    }
    MoistAirState both = good;  // the first failing test gives the text
    both.db = 120;
    both.rh = 2;
    EXPECT_EQ(ValidateAirState(both), "Dry bulb too high...");
    SetState(kP, 20, 15, 6);
    EXPECT_EQ(ValidateAirState(good), "Bad data...");
}

TEST(AirText, ReadingAndClamping) {
    const double wb01 = [] { return WetBulb(kP, 24.0, 0.01, kDbRh); }();
    const double wb50 = WetBulb(kP, 24.0, 0.5, kDbRh);
    struct Case {
        const char* text;
        bool design;
        double db, wb;  // NaN wb: check relative humidity instead
        double rh;
    };
    const Case cases[] = {
        {"24.0/16.0", false, 24.0, 16.0, kNaN},
        {" 24 / 17 ", false, 24.0, 17.0, kNaN},
        {"24/30", false, 24.0, 24.0, kNaN},          // wb lowered to db
        {"24/-50", false, 24.0, wb01, kNaN},         // wb raised to 1 % relative humidity
        {"150/20", false, 99.0, WetBulb(kP, 99.0, 0.01, kDbRh), kNaN},  // db clamped, wb raised
        {"-80/-90", false, -60.0, WetBulb(kP, -60.0, 0.01, kDbRh), kNaN},
        {"24", false, 24.0, wb50, kNaN},             // dry bulb alone: 50 %
        {"150", false, 99.0, WetBulb(kP, 99.0, 0.5, kDbRh), kNaN},
        {"24/16", true, 24.0, 16.0, kNaN},           // the design variant reads pairs alike
        {"24", true, 24.0, kNaN, 0.45},              // ... and a dry bulb alone at 45 %
        {"-70", true, -70.0, kNaN, 0.45},            // unclamped
    };
    for (const auto& c : cases) {
        const MoistAirState s = c.design ? ReadDesignAirText(c.text, kP) : ReadAirText(c.text, kP);
        EXPECT_EQ(PsyStatus(), 0) << c.text;
        EXPECT_DOUBLE_EQ(s.db, c.db) << c.text;
        if (!std::isnan(c.wb)) {
            EXPECT_NEAR(s.wb, c.wb, 1e-12) << c.text;
        }
        if (!std::isnan(c.rh)) {
            EXPECT_NEAR(s.rh, c.rh, 1e-12) << c.text;
        }
    }
    for (const char* bad : {"", "abc", "24/", "/16", "24/x", "24/16/3", "nan", "1e999/2", "24,5"}) {
        EXPECT_THROW(ReadAirText(bad, kP), InputError) << bad;
        EXPECT_THROW(ReadDesignAirText(bad, kP), InputError) << bad;
        EXPECT_NE(PsyStatus(), 0);
    }
    try {
        ReadAirText("24/abc", kP);
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

// What the lenient reading changes, told for every change it makes and for nothing else.
TEST(AirText, ChangesAreTold) {
    const std::string wb01 = Format("%0.3f", WetBulb(kP, 24.0, 0.01, kDbRh));
    const struct {
        const char* text;
        std::string changes;
    } cases[] = {
        {"24/16", ""},
        {"24", ""},
        {"24/24", ""},
        {"abc", ""},  // no number: the reading fails instead
        {"24/30", "the wet bulb 30 degC is above the dry bulb 24 degC"},
        {"24/-50", "the wet bulb -50 degC is below " + wb01 +
                       " degC, the wet bulb of 1 % relative humidity"},
        {"150", "the dry bulb 150 degC is above 99 degC"},
        {"-80/-80", "the dry bulb -80 degC is below -60 degC; the wet bulb -80 degC is below " +
                        Format("%0.3f", WetBulb(kP, -60.0, 0.01, kDbRh)) +
                        " degC, the wet bulb of 1 % relative humidity"},
    };
    for (const auto& c : cases) EXPECT_EQ(AirTextChanges(c.text, kP), c.changes) << c.text;
    // One reading gives both: the state ReadAirText gives, bit for bit, and the changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (std::string(c.text) == "abc") {
            EXPECT_THROW(ReadAirTextWithChanges(c.text, kP), InputError);
            continue;
        }
        const AirTextReading reading = ReadAirTextWithChanges(c.text, kP);
        const MoistAirState alone = ReadAirText(c.text, kP);
        EXPECT_EQ(std::memcmp(&reading.state, &alone, sizeof alone), 0);
        EXPECT_EQ(reading.changes, c.changes);
    }
}

TEST(AirText, Writing) {
    const MoistAirState s = SetState(kP, 24.0, 16.04, kDbWb);
    EXPECT_EQ(AirText(s), "24.0/16.0");
    EXPECT_EQ(AirText(s, "%0.3f"), "24.000/16.040");
    EXPECT_EQ(AirText(ReadAirText(AirText(s), kP)), "24.0/16.0");
}

// ---- Coil process ---------------------------------------------------------------------------

struct CoolingCase {
    double db, wb, dh, bf, start;
};
const CoolingCase kCooling[] = {
    {27.0, 19.5, -25.0, 0.15, 10.0},
    {27.0, 19.5, -25.0, 0.15, -30.0},   // start estimate far away
    {27.0, 19.5, -25.0, 0.15, kNaN},    // no estimate
    {35.0, 24.0, -40.0, 0.05, 5.0},
    {24.0, 17.0, -8.0, 0.30, 9.0},
    {5.0, 2.0, -10.0, 0.20, -3.0},      // dew point over ice
    {24.0, 17.0, -1.0, 0.10, 12.0},     // dew point above the entering dew point (dry coil)
    {24.0, 17.0, 0.0, 0.0, 12.0},
};

TEST(LeavingState, LiesOnTheProcessLineWithExactEnthalpy) {
    for (const auto& c : kCooling) {
        SCOPED_TRACE(testing::Message() << c.db << "/" << c.wb << " dh " << c.dh);
        MoistAirState on = SetState(kP, c.db, c.wb, kDbWb);
        on.ma = 1.7;
        double adp = c.start;
        const MoistAirState off = LeavingState(on, kCoilProcess, c.dh, c.bf, adp);
        ASSERT_EQ(PsyStatus(), 0);
        EXPECT_EQ(off.ha, on.ha + c.dh);
        EXPECT_EQ(off.ma, 1.7);
        const double ws = SatMoistureContent(adp, kP), hs = SatAirEnthalpy(adp, kP);
        EXPECT_NEAR(off.wa, ws + c.bf * (on.wa - ws), 1e-12);
        EXPECT_NEAR(off.ha, hs + c.bf * (on.ha - hs), 1e-9);
        EXPECT_EQ(ValidateAirState(off), "");
        if (c.dh != 0.0) {
            // The dew point of the line through the two states is the one used.
            const double back = ApparatusDewPoint(on, off);
            EXPECT_EQ(PsyStatus(), 0);
            EXPECT_NEAR(back, adp, 1e-8);
        }
    }
}

TEST(LeavingState, FailuresKeepTheDewPointAndGiveAUsableState) {
    const MoistAirState on = SetState(kP, 27.0, 19.5, kDbWb);
    struct Case {
        int process;
        double dh, bf;
        int status;
    };
    const Case cases[] = {
        {1, -20.0, 1.0, kPsyBadBypass},
        {1, -20.0, 1.5, kPsyBadBypass},
        {1, -20.0, -0.1, kPsyBadBypass},
        {2, -20.0, 0.1, kPsyBadBypass},
        {1, -200.0, 0.1, kPsyOutOfRange},   // dew point far below -60 °C
        {1, kNaN, 0.1, kPsyBadInput},
        {1, -20.0, kNaN, kPsyBadInput},
    };
    for (const auto& c : cases) {
        double adp = 7.5;
        const MoistAirState off = LeavingState(on, c.process, c.dh, c.bf, adp);
        EXPECT_EQ(PsyStatus(), c.status) << c.dh << " " << c.bf;
        EXPECT_EQ(adp, 7.5);
        if (std::isfinite(c.dh) && c.dh > -100) {
            EXPECT_DOUBLE_EQ(off.ha, on.ha + c.dh);
            EXPECT_DOUBLE_EQ(off.wa, on.wa);
        }
    }
    MoistAirState hot = on;
    hot.db = 120.0;
    double adp = 7.5;
    LeavingState(hot, kCoilProcess, -20.0, 0.1, adp);
    EXPECT_EQ(PsyStatus(), kPsyOutOfRange);
}

TEST(ApparatusDewPoint, NoIntersection) {
    const MoistAirState on = SetState(kP, 27.0, 19.5, kDbWb);
    // Heating moves away from the saturation line.
    MoistAirState off = on;
    off.ha += 10.0;
    off = AirState(off, kHaWa);
    EXPECT_TRUE(std::isnan(ApparatusDewPoint(on, off)));
    EXPECT_EQ(PsyStatus(), kPsyNoSolution);
    EXPECT_TRUE(std::isnan(ApparatusDewPoint(on, on)));
    EXPECT_NE(PsyStatus(), 0);
    MoistAirState bad = on;
    bad.ha = kNaN;
    EXPECT_TRUE(std::isnan(ApparatusDewPoint(on, bad)));
    EXPECT_EQ(PsyStatus(), kPsyBadInput);
    // Sensible cooling meets the saturation line at the entering dew point.
    MoistAirState cooled = on;
    cooled.db -= 5.0;
    cooled = AirState(cooled, kDbWa);
    EXPECT_NEAR(ApparatusDewPoint(on, cooled), on.td, 1e-8);
}

// ---- Standard atmosphere --------------------------------------------------------------------

TEST(Atmosphere, PressureAndAltitudeAreInverses) {
    EXPECT_DOUBLE_EQ(AtmPressure(0.0), 101.325);
    EXPECT_DOUBLE_EQ(Altitude(101.325), 0.0);
    EXPECT_NEAR(AtmPressure(1000.0), 101.325 * std::pow(1 - 2.25577e-2, 5.2559), 1e-12);
    for (double z = -500.0; z <= 11000.0; z += 250.0) {
        EXPECT_NEAR(Altitude(AtmPressure(z)), z, 1e-9 * (1 + std::fabs(z)));
        EXPECT_EQ(PsyStatus(), 0);
    }
    for (double p = 20.0; p <= 110.0; p += 5.0) EXPECT_NEAR(AtmPressure(Altitude(p)), p, 1e-12 * p);
    EXPECT_TRUE(std::isnan(AtmPressure(50000.0)));
    EXPECT_EQ(PsyStatus(), kPsyBadInput);
    EXPECT_TRUE(std::isnan(Altitude(-1.0)));
    EXPECT_EQ(PsyStatus(), kPsyBadInput);
    EXPECT_TRUE(std::isnan(AtmPressure(kNaN)));
}

}  // namespace
}  // namespace ovrel
