#include "ui/tools/airstate/AirStateDlg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "core/units/UnitSelections.h"
#include "ui/grid/EntryGrid.h"
#include "ui/grid/QtText.h"
#include "ui/tools/airstate/AirStateBox.h"

namespace ovrel::ui {

namespace {

ScreenSize PrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {1280, 800};
    return {screen->availableGeometry().width(), screen->availableGeometry().height()};
}

}  // namespace

TAirConDlg::TAirConDlg(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
    Caption = tr("Moist Air State");
    values_ = ReadAirStateDlgSettings(Settings::Program(), FromQ(name), PrimaryScreen());
}

TAirConDlg::~TAirConDlg() {
    Settings program = Settings::Program();
    WriteAirStateDlgSettings(program, FromQ(objectName()), values_);
}

void TAirConDlg::SetUpWindow(TAirStateBox& box) {
    box.setWindowTitle(Caption);
    box.SetEditItemName(EditItemName);
    TEntryGrid* grid = box.Grid();
    // The rows show the session's units, except those whose unit the user picked.
    const UnitSystemTable table = RegisteredUnitSystem();
    for (int r = 1; r < TAirStateDlgSettings::kRows && r < grid->RowCount(); ++r) {
        const auto i = static_cast<size_t>(r);
        if (grid->RowHasUnits(r))
            grid->SetRowUnitsValue(r, SessionRowUnit(grid->RowUnitsType(r), values_.Units[i],
                                                     values_.Picked[i], table));
    }
    // A size and widths kept from an earlier showing replace the aligned ones; a first
    // showing aligns the window to its texts.
    const TAirStateDlgSettings defaults;
    if (values_.FormWidth != defaults.FormWidth || values_.FormHeight != defaults.FormHeight) {
        box.resize(values_.FormWidth, values_.FormHeight);
        grid->SetColWidths({values_.ColWidths[0], values_.ColWidths[1], values_.ColWidths[2]});
        box.KeepSize();
    }
    box.SetActionVisible(TechAction::Cancel, Modal);
}

void TAirConDlg::KeepWindow(const TAirStateBox& box) {
    TEntryGrid* grid = box.Grid();
    const UnitSystemTable table = RegisteredUnitSystem();
    for (int r = 1; r < TAirStateDlgSettings::kRows && r < grid->RowCount(); ++r) {
        if (!grid->RowHasUnits(r)) continue;
        const auto i = static_cast<size_t>(r);
        values_.Units[i] = grid->RowUnitsValue(r);
        // A unit other than the session's is the user's pick.
        values_.Picked[i] = values_.Units[i] != SessionRowUnit(grid->RowUnitsType(r), values_.Units[i], false, table);
    }
    values_.FormWidth = box.width();
    values_.FormHeight = box.height();
    const QList<int> widths = grid->ColWidths();
    for (int c = 0; c < 3 && c < widths.size(); ++c) values_.ColWidths[static_cast<size_t>(c)] = widths[c];
    values_.FormLeft = box.x();
    values_.FormTop = box.y();
}

TAirStateDlg::TAirStateDlg(const QString& name, QObject* parent)
    : TAirConDlg(name, parent), item_(DefaultPsyPoint()), values_text_(item_) {
    item_.Left = values_.FormLeft;
    item_.Top = values_.FormTop;
}

TAirStateDlg::~TAirStateDlg() { delete window_.data(); }

QString TAirStateDlg::Temperature() const { return ToQ(values_text_.Temperature()); }

void TAirStateDlg::SetTemperature(const QString& text) { values_text_.SetTemperature(FromQ(text)); }

TModalResult TAirStateDlg::Execute(QWidget* parent, TPsyPoint* item) {
    TPsyPoint& shown = item != nullptr ? *item : item_;
    const QPoint mouse = QCursor::pos();
    PlaceItem(shown, item_, mouse.x(), mouse.y());
    auto* box = new TAirStateBox(shown, parent);
    box->Editor().OnEditAirconItem = OnEditAirconItem;
    box->SetEditPressure(EditPressure);
    SetUpWindow(*box);
    const WindowPlacement p = HoldOnScreen({shown.Left, shown.Top, box->width(), box->height()},
                                           PrimaryScreen());
    box->move(p.Left, p.Top);
    TPsyPoint* kept = &shown;
    connect(box, &TAirConBox::Closed, this, [this, box, kept] {
        KeepWindow(*box);
        kept->Left = box->x();
        kept->Top = box->y();
        if (!Modal) {
            Settings program = Settings::Program();
            WriteAirStateDlgSettings(program, FromQ(objectName()), values_);
        }
    });
    if (Modal) {
        const TModalResult result = box->ShowModal();
        delete box;
        return result;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    window_ = box;
    box->show();
    return mrNone;
}

void TAirStateDlg::SetUpOnCoil(double kpa, const QString& air_on) {
    Caption = tr("On Coil Air");
    item_.ItemName = "On Coil";
    // The name is the row's, and the pressure the document's barometer (its own row).
    EditItemName = false;
    EditPressure = false;
    Modal = true;
    SetPressure(kpa);
    SetTemperature(air_on);
}

bool TAirStateDlg::EditAirState(QWidget* parent, double kpa, QString& text) {
    TAirStateDlg dlg(QStringLiteral("OnCoilDlg"));
    dlg.SetUpOnCoil(kpa, text);
    if (dlg.Execute(parent) != mrOk) return false;
    text = dlg.Temperature();
    return true;
}

TAirStateBox* TAirStateDlg::ShowAirStateTool(QWidget* parent) {
    static QPointer<TAirStateDlg> tool;
    if (tool != nullptr && tool->Window() != nullptr) {
        tool->Window()->raise();
        tool->Window()->activateWindow();
        return tool->Window();
    }
    if (tool == nullptr) tool = new TAirStateDlg(QStringLiteral("AirStateDlg"), parent);
    tool->Modal = false;
    tool->Execute(parent);
    return tool->Window();
}

}  // namespace ovrel::ui
