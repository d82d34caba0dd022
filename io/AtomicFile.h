#pragma once
// Atomic replacement of a file: the new content goes to a temporary file in the same folder,
// is flushed to the disk and only then renamed over the target. A failure at any step leaves
// the old file exactly as it was and removes the temporary file.

#include <string>
#include <string_view>

namespace ovrel {

// Writes `content` as the whole new content of `path`. An existing target keeps its
// permission bits; a symbolic link is followed, so the file it points to is replaced. A
// read-only file (no write bit for its owner, or one this user may not write), a path that is
// not a regular file (a folder, a device, a named pipe, a socket) and a link that points
// nowhere are refused and left as they are. Raises ovrel::FileError (with the reason)
// when any step fails; the temporary file is then removed.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Reads a whole regular file. Returns false (and leaves `content` empty) when it is missing,
// is not a regular file or cannot be opened, with the reason in `why` when one is given. A
// file that opens but fails while it is read (an I/O error: a bad disk, a broken network
// mount) returns false with its reason when `why` is given, and else raises FileError
// ("\"<path>\" cannot be read: <reason>"), so that such a file is never taken for a
// missing one.
bool ReadWholeFile(const std::string& path, std::string& content, std::string* why = nullptr);

// The text of a file that cannot be read: "\"<path>\" cannot be read: <reason>".
std::string UnreadableFileText(const std::string& path, const std::string& reason);

}  // namespace ovrel
