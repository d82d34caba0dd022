#pragma once
// The property grid of every input window: three columns (caption, value, units) under a
// header row, one row per property, each row declared by one specification line (see
// ui/grid/logic/Fields.h). Values pass in base units; the grid shows them in each row's
// unit. Side controls appear on the current value cell: a pull-down button and pick list,
// spin buttons or a property-editor button; check rows show the item view's check box; the
// units column opens the units chooser.
//
//   grid->SetLines({"Property; Value; Units",
//                   "Barometer; %0.3f; kPa; PE; 70; 120",
//                   "Calculate; enum; ; Cooling Duty; Coil Size"});
//   grid->SetRowUnits(1, utPressureBar, 0, 1, ft_Fixed, ChosenUnit(utPressureBar), 0);
//   grid->SetPropertyEditor(1, [](GridValue& v) { ...; return mrOk; });
//   connect(grid, &TEntryGrid::OnDoSetData, this, [grid](int col, int row) {
//       const GridValue v = grid->GetValue(col, row);  // base units
//   });
//   grid->SetValue(1, 1, 101.325);
//
// Keys: typing or Enter opens the editor on the value cell, Enter commits, Esc cancels; Tab and
// Shift+Tab go from value cell to value cell and on out of the grid at either end; Right
// and Left step a pick list; Alt+Down or F4 opens it; Alt+Up / Alt+Down spin; Space toggles a
// check row; F4 runs a row's property editor (Shift+F4 on a pick list that has one beside its
// pull-down button); Enter or F4 in the units column opens the units chooser.

#include <QElapsedTimer>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/grid/CellEditor.h"
#include "ui/grid/FmtEdit.h"
#include "ui/grid/logic/EntryRows.h"

class QToolButton;

namespace ovrel::ui {

class EntryGridModel;
class PickListPopup;

class TEntryGrid : public QTableView {
    Q_OBJECT
public:
    // The units column's click: the row, the mouse position on the screen and the row's field.
    using UnitsClickHandler = std::function<void(int row, const QPoint& global_pos, TField* field)>;
    // Decisions: may the current cell move to (col, row); may the editor open there.
    using CellDecision = std::function<bool(int col, int row)>;

    explicit TEntryGrid(QWidget* parent = nullptr);
    ~TEntryGrid() override;

    // ---- rows ----
    // Loads the rows (line 0 is the header); hides the side controls and drops any edit.
    void SetLines(const QStringList& lines);
    QStringList Lines() const;
    QChar Delim() const { return QChar::fromLatin1(rows_.Delim()); }
    void SetDelim(QChar delim);  // reloads the rows
    int UnitsCol() const { return rows_.UnitsCol(); }
    void SetUnitsCol(int col) { rows_.SetUnitsCol(col); }
    int ColCount() const { return rows_.ColCount(); }
    void SetColCount(int count);
    int RowCount() const { return rows_.RowCount(); }  // the header row included
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    TField* Field(int row) { return rows_.Field(row); }
    EntryRows& Rows() { return rows_; }
    const EntryRows& Rows() const { return rows_; }
    // The notifier of the row messages (the default notifier when none is set).
    void SetNotifier(Notifier* notifier) { rows_.SetNotifier(notifier); }

    // ---- values in base units ----
    GridValue GetValue(int col, int row) const { return rows_.GetValue(col, row); }
    void SetValue(int col, int row, const GridValue& value) { rows_.SetValue(col, row, value); }
    // Column 1 as a number (0 when the row's text is not one).
    double GetNumber(int row) const;

