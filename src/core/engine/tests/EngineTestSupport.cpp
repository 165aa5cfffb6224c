#include "EngineTestSupport.h"

#include "TestFiles.h"

namespace orvalin::test {

std::string Translit(const std::string& RuleFile, const std::string& Rules,
                     const std::string& Section, const std::string& Source) {
  WriteBytes(RuleFile, Rules);
  std::string Result;
  TranslitText(RuleFile, Section, Source, Result, nullptr);
  return Result;
}

} // namespace orvalin::test
