#pragma once
// The main window of the desktop program: the evaporator coil document in ten rows (Coil
// Model, Barometer, On Coil, Air Volume, Air Velocity, Refrigerant, Evaporating, Design Duty,
// Calculate, Calculation Method), the menu bar with every command, the recent-files list, the metric and imperial
// unit systems and the file named on the command line.

#include <QStringList>

#include <array>

#include "ui/shell/CustomCoilForm.h"
#include "ui/shell/RecentFiles.h"

class QMenu;

namespace ovrel::ui {

class TSetUnitsForm;

// The document named on the command line: the arguments after the program joined by blanks,
// as an absolute path; "" when that starts with "-" (a switch) or names no existing file.
QString CommandLineFile(const QStringList& arguments);

// The inputs of the rows 1 ... 9, in row order.
inline constexpr std::array<DocInput, 9> kMainRows = {
    DocInput::Model,      DocInput::Barometer, DocInput::AirOn,       DocInput::AirVolume,
    DocInput::FaceVelocity, DocInput::Refrigerant, DocInput::EvapTemp, DocInput::DesignDuty,
    DocInput::CalcMode};
// The "Calculation Method" row after them: the window's own, not an input of the document's
// table (the command line takes the method through options of its own).
inline constexpr int kMethodRow = static_cast<int>(kMainRows.size()) + 1;
inline constexpr const char kMethodCaption[] = "Calculation Method";
// The method row's entry grid row text (caption, format, units, style): a pick list of the
// methods, its items in the order of CalcMethod.
QString MethodRowSpecification();
// The row of an input, 0 when it has none.
int MainRowOf(DocInput input);
// "Design Duty §" while the duty factor differs from 1, else "Design Duty  ".
QString DesignDutyCaption(double duty_factor);

class TOvrelForm : public TCustomCoilForm {
    Q_OBJECT

public:
    // `units` is the Customise Units window of the program (nullptr: the unit system is the
    // registry's alone, as in tests of the rows).
    explicit TOvrelForm(TSetUnitsForm* units = nullptr, QWidget* parent = nullptr);
    ~TOvrelForm() override;

    // The document to open at the first activation.
    void SetCommandLineFile(const QString& name) { command_line_file_ = name; }

    void ShowData() override;
    void StoreGridUnits() override;
    void ReadUnitChoices(const Settings& settings) override;
    void WriteUnitChoices(Settings& settings) override;

    // The grid's edit: the committed value of a row goes into the document.
    void GridDoSetData(int col, int row);
    // After the user chose a unit in a row's units cell: the row's unit selection keeps it.
    void GridAfterRightClick(int row);
    void UpdateCalcMode();
    void SetMetric();
    void SetImperial();
    void CustomiseUnits();
    void ShowAbout();

    const TRecentFiles& RecentFiles() const { return recent_; }
    QMenu* RecentFilesMenu() const { return recent_menu_; }
    // Opens a document of the recent-files list (after the save question).
    void OpenRecent(const QString& name);

protected:
    void FirstActivate() override;

private:
    void BuildMenuBar();
    // The Calculation Method row's edit: the picked method goes into the document.
    void SetMethodFromRow();
    void RebuildRecentMenu();
    void RememberFile(const QString& name);
    void SetupRows();

    TSetUnitsForm* units_form_;
    BoxNotifier notifier_;
    bool first_run_;  // no settings of the window yet
    QString command_line_file_;
    TRecentFiles recent_;
    QMenu* recent_menu_ = nullptr;
};

}  // namespace ovrel::ui
