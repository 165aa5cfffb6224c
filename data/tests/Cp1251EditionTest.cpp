// The methods first shipped in Windows-1251 give the same results from the
// UTF-8 file, on UTF-8 text, as their Windows-1251 edition gives on the same
// text in Windows-1251, but for the one change since: a capital letter next
// to another capital is written in capitals (ЩИ gives SHCHI, not ShchI).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ShippedRules.h"
#include "TestTexts.h"
#include "core/catalogue/Catalogue.h"
#include "core/codepage/Cp1251.h"

namespace orvalin::test {
namespace {

const char* const OldMethods[] = {"icao",      "gost-52535", "gost-779b",
                                  "gost-7034", "gost-16876", "ala-lc",
                                  "mvd-310",   "telegram",   "gost-779b-back"};

std::string Cp1251Edition(const std::string& Section, const std::string& Text) {
  return TranslitFile(Cp1251EditionPath(), Section, Text);
}

// Random text, in Windows-1251, thick with what the methods' longer keys
// hold: Russian letters, the Latin of gost-779b, the texts max and Name.
std::string GeneratedText() {
  const std::string all = EveryCp1251Character();
  const std::string russian =
      cp1251::FromUtf8Lossy("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
  const std::vector<std::string> pieces = {"max", "Name", "nAME", "shh", "cz", "``", "y`", "e`",
                                           "yo",  "Yo",   "zh",   "ch",  "sh", "'",  " ",  "\r\n"};
  std::mt19937 random(20261218);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::string text;
  for (int i = 0; i < 30000; ++i) {
    const size_t kind = pick(10);
    if (kind < 4)
      text += russian[pick(russian.size())];
    else if (kind < 6)
      text += all[pick(all.size())];
    else if (kind < 8)
      text += static_cast<char>('a' + pick(26));
    else
      text += pieces[pick(pieces.size())];
  }
  return text;
}

// The test texts in Windows-1251: Russian ones, and what gost-779b makes of
// them for the way back.
std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (const char* text : {Pangram1, Pangram2, Names, Capitals, SmallAlphabet, CapitalAlphabet})
    texts.push_back(cp1251::FromUtf8Lossy(text));
  std::string words;
  for (const std::string& word : RussianWords())
    for (int form = 0; form < 3; ++form) words += InCase(word, form) + "\r\n";
  texts.push_back(words);
  texts.push_back(EveryCp1251Character());
  texts.push_back(GeneratedText());
  const size_t russian = texts.size();
  for (size_t i = 0; i < russian; ++i) texts.push_back(Cp1251Edition("gost-779b", texts[i]));
  texts.push_back("razmax max max. Name nAME name\r\nmax");
  return texts;
}

bool IsCapital(char C) {
  const auto byte = static_cast<unsigned char>(C);
  return cp1251::ToLower(byte) != byte;
}

// Each capital letter right after a capital made small: no capital is left
// beside another (ЩИ ЖУК becomes Щи ЖуК).
std::string WithoutCapitalPairs(std::string Text) {
  bool afterCapital = false;
  for (char& c : Text) {
    const bool capital = IsCapital(c);
    const bool lowered = capital && afterCapital;
    if (lowered) c = static_cast<char>(cp1251::ToLower(static_cast<unsigned char>(c)));
    afterCapital = capital && !lowered;
  }
  return Text;
}

std::string InCapitals(std::string Text) {
  for (char& c : Text) c = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(c)));
  return Text;
}

TEST(ShippedCp1251Edition, OldMethodsGiveTheSameResultsWithoutCapitalPairs) {
  const std::vector<std::string> texts = Texts();
  for (const char* method : OldMethods)
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(std::string(method) + ", text " + std::to_string(i));
      const std::string text = WithoutCapitalPairs(texts[i]);
      ExpectSameText(Translit(method, cp1251::ToUtf8(text)),
                     cp1251::ToUtf8(Cp1251Edition(method, text)));
    }
}

// A word of two letters or more in capitals gives what the Windows-1251
// edition gives for it in small letters, in capitals.
TEST(ShippedCp1251Edition, OldForwardMethodsWriteWordsInCapitalsInCapitals) {
  std::string small;
  for (const std::string& word : RussianWords())
    if (word.size() >= 2) small += word + "\r\n";
  for (const char* text : {Pangram1, Pangram2, Names, Capitals})
    small += cp1251::FromUtf8Lossy(text) + "\r\n";
  for (char& c : small) c = static_cast<char>(cp1251::ToLower(static_cast<unsigned char>(c)));
  for (const char* method : OldMethods) {
    if (std::string_view(method) == "gost-779b-back") continue; // see Gost779bRoundTrip
    SCOPED_TRACE(method);
    ExpectSameText(Translit(method, cp1251::ToUtf8(InCapitals(small))),
                   cp1251::ToUtf8(InCapitals(Cp1251Edition(method, small))));
  }
}

TEST(ShippedCp1251Edition, ListsTheOldMethodsUnderTheSameNames) {
  const TCatalogue old = LoadCatalogue(Cp1251EditionPath());
  const TCatalogue now = LoadCatalogue(ShippedRulesPath());
  EXPECT_FALSE(old.IsUtf8());
  ASSERT_EQ(old.Methods.size(), std::size(OldMethods));
  ASSERT_GT(now.Methods.size(), old.Methods.size());
  for (size_t i = 0; i < old.Methods.size(); ++i) {
    EXPECT_EQ(old.Methods[i].Section, OldMethods[i]);
    EXPECT_EQ(now.Methods[i].Section, old.Methods[i].Section);
    EXPECT_EQ(now.ToUtf8(now.Methods[i].DisplayName), old.ToUtf8(old.Methods[i].DisplayName));
  }
}

TEST(ShippedCp1251Edition, IsWindows1251WithCrLfLineEnds) {
  const std::string bytes = ReadBytes(Cp1251EditionPath());
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
  // 0x98 is unassigned in Windows-1251: read as the control character U+0098.
  ExpectPlainLines(Characters(bytes, false));
  // UTF-8 Cyrillic would show as lead bytes 0xD0/0xD1 pairs; the display
  // name of the first method must be there in Windows-1251.
  EXPECT_NE(bytes.find(cp1251::FromUtf8Lossy("ИКАО Doc 9303")), std::string::npos);
}

} // namespace
} // namespace orvalin::test
