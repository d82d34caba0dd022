#include "io/ValueStream.h"

#include <bit>
#include <cstring>
#include <limits>

#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

// ---------------------------------------------------------------------------------------------
// 80-bit extended <-> double

double ExtendedToDouble(const std::array<std::uint8_t, 10>& b) {
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i) m = m << 8 | b[static_cast<size_t>(i)];
    const unsigned se = static_cast<unsigned>(b[9]) << 8 | b[8];
    const bool negative = (se & 0x8000) != 0;
    const int e = static_cast<int>(se & 0x7FFF);
    const std::uint64_t sign = negative ? std::uint64_t(1) << 63 : 0;

    if (e == 0x7FFF) {
        // Infinity when the fraction (below the integer bit) is zero, else not a number.
        if ((m & ~(std::uint64_t(1) << 63)) == 0 && (m >> 63) != 0)
            return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (m == 0) return std::bit_cast<double>(sign);

    // value = m * 2^p; the exponent 0 stands for 1 - bias like the smallest normal one.
    int p = (e == 0 ? 1 : e) - 16383 - 63;
    const int lz = std::countl_zero(m);
    m <<= lz;  // now 2^63 <= m < 2^64
    p -= lz;
    int x = p + 63;  // value = 1.f * 2^x

    // Bits of the significand the double keeps: 53 for a normal result, fewer for a
    // subnormal one (whose least bit is worth 2^-1074).
    const int keep = x >= -1022 ? 53 : x + 1075;
    if (keep <= 0) {
        // Below half of the smallest subnormal, or exactly half (a tie, to the even zero).
        if (keep == 0 && m > (std::uint64_t(1) << 63)) return std::bit_cast<double>(sign | 1);
        return std::bit_cast<double>(sign);
    }
    const int shift = 64 - keep;  // 11 ... 63
    std::uint64_t kept = m >> shift;
    const std::uint64_t rest = m & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;

    if (keep < 53) {
        // Subnormal: the stored fraction is `kept`; a carry into 2^52 is exactly the
        // smallest normal number, which the same bits encode.
        return std::bit_cast<double>(sign | kept);
    }
    if (kept == (std::uint64_t(1) << 53)) {
        kept >>= 1;
        ++x;
    }
    if (x > 1023) return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
    const std::uint64_t bits = sign | (static_cast<std::uint64_t>(x + 1023) << 52) |
                               (kept & ((std::uint64_t(1) << 52) - 1));
    return std::bit_cast<double>(bits);
}

std::array<std::uint8_t, 10> DoubleToExtended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t f = bits & ((std::uint64_t(1) << 52) - 1);
    unsigned ext_e = 0;
    std::uint64_t m = 0;
    if (e == 0x7FF) {
        ext_e = 0x7FFF;
        m = std::uint64_t(1) << 63 | f << 11;
        if (f != 0) m |= std::uint64_t(1) << 62;  // a quiet NaN
    } else if (e == 0 && f == 0) {
        // zero
    } else if (e == 0) {
        // Subnormal double: f * 2^-1074, normalised.
        const int lz = std::countl_zero(f);
        m = f << lz;
        ext_e = static_cast<unsigned>(-1074 + 63 - lz + 16383);
    } else {
        ext_e = static_cast<unsigned>(e - 1023 + 16383);
        m = std::uint64_t(1) << 63 | f << 11;
    }
    std::array<std::uint8_t, 10> out{};
    for (size_t i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(m >> (8 * i));
    ext_e |= negative ? 0x8000u : 0u;
    out[8] = static_cast<std::uint8_t>(ext_e & 0xFF);
    out[9] = static_cast<std::uint8_t>(ext_e >> 8);
    return out;
}

