#include "cli/Commands.h"

namespace ovrel::cli {

int RunReport(const Args&) { return NotAvailable("report"); }
int RunSave(const Args&) { return NotAvailable("save"); }
int RunOpen(const Args&) { return NotAvailable("open"); }
int RunMakers(const Args&) { return NotAvailable("makers"); }

}  // namespace ovrel::cli
