#pragma once
// The program's identity as written into data files and shown by the programs.

namespace ovrel {

inline constexpr const char* kProgramTitle = "Ovrel";
// Four-part version "major.minor.release.build".
const char* ProgramVersion();

}  // namespace ovrel
