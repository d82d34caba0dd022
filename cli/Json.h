#pragma once
// A small JSON writer for the --json output of ovrel-cli. Numbers are written so that they
// read back to the same double; NaN and infinity are written as null.

#include <string>
#include <string_view>
#include <vector>

#include "cli/commands/ResultWriter.h"

namespace ovrel::cli {

class JsonWriter : public ResultWriter {
public:
    // The text written so far, with a final newline once the outermost value is closed.
    std::string str() const { return depth_.empty() ? out_ + "\n" : out_; }

    static std::string Quote(std::string_view text);

protected:
    void DoBeginObject() override;
    void DoEndObject() override;
    void DoBeginArray() override;
    void DoEndArray() override;
    void DoKey(std::string_view key) override;
    void DoNumber(double v) override;
    void DoInteger(long long v) override;
    void DoBool(bool v) override;
    void DoText(std::string_view v) override;
    void DoNull() override;

private:
    void BeforeValue();
    std::string out_;
    std::vector<bool> depth_;  // per open container: has it an element already
    bool after_key_ = false;
};

}  // namespace ovrel::cli
