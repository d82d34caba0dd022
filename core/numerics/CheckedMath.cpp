#include "core/numerics/CheckedMath.h"

#include <string>

namespace ovrel::checked {

void Fail(const char* what) { throw DataError(std::string("Data Error: ") + what); }

}  // namespace ovrel::checked
