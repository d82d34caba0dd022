#pragma once
// Atomic replacement of a file: the new content goes to a temporary file in the same folder,
// is flushed to the disk and only then renamed over the target. A failure at any step leaves
// the old file exactly as it was and removes the temporary file.

#include <string>
#include <string_view>

namespace ovrel {

// Writes `content` as the whole new content of `path`. An existing target keeps its
// permission bits; a symbolic link is followed, so the file it points to is replaced.
// Raises ovrel::FileError (with the reason) when any step fails.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Reads a whole file. Returns false (and leaves `content` empty) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace ovrel
