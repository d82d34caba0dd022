#include "core/Version.h"

namespace ovrel {

const char* ProgramVersion() { return "1.1.0.0"; }

}  // namespace ovrel
