#include "ui/shell/WindowSettings.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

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

// Fits each top-level window when it is about to show.
class ScreenFitter : public QObject {
public:
    explicit ScreenFitter(QObject& owner) : QObject(&owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window the window system shows again (after minimising) stays where the user left it.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) FitWindowToScreen(*widget);
        }
        return false;
    }
};

const QScreen* ScreenFor(const QWidget& window) {
    if (const QScreen* under = QGuiApplication::screenAt(window.geometry().center())) return under;
    if (const QScreen* own = window.screen()) return own;
    return QGuiApplication::primaryScreen();
}

}  // namespace

QRect FittedGeometry(const QRect& geometry, const QMargins& frame, const QRect& available) {
    if (available.isEmpty()) return geometry;
    const QRect inside = available.marginsRemoved(frame);
    QRect fitted = geometry;
    fitted.setWidth(std::clamp(geometry.width(), 1, std::max(1, inside.width())));
    fitted.setHeight(std::clamp(geometry.height(), 1, std::max(1, inside.height())));
    // Moved in from the right and the bottom first, so that the left and top edges win where
    // nothing fits.
    if (fitted.right() > inside.right()) fitted.moveRight(inside.right());
    if (fitted.bottom() > inside.bottom()) fitted.moveBottom(inside.bottom());
    if (fitted.left() < inside.left()) fitted.moveLeft(inside.left());
    if (fitted.top() < inside.top()) fitted.moveTop(inside.top());
    return fitted;
}

QRect PlaceBeside(const QRect& owner, const QSize& size, int min_width, const QRect& available) {
    const int right_room = available.right() - owner.right();
    const int left_room = owner.left() - available.left();
    if (available.isEmpty() || right_room >= std::min(size.width(), min_width) || right_room >= left_room ||
        left_room < min_width)
        return {QPoint(owner.right() + 1, owner.top()),
                QSize(right_room >= min_width ? std::min(size.width(), right_room) : size.width(), size.height())};
    const int width = std::min(size.width(), left_room);
    return {QPoint(owner.left() - width, owner.top()), QSize(width, size.height())};
}

void FitWindowToScreen(QWidget& window) {
    if (!window.isWindow()) return;
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType type = window.windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
        return;
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QScreen* screen = ScreenFor(window);
    if (screen == nullptr) return;
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.isNull() && !(flags & Qt::FramelessWindowHint) && !window.testAttribute(Qt::WA_WState_Visible)) {
        // No frame yet: room for the title bar the window system will add.
        const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
        frame = QMargins(0, std::max(title, window.fontMetrics().height() + 8), 0, 0);
    }
    const QRect fitted = FittedGeometry(inner, frame, screen->availableGeometry());
    if (fitted == inner) return;
    if (fitted.size() != inner.size()) window.resize(fitted.size());
    // A window's position is that of its frame.
    if (fitted.topLeft() != inner.topLeft()) window.move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

void FitWindowsWhenShown(QObject& owner) {
    QApplication::instance()->installEventFilter(new ScreenFitter(owner));
}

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
    FitWindowToScreen(window);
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
