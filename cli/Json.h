#pragma once
// A small JSON writer for the --json output of ovrel-cli. Numbers are written so that they
// read back to the same double; NaN and infinity are written as null.

#include <string>
#include <string_view>
#include <vector>

namespace ovrel::cli {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(double v);
    JsonWriter& Value(int v) { return Integer(v); }
    JsonWriter& Value(long v) { return Integer(v); }
    JsonWriter& Value(long long v) { return Integer(v); }
    JsonWriter& Value(unsigned v) { return Integer(static_cast<long long>(v)); }
    JsonWriter& Value(bool v);
    JsonWriter& Value(std::string_view v);
    JsonWriter& Value(const char* v) { return Value(std::string_view(v)); }
    JsonWriter& Value(const std::string& v) { return Value(std::string_view(v)); }
    JsonWriter& Null();

    template <class T>
    JsonWriter& Field(std::string_view key, const T& v) {
        Key(key);
        return Value(v);
    }

    // The text written so far, with a final newline once the outermost value is closed.
    std::string str() const { return depth_.empty() ? out_ + "\n" : out_; }

    static std::string Quote(std::string_view text);

private:
    JsonWriter& Integer(long long v);
    void BeforeValue();
    std::string out_;
    std::vector<bool> depth_;  // per open container: has it an element already
    bool after_key_ = false;
};

}  // namespace ovrel::cli
