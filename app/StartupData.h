#pragma once
// The data files the desktop program starts with.

#include "io/Folders.h"

namespace ovrel::app {

// Reads them in order from the folders: the units file "Coils/units.ini" (into the process's
// unit system), the refrigerant database "Common Files/RefLib8.rdf" (as the process's library,
// R22 selected) and the coil makers database "Common Files/CoilMakers.xml" (as the geometry's
// maker lookup; the user's copy before the installed one, an unreadable user's copy said and
// passed over). A file that is missing or cannot be read, or a makers database of which no copy
// reads, raises ovrel::FileError naming where it looked: the program shows it and ends, never
// starting on other numbers.
void LoadStartupData(const TFolders& folders);

}  // namespace ovrel::app
