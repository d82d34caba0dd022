#pragma once
// The formatted numeric edit of the tool windows: shows a value in a chosen unit, lets only
// characters that fit its format be typed and reads the typed text back into base units. A
// typed number outside the edit's limits is not taken: the edit keeps the typed text, beeps and
// says the limit through its notifier ("15 °C is the upper limit"), as the entry grid does. A
// tied units label shows the unit name; clicking it (or F4 in the edit) chooses the unit.
//
//   auto* edit = new TFmtEdit(this);
//   edit->SetUnitsType(utTemperature);      // base unit 0 (°C), shown unit 0
//   edit->SetRange(-30, 45);                // limits in base units
//   edit->SetUnitsLabel(label);             // a TFmtEditLabel showing "°C"
//   edit->SetValue(24.0);                   // base units
//   double t = std::get<double>(edit->GetValue());

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>

#include <optional>
#include <string>

#include "core/units/Units.h"
#include "io/Notifier.h"
#include "ui/grid/logic/NumberText.h"

namespace ovrel::ui {

class TFmtEditLabel;

class TCustomFmtEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomFmtEdit(QWidget* parent = nullptr);
    ~TCustomFmtEdit() override;

    // The value format ("%0.1f"); its class (text, pair, integer, real) decides the typing
    // filter and the value rules. Setting "%S" clears a text that is still "0.0".
    QString FormatStr() const;
    void SetFormatStr(const QString& format);
    TFormatType FormatType() const { return format_type_; }
    void SetFormatType(TFormatType type) { format_type_ = type; }
    int SigDigs() const { return sig_digs_; }
    void SetSigDigs(int digits) { sig_digs_ = digits; }

    // Units: the type (resets the conversion, clamps the unit indexes and applies them), the
    // shown unit and the unit of the program's value.
    TUnitsType UnitsType() const { return units_type_; }
    void SetUnitsType(TUnitsType type);
    int UnitsValue() const { return units_value_; }
    void SetUnitsValue(int unit);
    int UnitsBase() const { return units_base_; }
    void SetUnitsBase(int unit);
    double Factor() const { return factor_; }
    double Offset() const { return offset_; }
    int Decimals() const { return decimals_; }

    // The tied units label (none: untied). Tying turns a text format into "%0.1f".
    TFmtEditLabel* UnitsLabel() const { return label_; }
    void SetUnitsLabel(TFmtEditLabel* label);

    // Limits in base units; both 0 (or equal) means none. A typed number is checked against
    // them in display units.
    double RangeLo() const { return range_lo_; }
    double RangeHi() const { return range_hi_; }
    void SetRange(double lo, double hi) {
        range_lo_ = lo;
        range_hi_ = hi;
    }

    // The value in base units: a text format gives the format applied to the text, a pair
    // its base-unit text "a/b", a number a double (an integer for integer formats); text
    // that cannot be read comes back as the text. While a real-valued edit still shows the
    // text SetValue made, the value given there comes back unrounded.
    GridValue GetValue() const;
    // Shows a base-unit value; the text becomes empty when it cannot be made.
    void SetValue(const GridValue& value);

    // Whether the text was changed by the user since the edit got the focus. An owner that
    // took the typed value in clears it, so the value is not taken again when the edit is left.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Cleans and formats the typed text; true when the typed number lies outside the limits:
    // then the text stays as typed, the edit beeps and its notifier says the limit, and the
    // owner takes nothing (an owner that reads the value after Validate checks this). A text
    // the program showed is not checked. An edit that does not check its limits (the grid's
    // editor, whose owner refuses such a number itself) only cleans and formats.
    bool Validate();
    // Why the typed text would not be taken ("15 °C is the upper limit"); nothing when it lies
    // within the limits, is no number, or was not typed.
    std::optional<std::string> Refusal() const;
    // Where the limit messages go (the default notifier when none is set).
    void SetNotifier(Notifier* notifier) { notifier_ = notifier; }
    Notifier& notifier() const { return notifier_ != nullptr ? *notifier_ : DefaultNotifier(); }
    // The text of the moment the edit got the focus, which Esc brings back.
    QString FocusText() const { return focus_text_; }
    void SetFocusText(const QString& text) { focus_text_ = text; }

signals:
    // The unit was changed through the tied label.
    void UnitsEdited();
    // The edit lost the focus; a typed text was validated before. A typed number outside the
    // limits does not leave: the edit takes the focus back (or keeps the text while its window
    // is away) and Left does not come.
    void Left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Whether the user may change the text (the grid's editor asks the grid).
    virtual bool CanChangeText() const { return true; }
    // Whether the edit takes the focus back when it left it with a refused number.
    virtual bool KeepsFocusOnHold() const { return true; }
    // Whether Validate checks a typed number against the limits.
    virtual bool HoldsToLimits() const { return true; }
    // Restores the text of the moment the edit got the focus; false when nothing was typed.
    bool RestoreFocusText();
    NumberRules Rules() const;

private:
    friend class TFmtEditLabel;
    void ApplyUnits();
    void ShowUnitName();
    // Validate; `say` false checks without a word (the window is away).
    bool Check(bool say);

    std::string format_ = "%0.1f";
    TFormatType format_type_ = ft_Fixed;
    int sig_digs_ = 5;
    TUnitsType units_type_ = utNone;
    int units_value_ = 0;
    int units_base_ = 0;
    double factor_ = 1.0;
    double offset_ = 0.0;
    int decimals_ = 1;
    double range_lo_ = 0.0;
    double range_hi_ = 0.0;
    QPointer<TFmtEditLabel> label_;
    // The base value last shown in a real-valued edit, while the edit still shows the text made
    // from it: the value and a unit change keep the exact value, not the rounded text.
    struct HeldValue {
        double base = 0.0;
        std::string text;
    };
    std::optional<HeldValue> held_;
    std::string unit_name_;
    QString focus_text_;
    bool modified_ = false;
    bool left_window_ = false;  // the focus went with the window (a message box, say)
    Notifier* notifier_ = nullptr;
    // The text whose refusal was just said: the same text checked again before the events of
    // the moment are done (a focus-out after a box) is refused without a second box.
    std::optional<QString> just_refused_;
};

class TFmtEdit : public TCustomFmtEdit {
    Q_OBJECT
public:
    explicit TFmtEdit(QWidget* parent = nullptr);
};

// A label showing the unit of the edits tied to it; a click (or F4 in a tied edit) opens the
// units chooser 5 pixels right of and below the mouse, and every tied edit takes the chosen
// unit.
class TFmtEditLabel : public QLabel {
    Q_OBJECT
public:
    explicit TFmtEditLabel(QWidget* parent = nullptr);
    ~TFmtEditLabel() override;

    const QList<QPointer<TCustomFmtEdit>>& Edits() const { return edits_; }
    // Opens the chooser at a screen position for the first tied edit; the edits take the
    // chosen unit and raise UnitsEdited. False when no edit is tied.
    bool ChooseUnits(const QPoint& global_pos);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TCustomFmtEdit;
    void Tie(TCustomFmtEdit* edit);
    void Untie(TCustomFmtEdit* edit);
    QList<QPointer<TCustomFmtEdit>> edits_;
};

}  // namespace ovrel::ui
