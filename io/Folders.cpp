#include "io/Folders.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A folder variable holding a relative path is invalid and ignored (as unset), so that the
// folders never land inside the working folder.
std::string AbsoluteOnly(std::string path) {
    return !path.empty() && path[0] == '/' ? path : std::string();
}

std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string PasswordHome() {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && pw.pw_dir)
        return pw.pw_dir;
    return "";
}

// XDG_DOCUMENTS_DIR as the user-dirs.dirs file of the config folder gives it:
// a line XDG_DOCUMENTS_DIR="$HOME/Documents" (or an absolute path).
std::string UserDirsDocuments(const std::string& config_home, const std::string& home) {
    std::string text;
    if (!ReadWholeFile(config_home + "user-dirs.dirs", text)) return "";
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line = TrimView(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        if (!line.starts_with("XDG_DOCUMENTS_DIR")) continue;
        line.remove_prefix(17);
        line = TrimView(line);
        if (line.empty() || line[0] != '=') continue;
        line = TrimView(line.substr(1));
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
            line = line.substr(1, line.size() - 2);
        std::string value(line);
        if (value.starts_with("$HOME")) return home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
        return "";
    }
    return "";
}

std::optional<TFolders> g_folders;
std::string g_program_name;

// The build folder that holds `code` (a program or module file): the nearest folder above it
// with the marker file the build writes, owned by the user or by root. Empty when there is none
// (an installed program).
std::string FindBuildTreeMarker(const fs::path& code) {
    for (fs::path dir = code.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        const fs::path marker = dir / kBuildTreeMarker;
        struct stat st {};
        if (::stat(marker.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == ::getuid() || st.st_uid == 0))
            return marker.string();
        if (dir == dir.root_path()) break;
    }
    return "";
}

// Reads the marker's "key=value" lines into the environment; the marker's folder is the build
// folder.
void ReadBuildTreeMarker(const std::string& marker, FolderEnvironment& env) {
    std::string text;
    if (!ReadWholeFile(marker, text)) return;
    env.build_dir = fs::path(marker).parent_path().string();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(pos, end - pos);
        pos = end + 1;
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string_view::npos) continue;
        const std::string_view key = TrimView(line.substr(0, eq));
        std::string value(TrimView(line.substr(eq + 1)));
        if (!value.empty() && value[0] != '/') continue;  // only absolute paths count
        if (key == "source_data_dir") env.source_data_dir = value;
        else if (key == "build_data_dir") env.build_data_dir = value;
        else if (key == "build_chart_program") env.build_chart_program = value;
    }
}

}  // namespace

void InstalledLayout(FolderEnvironment& env) {
    std::error_code ec;
    if (env.code_file.empty()) {
        // <prefix>/bin/<program>: the data in <prefix>/share/ovrel/.
        const fs::path bin = fs::path(env.executable).parent_path();
        env.install_bin_dir = bin.string();
        env.install_data_dir = (bin / ".." / "share" / "ovrel").lexically_normal().string();
        return;
    }
    // A module with a data folder of its own (<site>/ovrel/data/), else one installed below a
    // prefix (<prefix>/lib/python3/dist-packages/ovrel/, or .../lib/python3.N/site-packages/):
    // the prefix's share/ovrel/ and bin/.
    const fs::path package = fs::path(env.code_file).parent_path();
    if (fs::is_directory(package / "data", ec)) {
        env.install_data_dir = (package / "data").string();
        env.install_bin_dir.clear();
        return;
    }
    const fs::path prefix = (package / ".." / ".." / ".." / "..").lexically_normal();
    env.install_data_dir = (prefix / "share" / "ovrel").string();
    env.install_bin_dir = (prefix / "bin").string();
}

