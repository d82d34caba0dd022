#include "cli/Commands.h"

namespace ovrel::cli {

int RunFolders(const Args&) { return NotAvailable("folders"); }
int RunFileProps(const Args&) { return NotAvailable("fileprops"); }

}  // namespace ovrel::cli
