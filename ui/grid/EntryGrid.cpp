#include "ui/grid/EntryGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "io/Format.h"
#include "ui/grid/Beep.h"
#include "ui/grid/EntryGridDelegate.h"
#include "ui/grid/EntryGridModel.h"
#include "ui/grid/PickListPopup.h"
#include "ui/grid/QtText.h"
#include "ui/grid/UnitsForm.h"
#include "ui/grid/logic/GridLayout.h"

namespace ovrel::ui {

namespace {

QToolButton* MakeSideButton(QWidget* parent, const QString& name, const QString& accessible) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setToolTip(accessible);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->hide();
    return b;
}

constexpr qint64 kSamePressMs = 50;  // a close this recent belongs to the same mouse press

}  // namespace

TEntryGrid::TEntryGrid(QWidget* parent)
    : QTableView(parent),
      model_(new EntryGridModel(rows_, this)),
      pull_down_(MakeSideButton(viewport(), QStringLiteral("pullDownButton"), tr("Open the pick list"))),
      spin_up_(MakeSideButton(viewport(), QStringLiteral("spinUpButton"), tr("Step up"))),
      spin_down_(MakeSideButton(viewport(), QStringLiteral("spinDownButton"), tr("Step down"))),
      prop_editor_(MakeSideButton(viewport(), QStringLiteral("propertyEditorButton"), tr("Edit"))) {
    setObjectName(QStringLiteral("entryGrid"));
    setAccessibleName(tr("Properties"));
    setModel(model_);
    setItemDelegate(new EntryGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The grid colour is the button face; the value column is drawn in the window colour.
    viewport()->setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    pull_down_->setArrowType(Qt::DownArrow);
    spin_up_->setArrowType(Qt::UpArrow);
    spin_down_->setArrowType(Qt::DownArrow);
    spin_up_->setAutoRepeat(true);
    spin_down_->setAutoRepeat(true);
    prop_editor_->setText(QStringLiteral("…"));

    // The press on the button may itself have closed the list (a press outside a pop-up
    // closes it, just before the button sees it); that click only closes the list.
    connect(pull_down_, &QToolButton::pressed, this, [this] {
        press_closed_list_ = pick_closed_.isValid() && pick_closed_.elapsed() < kSamePressMs;
    });
    connect(pull_down_, &QToolButton::clicked, this, [this] {
        if (PickListOpen()) ClosePickList();
        else if (!press_closed_list_) OpenPickList();
        press_closed_list_ = false;
    });
    connect(spin_up_, &QToolButton::clicked, this, [this] { Spin(true); });
    connect(spin_down_, &QToolButton::clicked, this, [this] { Spin(false); });
    connect(prop_editor_, &QToolButton::clicked, this, [this] { RunPropertyEditor(); });
    model_->OnCheck = [this](int row, bool on) {
        if (row != Row() || Col() != EntryRows::kValueCol) SetCurrentCell(EntryRows::kValueCol, row);
        if (row == Row() && std::get<bool>(rows_.GetValue(EntryRows::kValueCol, row)) != on) {
            ToggleCheck();
        }
    };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        PlaceSideControls();
        emit OnColWidthsChanged();
    });

    rows_.OnReset = [this] { model_->EndReset(); };
    rows_.OnCellChanged = [this](int col, int row) { model_->CellChanged(col, row); };
    rows_.OnRowChanged = [this](int row) {
        model_->RowChanged(row);
        if (row == Row()) SelectCurrentCell();
    };
    rows_.OnRowUnitsApplied = [this](int row) {
        if (row != Row()) return;
        edit_lo_ = rows_.RangeLo(row);
        edit_hi_ = rows_.RangeHi(row);
        if (editor_) editor_->SetRange(edit_lo_, edit_hi_);
    };
    on_units_click_ = [this](int row, const QPoint& pos, TField* field) {
        StandardUnitsClick(row, pos, field);
    };

    ApplyScale();
    SetDesignColWidths({kDesignColWidths[0], kDesignColWidths[1], kDesignColWidths[2]});
    SetLines({});
}

TEntryGrid::~TEntryGrid() {
    rows_.OnReset = nullptr;
    rows_.OnCellChanged = nullptr;
    rows_.OnRowChanged = nullptr;
    rows_.OnRowUnitsApplied = nullptr;
    // The model reads the rows, which go before the view's own teardown.
    setModel(nullptr);
    delete model_;
}

