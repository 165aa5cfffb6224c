// The shipped rule file itself: its bytes, its sections and display names,
// that every method's max reaches its longest key, and that every method
// changes its own characters only.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ShippedRules.h"
#include "TestTexts.h"
#include "core/catalogue/Catalogue.h"
#include "core/codepage/Cp1251.h"
#include "core/rules/RuleCheck.h"

namespace orvalin::test {
namespace {

struct TExpectedMethod {
  const char* Section;
  const char* DisplayName; // UTF-8
};

// In file order: the order of the method list.
const TExpectedMethod ExpectedMethods[] = {
    {"icao", "ИКАО Doc 9303 (загранпаспорт)"},
    {"gost-52535", "ГОСТ Р 52535.1-2006 (ID-карта)"},
    {"gost-779b", "ГОСТ 7.79-2000, система Б"},
    {"gost-7034", "ГОСТ Р 7.0.34-2014, упрощённая"},
    {"gost-16876", "ГОСТ 16876-71, без диакритики"},
    {"ala-lc", "ALA-LC (Библиотека Конгресса)"},
    {"mvd-310", "МВД, приказ 310 (1997-2010)"},
    {"telegram", "Как в Telegram"},
    {"gost-779b-back", "ГОСТ 7.79-2000 Б: обратно"},
    {"gost-779a", "ISO 9 (ГОСТ 7.79, система А)"},
    {"iso-r9-1968", "ISO/R 9 (1968), диакритика"},
    {"scientific", "Научная (лингвистическая)"},
    {"ungegn-1987", "ООН 1987 (UNGEGN)"},
    {"ala-lc-diacritics", "Диакритическая ALA-LC"},
    {"yandex-money", "Банковская карта (Яндекс)"},
    {"bgn-pcgn", "BGN/PCGN (США, Британия)"},
    {"wikipedia", "Как в Википедии"},
    {"uk-kmu-2010", "Украинский (КМУ 2010, паспорт)"},
    {"bg-2009", "Болгарский (закон 2009)"},
    {"sr-latin", "Сербский: в латиницу"},
    {"sr-cyrillic", "Сербский: в кириллицу"},
    {"layout-en-ru", "Раскладка: ghbdtn в привет"},
    {"layout-ru-en", "Раскладка: руддщ в hello"},
};

std::vector<char32_t> CodePoints(const std::string& Utf8) { return Characters(Utf8, true); }

std::string TrimControls(const std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= 32) --e;
  return S.substr(b, e - b);
}

struct TSection {
  std::string Max;               // value of the first "max" entry
  bool Contexts = false;         // an entry context=1
  std::vector<std::string> Keys; // keys of the other entries but Name
};

// The text a key replaces: a whole plain key, or what its braces hold, with
// the escapes of a section with contexts read.
std::string ReplacedText(const std::string& Key) {
  std::string whole, braced;
  bool inBraces = false, hasBraces = false;
  for (size_t i = 0; i < Key.size(); ++i) {
    char c = Key[i];
    if (c == '\\' && i + 1 < Key.size()) {
      c = Key[++i];
    } else if (c == '{' || c == '}') {
      inBraces = c == '{';
      hasBraces = true;
      continue;
    }
    (inBraces ? braced : whole) += c;
  }
  return hasBraces ? braced : whole;
}

// The keys of a section's rules, as the texts they replace.
std::vector<std::string> RuleTexts(const TSection& Section) {
  std::vector<std::string> texts;
  for (const std::string& key : Section.Keys) {
    if (!Section.Contexts)
      texts.push_back(key);
    else if (key != "context" && key != "capitals" && key != "letters")
      texts.push_back(ReplacedText(key));
  }
  return texts;
}

// Reads the file as the rule format does: CR dropped, lines at LF, trimmed,
// headers in brackets, entries with "=" inside a section.
std::map<std::string, TSection> ParseSections(const std::string& Bytes) {
  std::map<std::string, TSection> sections;
  TSection* current = nullptr;
  std::string line;
  auto take = [&] {
    const std::string t = TrimControls(line);
    line.clear();
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      current = &sections[TrimControls(t.substr(1, t.size() - 2))];
    } else if (current != nullptr && t.find('=') != std::string::npos) {
      const std::string key = t.substr(0, t.find('='));
      const std::string value = TrimControls(t.substr(t.find('=') + 1));
      if (key == "max") {
        if (current->Max.empty()) current->Max = value;
      } else if (key == "context" && value == "1") {
        current->Contexts = true;
      } else if (!cp1251::SameText(key, "Name")) {
        current->Keys.push_back(key);
      }
    }
  };
  for (char c : Bytes) {
    if (c == '\r') continue;
    if (c == '\n')
      take();
    else
      line += c;
  }
  take();
  return sections;
}

