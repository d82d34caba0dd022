#pragma once
// Window positions of the Qt windows in the settings store (io/WindowPosition.h): restored
// when a window is created, saved when it is deactivated or closed. The screen is the one the
// window is on (else the primary screen), its available area.

#include <QMargins>
#include <QRect>
#include <QString>

#include <string_view>

#include "io/Settings.h"

class QObject;
class QWidget;

namespace ovrel::ui {

// The geometry of a window (its inside, without the frame) whose frame lies wholly inside
// `available`: no larger than the area less the frame (`frame` is how far the frame stands out
// on each side), and moved in where it stands out. A window that fits keeps its geometry.
QRect FittedGeometry(const QRect& geometry, const QMargins& frame, const QRect& available);
// Fits the window into the available area (without panels and docks) of its screen: the
// screen under its middle, else its own, else the primary one. A window whose frame is not
// known yet (not shown) is given room for a title bar. Maximised, minimised and full-screen
// windows are left to the window system.
void FitWindowToScreen(QWidget& window);
// Where a window of `size` goes beside the window whose frame is `owner`: at its right, else
// at its left, narrowed to the room there (not below `min_width`), at the owner's top; at the
// right as it is when neither side has the room (FittedGeometry then moves it in).
QRect PlaceBeside(const QRect& owner, const QSize& size, int min_width, const QRect& available);

// Fits every top-level window of the program into its screen each time it is shown (an
// application-wide event filter owned by `owner`).
void FitWindowsWhenShown(QObject& owner);

// Reads the window's section (its objectName) and applies position, with `with_size` also
// the size, and the state (normal, minimised, maximised). The window's current geometry gives
// the defaults, so a first start keeps the design values; the window is then fitted into its
// screen (FitWindowToScreen).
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
