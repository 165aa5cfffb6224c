#include "core/rules/ContextSettings.h"

#include "core/rules/uClasses.h"

namespace orvalin {

void TContextSettings::Take(std::string_view Key, std::string_view Value) {
  auto First = [&](const char* Name, bool& Seen) {
    if (Key != Name || Seen) return false;
    Seen = true;
    return true;
  };
  if (First("context", SeenContext)) Context = Value == "1";
  if (First("capitals", SeenCapitals)) CapitalRules = Value == "1";
  if (First("letters", SeenLetters)) ExtraLetters = std::string(Value);
}

bool TContextSettings::IsSetting(std::string_view Key, bool Utf8) {
  return Key == "max" || Key == "context" || Key == "capitals" || Key == "letters" ||
         TCoolStringList::SameText(Key, "Name", Utf8);
}

} // namespace orvalin
