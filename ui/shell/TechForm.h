#pragma once
// A window built around an entry grid: the standard tool bar and its actions, a status bar of
// three panels (edit state, solve state, file name), the grid, the window menu ("Copy to XML",
// "Clip screen") and helpers that load and fill the grid's rows. Each action calls the handler
// its owner set and does nothing without one; actions the window does not offer are hidden
// and their tool buttons take no room.
//
//   SetActionHandler(TechAction::Solve, [this] { Solve(); });
//   SetRowSpecs({"Property; Value; Units", "Barometer; %0.3f; kPa; PE; 70; 120"});
//   SetRowValues({101.325});

#include <QList>
#include <QStringList>

#include <array>
#include <functional>

#include "ui/grid/logic/Fields.h"
#include "ui/shell/RootForm.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace ovrel::ui {

class TEntryGrid;

// The actions, in the order of their tool buttons (Clip screen has no button).
enum class TechAction {
    Open, Save, Copy, Paste, Solve, View, Print, Align, Reset, About, Help, Cancel, Accept, Clip,
};
inline constexpr int kTechActionCount = static_cast<int>(TechAction::Clip) + 1;

class TTechForm : public TRootForm {
    Q_OBJECT

public:
    static constexpr int kPanelCount = 3;
    // Panel widths at the reference font: edit state, solve state, file name.
    static constexpr std::array<int, kPanelCount> kPanelWidths{90, 90, 130};

    explicit TTechForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Tool);
    ~TTechForm() override;

    TEntryGrid* Grid() const { return grid_; }
    QToolBar* ToolBar() const { return tool_bar_; }
    QAction* Action(TechAction action) const { return actions_[static_cast<int>(action)]; }
    // Shows or hides an action with its tool button (a hidden button takes no room).
    void SetActionVisible(TechAction action, bool visible);
    // The action's handler; an empty one makes the action do nothing.
    void SetActionHandler(TechAction action, std::function<void()> handler);
    QMenu* WindowMenu() const { return window_menu_; }
    // The menu a right click on the grid opens (the window menu unless another is set).
    void SetGridContextMenu(QMenu* menu) { grid_context_menu_ = menu; }

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    // A short note in panel 2 (the file name panel), which shows its own text again after
    // kNoteTime.
    void ShowNote(const QString& text);
    static constexpr int kNoteTime = 8000;  // ms

    // ---- rows ----
    // Loads the row specifications (line 0 the header); DataCount becomes the number of rows.
    void SetRowSpecs(const QStringList& specs);
    int DataCount() const { return data_count_; }
    // Writes the values into rows 1 ... DataCount in order; a count that differs from
    // DataCount first gives the message "DataCount<>LineCount" (the values are written anyway,
    // as far as there are rows).
    void SetRowValues(const QList<GridValue>& values);
    GridValue GetRowValue(int row) const;
    void SetRowValue(int row, const GridValue& value);
    bool RowEnabled(int row) const;
    void SetRowEnabled(int row, bool enabled);

    // ---- commands ----
    // Fits the columns to their widest texts and the window to its rows.
    void Align();
    // Copies the grid's rows as XML text to the clipboard.
    void CopyToXml();
    // The rows' XML text (what CopyToXml puts on the clipboard).
    QString XmlText() const;
    // Writes a picture of the window as JPEG into the user's data folder and puts it on the
    // clipboard; panel 2 names the file (or says why it could not be written).
    void ClipScreen();

public slots:
    // Commits the grid's edit and closes the window with OK / closes it with Cancel.
    virtual void AcceptActionExecute();
    virtual void CancelActionExecute();

protected:
    void changeEvent(QEvent* event) override;
    // Runs the handler of a command (nothing when it has none), also for a hidden command.
    void Run(TechAction action);

private:
    TEntryGrid* grid_ = nullptr;
    QToolBar* tool_bar_ = nullptr;
    QMenu* window_menu_ = nullptr;
    QMenu* grid_context_menu_ = nullptr;
    std::array<QAction*, kTechActionCount> actions_{};
    std::array<std::function<void()>, kTechActionCount> handlers_{};
    std::array<QLabel*, kPanelCount> panels_{};
    int data_count_ = 0;
    QString panel2_text_;  // what panel 2 shows when no note stands in it
    int note_serial_ = 0;
};

}  // namespace ovrel::ui
