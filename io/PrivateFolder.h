#pragma once
// The folder of a program's local socket: one only its user can reach. A socket in a folder
// others may write (the shared /tmp) could be taken first by another user, who would then
// receive what the user's programs send; so a socket lives only in a folder that is a real
// directory (not a symbolic link), owned by the user, with mode 0700.

#include <optional>
#include <string>
#include <sys/types.h>

namespace ovrel {

// True when `path` itself (a symbolic link is not followed) is a directory owned by `uid` with
// mode 0700.
bool IsPrivateFolder(const std::string& path, uid_t uid);

// The folder for the sockets of user `uid`: the runtime folder when it is given, absolute and
// private; else "<temp_root>/<program>-<uid>", made with mode 0700 when it does not exist and
// then checked as the runtime folder is. Nothing when neither is private: the caller does
// without a socket.
std::optional<std::string> SocketFolder(const char* runtime_folder, const std::string& temp_root,
                                        const std::string& program, uid_t uid);

}  // namespace ovrel
