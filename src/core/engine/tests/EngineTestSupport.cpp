#include "EngineTestSupport.h"

#include "TestFiles.h"
#include "rules/Utcoolini.h"

namespace orvalin::test {

std::string Translit(const std::string& RuleFile, const std::string& Rules,
                     const std::string& Section, const std::string& Source) {
  WriteBytes(RuleFile, Rules);
  std::string Result;
  TranslitText(RuleFile, Section, Source, Result, nullptr);
  return Result;
}

std::string LiteralTranslit(const std::string& RuleFile, const std::string& Section,
                            const std::string& Source) {
  const std::string Sentinel = "%EMPTY%";
  TCoolIni Store(RuleFile, false);
  const int64_t Max = Store.ReadInteger(Section, "max", 1);
  const int64_t L = static_cast<int64_t>(Source.size());
  std::string Result;
  for (int64_t i = 1; i <= L; ++i) {
    std::string Found = Sentinel;
    for (int64_t n = Max; n > 0;) {
      const std::string Candidate = Source.substr(static_cast<size_t>(i - 1), static_cast<size_t>(n));
      Found = Store.ReadString(Section, Candidate, Sentinel);
      --n;
      if (Found != Sentinel) {
        i += n;
        break;
      }
    }
    if (Found == Sentinel) Found = Source.substr(static_cast<size_t>(i - 1), 1);
    Result += Found;
  }
  return Result;
}

} // namespace orvalin::test
