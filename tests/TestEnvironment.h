#pragma once
// Every test program runs in a home of its own: the real user's settings, data and documents
// are never read or written, however the program is started (by CTest or by hand).

namespace ovrel::test {

// Points HOME at <build tree>/test-home/<program name> (made when missing) and clears
// XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_DOCUMENTS_DIR, so the folders follow that home.
// Called first in the main of every test program, before any thread starts.
void UseTestHome();

}  // namespace ovrel::test
