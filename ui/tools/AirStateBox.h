#pragma once
// The moist air state window: an entry grid of twelve rows (the name, the pressure and ten
// properties of moist air), where any two typed properties give all the others; the two
// inputs are highlighted. Its toolbar opens and saves ".psx" files, copies "db/wb", pastes
// it, copies the table as comma text, realigns the columns, opens the help, and closes with
// Accept or Cancel; its menu copies the state as XML and clips the screen.
//
// TAirConBox is the frame of such an item window (toolbar, grid, status line, file
// commands); TAirStateBox fills it for one moist air state.

#include <QDialog>

#include <optional>
#include <string>

#include "core/fluids/AirStateEditor.h"
#include "core/fluids/PsyPoint.h"

class QAction;
class QLabel;
class QToolBar;
class QToolButton;

namespace ovrel::ui {

class TEntryGrid;

class TAirConBox : public QDialog {
    Q_OBJECT

public:
    explicit TAirConBox(QWidget* parent = nullptr);

    TEntryGrid* Grid() const { return grid_; }
    QLabel* StatusLine() const { return status_; }
    QToolBar* ToolBar() const { return toolbar_; }
    QAction* OpenAction() const { return open_; }
    QAction* SaveAction() const { return save_; }
    QAction* CopyAction() const { return copy_; }
    QAction* PasteAction() const { return paste_; }
    QAction* ViewAction() const { return view_; }
    QAction* AlignAction() const { return align_; }
    QAction* HelpAction() const { return help_; }
    QAction* CancelAction() const { return cancel_; }
    QAction* AcceptAction() const { return accept_; }
    QAction* CopyXmlAction() const { return copy_xml_; }
    QAction* ClipScreenAction() const { return clip_screen_; }

    // The comma text of the grid, each row's cells as shown (the View command).
    QString TableText() const;
    // Fits the columns to their texts and the window to the grid.
    void Align();

protected:
    // What each item window provides: reading and writing its file, showing its item, and
    // the set-up of its commands (the base binds Open, Save and View).
    virtual std::optional<std::string> LoadItem(const std::string& path) = 0;
    virtual std::optional<std::string> SaveItem(const std::string& path) = 0;
    virtual void ShowItem() = 0;
    virtual void SetupWindow();
    // Whether Save may ask for a file now (the status of the item says so otherwise).
    virtual bool CanSave() { return true; }

    void OpenCommand();
    void SaveCommand();

    QString file_filter_;
    QString default_suffix_;
    QString folder_;
    QString help_file_;

private:
    TEntryGrid* grid_;
    QLabel* status_;
    QToolBar* toolbar_;
    QAction* open_;
    QAction* save_;
    QAction* copy_;
    QAction* paste_;
    QAction* view_;
    QAction* align_;
    QAction* help_;
    QAction* cancel_;
    QAction* accept_;
    QAction* copy_xml_;
    QAction* clip_screen_;
    QToolButton* menu_button_;
};

class TAirStateBox : public TAirConBox {
    Q_OBJECT

public:
    // Shows and edits the item; the item must outlive the window.
    explicit TAirStateBox(TPsyPoint& item, QWidget* parent = nullptr);

    AirStateEditor& Editor() { return editor_; }
    const MoistAirState& State() const { return editor_.State(); }
    QString Status() const;

    // Row 1 and row 2 editable.
    void SetEditItemName(bool on);
    void SetEditPressure(bool on);

    // The commands, as the toolbar and the menu run them (the texts they give the clipboard
    // are returned as well).
    std::optional<std::string> OpenFile(const std::string& path);
    std::optional<std::string> SaveFile(const std::string& path);
    QString CopyCommand();
    void PasteCommand();
    void PasteText(const QString& text);
    QString CopyXmlCommand();
    QString ViewCommand();

    // A row's value cell text and units cell text, as shown.
    QString ValueText(int row) const;
    QString UnitsText(int row) const;

public slots:
    void accept() override;
    void reject() override;

protected:
    std::optional<std::string> LoadItem(const std::string& path) override;
    std::optional<std::string> SaveItem(const std::string& path) override;
    void ShowItem() override;
    void SetupWindow() override;
    bool CanSave() override;
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    void RowCommitted(int col, int row);
    void Leave();

    AirStateEditor editor_;
    bool edit_name_ = true;
    bool edit_pressure_ = true;
};

}  // namespace ovrel::ui
