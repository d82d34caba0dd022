#pragma once
// The program's folders, worked out once at start (each folder name ends with "/").
//
// On Linux the folders come from the running executable, the XDG base folders and the
// compiled-in data folders:
//   ProgramFolder, ProgramName  the executable (/proc/self/exe)
//   DocumentsFolder             XDG_DOCUMENTS_DIR (environment, else user-dirs.dirs), else
//                               HOME/Documents; not created here
//   DataFolder                  DocumentsFolder + "Pellucor/" + ProgramName + "/"; not created
//                               here: whatever saves into it creates it
//   MakerFolder                 the shared, read-only data: "Common Files/", "Coils/units.ini"
//   SettingsFolder              XDG_CONFIG_HOME (else HOME/.config) + "Pellucor/": the settings
//   UserDataFolder              XDG_DATA_HOME (else HOME/.local/share) + "Pellucor/": the user's
//                               own copies of the shared data files, read before MakerFolder's
//   ChartProgramPath            the psychrometric chart program "tarnell": beside the executable
//                               (an installed program), else the one of the build tree (a
//                               program run from it), else the install prefix's bin folder
//   BuildDataFolder             the data the build tree makes (the locations database), for
//                               a program run from its build tree only; "" otherwise
// Nothing of the build machine is compiled in. A program run from its build tree (its
// executable, or the loaded module that holds this code, lies below a folder holding the marker
// file kBuildTreeMarker the build writes) may read the source tree's and the build tree's data
// the marker names; an installed program reads only its install prefix's data, worked out from
// where it lies (<prefix>/bin/../share/ovrel/; for the module <site>/ovrel/data/ when it has
// one, else the prefix's share/ovrel/ of <prefix>/lib/python3/dist-packages/ovrel/), and the
// user's own folders.
// A relative HOME or XDG_* value is invalid and ignored, as if unset (a relative HOME gives
// way to the password database's home folder).
// FolderEnvironment holds what they are worked out from, so tests can point everything at a
// temporary folder.

#include <string>
#include <string_view>

namespace ovrel {

struct FolderEnvironment {
    std::string executable;         // full path of the running program
    std::string home;               // HOME (else the password database's home folder)
    std::string xdg_config_home;    // empty when unset
    std::string xdg_data_home;      // empty when unset
    std::string xdg_documents_dir;  // empty when unset
    std::string source_data_dir;    // the data folder of the source tree (a build tree's)
    std::string install_data_dir;   // the data folder of the install prefix
    std::string install_bin_dir;    // the program folder of the install prefix
    std::string build_chart_program;  // the chart program of the build tree; empty when the
                                      // windows are not built
    std::string build_dir;          // the build tree this code was built in
    std::string build_data_dir;     // the data folder the build tree makes
    std::string code_file;          // the file that holds the running code when it is a loaded
                                    // module (the Python module); empty: the executable
    std::string program_name;       // the family program this process acts as; empty: the
                                    // executable's name

    // From the running process and its environment.
    static FolderEnvironment FromProcess();
};

// The marker file the build writes into its build folder: "key=value" lines naming
// source_data_dir, build_data_dir and build_chart_program.
inline constexpr std::string_view kBuildTreeMarker = "ovrel-build-tree.ini";

// Sets install_data_dir and install_bin_dir from where the running code lies (code_file, else
// executable).
void InstalledLayout(FolderEnvironment& env);
// Sets build_dir, source_data_dir, build_data_dir and build_chart_program from the nearest
// marker file above the running code; leaves them as they are when there is none.
void FindBuildTree(FolderEnvironment& env);

struct TFolders {
    std::string ProgramFolder;
    std::string ProgramName;
    std::string ProgramFilesFolder;
    std::string CommonFilesFolder;
    std::string DocumentsFolder;
    std::string DataFolder;
    std::string MakerFolder;
    std::string CommonFolder;
    std::string ChartProgramPath;
    std::string SettingsFolder;
    std::string UserDataFolder;
    std::string BuildDataFolder;
    // The program's own INI file (ProgramFolder + ProgramName + ".ini", or MakerFolder's).
    std::string ProgramIniFile;
};

// Works the folders out (creating none of them). Raises ovrel::FileError
// "Could not find My Documents folder location." when there is not even a home folder.
TFolders WorkOutFolders(const FolderEnvironment& env);

// True when the running code (env.code_file, else the executable) lies below env.build_dir.
bool RunsFromBuildTree(const FolderEnvironment& env);

// The data folder of a program that cannot work its folders out (no home folder): the source
// tree's for a program run from its build tree, else the install folder's.
std::string FallbackDataFolder(const FolderEnvironment& env);

// The process-wide folders, worked out on first use from FolderEnvironment::FromProcess().
const TFolders& Folders();
// Works them out again (after the environment changed; for tests).
const TFolders& ReloadFolders();
// Makes every later FromProcess() name the program `name` instead of the executable, so that
// a companion executable (the command-line tool) shares the program's data folder, settings
// key and INI file. Call it before the folders are first used.
void ActAsProgram(std::string name);

// A shared data file by its relative name ("Coils/units.ini", "Common Files/RefLib8.rdf"):
// the user's own copy when there is one, else the one in MakerFolder.
std::string FindDataFile(std::string_view relative, const TFolders& folders = Folders());
// Where the user's own copy of a shared data file is (or would be) kept; written files go here.
std::string UserDataFile(std::string_view relative, const TFolders& folders = Folders());

// Creates the data folder (and the documents folder above it) when `path` names a file in it,
// so that the first save there succeeds; a path elsewhere is left alone. Nothing else creates
// the data folder.
void PrepareDataFolderFor(const std::string& path, const TFolders& folders = Folders());

// Where a file dialog for `folder` starts: the folder when it exists, else the nearest folder
// above it that does (the data folder is made only by a save), "/"-terminated.
std::string NearestExistingFolder(const std::string& folder);

// The maker's abbreviated folder name that MakerFolder also recognises in ProgramFolder.
inline constexpr std::string_view kMakerShortFolder = "pellsw";
// The psychrometric chart program's executable name.
inline constexpr std::string_view kChartProgramName = "tarnell";

}  // namespace ovrel
