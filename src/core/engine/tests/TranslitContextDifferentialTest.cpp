// SPDX-License-Identifier: MIT
// Methods with context rules against the literal algorithm, over seeded
// random sections: keys with contexts of every kind and escapes, several
// rules of one key, malformed keys, letters and capitals=1 with capital and
// small letters in the text, max around the key lengths; UTF-8 files
// (with Latin, Greek, marks, a titlecase letter, invalid bytes in texts)
// and Windows-1251 files. Whole, and streamed with random cuts; long UTF-8
// texts too, in long pieces.
//
// ORVALIN_TEST_SCALE (a positive number, default 1) multiplies the number
// of cases.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/codepage/Cp1251.h"
#include "core/engine/Utranslit.h"
#include "core/engine/tests/ContextLiteral.h"
#include "core/engine/tests/EngineTestSupport.h"
#include "core/rules/Utcoolini.h"
#include "core/rules/tests/TestFiles.h"

using orvalin::TCoolIni;
using orvalin::TranslitText;
using orvalin::TTranslitMethod;
using orvalin::test::EveryNthStep;
using orvalin::test::LiteralContextTranslit;
using orvalin::test::TBatchLog;
using orvalin::test::TCallLog;
using orvalin::test::TCharTable;
using orvalin::test::TRandomChoices;
using orvalin::test::TScratchDir;
using orvalin::test::Utf8Units;
using orvalin::test::WriteBytes;
namespace cp1251 = orvalin::cp1251;

namespace {

int Scale() {
  const char* Text = std::getenv("ORVALIN_TEST_SCALE");
  const int Value = Text ? std::atoi(Text) : 1;
  return Value > 0 ? Value : 1;
}

// Small and capital pairs; the last ones only in UTF-8.
const std::vector<std::pair<std::string, std::string>> Pairs = {
    {"а", "А"}, {"б", "Б"}, {"е", "Е"}, {"ё", "Ё"}, {"и", "И"}, {"й", "Й"},
    {"о", "О"}, {"я", "Я"}, {"ъ", "Ъ"}, {"щ", "Щ"}, {"ї", "Ї"}, {"є", "Є"},
    {"a", "A"}, {"x", "X"}, {"é", "É"}, {"ω", "Ω"}, {"ǆ", "Ǆ"}};
constexpr size_t Utf8OnlyPairs = 3;
const std::vector<std::string> Signs = {"'", "’", "-", "5", " ", "#", "{", "}", "<", "\\", "\""};
// Letters without case, and a sign: UTF-8 only.
const std::vector<std::string> Utf8Signs = {"ʼ", "\u0301", "😀"};

TCharTable Letters() {
  TCharTable T;
  for (const auto& [Small, Capital] : Pairs) {
    T[Small] = {true, false, Small, Capital};
    T[Capital] = {true, true, Small, Capital};
  }
  for (const auto& [Small, Capital] : {std::pair{"y", "Y"}, {"o", "O"}, {"b", "B"}}) {
    T[Small] = {true, false, Small, Capital}; // in values only
    T[Capital] = {true, true, Small, Capital};
  }
  T["ǅ"] = {true, true, "ǆ", "Ǆ", "ǅ"}; // titlecase
  T["ǆ"].Title = T["Ǆ"].Title = "ǅ";
  T["ʼ"] = {true, false, "", ""};
  T["\u0301"] = {true, false, "", ""};
  return T;
}

class TContextGenerator : public TRandomChoices {
public:
  // Long: long texts, mostly of characters of one or two bytes, and now
  // and then a long value.
  TContextGenerator(uint32_t Seed, bool AUtf8, bool ALong = false)
      : TRandomChoices(Seed), Utf8(AUtf8), Long(ALong) {}

  struct TCase {
    std::string Rules, Text;
  };

