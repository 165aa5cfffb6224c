#include "core/rules/RuleLine.h"

#include "core/rules/Trim.h"

namespace orvalin {

TRuleLine ParseRuleLine(std::string_view Line) {
  TRuleLine Result;
  Result.Text = Trim(Line);
  const std::string& Text = Result.Text;
  if (Text.empty()) {
    Result.Kind = TLineKind::Empty;
  } else if (Text.size() >= 2 && Text.front() == '[' && Text.back() == ']') {
    Result.Kind = TLineKind::Header;
    Result.Name = Trim(std::string_view(Text).substr(1, Text.size() - 2));
  } else {
    Result.Kind = Text.find('=') != std::string::npos ? TLineKind::Entry : TLineKind::Ignored;
  }
  return Result;
}

} // namespace orvalin
