#include "cli/Commands.h"

namespace ovrel::cli {

int RunGeometry(const Args&) { return NotAvailable("geometry"); }

}  // namespace ovrel::cli