  std::string Small() {
    return Pairs[size_t(Pick(int(Pairs.size() - (Utf8 ? 0 : Utf8OnlyPairs))))].first;
  }
  std::string Capital() {
    if (Utf8 && Chance(5)) return "ǅ";
    return Pairs[size_t(Pick(int(Pairs.size() - (Utf8 ? 0 : Utf8OnlyPairs))))].second;
  }
  std::string Char() {
    std::string C = AnyChar();
    while (Long && C.size() > 2 && !Chance(5)) C = AnyChar();
    return C;
  }
  std::string AnyChar() {
    const int Kind = Pick(10);
    if (Kind < 5) return Small();
    if (Kind < 7) return Capital();
    if (Utf8 && Kind == 7) return OneOf(Utf8Signs);
    return OneOf(Signs);
  }
  static std::string Escaped(const std::string& C, bool Always) {
    const bool Special = C == "{" || C == "}" || C == "\\" || C == " ";
    return (Special || ((C == "#" || C == "<") && Always) ? "\\" : "") + C;
  }
  std::string Item() {
    const int Kind = Pick(10);
    if (Kind < 4) return "";
    if (Kind < 6) return "#";
    if (Kind == 6) return "<letter>";
    if (Kind == 7) return "<capital>";
    return Escaped(Char(), true);
  }
  std::string Value() {
    static const std::vector<std::string> Values = {"",     "x",       "yo",      "ё",  "щx",
                                                    "\"\"", "\" a \"", "%EMPTY%", "ab", "я'"};
    std::string V = OneOf(Values);
    if (Utf8 && Chance(10)) V = OneOf(std::vector<std::string>{"ǆa", "ωé"});
    // Longer than a word of the block loop, than a value held in place:
    if (Long && Chance(10)) V = OneOf(std::vector<std::string>{"баобаб", "баобаб и ещё баобаб"});
    return V;
  }

  TCase Make() {
    TCase C;
    std::vector<std::vector<std::string>> Keys; // each KEY's characters
    std::vector<std::string> Entries = {"Name=Метод"};
    const int Count = Pick(20);
    size_t Longest = 1;
    for (int E = 0; E < Count; ++E) {
      std::vector<std::string> Key;
      if (!Keys.empty() && Chance(30)) {
        Key = OneOf(Keys); // another rule of a key
      } else {
        const int Len = 1 + Pick(Chance(20) ? 4 : 2);
        for (int K = 0; K < Len; ++K) Key.push_back(Chance(80) ? Small() : Char());
        Keys.push_back(Key);
      }
      Longest = std::max(Longest, Key.size());
      std::string Literal;
      for (const std::string& Ch : Key) Literal += Escaped(Ch, Chance(50));
      const std::string Left = Item(), Right = Item();
      const std::string Raw = Left.empty() && Right.empty() && Chance(50)
                                  ? Literal
                                  : Left + "{" + Literal + "}" + Right;
      Entries.push_back(Raw + "=" + Value());
    }
    if (Chance(20))
      Entries.insert(Entries.begin() + Pick(int(Entries.size()) + 1),
                     OneOf(std::vector<std::string>{"{a=1", "a{b}{c}=2", "ab{c}=3", "{a}bc=4",
                                                    "<x>{a}=5", "{}=6", "a\\=7", "name=8"}));
    const int Max = Chance(90) ? int(Longest) + Pick(3) - 1 : 0;
    Entries.insert(Entries.begin() + Pick(int(Entries.size()) + 1), "max=" + std::to_string(Max));
    if (Chance(60)) Entries.insert(Entries.begin() + Pick(int(Entries.size()) + 1), "capitals=1");
    if (Chance(50))
      Entries.insert(Entries.begin() + Pick(int(Entries.size()) + 1),
                     "letters=" + OneOf(std::vector<std::string>{"'", "'’", "-", "\"'\""}) +
                         (Utf8 && Chance(50) ? "ʼ" : ""));
    Entries.insert(Entries.begin() + Pick(int(Entries.size()) + 1), "context=1");
    C.Rules = "[Метод]\n";
    for (const std::string& E : Entries) C.Rules += E + "\n";

    const int Length = Long ? 100 + Pick(700) : Pick(40);
    for (int N = 0; N < Length; ++N) {
      const int Kind = Pick(14);
      if (Kind < 5 && !Keys.empty()) {
        const std::vector<std::string>& Key = OneOf(Keys);
        const int Form = Pick(3); // as written, in capitals, first a capital
        for (size_t K = 0; K < Key.size(); ++K)
          C.Text += Form == 1 || (Form == 2 && K == 0) ? Upper(Key[K]) : Key[K];
      } else if (Kind == 5) {
        C.Text += "\r\n";
      } else if (Kind == 6 && Utf8 && (!Long || Chance(5))) {
        C.Text += OneOf(std::vector<std::string>{"\xFF", "\xD0", "\xE2\x82"});
      } else {
        C.Text += Char();
      }
    }
    return C;
  }

