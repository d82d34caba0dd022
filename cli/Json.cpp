#include "cli/Json.h"

#include <cmath>

#include "io/Format.h"

namespace ovrel::cli {

void JsonWriter::BeforeValue() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!depth_.empty()) {
        if (depth_.back()) out_ += ',';
        depth_.back() = true;
    }
}

void JsonWriter::DoBeginObject() {
    BeforeValue();
    out_ += '{';
    depth_.push_back(false);
}

void JsonWriter::DoEndObject() {
    out_ += '}';
    depth_.pop_back();
}

void JsonWriter::DoBeginArray() {
    BeforeValue();
    out_ += '[';
    depth_.push_back(false);
}

void JsonWriter::DoEndArray() {
    out_ += ']';
    depth_.pop_back();
}

void JsonWriter::DoKey(std::string_view key) {
    BeforeValue();
    out_ += Quote(key);
    out_ += ':';
    after_key_ = true;
}

void JsonWriter::DoNumber(double v) {
    if (!std::isfinite(v)) return DoNull();
    BeforeValue();
    out_ += FormatRoundTrip(v);
}

void JsonWriter::DoInteger(long long v) {
    BeforeValue();
    out_ += std::to_string(v);
}

void JsonWriter::DoBool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}

void JsonWriter::DoText(std::string_view v) {
    BeforeValue();
    out_ += Quote(v);
}

void JsonWriter::DoNull() {
    BeforeValue();
    out_ += "null";
}

std::string JsonWriter::Quote(std::string_view text) {
    std::string q = "\"";
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': q += "\\\""; break;
            case '\\': q += "\\\\"; break;
            case '\n': q += "\\n"; break;
            case '\r': q += "\\r"; break;
            case '\t': q += "\\t"; break;
            default:
                if (u < 0x20) q += Format("\\u%04x", static_cast<int>(u));
                else q += c;
        }
    }
    q += '"';
    return q;
}

}  // namespace ovrel::cli
