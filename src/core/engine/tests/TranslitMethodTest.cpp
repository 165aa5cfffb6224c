// SPDX-License-Identifier: MIT
// TTranslitMethod: the reach of a method, and walking a text that may go
// on (the streaming contract).
#include <gtest/gtest.h>

#include <memory>

#include "core/engine/Utranslit.h"
#include "core/engine/tests/EngineTestSupport.h"
#include "core/rules/Utcoolini.h"
#include "core/rules/tests/TestFiles.h"

using orvalin::TCoolIni;
using orvalin::TTranslitMethod;
using orvalin::test::TCallLog;
using orvalin::test::TScratchDir;
using orvalin::test::WriteBytes;

namespace {

class TranslitMethod : public testing::Test {
protected:
  // The store is gone before the method is used: the index keeps copies.
  std::unique_ptr<TTranslitMethod> Load(const std::string& Rules,
                                        const std::string& Section = "M") {
    WriteBytes(File, Rules);
    TCoolIni Store(File, false);
    return std::make_unique<TTranslitMethod>(Store, Section);
  }
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs");
};

TEST_F(TranslitMethod, MaxAndReach) {
  struct TCase {
    std::string Rules, Section;
    int32_t Max;
    size_t Reach;
  };
  const std::vector<TCase> Cases = {
      {"[M]\nmax=2\na=1\n", "M", 2, 1},
      {"[M]\nmax=2\nabc=1\na=2\n", "M", 2, 1},       // longer than max: never tried
      {"[M]\nmax=2\nab=%EMPTY%\na=1\n", "M", 2, 1},  // no replacement
      {"[M]\nmax=2\nab=1\nab=%EMPTY%\n", "M", 2, 2}, // the first entry decides
      {"[M]\nmax=2\n", "M", 2, 0},                   // the key max is 3 long
      {"[M]\nmax=3\n", "M", 3, 3},                   // ... and a rule like any
      {"[M]\nmax=9\nmax=3\nName=x\n", "M", 9, 4},
      {"[M]\nmax=0\na=1\n", "M", 0, 0},
      {"[M]\nmax=-1\na=1\n", "M", -1, 0},
      {"[M]\na=1\n", "Gone", 1, 0},
  };
  for (const TCase& C : Cases) {
    auto Method = Load(C.Rules, C.Section);
    EXPECT_EQ(Method->Max(), C.Max) << C.Rules;
    EXPECT_EQ(Method->Reach(), C.Reach) << C.Rules;
  }
}

TEST_F(TranslitMethod, RunStopsWhereMoreTextCouldChangeTheResult) {
  auto Method = Load("[M]\nmax=3\nab=1\nabc=2\n");
  struct TCase {
    std::string Text;
    size_t Consumed;
    std::string Output;
  };
  const std::vector<TCase> Cases = {
      {"xxab", 2, "xx"},    // a step at "a" could still meet "abc"
      {"abc", 3, "2"},      // the whole candidate is there
      {"ab\nab", 3, "1\n"}, // no candidate reaches past the LF
      {"ab", 0, ""},        {"", 0, ""}, {"xxxxabc", 7, "xxxx2"}, // a match may end at the very end
  };
  for (const TCase& C : Cases) {
    std::string Output;
    EXPECT_EQ(Method->Run(C.Text, false, Output), C.Consumed) << C.Text;
    EXPECT_EQ(Output, C.Output) << C.Text;
  }
  std::string Output = "pre:";
  EXPECT_EQ(Method->Run("ab", true, Output), 2u);
  EXPECT_EQ(Output, "pre:1");
}

TEST_F(TranslitMethod, CopyMethodConsumesEverything) {
  auto Method = Load("[M]\nmax=0\nab=1\n");
  std::string Output;
  EXPECT_EQ(Method->Run("abab", false, Output), 4u);
  EXPECT_EQ(Output, "abab");
}

TEST_F(TranslitMethod, PositionsCountFromTheBase) {
  auto Method = Load("[M]\nmax=3\nab=1\n");
  TCallLog Log;
  std::string Output;
  Method->Run("xab", true, Output, &Log, nullptr, 10);
  EXPECT_EQ(Log.Calls, (std::vector<std::string>{"Pos 11", "Pos 12"}));
}

// A method for another thread walks as its origin does, and neither
// disturbs the other: a context method's memory of the last characters
// walked (here a letter, so that е is no longer at a word's start) and the
// words a walk has learnt are each one's own.
TEST_F(TranslitMethod, AnotherWalksAsItsOriginWithMemoryOfItsOwn) {
  struct TCase {
    const char* Name;
    std::string Rules;
    std::string Text; // walked whole
  };
  const std::vector<TCase> Cases = {
      {"plain", "[M]\nmax=2\nab=1\na=2\nb=3\n", "ab ba abba\naab"},
      {"with contexts", "[M]\nmax=1\ncontext=1\n#{\xE5}=ye\n\xE5=e\n",
       "\xE5\xE5 \xE5 \xE0\xE5\n\xE5"},
      {"UTF-8 with contexts",
       "\xEF\xBB\xBF[M]\nmax=1\ncontext=1\ncapitals=1\n#{\xD0\xB5}=ye\n\xD0\xB5=e\n",
       "\xD0\xB5\xD0\xB5 \xD0\x95 \xD0\xB0\xD0\xB5\n\xD0\xB5"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Origin = Load(C.Rules);
    std::string Whole;
    Load(C.Rules)->Run(C.Text, true, Whole);
    // The origin is in the middle of a text that ends in a letter.
    std::string Started;
    const size_t Walked = Origin->Run(C.Text.substr(0, C.Text.find('\n')), false, Started);
    const TTranslitMethod Other = Origin->Another();
    EXPECT_EQ(Other.IsUtf8(), Origin->IsUtf8());
    EXPECT_EQ(Other.Reach(), Origin->Reach());
    for (int Round = 0; Round < 2; ++Round) {
      std::string Output;
      EXPECT_EQ(Other.Run(C.Text, true, Output), C.Text.size());
      EXPECT_EQ(Output, Whole);
    }
    std::string Rest = Started;
    Origin->Run(C.Text.substr(Walked), true, Rest);
    EXPECT_EQ(Rest, Whole);
  }
}

} // namespace
