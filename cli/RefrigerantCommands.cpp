#include "cli/Commands.h"

namespace ovrel::cli {

int RunRefrigerants(const Args&) { return NotAvailable("refrigerants"); }
int RunRefrigerant(const Args&) { return NotAvailable("refrigerant"); }

}  // namespace ovrel::cli