TEST(ShippedRulesFile, IsUtf8WithCrLfLineEnds) {
  const std::string bytes = ReadBytes(SourceRulesPath());
  ASSERT_FALSE(bytes.empty());
  // Recognised by its content: no byte-order mark in front of the first line.
  EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
  const std::vector<char32_t> points = CodePoints(bytes);
  EXPECT_GT(bytes.size(), points.size()) << "no multi-byte character";
  // Every letter precomposed: the only combining mark is the tie of ALA-LC.
  ExpectPlainLines(points);
  EXPECT_NE(bytes.find("ИКАО Doc 9303"), std::string::npos);
}

// Read as UTF-8 for its content, and nothing in it goes unused: no line
// inside a section without "=", no key beyond its max, no key shadowed.
TEST(ShippedRulesFile, ChecksClean) {
  const TRuleCheck check = CheckRuleFile(SourceRulesPath());
  EXPECT_EQ(check.Encoding, TFileEncoding::Utf8);
  for (const TRuleFinding& finding : check.Findings)
    if (finding.Kind != TFindingKind::Encoding) ADD_FAILURE() << FormatFinding(finding);
  EXPECT_FALSE(check.HasProblems());
}

TEST(ShippedRulesFile, BuildCopiesItBesideTheExecutables) {
  // Compared whole; a mismatch names no bytes, the file is long.
  EXPECT_TRUE(ReadBytes(ShippedRulesPath()) == ReadBytes(SourceRulesPath()))
      << ShippedRulesPath() << " differs from " << SourceRulesPath();
}

TEST(ShippedRulesFile, CatalogueShowsEveryMethodByName) {
  const TCatalogue catalogue = LoadCatalogue(ShippedRulesPath());
  EXPECT_TRUE(catalogue.IsUtf8());
  const std::vector<TTranslitInfo>& methods = catalogue.Methods;
  ASSERT_EQ(methods.size(), std::size(ExpectedMethods));
  for (size_t i = 0; i < methods.size(); ++i) {
    SCOPED_TRACE(ExpectedMethods[i].Section);
    EXPECT_EQ(methods[i].Section, ExpectedMethods[i].Section);
    EXPECT_EQ(methods[i].DisplayName, ExpectedMethods[i].DisplayName);
    // Short enough for the narrow method list.
    EXPECT_LE(CodePoints(methods[i].DisplayName).size(), 30u);
    // Listable in Windows-1251 too.
    EXPECT_EQ(cp1251::ToUtf8(cp1251::FromUtf8Lossy(methods[i].DisplayName)),
              methods[i].DisplayName);
  }
}

TEST(ShippedRulesFile, EveryMaxReachesTheLongestKey) {
  const auto sections = ParseSections(ReadBytes(SourceRulesPath()));
  ASSERT_EQ(sections.size(), std::size(ExpectedMethods));
  for (const auto& [name, section] : sections) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(section.Max.empty());
    const std::vector<std::string> texts = RuleTexts(section);
    ASSERT_FALSE(texts.empty());
    size_t longest = 0;
    for (const std::string& text : texts) longest = std::max(longest, CodePoints(text).size());
    // Not smaller, or the longest keys never apply; not larger, or the
    // texts max and Name could be replaced for no use.
    EXPECT_EQ(std::to_string(longest), section.Max);
  }
}

struct TAlphabet {
  const char* Section;
  std::string Letters; // UTF-8: every character the method changes
};