  static std::string Upper(const std::string& C) {
    for (const auto& [Small, Capital] : Pairs)
      if (C == Small) return Capital;
    return C;
  }

private:
  bool Utf8, Long;
};

// Text cut at random character boundaries (any byte in Windows-1251),
// each piece walked as far as is safe and the rest carried over.
std::string Streamed(const TTranslitMethod& Method, const std::string& Text, bool Utf8,
                     TRandomChoices& Gen, TCallLog* Log, int LongestPiece = 6) {
  std::vector<std::string> Chars;
  if (Utf8)
    Chars = Utf8Units(Text);
  else
    for (char C : Text) Chars.push_back(std::string(1, C));
  std::string Output, Carry;
  int64_t Walked = 0;
  for (size_t At = 0; At < Chars.size();) {
    const size_t Piece = std::min(Chars.size() - At, static_cast<size_t>(Gen.Pick(LongestPiece)));
    for (size_t K = At; K < At + Piece; ++K) Carry += Chars[K];
    At += Piece;
    const size_t Consumed = Method.Run(Carry, false, Output, Log, Log, Walked);
    EXPECT_LE(Consumed, Carry.size());
    Walked += static_cast<int64_t>(Consumed);
    Carry.erase(0, Consumed);
  }
  Method.Run(Carry, true, Output, Log, Log, Walked);
  return Output;
}

void RunCases(bool Utf8) {
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs"), Reference = Dir.File("reference.trs");
  const TCharTable Table = Letters();
  const int Cases = 2000 * Scale();
  for (int Seed = 1; Seed <= Cases; ++Seed) {
    TContextGenerator Gen(static_cast<uint32_t>(Seed), Utf8);
    const TContextGenerator::TCase C = Gen.Make();
    WriteBytes(Reference, C.Rules);
    const std::string Expected = LiteralContextTranslit(Reference, "Метод", C.Text, Table);
    const std::string Rules = Utf8 ? C.Rules : cp1251::FromUtf8Lossy(C.Rules);
    const std::string Text = Utf8 ? C.Text : cp1251::FromUtf8Lossy(C.Text);
    const std::string Section = Utf8 ? "Метод" : cp1251::FromUtf8Lossy("Метод");
    auto Shown = [&](const std::string& Bytes) { return Utf8 ? Bytes : cp1251::ToUtf8(Bytes); };
    WriteBytes(File, Rules);
    TCoolIni Store(File, false);
    ASSERT_EQ(Store.IsUtf8(), Utf8) << "seed " << Seed;

    std::string Actual;
    TCallLog Whole;
    TranslitText(File, Section, Text, Actual, &Whole, &Whole);
    ASSERT_EQ(Shown(Actual), Expected)
        << "seed " << Seed << "\nrules " << testing::PrintToString(C.Rules) << "\ntext "
        << testing::PrintToString(C.Text);

    TBatchLog Batched; // a pump called every few steps
    Batched.Steps = 2 + uint32_t(Seed % 5);
    std::string BatchedOutput;
    TranslitText(File, Section, Text, BatchedOutput, &Batched, &Batched);
    ASSERT_EQ(Shown(BatchedOutput), Expected) << "batched, seed " << Seed;
    ASSERT_EQ(Batched.Calls, EveryNthStep(Whole.Calls, Text.size(), Batched.Steps))
        << "batched steps, seed " << Seed;

    std::string Plain; // without hooks: the walk's quick loops
    TranslitText(File, Section, Text, Plain, nullptr);
    ASSERT_EQ(Shown(Plain), Expected) << "without hooks, seed " << Seed;

    const TTranslitMethod Method(Store, Section);
    ASSERT_EQ(Shown(Streamed(Method, Text, Utf8, Gen, nullptr)), Expected)
        << "streamed without hooks, seed " << Seed;
    TCallLog Pieces;
    ASSERT_EQ(Shown(Streamed(Method, Text, Utf8, Gen, &Pieces)), Expected)
        << "streamed, seed " << Seed << "\nrules " << testing::PrintToString(C.Rules) << "\ntext "
        << testing::PrintToString(C.Text);
    ASSERT_EQ(Pieces.Calls,
              std::vector<std::string>(Whole.Calls.begin() + 2, Whole.Calls.end() - 1))
        << "streamed steps, seed " << Seed;
  }
}

// A section whose contexts name more characters than the quick tables of
// the walk tell apart (the Cyrillic and Latin letters and the digits: 69),
// with keys of more than 16 rules, rules of the same contexts repeated and
// every kind of item, in both encodings of the rule file.
TEST(TranslitContextDifferential, ManyContextCharactersMatchLiteralAlgorithm) {
  TCharTable Table;
  std::vector<std::string> Chars, Capitals;
  auto Add = [&](const std::string& Small, const std::string& Capital) {
    Table[Small] = {true, false, Small, Capital};
    Table[Capital] = {true, true, Small, Capital};
    Chars.push_back(Small);
    Capitals.push_back(Capital);
  };
  for (int K = 0; K < 32; ++K) // а..я
    Add(cp1251::ToUtf8(std::string(1, char(0xE0 + K))),
        cp1251::ToUtf8(std::string(1, char(0xC0 + K))));
  Add("ё", "Ё");
  for (char C = 'a'; C <= 'z'; ++C) Add(std::string(1, C), std::string(1, char(C - 'a' + 'A')));
  for (char C = '0'; C <= '9'; ++C) Chars.push_back(std::string(1, C));
  ASSERT_GE(Chars.size(), 60u);
  const std::vector<std::string> Keys = {"а", "б", "аб", "x"};
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs"), Reference = Dir.File("reference.trs");
  for (int Seed = 1; Seed <= 40 * Scale(); ++Seed) {
    TRandomChoices Gen(static_cast<uint32_t>(Seed));
    std::string Rules = "[Метод]\ncontext=1\nmax=2\n";
    if (Gen.Chance(50)) Rules += "capitals=1\n";
    for (const std::string& C : Chars) {
      const std::string& Key = Gen.OneOf(Keys);
      const std::string Item =
          Gen.OneOf(std::vector<std::string>{"", "#", "<letter>", "<capital>", C});
      const bool Left = Gen.Chance(50);
      const std::string Value = "v" + std::to_string(Gen.Pick(1000));
      Rules += (Left ? C : Item) + "{" + Key + "}" + (Left ? Item : Gen.OneOf(Chars)) + "=" +
               Value + "\n";
      if (Gen.Chance(20)) Rules += C + "{" + Key + "}=again\n"; // the same contexts again
    }
    for (const std::string& Key : Keys)
      if (Gen.Chance(70)) Rules += Key + "=" + Key + Key + "\n";
    std::string Text;
    for (int N = Gen.Pick(200); N > 0; --N) {
      const int Kind = Gen.Pick(10);
      Text += Kind < 4    ? Gen.OneOf(Keys)
              : Kind < 8  ? Gen.OneOf(Chars)
              : Kind == 8 ? Gen.OneOf(Capitals)
                          : " ";
    }
    WriteBytes(Reference, Rules);
    const std::string Expected = LiteralContextTranslit(Reference, "Метод", Text, Table);
    for (const bool Utf8 : {true, false}) {
      auto Coded = [&](const std::string& U) { return Utf8 ? U : cp1251::FromUtf8Lossy(U); };
      auto Shown = [&](const std::string& B) { return Utf8 ? B : cp1251::ToUtf8(B); };
      WriteBytes(File, Coded(Rules));
      std::string Whole, Batched, Plain;
      TCallLog Log;
      TranslitText(File, Coded("Метод"), Coded(Text), Whole, &Log, &Log);
      ASSERT_EQ(Shown(Whole), Expected)
          << "seed " << Seed << (Utf8 ? " UTF-8" : " Windows-1251") << "\nrules "
          << testing::PrintToString(Rules) << "\ntext " << testing::PrintToString(Text);
      TBatchLog Batch;
      Batch.Steps = 3;
      TranslitText(File, Coded("Метод"), Coded(Text), Batched, &Batch, &Batch);
      ASSERT_EQ(Shown(Batched), Expected) << "batched, seed " << Seed;
      TranslitText(File, Coded("Метод"), Coded(Text), Plain, nullptr);
      ASSERT_EQ(Shown(Plain), Expected) << "without hooks, seed " << Seed;
      TCoolIni Store(File, false);
      const TTranslitMethod Method(Store, Coded("Метод"));
      ASSERT_EQ(Shown(Streamed(Method, Coded(Text), Utf8, Gen, nullptr)), Expected)
          << "streamed, seed " << Seed;
    }
  }
}

// Long UTF-8 texts, which the walk takes many characters at a time, with
// now and then what it must take one at a time (a longer or invalid
// sequence, an extra letter, a key of two characters, a long value):
// whole, with a pump every step or every few, and in pieces of up to a few
// hundred characters.
TEST(TranslitContextDifferential, LongUtf8TextsMatchLiteralAlgorithm) {
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs");
  const TCharTable Table = Letters();
  for (int Seed = 1; Seed <= 400 * Scale(); ++Seed) {
    TContextGenerator Gen(static_cast<uint32_t>(Seed), true, true);
    const TContextGenerator::TCase C = Gen.Make();
    WriteBytes(File, C.Rules);
    const std::string Expected = LiteralContextTranslit(File, "Метод", C.Text, Table);
    std::string Plain;
    TranslitText(File, "Метод", C.Text, Plain, nullptr);
    ASSERT_EQ(Plain, Expected) << "seed " << Seed << "\nrules " << testing::PrintToString(C.Rules)
                               << "\ntext " << testing::PrintToString(C.Text);
    TCallLog Whole; // every step
    std::string Stepped, Batched;
    TranslitText(File, "Метод", C.Text, Stepped, &Whole, &Whole);
    ASSERT_EQ(Stepped, Expected) << "step by step, seed " << Seed;
    TBatchLog Batch; // a pump called every so many steps
    Batch.Steps = 1 + uint32_t(Gen.Pick(100));
    TranslitText(File, "Метод", C.Text, Batched, &Batch, &Batch);
    ASSERT_EQ(Batched, Expected) << "batched, seed " << Seed;
    ASSERT_EQ(Batch.Calls, EveryNthStep(Whole.Calls, C.Text.size(), Batch.Steps))
        << "batched steps, seed " << Seed;
    TCoolIni Store(File, false);
    const TTranslitMethod Method(Store, "Метод");
    ASSERT_EQ(Streamed(Method, C.Text, true, Gen, nullptr, 400), Expected)
        << "streamed, seed " << Seed;
  }
}

// Rules as the shipped methods have them (one letter a key, marks after a
// letter as extra letters and right contexts, a letter before a mark as a
// left context, a letter after a given letter or after a mark, capitals=1
// with values of one letter and of more) over long texts of many letters a
// block: runs the walk writes without looking at neighbours, and blocks
// where a capital of a longer value, a mark or a letter after its context
// needs them, also as the last character of a block or the one before it.
// Each text by a method of its own, whole; and all in turn, in pieces, by
// one method, which learns over its texts how often such runs come.
TEST(TranslitContextDifferential, RunsOfFixedCharactersMatchLiteralAlgorithm) {
  const std::string Rules = "[Метод]\ncontext=1\ncapitals=1\nmax=1\nletters=\u0308\u0306\n"
                            "{а}\u0306=ӑ\nа=a\n\u0308{б}=bb\nб=b\n{е}\u0308=ë\nе=e\n"
                            "е{\u0308}=\"\"\nя=ia\nо=o\nо{и}=y\nи=i\nщ=shch\nъ=ie\nй=i\n";
  TCharTable Table = Letters(); // and the values' letters, for their capitals
  for (const auto& [Char, Info] : orvalin::test::LatinLetters()) Table.emplace(Char, Info);
  for (const auto& [Small, Capital] : {std::pair<std::string, std::string>{"ӑ", "Ӑ"}, {"ë", "Ë"}}) {
    Table[Small] = {true, false, Small, Capital, ""};
    Table[Capital] = {true, true, Small, Capital, ""};
  }
  struct TKind {
    const char* Name;
    int Capitals, Marks, Pairs; // per thousand letters
  };
  const std::vector<TKind> Kinds = {
      {"small letters", 0, 0, 0},       {"now and then a capital", 30, 0, 0},
      {"now and then a mark", 0, 5, 0}, {"marks and letter pairs", 0, 20, 20},
      {"mostly capitals", 700, 5, 5},   {"all of them", 60, 15, 15}};
  const std::vector<std::string> Small = {"а", "б", "е", "я", "о", "и",
                                          "щ", "ё", "ъ", "й", "a", "x"};
  const std::vector<std::string> Marked = {"е\u0308", "а\u0306", "\u0308б", "\u0306"};
  const std::vector<std::string> Signs = {" ", " ", " ", ", ", ".", "5", "-", "\r\n"};
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs");
  WriteBytes(File, Rules);
  TCoolIni Store(File, false);
  // A mark and the letters around it at each place about the end of the
  // first block of 64 bytes, and one where the characters taken one at a
  // time after it end.
  for (size_t Before = 50; Before <= 70; ++Before) {
    std::string Text = std::string(Before, 'x') + "е\u0308б" + std::string(56, 'x') + "\u0308б";
    for (int K = 0; K < 40; ++K) Text += "аб я ";
    const TTranslitMethod Method(Store, "Метод");
    std::string Whole;
    Method.Run(Text, true, Whole);
    ASSERT_EQ(Whole, LiteralContextTranslit(File, "Метод", Text, Table)) << Before << " before";
  }
  const TTranslitMethod Learning(Store, "Метод");
  for (int Seed = 1; Seed <= 8 * Scale(); ++Seed) {
    TRandomChoices Gen(static_cast<uint32_t>(Seed));
    for (size_t K = 0; K < Kinds.size(); ++K) {
      const TKind& Kind = Kinds[(K + size_t(Seed)) % Kinds.size()];
      std::string Text;
      for (int Letters = 4000 + Gen.Pick(8000); Letters > 0; --Letters) {
        if (Gen.Pick(6) == 0) Text += Gen.OneOf(Signs);
        std::string C = Gen.OneOf(Small);
        if (Gen.Pick(1000) < Kind.Capitals) C = TContextGenerator::Upper(C);
        Text += C;
        if (Gen.Pick(1000) < Kind.Marks) Text += Gen.OneOf(Marked);
        if (Gen.Pick(1000) < Kind.Pairs) Text += "ои";
      }
      const std::string Expected = LiteralContextTranslit(File, "Метод", Text, Table);
      const TTranslitMethod Method(Store, "Метод");
      std::string Whole, Stepped, Batched;
      ASSERT_EQ(Method.Run(Text, true, Whole), Text.size());
      ASSERT_EQ(Whole, Expected) << Kind.Name << ", seed " << Seed << "\ntext "
                                 << testing::PrintToString(Text);
      TCallLog Steps; // a pump at every step, and every so many
      TBatchLog Batch;
      Batch.Steps = 1 + uint32_t(Gen.Pick(100));
      TranslitText(File, "Метод", Text, Stepped, &Steps, &Steps);
      TranslitText(File, "Метод", Text, Batched, &Batch, &Batch);
      ASSERT_EQ(Batched, Expected) << Kind.Name << " batched, seed " << Seed;
      ASSERT_EQ(Batch.Calls, EveryNthStep(Steps.Calls, Text.size(), Batch.Steps))
          << Kind.Name << " batched steps, seed " << Seed;
      ASSERT_EQ(Streamed(Learning, Text, true, Gen, nullptr, 3000), Expected)
          << Kind.Name << " in pieces, seed " << Seed;
    }
  }
}

TEST(TranslitContextDifferential, Utf8MatchesLiteralAlgorithmWholeAndStreamed) { RunCases(true); }

TEST(TranslitContextDifferential, Cp1251MatchesLiteralAlgorithmWholeAndStreamed) {
  RunCases(false);
}

} // namespace