    // ---- row operations (messages through the notifier) ----
    void SetRowUnits(int row, TUnitsType units_type, double offset, double factor,
                     TFormatType format_type, int units_value, int units_base) {
        rows_.SetRowUnits(row, units_type, offset, factor, format_type, units_value, units_base);
    }
    void SetRowSigDigs(int row, int n) { rows_.SetRowSigDigs(row, n); }
    void SetPropertyEditor(int row, EditHandler handler);
    void SetEnumItems(int row, const QStringList& items);
    void SetRowEnabled(int row, bool enabled);
    bool RowEnabled(int row) const { return rows_.RowEnabled(row); }
    double RangeLo(int row) const { return rows_.RangeLo(row); }
    double RangeHi(int row) const { return rows_.RangeHi(row); }
    int RowUnitsValue(int row) const { return rows_.RowUnitsValue(row); }
    TUnitsType RowUnitsType(int row) const { return rows_.RowUnitsType(row); }
    void SetRowUnitsValue(int row, int units_value) { rows_.SetRowUnitsValue(row, units_value); }
    bool RowHasUnits(int row) const { return rows_.RowHasUnits(row); }
    QStringList EnumItems(int row) const;
    // Every row with units takes the unit system's chosen unit of its type.
    void ApplyUnitSystem() { rows_.ApplyUnitSystem(); }

    // ---- the current cell and the editor ----
    int Col() const;
    int Row() const;  // 1 and up; 0 when there is no current cell
    // Moves the current cell (asks OnSelectCell); false when refused or outside the grid.
    bool SetCurrentCell(int col, int row);
    bool IsEditing() const;
    TCellEditor* Editor() const { return editor_; }
    // Commits an open edit (the windows call this before every command).
    void CommitEdit();
    // Opens the editor on the current cell when the rules allow it.
    bool OpenEditor();
    // Why a text typed into the editor is not taken: a number outside the row's limits ("15
    // °C is the upper limit", in the row's display unit). Nothing when it may be committed.
    // Such a text is never committed: Enter keeps the editor open with the text, leaving the
    // cell keeps the cell's value; either way the grid's notifier says why.
    std::optional<std::string> TypedRefusal(const QString& typed) const;

    // ---- handlers ----
    // The units column's click; the standard units chooser unless replaced (empty: none).
    void SetOnUnitsClick(UnitsClickHandler handler) { on_units_click_ = std::move(handler); }
    void SetOnSelectCell(CellDecision decision) { on_select_cell_ = std::move(decision); }
    void SetOnCanEditShow(CellDecision decision) { on_can_edit_show_ = std::move(decision); }
    // The standard units chooser: opens the units window for a row with units.
    void StandardUnitsClick(int row, const QPoint& global_pos, TField* field);

    // ---- look ----
    // Palette roles of the value column, the editor's background and its text.
    void SetColorEditCol(QPalette::ColorRole role);
    void SetColorEditMode(QPalette::ColorRole role) { color_edit_mode_ = role; }
    void SetColorEditModeText(QPalette::ColorRole role) { color_edit_mode_text_ = role; }
    QPalette::ColorRole ColorEditCol() const { return color_edit_col_; }
    // The editor format of a cell without its own ("%S").
    void SetDefaultColFormatStr(const QString& format) { default_format_ = FromQString(format); }
    // A row whose value cell is drawn highlighted (the inputs of a state, say).
    void SetValueHighlight(int row, bool on);
    bool ValueHighlighted(int row) const { return highlighted_.contains(row); }
    // Draw the selected cell highlighted also while the grid has no focus.
    void SetAlwaysShowCell(bool on);
    bool AlwaysShowCell() const { return always_show_cell_; }
    // Column widths at the reference font (90, 60, 50); scaled to the present font.
    void SetDesignColWidths(const QList<int>& widths);
    QList<int> ColWidths() const;
    void SetColWidths(const QList<int>& widths);  // in pixels of the present font
    int DefaultRowHeight() const;
    double Scale() const { return scale_; }

    // ---- side actions (buttons, keys) ----
    bool StepPickList(int row, int delta);
    bool Spin(bool up);
    bool RunPropertyEditor();
    bool ToggleCheck();
    void OpenPickList();
    void ClosePickList();
    bool PickListOpen() const;
    // The units column's click on a row, as the mouse or the keyboard gives it.
    void UnitsClick(int row, const QPoint& global_pos);

