#include "cli/Commands.h"

namespace ovrel::cli {

int RunRate(const Args&) { return NotAvailable("rate"); }
int RunSize(const Args&) { return NotAvailable("size"); }
int RunSimulate(const Args&) { return NotAvailable("simulate"); }

}  // namespace ovrel::cli
