// SPDX-License-Identifier: MIT
#pragma once
// Helpers shared by the engine's tests.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/engine/Utranslit.h"

namespace orvalin::test {

// Runs TranslitText on a rule file holding Rules (LF line ends) and
// returns what it appended to an empty result.
std::string Translit(const std::string& RuleFile, const std::string& Rules,
                     const std::string& Section, const std::string& Source);

// The engine's algorithm as literally as it can be written: every
// candidate, longest first, asked of the store. Slow; the reference of the
// differential tests.
std::string LiteralTranslit(const std::string& RuleFile, const std::string& Section,
                            const std::string& Source);

// The same algorithm on code points, for a UTF-8 rule file and a UTF-8
// source: positions and lengths count characters, and each maximal
// ill-formed subsequence of the source counts as one character, which no
// key can equal.
std::string LiteralTranslitUtf8(const std::string& RuleFile, const std::string& Section,
                                const std::string& Source);
// The characters of a UTF-8 text as that algorithm cuts them.
std::vector<std::string> Utf8Units(const std::string& Text);

// Runs Method over Text in pieces of the sizes NextPiece gives (0 too),
// each walk handed what the last one did not consume, the last one final;
// returns what the walks appended.
std::string RunInPieces(const TTranslitMethod& Method, const std::string& Text,
                        const std::function<size_t()>& NextPiece);

// Records every hook call in order: "Min 0", "Max 5", "Pos 1", "Pump".
class TCallLog : public TProgressIndicator, public TEventPump {
public:
  std::vector<std::string> Calls;
  void SetMin(int32_t Value) override { Calls.push_back("Min " + std::to_string(Value)); }
  void SetMax(int32_t Value) override { Calls.push_back("Max " + std::to_string(Value)); }
  void SetPosition(int32_t Value) override { Calls.push_back("Pos " + std::to_string(Value)); }
  void ProcessMessages() override { Calls.push_back("Pump"); }
};

// A log whose pump asks to be called every Steps steps.
class TBatchLog : public TCallLog {
public:
  uint32_t Steps = 1;
  uint32_t StepsPerCall() const override { return Steps; }
};

// What a pump called every N steps logs in one TranslitText call on a text
// of TextSize bytes, given the log of the same call with progress and a
// pump called at every step: every N-th position, each before its call.
std::vector<std::string> EveryNthStep(const std::vector<std::string>& PerStep, size_t TextSize,
                                      uint32_t N);

// Seeded random choices, for the generators of the differential tests.
class TRandomChoices {
public:
  explicit TRandomChoices(uint32_t Seed) : Rng(Seed) {}
  int Pick(int N) { return std::uniform_int_distribution<int>(0, N - 1)(Rng); }
  bool Chance(int Percent) { return Pick(100) < Percent; }
  template <class T>
  const T& OneOf(const std::vector<T>& Items) {
    return Items[static_cast<size_t>(Pick(static_cast<int>(Items.size())))];
  }

private:
  std::mt19937 Rng;
};

} // namespace orvalin::test
