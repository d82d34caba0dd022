#pragma once
// Which two properties define a moist-air state.
//
// The engineer types properties in any order; the state follows from the two typed most
// recently that together fix it. TCombin keeps the letters of the typed properties in a
// recency list (newest first) and searches it for the first pair that its subclass accepts:
// the pairs of positions (1,2), (1,3), ..., (1,n), (2,3), ..., (n-1,n) in this order. When
// no pair of the list is accepted the code is 0.
//
// TAirCombin names the air properties by the letters of "ptbhwfdvsrcz" (pressure, dry bulb,
// wet bulb, enthalpy, moisture content, relative humidity, dew point, vapour pressure,
// saturation pressure, density, specific heat; z names nothing) and accepts the pairs that
// have an input-pair code of the psychrometric library (core/fluids/Psychro.h).

#include <array>
#include <string>
#include <string_view>

namespace ovrel {

class TCombin {
public:
    explicit TCombin(std::string recency) : recency_(std::move(recency)) {}
    virtual ~TCombin() = default;

    // A property was typed: searches the recency list for a valid pair.
    virtual void AddInput(char letter);
    // Whether the current pair is valid; sets the code when it is.
    virtual bool TestPair() = 0;

    const std::string& Recency() const { return recency_; }
    // The current pair, two letters in the order of the recency list.
    std::array<char, 2> Pair() const { return pair_; }
    int Code() const { return code_; }
    // Whether the letter is one of the current pair.
    bool InPair(char letter) const { return letter == pair_[0] || letter == pair_[1]; }

protected:
    // Moves a letter to the front of the recency list (adding it when it is not there yet).
    void MoveToFront(char letter);
    std::string recency_;
    std::array<char, 2> pair_{};
    int code_ = 0;
};

class TAirCombin : public TCombin {
public:
    // Letter of each property: row 2 of the state window is kLetters[0], row 13 kLetters[11].
    static constexpr std::string_view kLetters = "ptbhwfdvsrcz";
    static constexpr std::string_view kStartRecency = "tb";

    TAirCombin();
    // Moves the letter to the front of the recency list, then searches for a pair.
    void AddInput(char letter) override;
    // Looks the current pair up in the pair-to-code table.
    bool TestPair() override;

    // The input-pair code of two letters in either order, or -1 when they form no pair.
    static int PairCode(char a, char b);
    // Makes dry bulb and wet bulb the inputs, wet bulb first (code 0): after a "db/wb" text.
    void UseDryAndWetBulb();
};

}  // namespace ovrel