std::vector<TAlphabet> Alphabets() {
  const std::string russian = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  std::vector<TAlphabet> alphabets;
  for (const char* section :
       {"icao", "gost-52535", "gost-779b", "gost-7034", "gost-16876", "ala-lc", "mvd-310",
        "telegram", "gost-779a", "iso-r9-1968", "scientific", "ungegn-1987", "ala-lc-diacritics",
        "yandex-money", "bgn-pcgn", "wikipedia"})
    alphabets.push_back({section, russian});
  alphabets.push_back(
      {"uk-kmu-2010", "абвгґдеєжзиіїйклмнопрстуфхцчшщьюяАБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ'’ʼ"});
  alphabets.push_back({"bg-2009", "абвгдежзийклмнопрстуфхцчшщъьюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ"});
  alphabets.push_back({"sr-latin", "абвгдђежзијклљмнњопрстћуфхцчџшАБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ"});
  alphabets.push_back({"sr-cyrillic", "abcčćdđefghijklmnoprsštuvzžABCČĆDĐEFGHIJKLMNOPRSŠTUVZŽ"});
  alphabets.push_back({"layout-en-ru", std::string(UsKeys) + UsShiftedKeys});
  alphabets.push_back({"layout-ru-en", std::string(RussianKeys) + RussianShiftedKeys});
  return alphabets;
}

// Every character of Windows-1251 but CR and LF, and some it lacks, in UTF-8.
std::vector<std::string> CharactersToTry() {
  std::vector<std::string> characters;
  for (char c : EveryCp1251Character())
    if (c != '\r' && c != '\n') characters.push_back(cp1251::ToUtf8(std::string(1, c)));
  for (const char* c :
       {"č", "ć", "đ", "š", "ž", "Č", "Ć", "Đ", "Š", "Ž", "ë",      "ŝ", "ʺ", "ʹ", "è", "û",
        "â", "ė", "ĭ", "Ë", "Ŝ", "È", "Û", "Â", "Ė", "Ĭ", "\u0361", "ǅ", "α", "Ω", "😀", "ʼ"})
    characters.push_back(c);
  return characters;
}

bool Contains(const std::string& Letters, const std::string& Character) {
  const std::vector<char32_t> points = CodePoints(Letters);
  return std::find(points.begin(), points.end(), CodePoints(Character).at(0)) != points.end();
}

// Runs the method once over all the characters, a line apart (no key holds
// a line break), and splits the result.
std::map<std::string, std::string> EachOnItsOwn(const std::string& Section,
                                                const std::vector<std::string>& Characters) {
  std::string text;
  for (const std::string& c : Characters) text += c + "\r\n";
  const std::string result = Translit(Section, text);
  std::map<std::string, std::string> outputs;
  size_t start = 0;
  for (const std::string& c : Characters) {
    const size_t end = result.find("\r\n", start);
    if (end == std::string::npos) break;
    outputs[c] = result.substr(start, end - start);
    start = end + 2;
  }
  EXPECT_EQ(start, result.size());
  return outputs;
}

TEST(ShippedRulesFile, EveryMethodChangesItsOwnCharactersOnly) {
  const std::vector<std::string> characters = CharactersToTry();
  for (const TAlphabet& alphabet : Alphabets()) {
    SCOPED_TRACE(alphabet.Section);
    std::map<std::string, std::string> outputs = EachOnItsOwn(alphabet.Section, characters);
    std::string others;
    for (const std::string& c : characters) {
      if (Contains(alphabet.Letters, c)) {
        EXPECT_NE(outputs[c], c);
      } else {
        EXPECT_EQ(outputs[c], c);
        others += c;
      }
    }
    // All the others side by side: no pair of them is a key either.
    if (alphabet.Letters.find_first_of("maxNe") == std::string::npos)
      others += " max Name name NAME nAME Max\r\n";
    EXPECT_EQ(Translit(alphabet.Section, others), others);
    // The texts of the setting keys go letter by letter: max and Name never
    // act as rules.
    for (const std::string_view text : {"max", "Name", "name", "NAME", "nAME", "Max"}) {
      std::string expected;
      for (char c : text) expected += outputs[std::string(1, c)];
      EXPECT_EQ(Translit(alphabet.Section, text), expected) << text;
    }
  }
}

} // namespace
} // namespace orvalin::test
