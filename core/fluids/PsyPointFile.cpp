#include "core/fluids/PsyPointFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "io/AtomicFile.h"
#include "io/Error.h"

namespace ovrel {

namespace {

constexpr size_t kFieldCount = kAirStateRecordSize / sizeof(double);
static_assert(sizeof(MoistAirState) == kAirStateRecordSize);

// The fields the state window shows must all be numbers.
constexpr double MoistAirState::*kShownFields[] = {
    &MoistAirState::pa, &MoistAirState::db, &MoistAirState::wb, &MoistAirState::ha,
    &MoistAirState::wa, &MoistAirState::rh, &MoistAirState::td, &MoistAirState::pv,
    &MoistAirState::ps, &MoistAirState::ro, &MoistAirState::cp,
};

}  // namespace

std::string EncodeAirStateRecord(const MoistAirState& state) {
    double fields[kFieldCount];
    std::memcpy(fields, &state, sizeof fields);
    std::string out(kAirStateRecordSize, '\0');
    for (size_t i = 0; i < kFieldCount; ++i) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(fields[i]);
        for (size_t b = 0; b < 8; ++b) out[i * 8 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    return out;
}

std::optional<MoistAirState> DecodeAirStateRecord(std::string_view bytes) {
    if (bytes.size() != kAirStateRecordSize) return std::nullopt;
    double fields[kFieldCount];
    for (size_t i = 0; i < kFieldCount; ++i) {
        std::uint64_t bits = 0;
        for (size_t b = 0; b < 8; ++b)
            bits |= std::uint64_t(static_cast<unsigned char>(bytes[i * 8 + b])) << (8 * b);
        fields[i] = std::bit_cast<double>(bits);
    }
    MoistAirState state;
    std::memcpy(&state, fields, sizeof state);
    return state;
}

std::string CheckAirState(const MoistAirState& state) {
    for (double MoistAirState::*field : kShownFields)
        if (!std::isfinite(state.*field)) return "Bad data...";
    if (state.pa <= 0) return "Bad data...";
    // The status that the validation reads is the one of the state's own dry and wet bulb.
    SetState(state.pa, state.db, state.wb, kDbWb);
    return ValidateAirState(state);
}

MoistAirState ReadPsxFile(const std::string& path) {
    const FileError refused("Error reading file " + path);
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw refused;
    const std::optional<MoistAirState> state = DecodeAirStateRecord(bytes);
    if (!state) throw refused;
    if (!CheckAirState(*state).empty()) throw refused;
    return *state;
}

void WritePsxFile(const std::string& path, const MoistAirState& state) {
    WriteFileAtomically(path, EncodeAirStateRecord(state));
}

}  // namespace ovrel