FolderEnvironment FolderEnvironment::FromProcess() {
    FolderEnvironment env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    env.executable = ec ? std::string() : exe.string();
    env.home = AbsoluteOnly(Env("HOME"));
    if (env.home.empty()) env.home = AbsoluteOnly(PasswordHome());
    env.xdg_config_home = AbsoluteOnly(Env("XDG_CONFIG_HOME"));
    env.xdg_data_home = AbsoluteOnly(Env("XDG_DATA_HOME"));
    env.xdg_documents_dir = AbsoluteOnly(Env("XDG_DOCUMENTS_DIR"));
    env.program_name = g_program_name;
    // Code in a loaded module (the Python module) belongs to the module's file, not to the
    // program that loaded it.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&WorkOutFolders), &info) != 0 && info.dli_fname != nullptr) {
        std::error_code ec;
        const fs::path file = fs::weakly_canonical(fs::absolute(info.dli_fname, ec), ec);
        if (!ec && file.extension() == ".so") env.code_file = file.string();
    }
    // Nothing of the build machine is compiled in: an installed program finds its data relative
    // to itself, and a program run from its build tree finds the build's marker file above it.
    InstalledLayout(env);
    FindBuildTree(env);
    return env;
}

void FindBuildTree(FolderEnvironment& env) {
    const std::string& code = env.code_file.empty() ? env.executable : env.code_file;
    if (code.empty()) return;
    const std::string marker = FindBuildTreeMarker(code);
    if (!marker.empty()) ReadBuildTreeMarker(marker, env);
}

bool RunsFromBuildTree(const FolderEnvironment& env) {
    if (env.build_dir.empty()) return false;
    const std::string& code = env.code_file.empty() ? env.executable : env.code_file;
    if (code.empty()) return false;
    const fs::path build = fs::path(env.build_dir).lexically_normal();
    const fs::path file = fs::path(code).lexically_normal();
    auto b = build.begin(), f = file.begin();
    for (; b != build.end() && f != file.end(); ++b, ++f) {
        if (b->empty()) break;  // a trailing "/" of the build folder
        if (*b != *f) return false;
    }
    return b == build.end() || b->empty();
}

std::string FallbackDataFolder(const FolderEnvironment& env) {
    if (RunsFromBuildTree(env) && IsFolder(env.source_data_dir)) return WithSlash(env.source_data_dir);
    return WithSlash(env.install_data_dir);
}

