#include "io/SafeText.h"

#include <cstdint>

#include "io/Format.h"

namespace ovrel {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// The well-formed UTF-8 character at text[at]: its code point and length; length 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a value
// above U+10FFFF or a character cut short).
struct Decoded {
    std::uint32_t code_point = 0;
    std::size_t length = 0;
};

Decoded DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) return {b0, 1};
    std::size_t length;
    std::uint32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(at + i);
        if ((b & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, length};
}

bool XmlChar(std::uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

}  // namespace

std::string PlainTextProblem(std::string_view text) {
    bool control = false;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = DecodeUtf8(text, at);
        if (d.length == 0) return "it is not valid UTF-8";
        const std::uint32_t cp = d.code_point;
        control = control || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
        at += d.length;
    }
    return control ? "it holds a control character" : "";
}

std::string CutText(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return std::string(text);
    std::size_t n = max_bytes;
    // Step back over UTF-8 continuation bytes so no character is cut in two.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return std::string(text.substr(0, n));
}

bool IsValidXmlText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = DecodeUtf8(text, at);
        if (d.length == 0 || !XmlChar(d.code_point)) return false;
        at += d.length;
    }
    return true;
}

std::string ValidXmlText(std::string_view text) {
    if (IsValidXmlText(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = DecodeUtf8(text, at);
        if (d.length == 0) {
            AppendUtf8(out, kReplacement);
            ++at;
            continue;
        }
        if (XmlChar(d.code_point))
            out.append(text.substr(at, d.length));
        else
            AppendUtf8(out, kReplacement);
        at += d.length;
    }
    return out;
}

std::string TerminalText(std::string_view text, bool keep_line_breaks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = DecodeUtf8(text, at);
        if (d.length == 0) {
            out += Format("\\x%2.2X", static_cast<long long>(static_cast<unsigned char>(text[at])));
            ++at;
            continue;
        }
        const std::uint32_t cp = d.code_point;
        const bool line_break = cp == '\n' || cp == '\t';
        if ((cp < 0x20 && !(line_break && keep_line_breaks)) || cp == 0x7F)
            out += Format("\\x%2.2X", static_cast<long long>(cp));
        else if (cp >= 0x80 && cp <= 0x9F)
            out += Format("\\u%4.4X", static_cast<long long>(cp));
        else
            out.append(text.substr(at, d.length));
        at += d.length;
    }
    return out;
}

}  // namespace ovrel