QModelIndex TEntryGrid::IndexOf(int col, int row) const { return model_->index(row - 1, col); }

void TEntryGrid::SetLines(const QStringList& lines) {
    HideSideControls();
    ClosePickList();
    if (editor_) closeEditor(editor_, QAbstractItemDelegate::NoHint);
    model_->BeginReset();
    rows_.SetLines(FromQList(lines));  // ends the reset
    if (rows_.RowCount() > 1) SetCurrentCell(EntryRows::kValueCol, 1);
    SelectCurrentCell();
}

QStringList TEntryGrid::Lines() const { return ToQList(rows_.Lines()); }

void TEntryGrid::SetDelim(QChar delim) {
    rows_.SetDelim(delim.toLatin1());
    SetLines(Lines());
}

void TEntryGrid::SetColCount(int count) {
    model_->BeginReset();
    rows_.SetColCount(count);
    model_->EndReset();
    if (rows_.RowCount() > 1) SetCurrentCell(EntryRows::kValueCol, 1);
}

QString TEntryGrid::Cell(int col, int row) const { return ToQ(rows_.Cell(col, row)); }
void TEntryGrid::SetCell(int col, int row, const QString& text) { rows_.SetCell(col, row, FromQ(text)); }

double TEntryGrid::GetNumber(int row) const {
    return ValueNumber(GetValue(EntryRows::kValueCol, row)).value_or(0.0);
}

void TEntryGrid::SetPropertyEditor(int row, EditHandler handler) {
    rows_.SetPropertyEditor(row, std::move(handler));
    if (row == Row()) SelectCurrentCell();
}

void TEntryGrid::SetEnumItems(int row, const QStringList& items) {
    rows_.SetEnumItems(row, FromQList(items));
    if (row == Row()) SelectCurrentCell();
}

void TEntryGrid::SetRowEnabled(int row, bool enabled) { rows_.SetRowEnabled(row, enabled); }

QStringList TEntryGrid::EnumItems(int row) const { return ToQList(rows_.EnumItems(row)); }

int TEntryGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : 0; }
int TEntryGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }

bool TEntryGrid::CanSelect(int col, int row) const {
    return !on_select_cell_ || on_select_cell_(col, row);
}

bool TEntryGrid::SetCurrentCell(int col, int row) {
    const QModelIndex index = IndexOf(col, row);
    if (!index.isValid()) return false;
    if (index == currentIndex()) return true;
    if (!CanSelect(col, row)) return false;
    setCurrentIndex(index);
    return true;
}

bool TEntryGrid::IsEditing() const { return editor_ && state() == QAbstractItemView::EditingState; }

void TEntryGrid::CommitEdit() {
    if (!IsEditing()) return;
    const QPointer<TCellEditor> editor = editor_;
    commitData(editor);
    // The window's answer to the value may have run an event loop (a message box) in which
    // the editor lost the focus and was closed already.
    if (editor && editor_ == editor && IsEditing()) closeEditor(editor, QAbstractItemDelegate::NoHint);
    SelectCurrentCell();
}

void TEntryGrid::CloseEditorAfterCommit() {
    if (!close_after_commit_) return;
    // The item view still works on the editor when the commit returns: it closes next.
    close_after_commit_ = false;
    QMetaObject::invokeMethod(this, [this] {
        if (editor_) closeEditor(editor_, QAbstractItemDelegate::NoHint);
    }, Qt::QueuedConnection);
}

std::optional<std::string> TEntryGrid::TypedRefusal(const QString& typed) const {
    const int row = edit_row_ > 0 ? edit_row_ : Row();
    if (rows_.NumberField(row) == nullptr) return std::nullopt;
    // The unit the row shows: its units cell, or in a two-column grid the caption after ",".
    std::string unit;
    const int units_col = rows_.UnitsCol();
    if (units_col >= 0 && units_col < rows_.ColCount()) {
        unit = rows_.Cell(units_col, row);
    } else if (rows_.ColCount() == 2) {
        const std::string& caption = rows_.Cell(0, row);
        if (const auto comma = caption.find(','); comma != std::string::npos) unit = caption.substr(comma + 1);
    }
    return LimitRefusal(FromQString(typed), ClassOfFormat(edit_format_), edit_lo_, edit_hi_,
                        Trim(unit));
}

