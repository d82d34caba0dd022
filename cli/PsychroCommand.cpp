#include "cli/Commands.h"

namespace ovrel::cli {

int RunPsychro(const Args&) { return NotAvailable("psychro"); }

}  // namespace ovrel::cli
