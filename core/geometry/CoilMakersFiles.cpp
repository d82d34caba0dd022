#include "core/geometry/CoilMakers.h"
#include "io/Error.h"
#include "io/Folders.h"

namespace ovrel {

// The user's own copy sits in the user's data folder under "Common Files/"; the installed
// copy in the shared "Common Files/" folder of the installation.
CoilMakersFiles DefaultCoilMakersFiles() {
    const std::string relative = std::string("Common Files/").append(kCoilMakersFileName);
    CoilMakersFiles files;
    try {
        const TFolders& folders = Folders();
        files.user = UserDataFile(relative, folders);
        files.installed = folders.CommonFolder;
        files.installed.append(kCoilMakersFileName);
    } catch (const FileError&) {
        // No home folder: no user copy, and the installed copy cannot be found either.
    }
    return files;
}

}  // namespace ovrel
