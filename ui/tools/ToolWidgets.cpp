#include "ui/tools/ToolWidgets.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>

#include "ui/grid/FmtEdit.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {
namespace {

// The link's text keeps this far from its focus frame, in pixels at the font's size.
int LinkMargin(const QWidget& w) { return std::max(2, w.fontMetrics().height() / 6); }

// The controls the keys move between: the ones that take an entry. Buttons, links and spin
// buttons are left to Tab and the mouse.
bool TakesEntry(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w) || qobject_cast<const QTabBar*>(w);
}

// The next (or previous) control of the window's tab order that takes an entry and can have
// the focus now; nullptr when there is none but `from`.
QWidget* NeighbourEntry(QWidget* from, bool forward) {
    const QWidget* window = from->window();
    for (QWidget* w = from;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == nullptr || w == from) return nullptr;
        if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) == 0 || w->focusProxy() != nullptr) continue;
        if (TakesEntry(w)) return w;
    }
}

class ToolKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool next = enter || key->key() == Qt::Key_Down;
        const bool previous = key->key() == Qt::Key_Up;
        if (!next && !previous) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* edit = qobject_cast<TCustomFmtEdit*>(widget); edit && enter && edit->Modified()) {
            if (edit->Validate()) return true;  // outside the limits: the focus stays
        }
        // Leaving the edit takes its value (its focus-out), as Tab would.
        if (QWidget* to = NeighbourEntry(widget, next))
            to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

// The notifier of one formatted edit: an information box of the edit's window. A child of the
// edit, so it lives as long as the edit can say anything.
class EditBoxNotifier : public QObject, public Notifier {
public:
    explicit EditBoxNotifier(QWidget* edit) : QObject(edit), edit_(edit) {}
    void Message(std::string_view text) override {
        MessageBoxes::Inform(edit_->window(),
                             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

private:
    QWidget* edit_;
};

}  // namespace

// ---- TSpinButton ----

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
    // Mouse only: the keys of the edit beside it move between the edits.
    setFocusPolicy(Qt::NoFocus);
    auto make = [this](Qt::ArrowType arrow, const QString& name, SpinDirection dir) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setAccessibleName(name);
        b->setArrowType(arrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, dir] { emit Spun(dir); });
        return b;
    };
    up_ = make(Qt::UpArrow, QStringLiteral("Up"), SpinDirection::Up);
    down_ = make(Qt::DownArrow, QStringLiteral("Down"), SpinDirection::Down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TSpinButton::sizeHint() const {
    // As high as a line edit, a little narrower than it is high.
    const int h = QLineEdit().sizeHint().height();
    return {std::max(12, h * 3 / 4), h};
}

void TSpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

// ---- TLinkButton ----

TLinkButton::TLinkButton(const QString& text, const QString& hint, QWidget* parent)
    : QPushButton(text, parent) {
    setToolTip(hint);
    setAccessibleName(QString(text).remove(QLatin1Char('&')));
    setAccessibleDescription(hint);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setFlat(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TLinkButton::sizeHint() const {
    const int m = LinkMargin(*this);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return {text.width() + 2 * m, std::max(text.height() + 2 * m, QLineEdit().sizeHint().height())};
}

void TLinkButton::keyPressEvent(QKeyEvent* event) {
    // Enter works a link as Space does (a link is never a dialog's default button).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TLinkButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
    QFont f = font();
    f.setUnderline(true);
    p.setFont(f);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    p.setPen(palette().color(group, isEnabled() ? QPalette::Link : QPalette::WindowText));
    const int m = LinkMargin(*this);
    p.drawText(rect().adjusted(m, 0, -m, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
               text());
}

// ---- buttons and the status line ----

QPushButton* MakeCommandButton(QWidget* parent, const QString& text, const char* name,
                               const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    if (!hint.isEmpty()) b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QToolButton* MakeToolButton(QWidget* parent, const QString& text, const char* name,
                            const QString& accessible_name, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAccessibleName(accessible_name);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QLabel* MakeStatusLine(QWidget* parent) {
    auto* status = new QLabel(parent);
    status->setObjectName(QStringLiteral("StatusLabel"));
    status->setAccessibleName(QStringLiteral("Status"));
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->setFrameShape(QFrame::StyledPanel);
    status->setFrameShadow(QFrame::Sunken);
    status->setMinimumHeight(status->fontMetrics().height() + 2 * status->frameWidth() + 2);
    return status;
}

// ---- keys ----

void InstallToolKeys(QWidget& window) {
    auto* filter = new ToolKeyFilter(&window);
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) edit->installEventFilter(filter);
    for (QTabBar* bar : window.findChildren<QTabBar*>()) bar->installEventFilter(filter);
    SayEditLimitsInBoxes(window);
}

void SayEditLimitsInBoxes(QWidget& window) {
    for (TCustomFmtEdit* edit : window.findChildren<TCustomFmtEdit*>()) {
        constexpr const char* kTied = "ovrelLimitBoxes";  // tied once, by the innermost window
        if (edit->property(kTied).toBool()) continue;
        edit->setProperty(kTied, true);
        edit->SetNotifier(new EditBoxNotifier(edit));
    }
}

void NameControl(QWidget* control, const char* object_name, const QString& accessible_name) {
    control->setObjectName(QString::fromLatin1(object_name));
    control->setAccessibleName(accessible_name);
}

}  // namespace ovrel::ui
