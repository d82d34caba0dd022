#include "io/WindowPosition.h"

#include <limits>

namespace ovrel {

namespace {

int Clamp(int value, int screen) {
    if (value < 0) return 0;
    if (static_cast<long long>(value) > static_cast<long long>(screen) - 100) return screen - 200;
    return value;
}

int ReadInt(const Settings& store, std::string_view window, std::string_view name, int fallback) {
    long long v = store.ReadInteger(window, name, fallback);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

}  // namespace

WindowPlacement HoldOnScreen(WindowPlacement window, ScreenSize screen) {
    window.Left = Clamp(window.Left, screen.Width);
    window.Top = Clamp(window.Top, screen.Height);
    return window;
}

WindowPlacement RestorePosition(const Settings& store, std::string_view window,
                                const WindowPlacement& current, ScreenSize screen,
                                bool with_visible, bool with_size) {
    WindowPlacement p = current;
    p.Left = ReadInt(store, window, "Left", current.Left);
    p.Top = ReadInt(store, window, "Top", current.Top);
    if (with_size) {
        int w = ReadInt(store, window, "Width", current.Width);
        int h = ReadInt(store, window, "Height", current.Height);
        if (w > 0) p.Width = w;
        if (h > 0) p.Height = h;
    }
    if (with_visible) p.Visible = store.ReadBool(window, "Visible", current.Visible);
    p = HoldOnScreen(p, screen);
    int state = ReadInt(store, window, "WinState", current.WinState);
    if (state >= 0 && state <= 2) p.WinState = state;
    return p;
}

void SavePosition(Settings& store, std::string_view window, const WindowPlacement& p) {
    store.WriteInteger(window, "Left", p.Left);
    store.WriteInteger(window, "Top", p.Top);
    store.WriteInteger(window, "Width", p.Width);
    store.WriteInteger(window, "Height", p.Height);
    store.WriteBool(window, "Visible", p.Visible);
    store.WriteInteger(window, "WinState", p.WinState);
}

WindowPlacement RestoreSharedPosition(const Settings& shared, std::string_view window,
                                      const WindowPlacement& current, ScreenSize screen) {
    return RestorePosition(shared, window, current, screen, false, true);
}

void SaveSharedPosition(Settings& shared, std::string_view window, const WindowPlacement& p) {
    shared.WriteInteger(window, "Left", p.Left);
    shared.WriteInteger(window, "Top", p.Top);
    shared.WriteInteger(window, "Width", p.Width);
    shared.WriteInteger(window, "Height", p.Height);
    shared.WriteInteger(window, "WinState", p.WinState);
}

}  // namespace ovrel
