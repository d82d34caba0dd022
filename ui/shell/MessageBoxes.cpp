#include "ui/shell/MessageBoxes.h"

#include <QApplication>
#include <QPushButton>

#include "ui/grid/Beep.h"

namespace ovrel::ui {
namespace {

MessageScript* g_script = nullptr;  // the user-interface thread's only

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Critical: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The first standard button contained in the set, in the order of the enum.
QMessageBox::StandardButton FirstOf(QMessageBox::StandardButtons buttons) {
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit))) {
            return static_cast<QMessageBox::StandardButton>(bit);
        }
    }
    return QMessageBox::Ok;
}

}  // namespace

QMessageBox::StandardButton MessageBoxes::Show(QWidget* parent, MessageKind kind,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton,
                                               const QString& title) {
    MessageRequest request{kind, title.isEmpty() ? QApplication::applicationDisplayName() : title,
                           text, buttons, defaultButton};
    if (g_script != nullptr) return g_script->Take(request);

    QMessageBox box(IconOf(kind), request.title, text, buttons, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setAccessibleName(request.title);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    box.setTextFormat(Qt::PlainText);
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
}

void MessageBoxes::Inform(QWidget* parent, const QString& text, const QString& title) {
    Show(parent, MessageKind::Information, text, QMessageBox::Ok, QMessageBox::Ok, title);
}

void MessageBoxes::Warn(QWidget* parent, const QString& text, const QString& title) {
    Show(parent, MessageKind::Warning, text, QMessageBox::Ok, QMessageBox::Ok, title);
}

void MessageBoxes::Error(QWidget* parent, const QString& text, const QString& title) {
    Show(parent, MessageKind::Critical, text, QMessageBox::Ok, QMessageBox::Ok, title);
}

QMessageBox::StandardButton MessageBoxes::Ask(QWidget* parent, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton,
                                              const QString& title) {
    return Show(parent, MessageKind::Question, text, buttons, defaultButton, title);
}

void MessageBoxes::Beep() { ui::Beep(); }

// While a script is alive every beep, also those of the grid and the formatted edits, is
// counted instead of sounded.
MessageScript::MessageScript() {
    g_script = this;
    previous_beep_ = SetBeepHandler([this] { ++beeps_; });
}

MessageScript::~MessageScript() {
    if (g_script == this) g_script = nullptr;
    SetBeepHandler(std::move(previous_beep_));
}

QStringList MessageScript::Texts() const {
    QStringList texts;
    for (const auto& r : asked_) texts << r.text;
    return texts;
}

void MessageScript::Clear() {
    answers_.clear();
    asked_.clear();
    beeps_ = 0;
}

QMessageBox::StandardButton MessageScript::Take(const MessageRequest& request) {
    asked_.push_back(request);
    if (while_open_) while_open_(request);
    if (!answers_.empty()) {
        const auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    if (request.defaultButton != QMessageBox::NoButton) return request.defaultButton;
    return FirstOf(request.buttons);
}

void BoxNotifier::Message(std::string_view text) {
    MessageBoxes::Inform(parent_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace ovrel::ui