void TEntryGrid::RefuseTyped(const std::string& why, bool keep_editing) {
    const QPointer<TCellEditor> editor = editor_;
    const QString focus_text = editor ? editor->FocusText() : QString();
    refusing_ = true;
    Beep();
    rows_.notifier().Message(why);
    refusing_ = false;
    if (!keep_editing || !editor || editor != editor_ || !IsEditing()) return;
    // The box's event loop may have asked the editor to close: it stays, as it was.
    close_after_commit_ = false;
    editor->setFocus(Qt::OtherFocusReason);
    editor->SetFocusText(focus_text);
    editor->SetModified(true);
    editor->selectAll();
}

void TEntryGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (committing_ || refusing_) {
        close_after_commit_ = true;
        return;
    }
    QTableView::closeEditor(editor, hint);
}

bool TEntryGrid::OpenEditor() {
    if (IsEditing()) return true;
    return edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
}

bool TEntryGrid::CanEditShow(int col, int row) const {
    if (col == 0 || col == rows_.UnitsCol() || col >= rows_.ColCount()) return false;
    if (const TField* f = rows_.Field(row)) {
        if (f->Style == fsPickList || f->Kind() == FieldKind::Check) return false;
        if (!f->Enabled || !f->Editable) return false;
    }
    return !on_can_edit_show_ || on_can_edit_show_(col, row);
}

bool TEntryGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid()) return false;
    // A click on a check row goes to the item view's check indicator (never an editor).
    const TField* f = rows_.Field(index.row() + 1);
    if (f != nullptr && f->Kind() == FieldKind::Check && index.column() == EntryRows::kValueCol &&
        event != nullptr &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick)) {
        return QTableView::edit(index, trigger, event);
    }
    if (!CanEditShow(index.column(), index.row() + 1)) return false;
    if (!IsEditing() && (trigger == QAbstractItemView::CurrentChanged ||
                         trigger == QAbstractItemView::NoEditTriggers)) {
        return false;
    }
    if (IsEditing() && index != currentIndex()) CommitEdit();
    if (!QTableView::edit(index, trigger, event)) return false;
    prop_editor_->hide();
    spin_up_->hide();
    spin_down_->hide();
    return true;
}

void TEntryGrid::EditorCommit() {
    CommitEdit();
    setFocus(Qt::OtherFocusReason);
}

void TEntryGrid::EditorCancel() {
    if (editor_) closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
    SelectCurrentCell();
    setFocus(Qt::OtherFocusReason);
}

void TEntryGrid::EditorLeave(QKeyEvent* event) {
    CommitEdit();
    setFocus(Qt::OtherFocusReason);
    if (event->key() == Qt::Key_Tab) {
        focusNextChild();
        return;
    }
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    keyPressEvent(&copy);
}

void TEntryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    SelectCurrentCell();
    if (current.isValid()) emit OnCellSelected(current.column(), current.row() + 1);
}

QModelIndex TEntryGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (next.isValid() && next != currentIndex() && !CanSelect(next.column(), next.row() + 1)) {
        return currentIndex();
    }
    return next;
}

void TEntryGrid::HideSideControls() {
    if (PickListOpen()) ClosePickList();
    pull_down_->hide();
    spin_up_->hide();
    spin_down_->hide();
    prop_editor_->hide();
}

void TEntryGrid::SelectCurrentCell() {
    HideSideControls();
    edit_format_ = default_format_;
    edit_format_type_ = ft_Fixed;
    edit_lo_ = 0.0;
    edit_hi_ = 0.0;
    const int col = Col();
    const int row = Row();
    if (row < 1 || col == 0 || col == rows_.UnitsCol()) return;
    const TField* f = rows_.Field(row);
    if (f == nullptr) return;
    edit_format_ = f->Format;
    if (!f->Enabled) return;
    if (f->Style == fsPropEditor) prop_editor_->show();
    if (f->Style == fsSpin && AsNumber(f) != nullptr) {
        spin_up_->show();
        spin_down_->show();
    }
    if (const TNumField* n = AsNumber(f)) {
        edit_format_type_ = n->FormatType;
        edit_lo_ = rows_.RangeLo(row);
        edit_hi_ = rows_.RangeHi(row);
    }
    if (f->Style == fsPickList && AsEnum(f) != nullptr) {
        pull_down_->show();
        if (f->OnEdit) prop_editor_->show();
    }
    if (IsEditing()) {
        prop_editor_->hide();
        spin_up_->hide();
        spin_down_->hide();
    }
    PlaceSideControls();
}

