#pragma once
// Access to the shipped rule file for its tests.
#include <string>
#include <string_view>

namespace orvalin::test {

// The copy beside the executables and the file in the source tree.
std::string ShippedRulesPath();
std::string SourceRulesPath();

std::string ReadBytes(const std::string& Path);

// Runs Section of the shipped file over Source; both in Windows-1251.
std::string Translit(const std::string& Section, const std::string& Source);
// The same with UTF-8 text on both sides, for readable tables of cases.
std::string TranslitUtf8(const std::string& Section, std::string_view Source);

} // namespace orvalin::test
