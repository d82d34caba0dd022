#pragma once
// The help documents: plain HTML pages in the shared data folder (CommonFolder), shown in the
// program's own help viewer (ui/shell/HelpForm.h), whatever the desktop has to show web pages.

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

// Shows a help document in the help viewer, whose Home is the main window's document. A
// missing document gives a message box; false then.
bool OpenHelp(QWidget* parent, std::string_view name, const TFolders& folders = Folders());

}  // namespace ovrel::ui