    // The editor's settings for the current cell.
    QString EditFormat() const { return QString::fromStdString(edit_format_); }
    double EditLo() const { return edit_lo_; }
    double EditHi() const { return edit_hi_; }

    QToolButton* PullDownButton() const { return pull_down_; }
    QToolButton* SpinUpButton() const { return spin_up_; }
    QToolButton* SpinDownButton() const { return spin_down_; }
    QToolButton* PropertyEditorButton() const { return prop_editor_; }
    // The check indicator of a check row's value cell (viewport coordinates).
    QRect CheckRect(int row) const;

signals:
    // A value was committed into (col, row): after an edit, a property editor's OK, a spin, a
    // pick-list choice or step, a check box toggle. Read it with GetValue.
    void OnDoSetData(int col, int row);
    // After a click in the units column of a data row (also when the row has no units).
    void OnAfterRightClick(int row);
    // After the current cell moved.
    void OnCellSelected(int col, int row);
    // A column width was changed by the user.
    void OnColWidthsChanged();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Tab and Shift+Tab go from value cell to value cell (committing an edit), and out of the
    // grid after the last (before the first) row that can take them.
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // While the window takes a committed value (and perhaps answers it with a message box,
    // whose event loop takes the focus from the editor) the editor stays: it is closed when
    // the commit has returned.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TCellEditor;
    friend class EntryGridDelegate;
    friend class PickListPopup;

    static std::string FromQString(const QString& s) { return s.toStdString(); }
    QModelIndex IndexOf(int col, int row) const;
    bool CanSelect(int col, int row) const;
    bool CanEditShow(int col, int row) const;
    // Whether Tab stops at the row's value cell: an enabled row the window lets be selected.
    bool TabStops(int row) const;
    // The selection rules of the current cell: side controls, editor format and limits.
    void SelectCurrentCell();
    void HideSideControls();
    void PlaceSideControls();
    void ApplyScale();
    void DoSetData(int col, int row) { emit OnDoSetData(col, row); }
    // From the editor: commit and close (Enter), close without commit (Esc), and commit,
    // close and pass the key on to the grid (arrows, Tab).
    void EditorCommit();
    void EditorCancel();
    void EditorLeave(QKeyEvent* event);
    // Says why the typed text is not taken (the notifier); with keep_editing the editor stays
    // open with the typed text selected, else the caller closes it.
    void RefuseTyped(const std::string& why, bool keep_editing);
    // Closes the editor once the item view has finished with it (after a commit whose answer
    // ran an event loop).
    void CloseEditorAfterCommit();
    void PickListChosen(int row, int index, bool close);

    EntryRows rows_;
    EntryGridModel* model_;
    QPointer<TCellEditor> editor_;
    PickListPopup* pick_list_ = nullptr;
    QElapsedTimer pick_closed_;  // since the pick list last closed
    bool press_closed_list_ = false;
    QToolButton* pull_down_;
    QToolButton* spin_up_;
    QToolButton* spin_down_;
    QToolButton* prop_editor_;

    UnitsClickHandler on_units_click_;
    CellDecision on_select_cell_;
    CellDecision on_can_edit_show_;

    QPalette::ColorRole color_edit_col_ = QPalette::Base;
    QPalette::ColorRole color_edit_mode_ = QPalette::Base;
    QPalette::ColorRole color_edit_mode_text_ = QPalette::Text;
    std::string default_format_ = "%S";
    bool always_show_cell_ = false;
    bool committing_ = false;           // the window is taking a committed value
    bool close_after_commit_ = false;   // the editor was closed meanwhile
    bool refusing_ = false;             // the user is being told why a text is not taken
    QSet<int> highlighted_;
    double scale_ = 1.0;
    bool focus_click_ = false;

    std::string edit_format_ = "%S";
    TFormatType edit_format_type_ = ft_Fixed;
    double edit_lo_ = 0.0;
    double edit_hi_ = 0.0;
    int edit_row_ = 0;
};

}  // namespace ovrel::ui
