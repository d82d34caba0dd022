#pragma once
// The Coil Maker window: the maker list, the report list of the maker's tube models, the
// "Current:" line of the record it was given, Accept (button or double click on a row) and
// Cancel, and the button that opens the user's copy of the coil makers database in the text
// editor.

#include <QDialog>

#include <functional>

#include "core/geometry/CoilMakers.h"
#include "core/geometry/ModelRec.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace ovrel {
class TCoilDocument;
}

namespace ovrel::ui {

class TCoilMakerForm : public QDialog {
    Q_OBJECT

public:
    // Opens the text editor on a file (read from, saved to); true when it saved. The default
    // is the text editor window.
    using TextEditorCall = std::function<bool(QWidget* parent, const QString& read_file,
                                              const QString& save_file)>;

    explicit TCoilMakerForm(CoilMakersDatabase& makers = CoilMakers(), QWidget* parent = nullptr);

    // The record to match and, after OK, the chosen one.
    void SetModelRecord(const TModelRec& record);
    const TModelRec& ModelRecord() const { return record_; }
    // The edit button is hidden and the maker list disabled unless the caller says otherwise.
    void SetEditButtonVisible(bool visible);
    void SetMakerListEnabled(bool enabled);
    void SetTextEditor(TextEditorCall call) { text_editor_ = std::move(call); }

    // Fills the makers and the list for the record's maker, selects the matching row.
    void Activate();
    // Another maker: its models fill the list; the first row is selected.
    void ChooseMaker(const QString& maker);
    // The selected row, -1 when none.
    int SelectedRow() const;
    void SelectRow(int row);
    // The edit button: the user's copy of the database in the text editor; after a save the
    // makers and the list are filled again.
    void EditDatabase();

    QComboBox* MakerList() const { return maker_list_; }
    QTableView* ReportList() const { return report_list_; }
    QLabel* CurrentLabel() const { return current_label_; }

public slots:
    void accept() override;  // takes the selected model; nothing without a selected row

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FillMakers();
    void FillList();
    void ShowHeaders();

    CoilMakersDatabase& makers_;
    TModelRec record_;
    TMnfRecVec models_;
    QString maker_;
    TextEditorCall text_editor_;
    QComboBox* maker_list_;
    QToolButton* edit_button_;
    QTableView* report_list_;
    QStandardItemModel* model_;
    QLabel* current_label_;
    QPushButton* accept_button_;
    QPushButton* cancel_button_;
};

// The main window's "Coil Makers..." command: the window shows the document's tube model
// (the edit button hidden, the maker list enabled, as the fin and tube editor opens it);
// after Accept the coil takes the chosen model through TakeMakerModel. True after Accept.
bool ChooseCoilMaker(TCoilMakerForm& form, TCoilDocument& doc);

}  // namespace ovrel::ui
