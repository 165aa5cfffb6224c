#pragma once
// The settings of a section that decide whether its keys are context keys
// (ContextKey.h): the first entry "context" with the value 1 opts in; then
// the first "letters" names extra characters that count as letters and
// the first "capitals" with the value 1 lets capital letters take their
// small letter's rules. In such a section these entries, "Name" (in any
// letter case, as the catalogue reads it) and "max" are settings, never
// rules. Shared by the engine's index and the rule checker.
#include <string>
#include <string_view>

namespace orvalin {

class TContextSettings {
public:
  bool OptedIn() const { return Context; }
  bool Capitals() const { return CapitalRules; }
  const std::string& Letters() const { return ExtraLetters; }

  // Each entry of the section in file order: its key (the text before its
  // first "=") and its value as ReadString gives it.
  void Take(std::string_view Key, std::string_view Value);

  // A setting, not a rule, in an opted-in section.
  static bool IsSetting(std::string_view Key, bool Utf8);

private:
  bool Context = false, CapitalRules = false;
  std::string ExtraLetters;
  bool SeenContext = false, SeenCapitals = false, SeenLetters = false;
};

} // namespace orvalin
