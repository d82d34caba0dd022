#pragma once
// The small controls and the keyboard handling the tool windows share: a pair of up and down
// buttons beside an edit, a text link that acts as a button, and the keys that move between
// the controls (Enter and Down to the next one, Up to the previous one, in single-line edits
// and tab bars).

#include <QPushButton>
#include <QWidget>

#include "ui/tools/fintube/FatSpin.h"

class QLabel;
class QToolButton;

namespace ovrel::ui {

// Up and down arrow buttons stacked beside an edit. The buttons repeat while held; neither they
// nor the pair take the focus (the keys of the edit beside it move between the edits, and its
// value is typed).
class TSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TSpinButton(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Spun(ovrel::ui::SpinDirection direction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

// A push button drawn as a text link in the palette's link colour (a focus frame when it has
// the focus); its hint is the tool tip. Reached with Tab, worked with Space or Enter.
class TLinkButton : public QPushButton {
    Q_OBJECT
public:
    TLinkButton(const QString& text, const QString& hint, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Gives a control its object name (for tests and styles) and its accessible name (for screen
// readers).
void NameControl(QWidget* control, const char* object_name, const QString& accessible_name);

// A push button with its name, its accessible name (the text without the mnemonic) and its
// hint; it is no default button, so Enter in an edit never presses it.
QPushButton* MakeCommandButton(QWidget* parent, const QString& text, const char* name,
                               const QString& hint = {});
// A tool button showing its text, reached with Tab and by click.
QToolButton* MakeToolButton(QWidget* parent, const QString& text, const char* name,
                            const QString& accessible_name, const QString& hint);
// The status line at the bottom of a tool window ("StatusLabel"): a sunken panel of selectable
// text, one line high even when empty.
QLabel* MakeStatusLine(QWidget* parent);

// Installs the tool windows' keys on every single-line edit and tab bar inside the window:
// Enter and Down move the focus to the next control of the tab order that takes an entry
// (edit, list, check box, tab bar), Up to the previous one, skipping buttons, links and spin
// buttons (Tab still reaches the buttons and links); the key is consumed. Enter in a formatted
// edit whose typed number lies outside its limits keeps the focus there (the edit says the
// limit). The formatted edits' limit messages become boxes of the window (SayEditLimitsInBoxes).
void InstallToolKeys(QWidget& window);
// Every formatted edit inside the window says its limit messages in message boxes of its window.
void SayEditLimitsInBoxes(QWidget& window);

}  // namespace ovrel::ui
