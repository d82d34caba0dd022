#pragma once
// The help documents: plain HTML pages in the shared data folder (CommonFolder), opened with
// the desktop's default handler.

#include <string>
#include <string_view>

#include "io/Folders.h"

class QWidget;

namespace ovrel::ui {

// The help document of the main window.
inline constexpr std::string_view kCoilsHelp = "Coils.htm";

// The path of a help document in CommonFolder. Names compare without regard to case (the
// windows name their documents in differing case); "" when there is no such document.
std::string FindHelpFile(std::string_view name, const TFolders& folders = Folders());

// Opens a help document with the desktop's default handler. A missing document or a desktop
// that cannot open it gives a message box; false then.
bool OpenHelp(QWidget* parent, std::string_view name, const TFolders& folders = Folders());

}  // namespace ovrel::ui
