#include "ui/grid/FmtEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "io/Error.h"
#include "io/Format.h"
#include "ui/grid/Beep.h"
#include "ui/grid/QtText.h"
#include "ui/grid/UnitsForm.h"
#include "ui/grid/logic/GridLayout.h"

namespace ovrel::ui {
namespace {

constexpr int kLabelChooserOffset = 5;  // the chooser opens this far right of and below the mouse
const QString kInitialText = QStringLiteral("0.0");

std::optional<std::string> ApplyTextFormat(const std::string& format, const std::string& text) {
    try {
        return Format(format, text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace

TCustomFmtEdit::TCustomFmtEdit(QWidget* parent) : QLineEdit(kInitialText, parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

TCustomFmtEdit::~TCustomFmtEdit() {
    if (label_) label_->Untie(this);
}

QString TCustomFmtEdit::FormatStr() const { return ToQ(format_); }

void TCustomFmtEdit::SetFormatStr(const QString& format) {
    format_ = FromQ(format);
    decimals_ = DecimalsOf(format_);
    if (format_ == "%S" && text() == kInitialText) clear();
}

NumberRules TCustomFmtEdit::Rules() const {
    return {format_, format_type_, sig_digs_, decimals_, factor_, offset_};
}

void TCustomFmtEdit::SetUnitsType(TUnitsType type) {
    units_type_ = IsUnitType(type) ? type : utNone;
    factor_ = 1.0;
    offset_ = 0.0;
    units_value_ = ClampUnitIndex(units_type_, units_value_);
    units_base_ = ClampUnitIndex(units_type_, units_base_);
    ApplyUnits();
}

void TCustomFmtEdit::SetUnitsValue(int unit) {
    units_value_ = ClampUnitIndex(units_type_, unit);
    ApplyUnits();
}

void TCustomFmtEdit::SetUnitsBase(int unit) {
    units_base_ = ClampUnitIndex(units_type_, unit);
    ApplyUnits();
}

void TCustomFmtEdit::ApplyUnits() {
    const FormatClass before = ClassOfFormat(format_);
    if (units_type_ == utNone && (before.text || before.integer)) return;
    const GridValue value = GetValue();
    // The text Esc brings back follows the unit too (the value it showed, exactly when the
    // program showed it).
    std::optional<GridValue> focus_value;
    if (!focus_text_.isEmpty() && !before.text && (before.pair || before.integer || before.real)) {
        const std::string focus = FromQ(focus_text_);
        if (held_ && held_->text == focus) focus_value = held_->base;
        else focus_value = before.pair ? PairValueOfText(Rules(), focus) : NumberValueOfText(Rules(), focus);
    }
    UnitConversion conversion;
    conversion.factor = factor_;
    conversion.offset = offset_;
    GetUnitConversion(units_type_, units_value_, units_base_, conversion);
    factor_ = conversion.factor;
    offset_ = conversion.offset;
    unit_name_ = conversion.unit_name;
    if (format_type_ != ft_Manual && units_type_ != utNone) format_ = conversion.format;
    if (ClassOfFormat(format_).text) return;
    decimals_ = DecimalsOf(format_);
    ShowUnitName();
    if (before.pair && format_.find('/') == std::string::npos) format_ = format_ + "/" + format_;
    SetValue(value);
    if (focus_value) {
        const auto focus = before.pair ? PairTextOfValue(Rules(), *focus_value)
                                       : NumberTextOfValue(Rules(), *focus_value);
        if (focus) focus_text_ = ToQ(*focus);
    }
}

void TCustomFmtEdit::ShowUnitName() {
    if (label_) label_->setText(ToQ(std::string(DisplayUnitName(unit_name_))));
}

void TCustomFmtEdit::SetUnitsLabel(TFmtEditLabel* label) {
    if (label_ == label) return;
    if (label_) label_->Untie(this);
    label_ = label;
    if (label == nullptr) return;
    if (ClassOfFormat(format_).text) SetFormatStr(QStringLiteral("%0.1f"));
    label->Tie(this);
    unit_name_ = GetUnitConversion(units_type_, units_value_, units_base_).unit_name;
    ShowUnitName();
}

GridValue TCustomFmtEdit::GetValue() const {
    const std::string shown = FromQ(text());
    if (held_ && held_->text == shown) return held_->base;
    const FormatClass c = ClassOfFormat(format_);
    if (c.text) return ApplyTextFormat(format_, shown).value_or(shown);
    if (c.pair) return PairValueOfText(Rules(), shown);
    if (c.integer || c.real) return NumberValueOfText(Rules(), shown);
    return shown;
}

void TCustomFmtEdit::SetValue(const GridValue& value) {
    const FormatClass c = ClassOfFormat(format_);
    std::optional<std::string> shown;
    if (c.text) shown = ApplyTextFormat(format_, ValueText(value));
    else if (c.pair) shown = PairTextOfValue(Rules(), value);
    else if (c.integer || c.real) shown = NumberTextOfValue(Rules(), value);
    setText(ToQ(shown.value_or(std::string())));
    held_.reset();
    if (shown && c.real && !c.integer && !c.pair && !c.text) {
        if (const auto base = ValueNumber(value)) held_ = HeldValue{*base, *shown};
    }
}

bool TCustomFmtEdit::Validate() { return Check(true); }

std::optional<std::string> TCustomFmtEdit::Refusal() const {
    if (!modified_ || !HoldsToLimits()) return std::nullopt;
    const FormatClass c = ClassOfFormat(format_);
    if (c.text) return std::nullopt;
    return LimitRefusal(FromQ(text()), c, ToDisplay(offset_, factor_, range_lo_),
                        ToDisplay(offset_, factor_, range_hi_), DisplayUnitName(unit_name_));
}

bool TCustomFmtEdit::Check(bool say) {
    const std::string typed = FromQ(text());
    const FormatClass c = ClassOfFormat(format_);
    if (c.text) {
        if (auto shown = ApplyTextFormat(format_, typed)) setText(ToQ(*shown));
        return false;
    }
    if (const auto why = Refusal()) {
        // Not taken: the typed text stays for the user to correct.
        if (!say || just_refused_ == text()) return true;
        just_refused_ = text();
        Beep();
        const QPointer<TCustomFmtEdit> self(this);
        notifier().Message(*why);
        if (self) QTimer::singleShot(0, this, [this] { just_refused_.reset(); });
        return true;
    }
    std::optional<std::string> shown;
    if (c.pair) {
        const std::string cleaned = CleanNumericText(typed);
        const auto slash = cleaned.find('/');
        const auto a = ParseDouble(cleaned.substr(0, slash));
        if (!a) return false;
        std::optional<double> b;
        if (slash != std::string::npos) {
            b = ParseDouble(cleaned.substr(slash + 1));
            if (!b) return false;
        }
        shown = FormatDisplayPair(format_, *a, b);
    } else {
        const auto v = ReadCleanNumber(typed);
        if (!v) return false;
        shown = FormatDisplayNumber(Rules(), *v);
    }
    if (shown) setText(ToQ(*shown));
    return false;
}

bool TCustomFmtEdit::RestoreFocusText() {
    if (!modified_) return false;
    setText(focus_text_);
    modified_ = false;
    return true;
}

void TCustomFmtEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (RestoreFocusText()) {
            selectAll();
            event->accept();
        } else {
            event->ignore();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Validate()) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_F4:
        if (label_) {
            label_->ChooseUnits(mapToGlobal(rect().bottomLeft()));
            event->accept();
            return;
        }
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!CanChangeText()) {
            Beep();
            event->accept();
            return;
        }
        break;
    default: break;
    }
    const QString typed = event->text();
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!typed.isEmpty() && typed.at(0).isPrint() && !control) {
        const FormatClass c = ClassOfFormat(format_);
        for (const QChar ch : typed) {
            if (!CanChangeText() || !AcceptsTypedChar(c, ch.unicode())) {
                Beep();
                event->accept();
                return;
            }
        }
        modified_ = true;
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomFmtEdit::focusInEvent(QFocusEvent* event) {
    // Coming back with its window (after a message box) is no new entering of the edit: what
    // was typed stays modified, and Esc still brings back the text from before.
    const bool window_back = left_window_ && (event->reason() == Qt::ActiveWindowFocusReason ||
                                              event->reason() == Qt::PopupFocusReason);
    left_window_ = false;
    if (!window_back) {
        modified_ = false;
        focus_text_ = text();
    }
    QLineEdit::focusInEvent(event);
}

void TCustomFmtEdit::focusOutEvent(QFocusEvent* event) {
    const auto reason = event->reason();
    const bool window_away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    left_window_ = window_away;
    QLineEdit::focusOutEvent(event);
    if (!modified_) {
        emit Left();
        return;
    }
    const QString focus_text = focus_text_;
    // A number outside the limits does not leave the edit. While the window is away (a box
    // of its own, another window) the typed text waits, unsaid, for the window to come back.
    if (Check(!window_away)) {
        if (window_away) return;
        if (KeepsFocusOnHold() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)) {
            QTimer::singleShot(0, this, [this, focus_text] {
                setFocus(Qt::OtherFocusReason);
                focus_text_ = focus_text;  // Esc still brings back the text from before
                modified_ = true;          // the refused text stays typed
                selectAll();
            });
        } else {
            RestoreFocusText();  // the program moved the focus: the value from before stays
        }
        return;
    }
    emit Left();
}

TFmtEdit::TFmtEdit(QWidget* parent) : TCustomFmtEdit(parent) {
    setObjectName(QStringLiteral("fmtEdit"));
}

TFmtEditLabel::TFmtEditLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("fmtEditLabel"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Click to choose the unit (F4 in the edit)"));
}

TFmtEditLabel::~TFmtEditLabel() {
    for (const auto& edit : edits_) {
        if (edit) edit->label_ = nullptr;
    }
}

void TFmtEditLabel::Tie(TCustomFmtEdit* edit) {
    if (!edits_.contains(edit)) edits_.append(edit);
    if (accessibleName().isEmpty() && !edit->accessibleName().isEmpty()) {
        setAccessibleName(edit->accessibleName() + tr(" unit"));
    }
}

void TFmtEditLabel::Untie(TCustomFmtEdit* edit) {
    edits_.removeIf([edit](const QPointer<TCustomFmtEdit>& e) { return e == edit || !e; });
}

bool TFmtEditLabel::ChooseUnits(const QPoint& global_pos) {
    edits_.removeIf([](const QPointer<TCustomFmtEdit>& e) { return !e; });
    if (edits_.isEmpty()) return false;
    TCustomFmtEdit* first = edits_.front();
    const auto chosen = TUnitsForm::Choose(first->UnitsType(), first->UnitsValue(), global_pos, this);
    if (!chosen) return true;
    const auto edits = edits_;  // an edit's handler may untie
    for (const auto& edit : edits) {
        if (!edit) continue;
        edit->SetUnitsValue(*chosen);
        emit edit->UnitsEdited();
    }
    return true;
}

void TFmtEditLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    const int offset = Scaled(kLabelChooserOffset, GridScale(fontMetrics().height()));
    ChooseUnits(event->globalPosition().toPoint() + QPoint(offset, offset));
    emit clicked();
}

}  // namespace ovrel::ui
