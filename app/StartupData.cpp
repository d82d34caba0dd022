#include "app/StartupData.h"

#include <string>

#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "io/Error.h"

namespace ovrel::app {

void LoadStartupData(const TFolders& folders) {
    LoadUnitSelectionsOrFail(Units(), folders);
    OpenNamedRefrigLib(FindDataFile(std::string("Common Files/") + kRefrigDatabaseName, folders));
    RefrigLib().SelectRefrigerant("R22");

    const std::string relative = std::string("Common Files/").append(kCoilMakersFileName);
    const std::string user = UserDataFile(relative, folders);
    std::string installed = folders.CommonFolder;
    installed.append(kCoilMakersFileName);
    SetCoilMakersFiles(user, installed);
    InstallCoilMakers();
    // The default document looks its maker up as soon as the main window is made: with no
    // readable copy of the database its coils would not be the database's.
    if (CoilMakers().MakerNames().empty())
        throw FileError("No coil makers database with a maker can be read (looked in \"" + user + "\" and \"" +
                        installed + "\").");
}

}  // namespace ovrel::app
