#pragma once
// Window positions of the Qt windows in the settings store (io/WindowPosition.h): restored
// when a window is created, saved when it is deactivated or closed. The screen is the one the
// window is on (else the primary screen), its available area.

#include <QString>

#include <string_view>

#include "io/Settings.h"

class QWidget;

namespace ovrel::ui {

// Reads the window's section (its objectName) and applies position, with `with_size` also
// the size, and the state (normal, minimised, maximised). The window's current geometry gives
// the defaults, so a first start keeps the design values.
void RestoreWindowPosition(QWidget& window, const Settings& store, bool with_size);
// Writes "Left", "Top", "Width", "Height", "Visible" and "WinState" of the window's normal
// (not maximised) geometry; nothing when the stored values are the same. "Visible" is written for the record only: owners decide what shows.
void SaveWindowPosition(const QWidget& window, Settings& store);

// Writes a value only when it differs from the stored one (each write replaces the file).
void WriteChangedInteger(Settings& store, std::string_view section, std::string_view name,
                         long long value);
void WriteChangedString(Settings& store, std::string_view section, std::string_view name,
                        std::string_view value);

// Saves the window's position in the program key whenever it is deactivated or hidden.
void SavePositionWhenLeft(QWidget& window);

}  // namespace ovrel::ui
