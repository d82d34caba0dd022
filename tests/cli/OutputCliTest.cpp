// Output that cannot be written (a full disk, a closed pipe) ends every command with a
// message and exit status 1, never with success.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

// Runs ovrel-cli with standard output on `out_fd` and standard input from `input_file`;
// returns the exit status and what it said on stderr.
test::CliResult RunWithOutput(const std::vector<std::string>& args, int out_fd,
                              const std::string& input_file, const TempDir& dir) {
    const std::string err_file = dir / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(input_file.c_str(), O_RDONLY);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out_fd, 1);
        dup2(err, 2);
        std::vector<std::string> copy = args;
        std::vector<char*> argv{const_cast<char*>(OVREL_CLI_PATH)};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(OVREL_CLI_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    test::CliResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = TempDir::Read(err_file);
    return r;
}

TEST(CliOutput, AFailedWriteIsAFailure) {
    TempDir dir;
    std::string batch = "evap\n";
    for (int i = 0; i < 400; ++i) batch += (i % 2 ? "4\n" : "6\n");
    const std::string input = dir / "batch.csv";
    TempDir::Write(input, batch);
    const std::vector<std::vector<std::string>> commands = {
        {"rate"},
        {"rate", "--json"},
        {"rate", "--batch", "-"},
        {"geometry", "--model", "544 920 4r 12f 7c"},
        {"report", "--manufacturing"},
        {"folders"},
        {"--help"},
    };
    struct Target {
        const char* what;
        const char* reason;
    } targets[] = {{"full disk", "No space left on device"}, {"closed pipe", "Broken pipe"}};
    for (const Target& t : targets) {
        for (const auto& args : commands) {
            SCOPED_TRACE(std::string(t.what) + ": " + args[0] + (args.size() > 1 ? " " + args[1] : ""));
            int fds[2] = {-1, -1};
            int out;
            if (std::string(t.what) == "full disk") {
                out = open("/dev/full", O_WRONLY);
            } else {
                ASSERT_EQ(pipe(fds), 0);
                close(fds[0]);  // nobody reads
                out = fds[1];
            }
            ASSERT_GE(out, 0);
            const auto r = RunWithOutput(args, out, input, dir);
            close(out);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(std::string("cannot write the output: ") + t.reason), std::string::npos)
                << r.err;
        }
    }
}

}  // namespace
}  // namespace ovrel
