#include "io/InstallMerge.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/IniFile.h"

namespace ovrel {

namespace fs = std::filesystem;

namespace {

struct FileVersion {
    bool exists = false;
    long long size = 0;
    long long mtime_ns = 0;
    timespec mtime{};
};

FileVersion VersionOf(const std::string& path) {
    FileVersion v;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return v;
    v.exists = true;
    v.size = static_cast<long long>(st.st_size);
    v.mtime = st.st_mtim;
    v.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return v;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string Resolve(const std::string& folder, const std::string& base) {
    if (!folder.empty() && folder[0] == '/') return folder;
    return Join(base, folder);
}

// The key under which an installed file's merged version is remembered.
std::string MemoryKey(const std::string& install_file) {
    std::string key;
    for (char c : install_file) key += c == '=' ? std::string("%3D") : std::string(1, c);
    return key;
}

std::string VersionText(const FileVersion& v) { return Format("%d,%d", v.size, v.mtime_ns); }

bool Remembered(const Settings& memory, const std::string& install_file, const FileVersion& v) {
    return memory.ReadString(kMergedSection, MemoryKey(install_file), "") == VersionText(v);
}

void Remember(Settings& memory, const std::string& install_file, const FileVersion& v) {
    memory.WriteString(kMergedSection, MemoryKey(install_file), VersionText(v));
}

void CopyFile(const std::string& from, const std::string& to, const FileVersion* keep_time) {
    std::string content;
    if (!ReadWholeFile(from, content)) throw FileError("Unable to read " + from);
    std::error_code ec;
    fs::create_directories(fs::path(to).parent_path(), ec);
    WriteFileAtomically(to, content);
    if (keep_time) {
        // Like a copy on the system the files come from, the copy keeps the time of its source.
        timespec times[2] = {keep_time->mtime, keep_time->mtime};
        ::utimensat(AT_FDCWD, to.c_str(), times, 0);
    }
}

std::vector<std::string> Listing(const CustomIniFile& ini, const std::string& section) {
    std::vector<std::string> lines{"[" + section + "]"};
    for (auto& l : ini.ReadSectionValues(section)) lines.push_back(std::move(l));
    return lines;
}

void ReplaceSection(CustomIniFile& user, const CustomIniFile& install, const std::string& section) {
    user.EraseSection(section);
    user.WriteSectionValues(section, install.ReadSectionValues(section));
}

// Merges one pair; true unless the user chose "Decide later".
bool MergePair(const MergeEntry& entry, MergeDecider& decider, MergeReport& report) {
    TPowerIniFile user(entry.UserFile);
    TPowerIniFile install(entry.InstallFile);
    bool accept_all = false, postponed = false;
    for (const std::string& section : install.ReadSections()) {
        if (!user.SectionExists(section)) {
            user.WriteSectionValues(section, install.ReadSectionValues(section));
            ++report.SectionsAdded;
            continue;
        }
        bool changed = false;
        for (const std::string& key : install.ReadSection(section)) {
            if (!user.ValueExists(section, key) ||
                !EqualNoCase(user.ReadString(section, key, ""), install.ReadString(section, key, ""))) {
                changed = true;
                break;
            }
        }
        if (!changed) continue;
        MergeChoice choice = MergeChoice::UseInstallData;
        if (!accept_all) {
            MergeQuestion q{std::string(kMergeCaptionPrefix) + entry.FileName, section,
                            Listing(user, section), Listing(install, section)};
            choice = decider.Decide(q);
        }
        if (choice == MergeChoice::DecideLater) {
            postponed = true;
            break;
        }
        if (choice == MergeChoice::KeepYourData) {
            ++report.SectionsKept;
            continue;
        }
        if (choice == MergeChoice::AcceptAll) accept_all = true;
        ReplaceSection(user, install, section);
        ++report.SectionsReplaced;
    }
    user.UpdateFile();
    return !postponed;
}

std::string BackupName(const std::string& file) {
    return fs::path(file).replace_extension(".bak").string();
}

}  // namespace

std::vector<MergeEntry> ReadMergeEntries(const std::string& program_ini_file, const TFolders& folders) {
    std::vector<MergeEntry> entries;
    TPowerIniFile ini(program_ini_file);
    for (const std::string& name : ini.ReadSection(kDataFilesSection)) {
        std::string value = ini.ReadString(kDataFilesSection, name, "");
        // "user folder, install folder, description" (the description may hold commas).
        std::string parts[3];
        std::string_view v = value;
        size_t c1 = v.find(',');
        parts[0] = Trim(v.substr(0, c1));
        if (c1 != std::string_view::npos) {
            std::string_view rest = v.substr(c1 + 1);
            size_t c2 = rest.find(',');
            parts[1] = Trim(rest.substr(0, c2));
            if (c2 != std::string_view::npos) parts[2] = Trim(rest.substr(c2 + 1));
        }
        MergeEntry e;
        e.FileName = name;
        e.Description = parts[2];
        e.UserFile = Join(Resolve(parts[0], folders.UserDataFolder), name);
        e.InstallFile = Join(Resolve(parts[1], folders.MakerFolder), name);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<MergeReport> RunInstallMerge(const std::string& program_ini_file, const TFolders& folders,
                                         MergeDecider& decider, Settings& memory, Notifier* notifier) {
    Notifier& notes = notifier ? *notifier : DefaultNotifier();
    const std::vector<MergeEntry> entries = ReadMergeEntries(program_ini_file, folders);

    // Every user file that exists is first kept as a ".bak" copy.
    for (const auto& e : entries) {
        if (!VersionOf(e.UserFile).exists) continue;
        try {
            CopyFile(e.UserFile, BackupName(e.UserFile), nullptr);
        } catch (const Error& err) {
            notes.Message(err.what());
        }
    }

    std::vector<MergeReport> reports;
    for (size_t i = entries.size(); i-- > 0;) {
        MergeReport r;
        r.Entry = entries[i];
        const MergeEntry& e = r.Entry;
        try {
            const FileVersion user = VersionOf(e.UserFile);
            const FileVersion install = VersionOf(e.InstallFile);
            if (install.exists && Remembered(memory, e.InstallFile, install)) {
                r.Outcome = MergeOutcome::AlreadyMerged;
            } else if (install.exists && user.exists) {
                if (user.mtime_ns == install.mtime_ns) {
                    r.Outcome = MergeOutcome::SameTime;
                    Remember(memory, e.InstallFile, install);
                } else if (MergePair(e, decider, r)) {
                    r.Outcome = MergeOutcome::Merged;
                    Remember(memory, e.InstallFile, install);
                } else {
                    r.Outcome = MergeOutcome::Postponed;
                }
            } else if (install.exists) {
                CopyFile(e.InstallFile, e.UserFile, &install);
                r.Outcome = MergeOutcome::Copied;
                Remember(memory, e.InstallFile, install);
            }
        } catch (const Error& err) {
            r.Outcome = MergeOutcome::Failed;
            r.Error = err.what();
            notes.Message(err.what());
        }
        reports.push_back(std::move(r));
    }
    return reports;
}

std::vector<MergeReport> RunStartupMerge(MergeDecider& decider, Notifier* notifier) {
    const TFolders& folders = Folders();
    Settings memory = Settings::Program();
    return RunInstallMerge(folders.ProgramIniFile, folders, decider, memory, notifier);
}

}  // namespace ovrel
