// The launchers the desktop program plugs into its main window: every menu command has its
// tool, and "Coil Makers..." gives the document the model chosen in the coil maker window.
#include "app/ToolHooks.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include "io/FileProps.h"
#include "tests/ui/tools/ToolsFixture.h"
#include "ui/tools/coilmaker/CoilMakerForm.h"

namespace ovrel::app {
namespace {

class Host : public ui::CoilWindowHost {
public:
    explicit Host(TCoilDocument& doc) : doc_(doc) {}
    TCoilDocument& Document() override { return doc_; }
    QWidget& Window() override { return window_; }
    void ShowData() override {}
    void Solve() override { doc_.Solve(); }
    void FatEditorChanged() override {}
    void ShowStatus(const QString&) override {}
    const TFileProps& DocumentProps() override { return props_; }
    QString DocumentFile() override { return {}; }

private:
    TCoilDocument& doc_;
    QWidget window_;
    TFileProps props_;
};

class ToolHooksTest : public test::ToolsTest {};

TEST_F(ToolHooksTest, EveryCommandHasItsTool) {
    ProgramServices services;
    const ui::CoilToolHooks hooks = ToolHooks(services);
    const struct {
        const char* command;
        bool set;
    } commands[] = {
        {"Coil Model row", static_cast<bool>(hooks.editCoilModel)},
        {"Barometer row", static_cast<bool>(hooks.editBarometer)},
        {"On Coil row", static_cast<bool>(hooks.editOnCoil)},
        {"Calibrate Coil Performance", static_cast<bool>(hooks.calibrate)},
        {"Design Settings...", static_cast<bool>(hooks.designSettings)},
        {"Coil Makers...", static_cast<bool>(hooks.coilMaker)},
        {"Moist Air State...", static_cast<bool>(hooks.moistAirState)},
        {"Locations...", static_cast<bool>(hooks.locations)},
        {"Step-by-Step Simulation", static_cast<bool>(hooks.stepByStep)},
        {"Plot process on Tarnell", static_cast<bool>(hooks.plotProcess)},
    };
    for (const auto& c : commands) EXPECT_TRUE(c.set) << c.command;
}

// The chart file goes beside the document (or into the data folder): the status bar says
// where, with its folder.
TEST(ChartFileWrittenText, NamesTheFileWithItsFolder) {
    EXPECT_EQ(ChartFileWrittenText("/home/ann/jobs/cold store.tnl"),
              "Chart file written to /home/ann/jobs/cold store.tnl");
}

TEST_F(ToolHooksTest, CoilMakersGivesTheDocumentTheChosenModel) {
    ProgramServices services;
    ui::CoilToolHooks hooks = ToolHooks(services);
    ASSERT_TRUE(hooks.coilMaker);
    Host host(*doc);
    CoilMakers().LoadMaker(coil().Geometry.Mnf());
    const MakerModel chosen = CoilMakers().Models().back();
    ASSERT_NE(coil().Geometry.ModelRecord().Model, chosen.Name);
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<ui::TCoilMakerForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->SelectRow(form->ReportList()->model()->rowCount() - 1);
        form->accept();
    });
    hooks.coilMaker(host);
    EXPECT_EQ(coil().Geometry.ModelRecord().Model, chosen.Name);
    EXPECT_TRUE(doc->Modified());
    // The window is made once, as a child of the main window.
    ASSERT_NE(services.coilMaker, nullptr);
    EXPECT_EQ(services.coilMaker->parent(), &host.Window());
}

}  // namespace
}  // namespace ovrel::app
