#include "io/Folders.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <pwd.h>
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

}  // namespace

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
#ifdef OVREL_SOURCE_DATA_DIR
    env.source_data_dir = OVREL_SOURCE_DATA_DIR;
#endif
#ifdef OVREL_INSTALL_DATA_DIR
    env.install_data_dir = OVREL_INSTALL_DATA_DIR;
#endif
#ifdef OVREL_INSTALL_BIN_DIR
    env.install_bin_dir = OVREL_INSTALL_BIN_DIR;
#endif
#ifdef OVREL_BUILD_CHART_PROGRAM
    env.build_chart_program = OVREL_BUILD_CHART_PROGRAM;
#endif
#ifdef OVREL_BUILD_DIR
    env.build_dir = OVREL_BUILD_DIR;
#endif
#ifdef OVREL_BUILD_DATA_DIR
    env.build_data_dir = OVREL_BUILD_DATA_DIR;
#endif
    // Code in a loaded module (the Python module) belongs to the module's file, not to the
    // program that loaded it.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&WorkOutFolders), &info) != 0 && info.dli_fname != nullptr) {
        std::error_code ec;
        const fs::path file = fs::absolute(info.dli_fname, ec);
        if (!ec && file.extension() == ".so") env.code_file = file.string();
    }
    return env;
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

    // No system store names a program files folder on Linux: the configured install prefix's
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
    std::string docs = AbsoluteOnly(env.xdg_documents_dir);
    if (docs.empty()) docs = UserDirsDocuments(config_home, AbsoluteOnly(env.home));
    f.DocumentsFolder = IsFolder(docs) ? WithSlash(docs) : home;

    f.DataFolder = f.DocumentsFolder + "Pellucor/" + f.ProgramName + "/";
    std::error_code ec;
    fs::create_directories(f.DataFolder, ec);
    if (!IsFolder(f.DataFolder)) f.DataFolder = f.ProgramFolder;

    // The maker's folder holds "Common Files/" and "Coils/". Tried in order: a program folder
    // below a "Pellucor" (or the short name's) folder that holds "Common Files/"; the installed
    // layout beside the executable (<prefix>/bin/../share/ovrel/); the source tree's data
    // folder, for a program run from its build tree only; the configured install folder.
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
    maker = below("Pellucor", true);
    if (maker.empty()) maker = below(kMakerShortFolder, false);
    if (maker.empty()) {
        std::string beside = (fs::path(f.ProgramFolder) / ".." / "share" / "ovrel").lexically_normal().string();
        if (IsFolder(beside)) maker = WithSlash(beside);
    }
    if (maker.empty() && from_build && IsFolder(env.source_data_dir)) maker = WithSlash(env.source_data_dir);
    if (maker.empty()) maker = install;
    f.MakerFolder = maker;
    f.CommonFolder = f.MakerFolder + "Common Files/";
    // The chart program: installed beside this one, else the build tree's (for a program run
    // from it), else where the configured install puts it (the path a "not found..." message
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
