// The document's operations on its coil: each geometry, design and sizing change goes through
// the document, is checked against its range, marks the document modified and not solved and
// is told to the observers; a trial solve leaves the document alone; a snapshot puts every
// input back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/coil/DocumentSnapshot.h"
#include "core/coil/detailed/DetailedSettings.h"
#include "io/Error.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/DocumentFixture.h"

namespace ovrel::test {
namespace {

struct CountingObserver : DocumentObserver {
    void InputsChanged(const TCoilDocument&, const InputSet&) override { ++edits; }
    int edits = 0;
};

using DocumentOperationsTest = DocumentTest;

TEST_F(DocumentOperationsTest, GeometryAndDesignOperationsMarkTellAndChange) {
    struct Case {
        const char* name;
        std::function<void(TCoilDocument&)> change;
        std::function<bool(const TCoilDocument&)> took;
    };
    const Case cases[] = {
        {"height", [](TCoilDocument& d) { d.SetHeight(0.8); },
         [](const TCoilDocument& d) { return d.Coil().GetHeight() == 0.8; }},
        {"length", [](TCoilDocument& d) { d.SetLength(1.3, AirflowRule::KeepVolume); },
         [](const TCoilDocument& d) { return d.Coil().Geometry.fLength() == 1.3; }},
        {"rows", [](TCoilDocument& d) { d.SetRows(6); },
         [](const TCoilDocument& d) { return d.Coil().GetRows() == 6; }},
        {"fins", [](TCoilDocument& d) { d.SetFinsPerInch(14); },
         [](const TCoilDocument& d) { return d.Coil().GetFinsPerInch() == 14; }},
        {"circuits", [](TCoilDocument& d) { d.SetCircuits(4); },
         [](const TCoilDocument& d) { return d.Coil().GetCircuits() == 4; }},
        {"tube material", [](TCoilDocument& d) { d.SetTubeMaterial(1); },
         [](const TCoilDocument& d) { return d.Coil().Geometry.Mt() == 1; }},
        {"fin material", [](TCoilDocument& d) { d.SetFinMaterial(1); },
         [](const TCoilDocument& d) { return d.Coil().Geometry.Mf() == 1; }},
        {"casing material", [](TCoilDocument& d) { d.SetCasingMaterial(3); },
         [](const TCoilDocument& d) { return d.Coil().Geometry.Mc() == 3; }},
        {"design values", [](TCoilDocument& d) { d.SetDesignValues({2.0, 3.0, 5, 11, false}); },
         [](const TCoilDocument& d) { return d.Design() == DesignValues{2.0, 3.0, 5, 11, false}; }},
        {"sizing", [](TCoilDocument& d) { d.Size(CoilSizing::Height, 0, 35); },
         [](const TCoilDocument& d) { return d.Coil().GetHeight() != 0.5334; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = NewDocument();
        d->Solve();
        d->SetModified(false);
        ASSERT_TRUE(d->Solved());
        CountingObserver seen;
        d->AddObserver(&seen);
        c.change(*d);
        EXPECT_TRUE(c.took(*d));
        EXPECT_TRUE(d->Modified());
        EXPECT_FALSE(d->Solved());
        EXPECT_EQ(seen.edits, 1);
        d->RemoveObserver(&seen);
    }
}

TEST_F(DocumentOperationsTest, OutOfRangeValuesRaiseAndChangeNothing) {
    const std::string model = doc->Coil().GetModel();
    EXPECT_EQ(ErrorText<InputError>([&] { doc->SetRows(0); }), "rows 0 is outside 1...100");
    EXPECT_EQ(ErrorText<InputError>([&] { doc->SetHeight(-1); }),
              "finned height -1 must be above 0 and at most 100 m");
    EXPECT_EQ(ErrorText<InputError>([&] { doc->SetCircuits(5000); }), "circuits 5000 is outside 1...1600");
    EXPECT_EQ(ErrorText<InputError>([&] { doc->SetFinMaterial(8); }), "fin material 8 is no material (0...7)");
    EXPECT_THROW(doc->SetDesignValues({0, 2.5, 4, 10, true}), InputError);
    EXPECT_EQ(doc->Coil().GetModel(), model);
    EXPECT_FALSE(doc->Modified());
}

TEST_F(DocumentOperationsTest, ATrialSolveLeavesTheDocumentAlone) {
    doc->SetRows(6);
    const double qt = doc->Coil().Qt;
    const TCoilDocument::WorkingCopy trial = doc->TrialSolve();
    EXPECT_EQ(trial.State, 0);
    EXPECT_GT(trial.Coil().Qt, 0);
    EXPECT_EQ(doc->Coil().Qt, qt);
    EXPECT_FALSE(doc->Solved());
    // The copy rates as the document does.
    doc->Solve();
    EXPECT_EQ(doc->Coil().Qt, trial.Coil().Qt);
}

TEST_F(DocumentOperationsTest, RestoreOfASnapshotPutsEveryInputBack) {
    const DocumentSnapshot before = doc->Snapshot();
    doc->SetBarometer(92);
    doc->SetAirOn("27/19");
    doc->SetRows(5);
    doc->SetFactor(DocInput::HoFactor, 1.2);
    doc->SetDesignDuty(33);
    EXPECT_FALSE(before.SameInputs(*doc));
    CountingObserver seen;
    doc->AddObserver(&seen);
    doc->Restore(before);
    EXPECT_TRUE(before.SameInputs(*doc));
    EXPECT_EQ(seen.edits, 1);
    EXPECT_EQ(doc->Barometer(), before.Document().Barometer());
    EXPECT_EQ(doc->Factor(DocInput::HoFactor), 1.0);
    EXPECT_FALSE(doc->Solved());
    doc->RemoveObserver(&seen);
}

}  // namespace
// The method and each of its settings are inputs: a snapshot taken before one of them changed
// is no longer the document's inputs (the undo of the windows relies on it).
TEST_F(DocumentOperationsTest, TheMethodAndItsSettingsAreInputsOfASnapshot) {
    using detailed::DetailedSettings;
    const std::vector<std::pair<const char*, std::function<void(TCoilDocument&)>>> changes = {
        {"method", [](TCoilDocument& d) { d.SetMethod(CalcMethod::Detailed); }},
        {"segments", [](TCoilDocument& d) { DetailedSettings s; s.Segments = 11; d.SetDetailedSettings(s); }},
        {"boiling", [](TCoilDocument& d) { DetailedSettings s; s.Boiling = detailed::TBoiling::GungorWinterton; d.SetDetailedSettings(s); }},
        {"friction", [](TCoilDocument& d) { DetailedSettings s; s.Friction = detailed::TFriction::LockhartMartinelli; d.SetDetailedSettings(s); }},
        {"saturation", [](TCoilDocument& d) { DetailedSettings s; s.Saturation = detailed::TSaturation::Fixed; d.SetDetailedSettings(s); }},
        {"bends", [](TCoilDocument& d) { DetailedSettings s; s.Bends = false; d.SetDetailedSettings(s); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const DocumentSnapshot before = doc->Snapshot();
        change(*doc);
        EXPECT_FALSE(before.SameInputs(*doc));
        doc->Restore(before);
        EXPECT_TRUE(before.SameInputs(*doc));
        EXPECT_EQ(doc->Method(), CalcMethod::Standard);
        EXPECT_EQ(doc->DetailedSettings(), DetailedSettings{});
    }
}

}  // namespace ovrel::test
