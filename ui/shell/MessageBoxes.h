#pragma once
// Every message box and beep of the windows goes through this layer, so that tests can script
// the answers: while a MessageScript is alive no box is shown, each request is recorded and
// answered from the script.

#include <QMessageBox>
#include <QString>

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "io/Notifier.h"
#include "ui/grid/Beep.h"

class QWidget;

namespace ovrel::ui {

enum class MessageKind { Information, Warning, Critical, Question };

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class MessageBoxes {
public:
    // Shows a box and returns the button pressed (Escape gives the escape button: Cancel, or
    // No, or Ok when there is only one). The title is the application's name when empty.
    static QMessageBox::StandardButton Show(QWidget* parent, MessageKind kind, const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton =
                                                QMessageBox::NoButton,
                                            const QString& title = {});
    static void Inform(QWidget* parent, const QString& text, const QString& title = {});
    static void Warn(QWidget* parent, const QString& text, const QString& title = {});
    static void Error(QWidget* parent, const QString& text, const QString& title = {});
    // A question; Yes, No and Cancel unless other buttons are given.
    static QMessageBox::StandardButton Ask(
        QWidget* parent, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No |
                                               QMessageBox::Cancel,
        QMessageBox::StandardButton defaultButton = QMessageBox::Yes, const QString& title = {});
    // The desktop's beep (refused keys, values held at a limit); the same as ui::Beep.
    static void Beep();
};

// Scripted answers for tests. Installing one (by constructing it) replaces every box until it
// is destroyed; scripts do not nest.
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    // Queues the answer of the next request. When the queue is empty a request gets its
    // default button, or Ok / the first of its buttons when it has none.
    void Answer(QMessageBox::StandardButton button) { answers_.push_back(button); }

    // Runs with each request while its box is "open", before it is answered: what a test does
    // there happens as it would inside a real box's event loop (events arriving meanwhile).
    void WhileOpen(std::function<void(const MessageRequest&)> during) { while_open_ = std::move(during); }

    const std::vector<MessageRequest>& Asked() const { return asked_; }
    // The texts asked so far, in order.
    QStringList Texts() const;
    int Beeps() const { return beeps_; }
    void Clear();

private:
    friend class MessageBoxes;
    QMessageBox::StandardButton Take(const MessageRequest& request);

    std::deque<QMessageBox::StandardButton> answers_;
    std::vector<MessageRequest> asked_;
    int beeps_ = 0;
    BeepHandler previous_beep_;
    std::function<void(const MessageRequest&)> while_open_;
};

// The core's notifier answered with information boxes.
class BoxNotifier : public Notifier {
public:
    explicit BoxNotifier(QWidget* parent = nullptr) : parent_(parent) {}
    void Message(std::string_view text) override;

private:
    QWidget* parent_;
};

}  // namespace ovrel::ui
