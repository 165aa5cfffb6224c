// SPDX-License-Identifier: MIT
// A section with a word list walked fast (without hooks: the words kept
// and copied a block at a time) against the same section stepped one step
// at a time (a pump called after every step keeps nothing): long random
// texts of the list's words in every letter case, words the list lacks,
// words longer than the walk keeps, signs that are no separators, words
// at the ends of pieces; whole, in pieces, again on a walk that has kept
// its words, and with a batching pump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/Utranslit.h"
#include "core/engine/tests/EngineTestSupport.h"
#include "core/rules/Utcoolini.h"
#include "core/rules/tests/TestFiles.h"

namespace orvalin::test {
namespace {

class TEveryStep : public TEventPump {
public:
  void ProcessMessages() override {}
};

class TBatches : public TEventPump {
public:
  void ProcessMessages() override {}
  uint32_t StepsPerCall() const override { return 97; }
};

std::string Whole(const TTranslitMethod& Method, const std::string& Text, TEventPump* Pump) {
  std::string Out;
  Method.Run(Text, true, Out, nullptr, Pump, 0);
  return Out;
}

// The text in pieces of 1 to 300 bytes, cut anywhere (inside a character
// too), each walk handing on what it did not consume.
std::string Streamed(const TTranslitMethod& Method, const std::string& Text, TRandomChoices& Gen) {
  return RunInPieces(Method, Text, [&Gen] { return size_t(1 + Gen.Pick(300)); });
}

std::string Cased(std::string Word, int Case) {
  for (size_t K = 0; K < Word.size(); ++K) {
    const bool Up = Case == 1 ? K == 0 : Case == 2 ? true : Case == 3 && K % 2 == 1;
    if (Up && Word[K] >= 'a' && Word[K] <= 'z') Word[K] = char(Word[K] - 'a' + 'A');
  }
  return Word;
}

TEST(WordListDifferential, FastWalkMatchesStepByStep) {
  const std::string Letters = "abcehikosu";
  const std::vector<std::string> Keys = {"a", "b", "c", "e", "h", "i", "k", "o", "s", "u",
                                         "ia", "iu", "kh", "sh", "ch", "ie", "shch"};
  const std::vector<std::string> Items = {"", "#", "<letter>", "<capital>", "a", "e", "i"};
  const std::vector<std::string> Values = {"а", "б", "ц", "е", "х", "и", "к", "о", "с", "у", "я",
                                           "ю", "ш", "ч", "щ", "э", "й", "ъ", ""};
  // Separators of the fast walk, and characters that are none: a letter of
  // the section's own (the combining acute), a sign with a rule, Cyrillic
  // and other characters of two and three bytes, digits.
  const std::vector<std::string> Between = {" ", " ", " ", ", ", ". ", "\n", "\r\n", "  ",
                                            std::string(40, ' '), "-", "(", ")", "«", "»", "—",
                                            "1", "'", "+", "\xCC\x81", "ж", "\xE2\x80\xA6"};
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs");
  for (int Seed = 1; Seed <= 12; ++Seed) {
    SCOPED_TRACE("seed " + std::to_string(Seed));
    TRandomChoices Gen(static_cast<uint32_t>(Seed));
    std::string Rules = "[back]\ncontext=1\nmax=4\nwords=back.words\n";
    if (Gen.Chance(75)) Rules += "capitals=1\n";
    if (Gen.Chance(50)) Rules += "letters=\xCC\x81\n";
    Rules += "+=плюс\n";
    for (int N = 0; N < 60; ++N) {
      const std::string Left = Gen.Chance(40) ? Gen.OneOf(Items) : "";
      const std::string Right = Gen.Chance(40) ? Gen.OneOf(Items) : "";
      Rules += Left + "{" + Gen.OneOf(Keys) + "}" + Right + "=" + Gen.OneOf(Values) + "\n";
    }
    for (const std::string& K : Keys) Rules += K + "=" + Gen.OneOf(Values) + "\n";
    // The list: words of 1 to 24 letters, some twice (the first decides).
    std::vector<std::string> Known;
    std::string List;
    for (int N = 0; N < 400; ++N) {
      std::string Word;
      for (int K = 1 + Gen.Pick(N % 10 == 0 ? 24 : 10); K > 0; --K) Word += Gen.OneOf(Keys);
      Known.push_back(Word);
      List += Word + "=" + Gen.OneOf(Values) + Gen.OneOf(Values) + std::to_string(N) +
              (Gen.Chance(50) ? "\r\n" : "\n");
      if (Gen.Chance(5)) List += Word + "=second\n";
    }
    WriteBytes(Dir.File("back.words"), List);
    WriteBytes(File, Rules);
    std::string Text;
    for (int N = 0; N < 2500; ++N) {
      std::string Word;
      if (Gen.Chance(70)) {
        Word = Gen.OneOf(Known);
      } else { // a word the list lacks, now and then longer than the walk keeps
        for (int K = 1 + Gen.Pick(Gen.Chance(10) ? 30 : 8); K > 0; --K)
          Word += Letters[size_t(Gen.Pick(int(Letters.size())))];
      }
      Text += Cased(Word, Gen.Chance(70) ? 0 : Gen.Pick(4)) + Gen.OneOf(Between);
    }
    TCoolIni Store(File, false);
    const TTranslitMethod Stepped(Store, "back");
    TEveryStep EveryStep;
    const std::string Expected = Whole(Stepped, Text, &EveryStep);
    ASSERT_EQ(Translit(File, Rules, "back", Text), Expected) << "rules\n" << Rules;
    const TTranslitMethod Method(Store, "back");
    EXPECT_EQ(Streamed(Method, Text, Gen), Expected) << "in pieces";
    EXPECT_EQ(Whole(Method, Text, nullptr), Expected) << "again, its words kept";
    TBatches Batches;
    EXPECT_EQ(Whole(Method, Text, &Batches), Expected) << "with a batching pump";
  }
}

} // namespace
} // namespace orvalin::test
