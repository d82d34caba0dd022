#pragma once
// Window positions kept in the settings store, as plain logic on a rectangle and a screen
// size; the windows call these when they are created and when they are deactivated or closed.
// Section = the window's name; values "Left", "Top", "Width", "Height", "Visible", "WinState".

#include <string_view>

#include "io/Settings.h"

namespace ovrel {

struct WindowPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = false;
    int WinState = 0;  // 0 normal, 1 minimised, 2 maximised
};

struct ScreenSize {
    int Width = 0;
    int Height = 0;
};

// Holds a window on the screen: a negative left becomes 0, a left beyond screen width - 100
// becomes screen width - 200; the same for the top with the screen height.
WindowPlacement HoldOnScreen(WindowPlacement window, ScreenSize screen);

// Reads "Left" and "Top" (the current values as defaults), with `with_size` also "Width" and
// "Height", with `with_visible` also "Visible", holds the window on the screen and reads
// "WinState". A width or height that is not positive, and a state other than 0, 1 or 2, keep
// the current value.
WindowPlacement RestorePosition(const Settings& store, std::string_view window,
                                const WindowPlacement& current, ScreenSize screen,
                                bool with_visible, bool with_size);
// Writes all six values.
void SavePosition(Settings& store, std::string_view window, const WindowPlacement& placement);

// The same in the shared key: always with size, without "Visible".
WindowPlacement RestoreSharedPosition(const Settings& shared, std::string_view window,
                                      const WindowPlacement& current, ScreenSize screen);
void SaveSharedPosition(Settings& shared, std::string_view window, const WindowPlacement& placement);

}  // namespace ovrel
