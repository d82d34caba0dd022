#pragma once
// The tool windows the desktop program plugs into its main window. Each tool adds its
// launcher here (ui/shell/CoilTools.h says what a launcher gets and returns); a tool without
// one says in the status bar that it comes later.

#include "ui/shell/CoilTools.h"

namespace ovrel::app {

ui::CoilToolHooks ToolHooks();

}  // namespace ovrel::app
