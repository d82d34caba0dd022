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
    const std::string section = window.objectName().toStdString();
    const WindowPlacement p = PlacementOf(window);
    // Every write replaces the settings file on the disk: a window left where it was writes
    // nothing.
    auto same = [&](const char* name, long long value) {
        return store.ValueExists(section, name) && store.ReadInteger(section, name, 0) == value;
    };
    if (same("Left", p.Left) && same("Top", p.Top) && same("Width", p.Width) &&
        same("Height", p.Height) && same("WinState", p.WinState) &&
        store.ValueExists(section, "Visible") && store.ReadBool(section, "Visible", false) == p.Visible)
        return;
    SavePosition(store, section, p);
}

void WriteChangedInteger(Settings& store, std::string_view section, std::string_view name,
                         long long value) {
    if (store.ValueExists(section, name) && store.ReadInteger(section, name, 0) == value) return;
    store.WriteInteger(section, name, value);
}

void WriteChangedString(Settings& store, std::string_view section, std::string_view name,
                        std::string_view value) {
    if (store.ValueExists(section, name) && store.ReadString(section, name, "") == value) return;
    store.WriteString(section, name, value);
}

}  // namespace ovrel::ui
