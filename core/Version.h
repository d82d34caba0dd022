#pragma once
// The program's identity as written into data files and shown by the programs.

namespace ovrel {

inline constexpr const char* kProgramTitle = "Ovrel";
// The program's name: its executable, its data folder and its settings key.
inline constexpr const char* kProgramName = "ovrel";
// Four-part version "major.minor.release.build".
const char* ProgramVersion();

}  // namespace ovrel