namespace {


// Length of the valid UTF-8 sequence at `i`, or 0.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t n;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (d & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string RepairUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8SequenceAt(s, i);
        if (n == 0) {
            AppendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

// Windows-1252 bytes 0x80..0x9F; the rest of the upper half is Latin-1. Unassigned: U+FFFD.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string NarrowText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        AppendUtf8(out, c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c);
    }
    return out;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

const char* TagName(std::uint8_t tag) {
    switch (tag) {
        case value_tag::kInt8: case value_tag::kInt16: case value_tag::kInt32:
        case value_tag::kInt64: return "an integer";
        case value_tag::kExtended: case value_tag::kDouble: return "a float";
        case value_tag::kDate: return "a date";
        case value_tag::kString: case value_tag::kLongString: case value_tag::kUtf8String:
        case value_tag::kWideString: return "a string";
        case value_tag::kFalse: case value_tag::kTrue: return "a boolean";
        default: return "an unknown kind";
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ValueReader

const char* ValueReader::Take(size_t n, const char* what) {
    if (n > data_.size() - pos_)
        throw ReadError(Format("The file ends early: %s at byte %d needs %d bytes, %d are left",
                               what, pos_, n, data_.size() - pos_));
    const char* p = data_.data() + pos_;
    pos_ += n;
    return p;
}

template <class T>
T ValueReader::TakeLittle(const char* what) {
    const char* p = Take(sizeof(T), what);
    std::make_unsigned_t<T> u = 0;
    for (size_t i = sizeof(T); i-- > 0;)
        u = static_cast<std::make_unsigned_t<T>>(u << 8 | static_cast<unsigned char>(p[i]));
    return static_cast<T>(u);
}

std::uint8_t ValueReader::Tag(const char* wanted) {
    if (AtEnd()) throw ReadError(Format("The file ends early: %s was expected at byte %d", wanted, pos_));
    return static_cast<std::uint8_t>(data_[pos_++]);
}

std::uint8_t ValueReader::PeekTag() const {
    if (AtEnd()) throw ReadError(Format("The file ends early: a value was expected at byte %d", pos_));
    return static_cast<std::uint8_t>(data_[pos_]);
}

void ValueReader::Unexpected(std::uint8_t tag, const char* wanted, size_t at) const {
    throw ReadError(Format("Unexpected value at byte %d: %s was expected, the file holds %s (tag %d)",
                           at, wanted, TagName(tag), tag));
}

long long ValueReader::ReadInteger() {
    const size_t at = pos_;
    const std::uint8_t tag = Tag("an integer");
    switch (tag) {
        case value_tag::kInt8: return TakeLittle<std::int8_t>("an integer");
        case value_tag::kInt16: return TakeLittle<std::int16_t>("an integer");
        case value_tag::kInt32: return TakeLittle<std::int32_t>("an integer");
        default: Unexpected(tag, "an integer", at);
    }
}

double ValueReader::ReadFloat() {
    const size_t at = pos_;
    const std::uint8_t tag = Tag("a float");
    switch (tag) {
        case value_tag::kExtended: {
            const char* p = Take(10, "a float");
            std::array<std::uint8_t, 10> b{};
            std::memcpy(b.data(), p, 10);
            return ExtendedToDouble(b);
        }
        case value_tag::kDouble: return std::bit_cast<double>(TakeLittle<std::uint64_t>("a float"));
        case value_tag::kInt8: return TakeLittle<std::int8_t>("a float");
        case value_tag::kInt16: return TakeLittle<std::int16_t>("a float");
        case value_tag::kInt32: return TakeLittle<std::int32_t>("a float");
        case value_tag::kInt64: return static_cast<double>(TakeLittle<std::int64_t>("a float"));
        default: Unexpected(tag, "a float", at);
    }
}

double ValueReader::ReadDate() {
    const size_t at = pos_;
    const std::uint8_t tag = PeekTag();
    switch (tag) {
        case value_tag::kDate:
            ++pos_;
            return std::bit_cast<double>(TakeLittle<std::uint64_t>("a date"));
        case value_tag::kExtended: case value_tag::kDouble: case value_tag::kInt8:
        case value_tag::kInt16: case value_tag::kInt32: case value_tag::kInt64:
            return ReadFloat();
        default: Unexpected(tag, "a date", at);
    }
}

std::string ValueReader::ReadString() {
    const size_t at = pos_;
    const std::uint8_t tag = Tag("a string");
    switch (tag) {
        case value_tag::kString: {
            const size_t n = static_cast<std::uint8_t>(*Take(1, "a string"));
            return NarrowText(std::string_view(Take(n, "a string"), n));
        }
        case value_tag::kLongString:
        case value_tag::kUtf8String: {
            const size_t n = TakeLittle<std::uint32_t>("a string");
            std::string_view bytes(Take(n, "a string"), n);
            return tag == value_tag::kLongString ? NarrowText(bytes) : RepairUtf8(bytes);
        }
        case value_tag::kWideString: {
            const size_t units = TakeLittle<std::uint32_t>("a string");
            if (units > (data_.size() - pos_) / 2) Take(data_.size() - pos_ + 1, "a string");
            const char* p = Take(units * 2, "a string");
            return Utf16ToUtf8(std::string_view(p, units * 2), false);
        }
        default: Unexpected(tag, "a string", at);
    }
}

bool ValueReader::ReadBool() {
    const size_t at = pos_;
    const std::uint8_t tag = Tag("a boolean");
    if (tag == value_tag::kFalse) return false;
    if (tag == value_tag::kTrue) return true;
    Unexpected(tag, "a boolean", at);
}

std::string ValueReader::ReadRaw(size_t n) { return std::string(Take(n, "a record"), n); }

double ValueReader::ReadRawDouble() {
    return std::bit_cast<double>(TakeLittle<std::uint64_t>("a record"));
}

std::string_view ValueReader::PeekRaw(size_t n) const {
    return std::string_view(data_).substr(pos_, n);
}

// ---------------------------------------------------------------------------------------------
// ValueWriter

template <class T>
void ValueWriter::PutLittle(T value) {
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) data_ += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void ValueWriter::WriteInteger(long long value) {
    if (value >= -128 && value <= 127) {
        WriteTag(value_tag::kInt8);
        PutLittle(static_cast<std::int8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        WriteTag(value_tag::kInt16);
        PutLittle(static_cast<std::int16_t>(value));
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        WriteTag(value_tag::kInt32);
        PutLittle(static_cast<std::int32_t>(value));
    } else {
        WriteTag(value_tag::kInt64);
        PutLittle(static_cast<std::int64_t>(value));
    }
}

void ValueWriter::WriteFloat(double value) {
    WriteTag(value_tag::kExtended);
    const auto b = DoubleToExtended(value);
    data_.append(reinterpret_cast<const char*>(b.data()), b.size());
}

void ValueWriter::WriteString(std::string_view text) {
    if (IsAscii(text) && text.size() <= 255) {
        WriteTag(value_tag::kString);
        data_ += static_cast<char>(text.size());
    } else {
        if (text.size() > std::numeric_limits<std::uint32_t>::max())
            throw Error("A text is too long for the value stream");
        WriteTag(IsAscii(text) ? value_tag::kLongString : value_tag::kUtf8String);
        PutLittle(static_cast<std::uint32_t>(text.size()));
    }
    data_.append(text);
}

void ValueWriter::WriteBool(bool value) { WriteTag(value ? value_tag::kTrue : value_tag::kFalse); }

void ValueWriter::WriteRawDouble(double value) { PutLittle(std::bit_cast<std::uint64_t>(value)); }

}  // namespace ovrel