void TEntryGrid::PlaceSideControls() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const QRect cell = visualRect(current);
    const int size = rowHeight(current.row());
    const int left = cell.right() + 1 - size;
    pull_down_->setGeometry(left, cell.top(), size, size);
    // Beside a pick list's button, the property editor's button stands to its left.
    const int editor_left = pull_down_->isVisible() ? left - size : left;
    prop_editor_->setGeometry(editor_left, cell.top(), size, size);
    spin_up_->setGeometry(left, cell.top(), size, size / 2);
    spin_down_->setGeometry(left, cell.top() + size / 2, size, size - size / 2);
    for (QToolButton* b : {pull_down_, prop_editor_, spin_up_, spin_down_}) b->raise();
}

void TEntryGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    PlaceSideControls();
}

void TEntryGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceSideControls();
}

void TEntryGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyScale();
}

void TEntryGrid::ApplyScale() {
    const double old_scale = scale_;
    scale_ = GridScale(fontMetrics().height());
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(DefaultRowHeight());
    horizontalHeader()->setDefaultSectionSize(Scaled(kDesignDefaultColWidth, scale_));
    if (old_scale != scale_ && old_scale > 0) {
        for (int c = 0; c < horizontalHeader()->count(); ++c) {
            setColumnWidth(c, static_cast<int>(std::lround(columnWidth(c) * scale_ / old_scale)));
        }
    }
    PlaceSideControls();
}

int TEntryGrid::DefaultRowHeight() const { return Scaled(kDesignRowHeight, scale_); }

void TEntryGrid::SetDesignColWidths(const QList<int>& widths) {
    for (int c = 0; c < widths.size(); ++c) setColumnWidth(c, Scaled(widths[c], scale_));
}

QList<int> TEntryGrid::ColWidths() const {
    QList<int> widths;
    for (int c = 0; c < rows_.ColCount(); ++c) widths << columnWidth(c);
    return widths;
}

void TEntryGrid::SetColWidths(const QList<int>& widths) {
    for (int c = 0; c < widths.size(); ++c) setColumnWidth(c, widths[c]);
}

void TEntryGrid::SetColorEditCol(QPalette::ColorRole role) {
    color_edit_col_ = role;
    viewport()->update();
}

void TEntryGrid::SetAlwaysShowCell(bool on) {
    always_show_cell_ = on;
    viewport()->update();
}

void TEntryGrid::SetValueHighlight(int row, bool on) {
    if (on == highlighted_.contains(row)) return;
    if (on) {
        highlighted_.insert(row);
    } else {
        highlighted_.remove(row);
    }
    viewport()->update();
}

bool TEntryGrid::TabStops(int row) const {
    const TField* f = rows_.Field(row);
    return f != nullptr && f->Enabled && CanSelect(EntryRows::kValueCol, row);
}

bool TEntryGrid::focusNextPrevChild(bool next) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (focus != this && !isAncestorOf(focus))) {
        return QTableView::focusNextPrevChild(next);
    }
    const int target = TabTargetRow(Row(), Col(), RowCount(), next,
                                    [this](int row) { return TabStops(row); });
    CommitEdit();
    if (target > 0 && SetCurrentCell(EntryRows::kValueCol, target)) {
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        return true;
    }
    const bool moved = QTableView::focusNextPrevChild(next);
    if (hasFocus()) {
        // Nothing else in the window takes the focus: round to the first (last) value cell.
        const int round = TabTargetRow(0, EntryRows::kValueCol, RowCount(), next,
                                       [this](int row) { return TabStops(row); });
        if (round > 0 && SetCurrentCell(EntryRows::kValueCol, round)) return true;
    }
    return moved;
}