TFolders WorkOutFolders(const FolderEnvironment& env) {
    TFolders f;
    fs::path exe(env.executable.empty() ? "ovrel" : env.executable);
    f.ProgramFolder = WithSlash(exe.parent_path().string());
    if (f.ProgramFolder.empty()) f.ProgramFolder = "./";
    f.ProgramName = env.program_name.empty() ? exe.stem().string() : env.program_name;

    // No system store names a program files folder on Linux: the install prefix's
    // share folder stands for both it and the common files folder.
    std::string install = WithSlash(env.install_data_dir);
    f.ProgramFilesFolder = WithSlash(fs::path(env.install_data_dir).parent_path().string());
    f.CommonFilesFolder = f.ProgramFilesFolder;

    // The XDG documents folder; where there is none (or it does not exist) the home folder.
    const std::string home = WithSlash(AbsoluteOnly(env.home));
    if (home.empty()) throw FileError("Could not find My Documents folder location.");
    const std::string xdg_config = AbsoluteOnly(env.xdg_config_home);
    const std::string xdg_data = AbsoluteOnly(env.xdg_data_home);
    const std::string config_home = WithSlash(xdg_config.empty() ? home + ".config" : xdg_config);
    const std::string data_home = WithSlash(xdg_data.empty() ? home + ".local/share" : xdg_data);
    // The XDG documents folder (the environment's, else user-dirs.dirs'), else ~/Documents.
    // Neither it nor the data folder below it is created here: whatever saves there does.
    std::string docs = AbsoluteOnly(env.xdg_documents_dir);
    if (docs.empty()) docs = UserDirsDocuments(config_home, AbsoluteOnly(env.home));
    f.DocumentsFolder = docs.empty() ? home + "Documents/" : WithSlash(docs);
    f.DataFolder = f.DocumentsFolder + "Pellucor/" + f.ProgramName + "/";

    // The maker's folder holds "Common Files/" and "Coils/". Tried in order: a program folder
    // below a "Pellucor" (or the short name's) folder that holds "Common Files/"; the installed
    // layout beside the executable (<prefix>/bin/../share/ovrel/); the source tree's data
    // folder, for a program run from its build tree only; the install folder.
    const bool from_build = RunsFromBuildTree(env);
    std::string maker;
    auto below = [&](std::string_view word, bool as_named) -> std::string {
        const std::string upper = ToUpper(f.ProgramFolder);
        size_t at = upper.find(ToUpper(word));
        if (at == std::string::npos) return "";
        // Linux names are case-sensitive: the folder keeps the spelling found in the path.
        std::string candidate = f.ProgramFolder.substr(0, at) +
                                (as_named ? f.ProgramFolder.substr(at, word.size()) : std::string(word)) + "/";
        return IsFolder(candidate + "Common Files") ? candidate : "";
    };
    // A loaded module's data belongs to the module, not to the program that loaded it: only
    // the install folder worked out from the module counts.
    if (env.code_file.empty()) {
        maker = below("Pellucor", true);
        if (maker.empty()) maker = below(kMakerShortFolder, false);
        if (maker.empty()) {
            std::string beside = (fs::path(f.ProgramFolder) / ".." / "share" / "ovrel").lexically_normal().string();
            if (IsFolder(beside)) maker = WithSlash(beside);
        }
    }
    if (maker.empty() && from_build && IsFolder(env.source_data_dir)) maker = WithSlash(env.source_data_dir);
    if (maker.empty()) maker = install;
    f.MakerFolder = maker;
    f.CommonFolder = f.MakerFolder + "Common Files/";
    // The chart program: installed beside this one, else the build tree's (for a program run
    // from it), else where the install prefix holds it (the path a "not found..." message
    // then names).
    const std::string chart_name(kChartProgramName);
    const std::string beside_chart = f.ProgramFolder + chart_name;
    const std::string installed_chart =
        env.install_bin_dir.empty() ? beside_chart : WithSlash(env.install_bin_dir) + chart_name;
    std::error_code ec3;
    if (fs::is_regular_file(beside_chart, ec3))
        f.ChartProgramPath = beside_chart;
    else if (from_build && !env.build_chart_program.empty() && fs::is_regular_file(env.build_chart_program, ec3))
        f.ChartProgramPath = env.build_chart_program;
    else
        f.ChartProgramPath = installed_chart;

    f.SettingsFolder = config_home + "Pellucor/";
    f.UserDataFolder = data_home + "Pellucor/";
    f.BuildDataFolder = from_build && !env.build_data_dir.empty() ? WithSlash(env.build_data_dir) : "";

    const std::string ini = f.ProgramName + ".ini";
    std::error_code ec2;
    f.ProgramIniFile = fs::exists(f.ProgramFolder + ini, ec2) ? f.ProgramFolder + ini : f.MakerFolder + ini;
    return f;
}

const TFolders& Folders() {
    if (!g_folders) g_folders = WorkOutFolders(FolderEnvironment::FromProcess());
    return *g_folders;
}

void ActAsProgram(std::string name) {
    g_program_name = std::move(name);
    g_folders.reset();
}

const TFolders& ReloadFolders() {
    g_folders.reset();
    return Folders();
}

void PrepareDataFolderFor(const std::string& path, const TFolders& folders) {
    if (folders.DataFolder.empty()) return;
    const fs::path parent = fs::path(path).parent_path().lexically_normal();
    const fs::path data = fs::path(folders.DataFolder).lexically_normal().parent_path();
    if (parent != data) return;
    std::error_code ec;
    fs::create_directories(data, ec);  // a failure is the writer's to report
}

std::string NearestExistingFolder(const std::string& folder) {
    fs::path dir = fs::path(folder).lexically_normal();
    while (!dir.empty() && !IsFolder(dir.string())) {
        if (dir == dir.root_path()) break;
        dir = dir.has_filename() ? dir.parent_path() : dir.parent_path().parent_path();
    }
    return WithSlash(dir.string());
}

std::string UserDataFile(std::string_view relative, const TFolders& folders) {
    return folders.UserDataFolder + std::string(relative);
}

std::string FindDataFile(std::string_view relative, const TFolders& folders) {
    std::string user = UserDataFile(relative, folders);
    std::error_code ec;
    if (fs::is_regular_file(user, ec)) return user;
    return folders.MakerFolder + std::string(relative);
}

}  // namespace ovrel
