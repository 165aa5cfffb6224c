#pragma once
// Helpers shared by the engine's tests.
#include <string>
#include <vector>

#include "engine/Utranslit.h"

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

// Records every hook call in order: "Min 0", "Max 5", "Pos 1", "Pump".
class TCallLog : public TProgressIndicator, public TEventPump {
public:
  std::vector<std::string> Calls;
  void SetMin(int32_t Value) override { Calls.push_back("Min " + std::to_string(Value)); }
  void SetMax(int32_t Value) override { Calls.push_back("Max " + std::to_string(Value)); }
  void SetPosition(int32_t Value) override { Calls.push_back("Pos " + std::to_string(Value)); }
  void ProcessMessages() override { Calls.push_back("Pump"); }
};

} // namespace orvalin::test
