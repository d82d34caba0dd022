#pragma once
// The dialog that runs an item window and keeps its settings (position, size, column widths
// and the unit choice of every row) in the program's settings under its own name. The moist
// air state dialog adds the pressure and the "db/wb" temperature text of its own item.
//
//   TAirStateDlg dlg(QStringLiteral("OnCoilDlg"));
//   dlg.SetTemperature("24/17");
//   if (dlg.Execute(this) == mrOk) use(dlg.Item().State);
//
// The main window's "On Coil" row uses EditAirState; the tools menu's "Moist Air State..."
// uses ShowAirStateTool.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

#include "core/fluids/AirStateDlgSettings.h"
#include "core/fluids/PsyPoint.h"
#include "ui/grid/logic/Fields.h"
#include "ui/tools/airstate/AirStateBox.h"

class QWidget;

namespace ovrel::ui {



class TAirConDlg : public QObject {
    Q_OBJECT

public:
    // `name` is the dialog's settings section ("OnCoilDlg").
    explicit TAirConDlg(const QString& name, QObject* parent = nullptr);
    ~TAirConDlg() override;  // writes the settings

    QString Caption;
    bool EditItemName = true;
    bool Modal = true;
    std::function<void(const TPsyPoint&)> OnEditAirconItem;

    const TAirStateDlgSettings& Values() const { return values_; }

protected:
    // Hands the settings to a new window, and takes them back when it closes.
    void SetUpWindow(TAirStateBox& box);
    void KeepWindow(const TAirStateBox& box);
    TAirStateDlgSettings values_;
};

class TAirStateDlg : public TAirConDlg {
    Q_OBJECT

public:
    explicit TAirStateDlg(const QString& name, QObject* parent = nullptr);

    bool EditPressure = true;

    // A modeless window still there (open, or closed and not yet freed) goes with the
    // component, whose item it may show.
    ~TAirStateDlg() override;

    TPsyPoint& Item() { return item_; }
    // The state's "db/wb" text; setting it reads it at the state's pressure ("24/17" when it
    // does not read).
    QString Temperature() const;
    void SetTemperature(const QString& text);
    double Pressure() const { return values_text_.Pressure(); }
    void SetPressure(double kpa) { values_text_.SetPressure(kpa); }

    // Shows the item (the dialog's own when none is given). Modal: the window's result
    // (mrOk or mrCancel); modeless: mrNone, and the window frees itself when closed.
    TModalResult Execute(QWidget* parent, TPsyPoint* item = nullptr);
    // The modeless window, while it is open.
    TAirStateBox* Window() const { return window_; }

    // The "On Coil" row's editor: caption "On Coil Air", the item "On Coil", modal, neither
    // the name nor the pressure editable, the state read from the row's "db/wb" text at the
    // barometer `kpa` ("24/17" when it does not read).
    void SetUpOnCoil(double kpa, const QString& air_on);
    // Runs that editor on the row's text; true with the accepted state's "db/wb" text.
    static bool EditAirState(QWidget* parent, double kpa, QString& text);
    // The standalone tool: one modeless window, kept on top; a second call raises it.
    static TAirStateBox* ShowAirStateTool(QWidget* parent);

private:
    TPsyPoint item_;
    TAirStateValues values_text_;
    QPointer<TAirStateBox> window_;
};

}  // namespace ovrel::ui
