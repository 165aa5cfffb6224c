// gost-779b then gost-779b-back gives Russian text back unchanged, in small
// letters, title case and capitals alike, except that a capital Ъ or Ь
// (written without a letter) comes back small.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ShippedRules.h"
#include "TestTexts.h"
#include "core/codepage/Cp1251.h"

namespace orvalin::test {
namespace {

// What comes back: capital Ъ and Ь small.
std::string WithSmallSigns(std::string Text) {
  for (char& c : Text) {
    if (static_cast<unsigned char>(c) == 0xDA) c = static_cast<char>(0xFA); // Ъ -> ъ
    if (static_cast<unsigned char>(c) == 0xDC) c = static_cast<char>(0xFC); // Ь -> ь
  }
  return Text;
}

// Text in Windows-1251.
void ExpectRoundTrip(const std::string& Text) {
  const std::string latin = Translit("gost-779b", cp1251::ToUtf8(Text));
  ExpectSameText(Translit("gost-779b-back", latin), cp1251::ToUtf8(WithSmallSigns(Text)));
}

TEST(Gost779bRoundTrip, EveryWordInEveryCaseAtALineEnd) {
  // The end of a line is where a reading back has the least context.
  std::string text;
  for (const std::string& word : RussianWords())
    for (int form = 0; form < 3; ++form) text += InCase(word, form) + "\r\n";
  ExpectRoundTrip(text);
}

struct TThereAndBack {
  const char* Russian;
  const char* Latin;
  const char* Back;
};

// Ъ and Ь are `` and ` in either case: nothing tells a capital one.
const TThereAndBack CapitalSigns[] = {
    {"ОБЪЁМ Объём объём", "OB``YOM Ob``yom ob``yom", "ОБъЁМ Объём объём"},
    {"СЕМЬЯ Семья", "SEM`YA Sem`ya", "СЕМьЯ Семья"},
    {"ПОДЪЕЗД ЪЬ Ъ Ь", "POD``EZD ``` `` `", "ПОДъЕЗД ъь ъ ь"},
};

TEST(Gost779bRoundTrip, CapitalSignsComeBackSmall) {
  for (const TThereAndBack& c : CapitalSigns) {
    SCOPED_TRACE(c.Russian);
    EXPECT_EQ(Translit("gost-779b", c.Russian), c.Latin);
    EXPECT_EQ(Translit("gost-779b-back", c.Latin), c.Back);
  }
}

TEST(Gost779bRoundTrip, GeneratedTextOfMixedCase) {
  const std::vector<std::string> words = RussianWords();
  const std::vector<std::string> separators = {
      " ",    " ",     " ",        " ",   ", ",  ". ",
      "! ",   "? ",    "; ",       ": ",  " - ", cp1251::FromUtf8Lossy(" — "),
      "\r\n", ".\r\n", "\r\n\r\n", "...", "-",   "'"};
  const std::string open = cp1251::FromUtf8Lossy("(\"«");
  const std::string close = cp1251::FromUtf8Lossy(")\"»");
  std::mt19937 random(20261215);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::string text;
  for (int i = 0; i < 4000; ++i) {
    const size_t kind = pick(20);
    std::string token = InCase(words[pick(words.size())], kind < 12 ? 0 : kind < 17 ? 1 : 2);
    if (kind == 0) token = std::to_string(pick(100000));
    if (pick(15) == 0) {
      const size_t q = pick(open.size());
      token = open[q] + token + close[q];
    }
    text += token + separators[pick(separators.size())];
  }
  ExpectRoundTrip(text);
}

} // namespace
} // namespace orvalin::test
