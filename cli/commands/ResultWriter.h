#pragma once
// The results of the commands as a tree of values (objects of keyed fields in their order,
// arrays, numbers, whole numbers, truth values, texts, null), written once for every form that
// takes them: the --json text of ovrel-cli (JsonWriter) and the Python module's objects.

#include <string>
#include <string_view>

namespace ovrel::cli {

class ResultWriter {
public:
    virtual ~ResultWriter() = default;

    ResultWriter& BeginObject() { return DoBeginObject(), *this; }
    ResultWriter& EndObject() { return DoEndObject(), *this; }
    ResultWriter& BeginArray() { return DoBeginArray(), *this; }
    ResultWriter& EndArray() { return DoEndArray(), *this; }
    // The key of the next value of the object being written.
    ResultWriter& Key(std::string_view key) { return DoKey(key), *this; }
    // A number; NaN and infinity are written as the form has them (null in JSON).
    ResultWriter& Value(double v) { return DoNumber(v), *this; }
    ResultWriter& Value(int v) { return DoInteger(v), *this; }
    ResultWriter& Value(long v) { return DoInteger(v), *this; }
    ResultWriter& Value(long long v) { return DoInteger(v), *this; }
    ResultWriter& Value(unsigned v) { return DoInteger(static_cast<long long>(v)), *this; }
    ResultWriter& Value(bool v) { return DoBool(v), *this; }
    ResultWriter& Value(std::string_view v) { return DoText(v), *this; }
    ResultWriter& Value(const char* v) { return DoText(v), *this; }
    ResultWriter& Value(const std::string& v) { return DoText(v), *this; }
    ResultWriter& Null() { return DoNull(), *this; }

    template <class T>
    ResultWriter& Field(std::string_view key, const T& v) {
        Key(key);
        return Value(v);
    }

protected:
    virtual void DoBeginObject() = 0;
    virtual void DoEndObject() = 0;
    virtual void DoBeginArray() = 0;
    virtual void DoEndArray() = 0;
    virtual void DoKey(std::string_view key) = 0;
    virtual void DoNumber(double v) = 0;
    virtual void DoInteger(long long v) = 0;
    virtual void DoBool(bool v) = 0;
    virtual void DoText(std::string_view v) = 0;
    virtual void DoNull() = 0;
};

}  // namespace ovrel::cli
