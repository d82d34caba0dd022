#pragma once
// The Fin & Tube Editor window: the coil's fin height, finned length, rows, fin density or
// pitch, circuits, materials and the maker's tube model, with spin buttons, auto-size links,
// the coil maker and design settings windows, and the live summary of the geometry and the
// coil's performance. Every change goes at once to the document's coil through the FatEditor
// logic; Accept keeps the changes, Cancel (or Esc, or closing the window) puts back the
// geometry and airflow the coil had when the window opened. Created once and hidden between
// uses; it never owns the document it is given.
//
// The main window's "Coil Model" row property editor:
//
//   FatEditOptions options;
//   options.Changed = [&] { /* FatEditorChanged: re-read designation and face velocity */ };
//   if (fat_form.Execute(doc, options) == mrOk) {
//       // take the new designation into the grid; the document is already marked modified
//   }
//
// Execute writes the document's design duty into "Target Duty", clears "Keep entered
// airflow on auto size", hands the document to the design settings window (which applies
// the stored design values to the coil) and shows the window modally.

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

#include "ui/grid/logic/Fields.h"
#include "ui/tools/fintube/FatEditor.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTextBrowser;
class QToolButton;

namespace ovrel {
class TCoilDocument;
}

namespace ovrel::ui {

class TCoilMakerForm;
class TCoilSettingsForm;
class TCustomFmtEdit;
class TLinkButton;
class TSpinButton;

struct FatEditOptions {
    // Called after every accepted change, after the document was told (may be empty).
    std::function<void()> Changed;
    // The target duty of the auto-size links, kW; the document's design duty when unset.
    std::optional<double> DesignDuty;
    // The coil maker window: whether its database edit button shows and its maker list is
    // enabled.
    bool MakerEditButton = false;
    bool MakerListEnabled = true;
};

class TFatForm : public QDialog {
    Q_OBJECT

public:
    // The design settings window is the one given (the main window's), or one of its own.
    explicit TFatForm(QWidget* parent = nullptr, TCoilSettingsForm* settings = nullptr);
    ~TFatForm() override;

    // Opens the window on the document (Open) and shows it modally: mrOk after Accept, mrCancel
    // after Cancel (the geometry and airflow put back).
    TModalResult Execute(TCoilDocument& doc, const FatEditOptions& options = {});
    // Everything Execute does before it shows the window: the options, the target duty, the
    // design settings hand-over, the saved geometry and airflow, the controls and the summary.
    void Open(TCoilDocument& doc, const FatEditOptions& options = {});

    // The program's unit choices changed: every unit-bearing edit follows.
    void UnitSystemChanged();
    // Every unit-bearing edit to its unit in the session (FatEditUnit).
    void ShowSessionUnits();

    FatEditor* Editor() const { return editor_.get(); }
    TCustomFmtEdit* Edit(FatEdit edit) const { return edits_[static_cast<int>(edit)]; }
    TSpinButton* Spin(FatSpinControl spin) const { return spins_[static_cast<int>(spin)]; }
    TLinkButton* AutoSizeLink(FatAutoSize link) const { return links_[static_cast<int>(link)]; }
    QComboBox* MaterialList(FatMaterialList list) const { return materials_[static_cast<int>(list)]; }
    TLinkButton* SerpentineLink() const { return serp_; }
    QTextBrowser* SummaryView() const { return summary_; }
    QLabel* StatusLabel() const { return status_; }
    QCheckBox* KeepAirflowBox() const { return keep_airflow_; }
    TCoilSettingsForm* SettingsForm() const { return settings_; }

public slots:
    void accept() override;
    void reject() override;  // Cancel: the geometry and airflow come back first

protected:
    void done(int result) override;
    void changeEvent(QEvent* event) override;

private:
    // The controls, group by group, then their layout and tab order.
    void BuildControls();
    void BuildEdits();
    QWidget* UnitsLabel(FatEdit edit);
    void BuildSpins();
    TLinkButton* BuildAutoSizeLinks();
    void BuildTubeControls();
    void BuildSerpentineLink();
    void BuildMaterialLists();
    void BuildKeepAirflowBox();
    QGridLayout* LayOutRows(TLinkButton* pitch_link);
    void BuildSummary();
    void BuildCommandButtons();
    void LayOutWindow(QGridLayout* grid);
    void SetTabOrder(TLinkButton* pitch_link);
    // Shows what the editor holds: the edits, lists, serpentine label, summary, caption and
    // status line.
    void ShowAll();
    void ShowSummary();
    void EditLeft(FatEdit edit);
    // Takes the value of the edit that has the focus, as leaving it would.
    void CommitFocusedEdit();
    void Spun(FatSpinControl spin, SpinDirection dir);
    void ChooseMaker();
    void OpenSettings();
    void UseInk();

    std::unique_ptr<FatEditor> editor_;
    TCoilSettingsForm* settings_;
    TCoilMakerForm* maker_form_ = nullptr;
    FatEditOptions options_;
    bool closing_ = false;

    TCustomFmtEdit* edits_[kFatEditCount] = {};
    TSpinButton* spins_[6] = {};
    TLinkButton* links_[6] = {};
    QComboBox* materials_[3] = {};
    TCustomFmtEdit* tube_size_ = nullptr;
    QToolButton* maker_button_ = nullptr;
    QToolButton* settings_button_ = nullptr;
    TLinkButton* serp_ = nullptr;
    QCheckBox* keep_airflow_ = nullptr;
    QTextBrowser* summary_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace ovrel::ui
