#pragma once
// The tagged binary value stream of the older binary data file. Each value is a one-byte tag
// followed by its payload, little-endian:
//
//   tag  payload                                   read by
//    2   signed 8-bit integer                      ReadInteger, ReadFloat
//    3   signed 16-bit integer                     ReadInteger, ReadFloat
//    4   signed 32-bit integer                     ReadInteger, ReadFloat
//   19   signed 64-bit integer                     ReadFloat
//    5   80-bit extended float                     ReadFloat
//   21   64-bit float                              ReadFloat
//    6   1-byte length, then the characters        ReadString
//   12   4-byte length, then the characters        ReadString
//   20   4-byte length, then UTF-8 bytes           ReadString
//   18   4-byte length in UTF-16 units, then them  ReadString
//    8/9 none: false / true                        ReadBool
//
// Raw blocks (records written without a tag) sit between the values. Any other tag where a
// value is expected, or a stream that ends inside a value, raises ovrel::ReadError; the
// reader never reads past its end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovrel {

namespace value_tag {
inline constexpr std::uint8_t kInt8 = 2;
inline constexpr std::uint8_t kInt16 = 3;
inline constexpr std::uint8_t kInt32 = 4;
inline constexpr std::uint8_t kExtended = 5;
inline constexpr std::uint8_t kString = 6;
inline constexpr std::uint8_t kFalse = 8;
inline constexpr std::uint8_t kTrue = 9;
inline constexpr std::uint8_t kLongString = 12;
inline constexpr std::uint8_t kDate = 17;
inline constexpr std::uint8_t kWideString = 18;
inline constexpr std::uint8_t kInt64 = 19;
inline constexpr std::uint8_t kUtf8String = 20;
inline constexpr std::uint8_t kDouble = 21;
}  // namespace value_tag

// The 80-bit extended format (sign, 15-bit exponent, 64-bit significand with its explicit
// integer bit, little-endian) and the double nearest to it (ties to even; beyond the double
// range: infinity; below it: a subnormal or zero). Done on the bits, so the result does not
// depend on the compiler's long double.
double ExtendedToDouble(const std::array<std::uint8_t, 10>& bytes);
// A double as an 80-bit extended value (always exact).
std::array<std::uint8_t, 10> DoubleToExtended(double value);

class ValueReader {
public:
    explicit ValueReader(std::string bytes) : data_(std::move(bytes)) {}

    // Tags 2, 3, 4.
    long long ReadInteger();
    // Tags 5, 21, 2, 3, 4, 19.
    double ReadFloat();
    // Tags 6, 12, 20, 18; the result is UTF-8. Texts of tags 6 and 12 that are not UTF-8 are
    // read as Windows-1252 (the code page of the files' origin); bad UTF-8 of tag 20 and bad
    // UTF-16 of tag 18 become U+FFFD.
    std::string ReadString();
    // Tags 8, 9.
    bool ReadBool();
    // A date: a float value (as ReadFloat, and also tag 17, a 64-bit float) counting days
    // from 30 December 1899, whose fraction is the time of day.
    double ReadDate();

    // `n` bytes without a tag.
    std::string ReadRaw(size_t n);
    // A little-endian IEEE 64-bit double without a tag (records such as MoistAirState).
    double ReadRawDouble();
    // Up to `n` of the next bytes, not consumed (fewer at the end of the stream).
    std::string_view PeekRaw(size_t n) const;
    // The next tag, not consumed; raises at the end of the stream.
    std::uint8_t PeekTag() const;

    size_t Position() const { return pos_; }
    size_t Size() const { return data_.size(); }
    bool AtEnd() const { return pos_ >= data_.size(); }

private:
    std::uint8_t Tag(const char* wanted);
    const char* Take(size_t n, const char* what);
    template <class T>
    T TakeLittle(const char* what);
    [[noreturn]] void Unexpected(std::uint8_t tag, const char* wanted, size_t at) const;

    std::string data_;
    size_t pos_ = 0;
};

class ValueWriter {
public:
    // Tag 2, 3 or 4 by the range of the value; 19 beyond 32 bits.
    void WriteInteger(long long value);
    // Tag 5 (80-bit extended).
    void WriteFloat(double value);
    // Tag 6 (up to 255 characters) or 12 for ASCII text, 20 (UTF-8) for any other text.
    void WriteString(std::string_view text);
    // Tag 8 or 9.
    void WriteBool(bool value);
    // A date (days from 30 December 1899) as a float.
    void WriteDate(double days) { WriteFloat(days); }
    void WriteRaw(std::string_view bytes) { data_.append(bytes); }
    void WriteRawDouble(double value);
    // Lower-level: a tag byte on its own (tests and tools build odd streams with it).
    void WriteTag(std::uint8_t tag) { data_ += static_cast<char>(tag); }

    const std::string& Bytes() const { return data_; }

private:
    template <class T>
    void PutLittle(T value);

    std::string data_;
};

}  // namespace ovrel