void TEntryGrid::focusInEvent(QFocusEvent* event) {
    const auto reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        // Tabbed into: the first (last) value cell Tab stops at.
        const int target = TabTargetRow(0, EntryRows::kValueCol, RowCount(),
                                        reason == Qt::TabFocusReason,
                                        [this](int row) { return TabStops(row); });
        if (target > 0) SetCurrentCell(EntryRows::kValueCol, target);
    }
    if (event->reason() == Qt::MouseFocusReason) {
        // This click gives the grid the focus; it does not open the editor.
        focus_click_ = true;
        QTimer::singleShot(0, this, [this] { focus_click_ = false; });
    }
    QTableView::focusInEvent(event);
    if (!IsEditing()) SelectCurrentCell();
    viewport()->update();
}

void TEntryGrid::keyPressEvent(QKeyEvent* event) {
    const int row = Row();
    const int col = Col();
    const TField* f = rows_.Field(row);
    const bool value_cell = row >= 1 && col == EntryRows::kValueCol;
    const bool enabled = f != nullptr && f->Enabled;
    const bool pick = value_cell && enabled && f->Style == fsPickList && AsEnum(f) != nullptr;
    const bool spin = value_cell && enabled && f->Style == fsSpin && AsNumber(f) != nullptr;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (pick && !alt) {
            StepPickList(row, event->key() == Qt::Key_Right ? 1 : -1);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row >= 1 && col == rows_.UnitsCol()) {
            UnitsClick(row, viewport()->mapToGlobal(visualRect(current).bottomLeft()));
        } else if (!IsEditing()) {
            OpenEditor();
        }
        return;
    case Qt::Key_F4:
        if (row >= 1 && col == rows_.UnitsCol()) {
            UnitsClick(row, viewport()->mapToGlobal(visualRect(current).bottomLeft()));
        } else if (pick && (event->modifiers() & Qt::ShiftModifier) && f->OnEdit) {
            RunPropertyEditor();  // Shift+F4: a pick list's property editor
        } else if (pick) {
            PickListOpen() ? ClosePickList() : OpenPickList();
        } else if (value_cell && enabled && f->Style == fsPropEditor) {
            RunPropertyEditor();
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt && spin) {
            Spin(event->key() == Qt::Key_Up);
            return;
        }
        if (alt && pick && event->key() == Qt::Key_Down) {
            OpenPickList();
            return;
        }
        break;
    case Qt::Key_Space:
        if (value_cell && enabled && f->Kind() == FieldKind::Check) {
            ToggleCheck();
            return;
        }
        break;
    default: break;
    }
    QTableView::keyPressEvent(event);
}

void TEntryGrid::mousePressEvent(QMouseEvent* event) {
    const bool focus_click = focus_click_;
    focus_click_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        QTableView::mousePressEvent(event);
        return;
    }
    const int col = index.column();
    const int row = index.row() + 1;
    if (col == rows_.UnitsCol() && rows_.Field(row) != nullptr) {
        event->accept();
        UnitsClick(row, event->globalPosition().toPoint());
        return;
    }
    const bool was_current = index == currentIndex();
    if (!was_current && !CanSelect(col, row)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    if (was_current && !focus_click && event->button() == Qt::LeftButton && !IsEditing()) {
        edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    }
}

void TEntryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = index.row() + 1;
    const TField* f = index.isValid() ? rows_.Field(row) : nullptr;
    if (f != nullptr && index.column() == EntryRows::kValueCol && f->Enabled &&
        f->Style == fsPickList && AsEnum(f) != nullptr) {
        StepPickList(row, 1);
        return;
    }
    if (index.isValid() && index.column() == rows_.UnitsCol()) return;
    QTableView::mouseDoubleClickEvent(event);
}

void TEntryGrid::UnitsClick(int row, const QPoint& global_pos) {
    TField* field = rows_.Field(row);
    if (row < 1 || field == nullptr) return;
    CommitEdit();
    if (on_units_click_) on_units_click_(row, global_pos, field);
    edit_format_ = field->Format;
    emit OnAfterRightClick(row);
    model_->RowChanged(row);
    SetCurrentCell(rows_.UnitsCol(), row);
}

