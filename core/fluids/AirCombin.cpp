#include "core/fluids/AirCombin.h"

#include <algorithm>

#include "core/fluids/Psychro.h"

namespace ovrel {

namespace {

// The pairs of air properties that fix a state, with their input-pair codes.
struct PairCodeEntry {
    char a;
    char b;
    int code;
};
constexpr PairCodeEntry kPairCodes[] = {
    {'t', 'b', kDbWb}, {'t', 'h', kDbHa}, {'t', 'w', kDbWa}, {'t', 'f', kDbRh}, {'t', 'd', kDbTd},
    {'t', 'v', kDbPv}, {'t', 'r', kDbRo}, {'b', 'h', kWbHa}, {'b', 'w', kWbWa}, {'b', 'f', kWbRh},
    {'b', 'd', kWbTd}, {'b', 'v', kWbPv}, {'b', 's', kWbPs}, {'b', 'r', kWbRo}, {'h', 'w', kHaWa},
    {'h', 'f', kHaRh}, {'h', 'd', kHaTd}, {'h', 'v', kHaPv}, {'h', 's', kHaPs}, {'w', 'f', kWaRh},
    {'w', 's', kWaPs}, {'f', 'd', kRhTd}, {'f', 'v', kRhPv}, {'f', 's', kRhPs}, {'d', 's', kTdPs},
    {'v', 's', kPvPs},
};

}  // namespace

void TCombin::AddInput(char) {
    for (size_t i = 0; i + 1 < recency_.size(); ++i) {
        for (size_t j = i + 1; j < recency_.size(); ++j) {
            pair_ = {recency_[i], recency_[j]};
            if (TestPair()) return;
        }
    }
    code_ = 0;
}

void TCombin::MoveToFront(char letter) {
    std::erase(recency_, letter);
    recency_.insert(recency_.begin(), letter);
}

TAirCombin::TAirCombin() : TCombin(std::string(kStartRecency)) {
    pair_ = {recency_[0], recency_[1]};
    TestPair();
}

void TAirCombin::AddInput(char letter) {
    MoveToFront(letter);
    TCombin::AddInput(letter);
    // The recency list always holds dry and wet bulb, so a pair is always found; should it
    // not be, the inputs named are those of code 0.
    if (PairCode(pair_[0], pair_[1]) < 0) pair_ = {'t', 'b'};
}

bool TAirCombin::TestPair() {
    const int code = PairCode(pair_[0], pair_[1]);
    if (code < 0) return false;
    code_ = code;
    return true;
}

int TAirCombin::PairCode(char a, char b) {
    for (const PairCodeEntry& e : kPairCodes)
        if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) return e.code;
    return -1;
}

void TAirCombin::UseDryAndWetBulb() {
    MoveToFront('t');
    MoveToFront('b');
    pair_ = {'b', 't'};
    TestPair();
}

}  // namespace ovrel
