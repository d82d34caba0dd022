#pragma once
// Handing a data file to another program of the family (the chart export opens the chart
// program this way): a running instance gets the file name through the family's hand-over
// message, otherwise the program is started with the file name on its command line.
//
// Linux form: a path without an extension is refused as not executable only when it is a file
// that cannot run (programs here carry no ".exe"; a missing one is "not found..."); there are no top-level application windows to find a running
// instance by, so the default FamilyPrograms finds none and starts the program, and the start
// does not wait for the new process to become idle.

#include <optional>
#include <string>
#include <string_view>

#include "io/Notifier.h"

namespace ovrel {

// The registered name of the family's hand-over message, and its first parameter.
inline constexpr std::string_view kHandOverMessageName = "Pellucor.HandOver";
inline constexpr int kHandOverParam = 3;

// The hand-over block: the text's length n as a 32-bit little-endian integer, then its n bytes,
// without a terminating zero.
std::string HandOverBlock(std::string_view text);

struct FamilyInstance {
    long process = 0;
    std::string window;  // its title: the program's file name without folder and extension
};

// How running programs of the family are found, reached and started.
class FamilyPrograms {
public:
    virtual ~FamilyPrograms() = default;
    virtual std::optional<FamilyInstance> FindRunning(std::string_view title) = 0;
    // Passes the text (synchronously) with the message parameter kHandOverParam.
    virtual void HandOverText(const FamilyInstance& instance, std::string_view text) = 0;
    // Starts `program` with `file_name` as its one argument; false when it could not start.
    virtual bool Start(const std::string& program, const std::string& file_name) = 0;
};

// The Linux default: finds no running instance; starts the program detached.
class LocalFamilyPrograms : public FamilyPrograms {
public:
    std::optional<FamilyInstance> FindRunning(std::string_view) override { return std::nullopt; }
    void HandOverText(const FamilyInstance&, std::string_view) override {}
    bool Start(const std::string& program, const std::string& file_name) override;
};

// The messages: the path, "\r\n" and "Program not executable..." for a path without extension
// (that is not an executable file); the path, "\r" and "not found..." for a missing program.
// A failure to start is not reported. Returns true when the file was handed over or the
// program started.
bool OpenWithProgram(const std::string& program_path, const std::string& file_name,
                     FamilyPrograms& programs, Notifier* notifier = nullptr);

}  // namespace ovrel
