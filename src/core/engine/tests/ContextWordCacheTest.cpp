// SPDX-License-Identifier: MIT
// The words a context walk keeps (a section whose keys are all letters or
// have none, walked without hooks): a word met again is copied as it was
// walked, only where both characters around it are of no letter, no
// capital and no context character; anywhere else it is walked again.
// Texts of few words, met over and over in every letter case and beside
// every kind of neighbour, against the literal algorithm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codepage/Cp1251.h"
#include "core/engine/tests/ContextLiteral.h"
#include "core/engine/tests/EngineTestSupport.h"
#include "core/rules/Utcoolini.h"
#include "core/rules/tests/TestFiles.h"

namespace orvalin::test {
namespace {

// The text in pieces of up to five bytes (the text is ASCII), without hooks.
std::string Streamed(const TTranslitMethod& Method, const std::string& Text, TRandomChoices& Gen) {
  return RunInPieces(Method, Text, [&Gen] { return size_t(Gen.Pick(6)); });
}

TEST(ContextWordCache, WordsMetAgainMatchLiteralAlgorithm) {
  // Contexts that name more characters than the quick tables tell apart
  // (besides those below, the Cyrillic letters and signs, never in the
  // texts): every letter takes the full step, and the walk keeps words.
  std::vector<std::string> Unseen;
  for (int K = 0; K < 32; ++K) Unseen.push_back(cp1251::ToUtf8(std::string(1, char(0xE0 + K))));
  for (char C : std::string("!$%&*+/:;?@^_|~023456789")) Unseen.push_back(std::string(1, C));
  const std::vector<std::string> Keys = {"a", "b", "c", "d", "ab", "ba", "abc", "cd"};
  const std::vector<std::string> Items = {"",  "#", "<letter>", "<capital>", "a",
                                          "c", "(", "-",        "1"};
  const std::vector<std::string> Separators = {" ", "  ", ", ", "(", ")", "-", "1", "\n", "\r\n"};
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs");
  const TCharTable Table = LatinLetters();
  for (int Seed = 1; Seed <= 30; ++Seed) {
    TRandomChoices Gen(static_cast<uint32_t>(Seed));
    std::string Rules = "[m]\ncontext=1\nmax=3\n";
    if (Gen.Chance(60)) Rules += "capitals=1\n";
    for (const std::string& C : Unseen) Rules += C + "{a}=unseen\n";
    for (int N = 0; N < 30; ++N) {
      const std::string Left = Gen.Chance(50) ? Gen.OneOf(Items) : "";
      const std::string Right = Gen.Chance(50) ? Gen.OneOf(Items) : "";
      Rules += Left + "{" + Gen.OneOf(Keys) + "}" + Right + "=" + std::to_string(N) + "\n";
    }
    std::vector<std::string> Words;
    for (int N = 0; N < 8; ++N) {
      std::string Word;
      for (int K = 1 + Gen.Pick(N == 0 ? 20 : 7); K > 0; --K) Word += char('a' + Gen.Pick(4));
      Words.push_back(Word);
    }
    std::string Text;
    for (int N = 0; N < 300; ++N) {
      std::string Word = Gen.OneOf(Words);
      const int Case = Gen.Pick(4);
      for (size_t K = 0; K < Word.size(); ++K)
        if (Case == 1 ? K == 0 : Case == 2 ? true : Case == 3 && K == Word.size() - 1)
          Word[K] = char(Word[K] - 'a' + 'A');
      Text += Word + Gen.OneOf(Separators);
    }
    if (Gen.Chance(50)) Text += Gen.OneOf(Words); // a word at the very end
    WriteBytes(File, Rules);
    const std::string Expected = LiteralContextTranslit(File, "m", Text, Table);
    for (const bool Utf8 : {true, false}) { // the text is ASCII: the same in both
      WriteBytes(File, Utf8 ? Rules : cp1251::FromUtf8Lossy(Rules));
      std::string Plain;
      TranslitText(File, "m", Text, Plain, nullptr);
      ASSERT_EQ(Plain, Expected) << (Utf8 ? "UTF-8" : "Windows-1251") << ", seed " << Seed
                                 << "\nrules " << testing::PrintToString(Rules) << "\ntext "
                                 << testing::PrintToString(Text);
      TCoolIni Store(File, false);
      const TTranslitMethod Method(Store, "m");
      ASSERT_EQ(Streamed(Method, Text, Gen), Expected) << "streamed, seed " << Seed;
      ASSERT_EQ(Streamed(Method, Text, Gen), Expected) << "streamed again, seed " << Seed;
    }
  }
}

} // namespace
} // namespace orvalin::test
