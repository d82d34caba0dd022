#pragma once
// The install merge that runs at every start, before any window exists: newly installed INI
// data files are brought together with the user's own edited copies.
//
// The program's INI file lists the files in its section "Data files": each key is a file name,
// its value "user folder, install folder, description". A relative user folder is taken in
// Folders().UserDataFolder, a relative install folder in Folders().MakerFolder.
//
// Linux form: the installed files lie in a read-only, shared folder and are never deleted.
// Where an install file would be deleted (merged, copied, or of the same modification time as
// the user's copy), the installed version - its path, size and modification time - is
// remembered instead in the program key's section "Installed data files", and a remembered
// version counts as absent. So each installed version is merged once, while a "Decide later"
// (which remembers nothing) is asked again at the next start.

#include <string>
#include <string_view>
#include <vector>

#include "io/Folders.h"
#include "io/Notifier.h"
#include "io/Settings.h"

namespace ovrel {

enum class MergeChoice { KeepYourData, UseInstallData, AcceptAll, DecideLater };

// The texts of the confirmation window (TConfirmChangeDlg).
inline constexpr std::string_view kMergeCaptionPrefix = "Install notice: ";
inline constexpr std::string_view kKeepYourData = "Keep your data";
inline constexpr std::string_view kKeepYourDataHint = "Keep your data and ignore installed data";
inline constexpr std::string_view kUseInstallData = "Use install data";  // the default button
inline constexpr std::string_view kUseInstallDataHint = "Replace your data with install data";
inline constexpr std::string_view kAcceptAll = "&Accept All";
inline constexpr std::string_view kAcceptAllHint = "Accept all installed data";
inline constexpr std::string_view kDecideLater = "&Decide later";  // also Esc
inline constexpr std::string_view kDecideLaterHint = "Decide all later";

inline constexpr std::string_view kDataFilesSection = "Data files";
inline constexpr std::string_view kMergedSection = "Installed data files";

struct MergeQuestion {
    std::string Caption;                    // "Install notice: " + the file name
    std::string Section;
    std::vector<std::string> UserLines;     // "[section]", then the user's "key=value" lines
    std::vector<std::string> InstallLines;  // "[section]", then the install file's lines
};

// Answers the confirmation question: the desktop program shows the window, tests script it.
class MergeDecider {
public:
    virtual ~MergeDecider() = default;
    virtual MergeChoice Decide(const MergeQuestion& question) = 0;
};

// For runs without a window to ask in: every question is put off to a start that has one.
class DecideLaterDecider : public MergeDecider {
public:
    MergeChoice Decide(const MergeQuestion&) override { return MergeChoice::DecideLater; }
};

struct MergeEntry {
    std::string FileName;
    std::string Description;
    std::string UserFile;
    std::string InstallFile;
};

enum class MergeOutcome {
    Nothing,        // no install file (or only the user's copy)
    AlreadyMerged,  // this installed version was merged before
    SameTime,       // both have the same modification time: left alone
    Copied,         // only the install file existed: copied to the user's name
    Merged,         // the pair was merged
    Postponed,      // "Decide later": asked again at the next start
    Failed,         // a file could not be written (the message went to the notifier)
};

struct MergeReport {
    MergeEntry Entry;
    MergeOutcome Outcome = MergeOutcome::Nothing;
    int SectionsAdded = 0;
    int SectionsReplaced = 0;
    int SectionsKept = 0;
    std::string Error;
};

// The entries of the program INI's section "Data files".
std::vector<MergeEntry> ReadMergeEntries(const std::string& program_ini_file, const TFolders& folders);

// Runs the whole merge. `memory` is the settings key where merged installed versions are
// remembered (the program key). Returns one report per entry, in the order they were done
// (last entry first).
std::vector<MergeReport> RunInstallMerge(const std::string& program_ini_file, const TFolders& folders,
                                         MergeDecider& decider, Settings& memory,
                                         Notifier* notifier = nullptr);

// The merge as the program runs it at start: Folders().ProgramIniFile, remembered in the
// program key.
std::vector<MergeReport> RunStartupMerge(MergeDecider& decider, Notifier* notifier = nullptr);

}  // namespace ovrel
