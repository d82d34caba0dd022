#pragma once
// The moist air state window: an entry grid of twelve rows (the name, the pressure and ten
// properties of moist air), where any two typed properties give all the others; the two
// inputs are highlighted. Its toolbar opens and saves ".psx" files, copies "db/wb", pastes
// it, copies the table as comma text, realigns the columns, opens the help, and closes with
// Accept or Cancel; its menu copies the state as XML and clips the screen.
//
// TAirConBox is the frame of such an item window (toolbar, grid, status line, file
// commands); TAirStateBox fills it for one moist air state.

#include <functional>

#include <optional>
#include <string>

#include "core/fluids/AirStateEditor.h"
#include "core/fluids/PsyPoint.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/TechForm.h"

namespace ovrel::ui {

class TAirConBox : public TTechForm {
    Q_OBJECT

public:
    explicit TAirConBox(QWidget* parent = nullptr);

    // The one status panel.
    QString Status() const { return PanelText(0); }
    void SetStatus(const QString& text) { SetPanelText(0, text); }
    // Aligns the rows and makes the window wide enough for its tool bar.
    void AlignWindow();
    // The comma text of the grid, each row's cells as shown (the View command).
    QString TableText() const;

signals:
    // The window was closed (its position and size are still those it had).
    void Closed();

protected:
    // What each item window provides: reading and writing its file, showing its item, and
    // the set-up of its commands (the base binds Open, Save and View).
    virtual std::optional<std::string> LoadItem(const std::string& path) = 0;
    virtual std::optional<std::string> SaveItem(const std::string& path) = 0;
    virtual void ShowItem() = 0;
    virtual void SetupWindow();
    // Whether Save may ask for a file now (the status of the item says so otherwise).
    virtual bool CanSave() { return true; }
    // The window menu's "Copy to XML" runs this instead of the plain rows' XML.
    void SetCopyXmlHandler(std::function<void()> handler);

    void OpenCommand();
    void SaveCommand();
    void closeEvent(QCloseEvent* event) override;

    QString file_filter_;
    QString default_suffix_;
    QString folder_;
    QString help_file_;
};

class TAirStateBox : public TAirConBox {
    Q_OBJECT

public:
    // Shows and edits the item; the item must outlive the window.
    explicit TAirStateBox(TPsyPoint& item, QWidget* parent = nullptr);

    AirStateEditor& Editor() { return editor_; }
    const MoistAirState& State() const { return editor_.State(); }

    // The window keeps the size it was given instead of aligning itself when first shown.
    void KeepSize() { aligned_ = true; }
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
    // Accept closes with OK, or with Cancel when the state is not valid; Cancel with Cancel.
    void AcceptActionExecute() override;
    void CancelActionExecute() override;

protected:
    std::optional<std::string> LoadItem(const std::string& path) override;
    std::optional<std::string> SaveItem(const std::string& path) override;
    void ShowItem() override;
    void SetupWindow() override;
    bool CanSave() override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RowCommitted(int col, int row);
    void Leave();

    AirStateEditor editor_;
    BoxNotifier notifier_{this};
    bool edit_name_ = true;
    bool edit_pressure_ = true;
    bool aligned_ = false;
};

}  // namespace ovrel::ui