void TEntryGrid::StandardUnitsClick(int row, const QPoint& global_pos, TField* field) {
    TNumField* n = AsNumber(field);
    if (n == nullptr || n->UnitsType == utNone) return;
    const auto chosen = TUnitsForm::Choose(n->UnitsType, n->UnitsValue, global_pos, this);
    if (!chosen) return;
    rows_.SetRowUnitsValue(row, *chosen);
}

bool TEntryGrid::StepPickList(int row, int delta) {
    const TEnumField* e = AsEnum(rows_.Field(row));
    if (e == nullptr || !e->Enabled || e->Items.empty()) return false;
    const long long n = static_cast<long long>(e->Items.size());
    const GridValue value = rows_.GetValue(EntryRows::kValueCol, row);
    const auto* present = std::get_if<long long>(&value);
    long long index = present != nullptr ? *present : -1;
    if (index < 0) index = delta > 0 ? -1 : n;
    index = ((index + delta) % n + n) % n;
    rows_.SetValue(EntryRows::kValueCol, row, index);
    emit OnDoSetData(EntryRows::kValueCol, row);
    return true;
}

bool TEntryGrid::Spin(bool up) {
    const int row = Row();
    const TNumField* n = rows_.NumberField(row);
    if (n == nullptr || !n->Enabled) return false;
    CommitEdit();
    const auto x = ValueNumber(rows_.GetValue(EntryRows::kValueCol, row));
    if (!x) return false;
    const auto next = SpinStep(*n, *x, up);
    if (!next) return false;
    rows_.SetValue(EntryRows::kValueCol, row, *next);
    emit OnDoSetData(EntryRows::kValueCol, row);
    return true;
}

bool TEntryGrid::RunPropertyEditor() {
    const int row = Row();
    TField* f = rows_.Field(row);
    if (f == nullptr || (f->Style != fsPropEditor && f->Style != fsPickList) || !f->OnEdit) return false;
    CommitEdit();
    GridValue value = rows_.GetValue(EntryRows::kValueCol, row);
    const EditHandler handler = f->OnEdit;  // the handler may replace the rows
    const TModalResult result = handler(value);
    if (result == mrOk) {
        rows_.SetValue(EntryRows::kValueCol, row, value);
        emit OnDoSetData(EntryRows::kValueCol, row);
        setFocus(Qt::OtherFocusReason);
    } else if (result == mrCancel) {
        setFocus(Qt::OtherFocusReason);
    }
    return result == mrOk;
}

QRect TEntryGrid::CheckRect(int row) const {
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.index = IndexOf(EntryRows::kValueCol, row);
    opt.rect = visualRect(opt.index);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

bool TEntryGrid::ToggleCheck() {
    const int row = Row();
    const int col = Col();
    const TField* f = rows_.Field(row);
    if (f == nullptr || f->Kind() != FieldKind::Check || !f->Enabled ||
        col != EntryRows::kValueCol) {
        return false;
    }
    const bool on = !std::get<bool>(rows_.GetValue(col, row));
    rows_.SetCell(col, row, std::string(on ? kChecked : kUnchecked));
    emit OnDoSetData(col, row);
    return true;
}

void TEntryGrid::OpenPickList() {
    const int row = Row();
    const TEnumField* e = AsEnum(rows_.Field(row));
    if (e == nullptr || !e->Enabled || Col() != EntryRows::kValueCol) return;
    if (pick_list_ == nullptr) pick_list_ = new PickListPopup(this);
    const GridValue value = rows_.GetValue(EntryRows::kValueCol, row);
    const auto* present = std::get_if<long long>(&value);
    pick_list_->Open(row, e->Items, present != nullptr ? static_cast<int>(*present) : -1);
}

void TEntryGrid::ClosePickList() {
    if (PickListOpen()) pick_list_->close();
}

bool TEntryGrid::PickListOpen() const { return pick_list_ != nullptr && pick_list_->isVisible(); }

void TEntryGrid::PickListChosen(int row, int index, bool close) {
    if (index >= 0 && AsEnum(rows_.Field(row)) != nullptr) {
        rows_.SetValue(EntryRows::kValueCol, row, static_cast<long long>(index));
        emit OnDoSetData(EntryRows::kValueCol, row);
    }
    if (close) {
        ClosePickList();
        setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace ovrel::ui
