#include "ui/shell/WindowSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "io/WindowPosition.h"

namespace ovrel::ui {

namespace {

ScreenSize ScreenOf(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return {1024, 768};
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

int StateOf(const QWidget& window) {
    if (window.isMinimized()) return 1;
    if (window.isMaximized()) return 2;
    return 0;
}

WindowPlacement PlacementOf(const QWidget& window) {
    const QRect normal = window.isVisible() && (window.isMaximized() || window.isMinimized())
                             ? window.normalGeometry()
                             : window.geometry();
    return {normal.x(), normal.y(), normal.width(), normal.height(), window.isVisible(),
            StateOf(window)};
}

class PositionKeeper : public QObject {
public:
    explicit PositionKeeper(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool left = event->type() == QEvent::Hide ||
                          (event->type() == QEvent::WindowDeactivate && window_.isVisible());
        if (watched == &window_ && left) {
            Settings key = Settings::Program();
            SaveWindowPosition(window_, key);
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void SavePositionWhenLeft(QWidget& window) {
    window.installEventFilter(new PositionKeeper(window));
}

void RestoreWindowPosition(QWidget& window, const Settings& store, bool with_size) {
    const std::string section = window.objectName().toStdString();
    const WindowPlacement current = PlacementOf(window);
    const WindowPlacement p =
        RestorePosition(store, section, current, ScreenOf(window), false, with_size);
    window.move(p.Left, p.Top);
    if (with_size) window.resize(p.Width, p.Height);
    Qt::WindowStates state = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (p.WinState == 1) state |= Qt::WindowMinimized;
    if (p.WinState == 2) state |= Qt::WindowMaximized;
    window.setWindowState(state);
}

void SaveWindowPosition(const QWidget& window, Settings& store) {
    SavePosition(store, window.objectName().toStdString(), PlacementOf(window));
}

}  // namespace ovrel::ui
