// SPDX-License-Identifier: MIT
// The table of a word list's words: each word's value as the list's lines
// give it (the first of equal words decides; a word ends at its line's
// first "="; CR LF, LF and a last line without its end), and the longest
// word in characters.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/engine/detail/WordTable.h"

namespace orvalin::test {
namespace {

struct TLookup {
  const char* Word;
  const char* Value; // null: not in the list
};

struct TListCase {
  const char* What;
  const char* List;
  std::vector<TLookup> Lookups;
  size_t BadLine, Longest;
};

const TListCase ListCases[] = {
    {"CR LF, LF, and no line end at the end",
     "ab=аб\r\nabc=абц\nb=б",
     {{"ab", "аб"}, {"abc", "абц"}, {"b", "б"}, {"a", nullptr}, {"abcd", nullptr}},
     0,
     3},
    {"the first of equal words decides, a longer word after a shorter one",
     "ab=first\nab=second\nabab=long\nab",
     {{"ab", "first"}, {"abab", "long"}, {"aba", nullptr}},
     4,
     4},
    {"a value may hold \"=\" and CR, or be empty",
     "x=a=b\ny=\nz=c\rd\r\n",
     {{"x", "a=b"}, {"y", ""}, {"z", "c\rd"}, {"x=a", nullptr}},
     0,
     1},
    {"empty lines, and a line with no word",
     "\n\n=v\nwörd=w\n",
     {{"wörd", "w"}, {"", nullptr}},
     3,
     4},
    {"a word at the very end longer than the list's last bytes",
     "a=1\nb=2",
     {{"b=2xyz", nullptr}, {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", nullptr}, {"b", "2"}},
     0,
     1},
};

TEST(WordTable, FindsEachWordsValueAsTheLinesGiveIt) {
  for (const TListCase& C : ListCases) {
    SCOPED_TRACE(C.What);
    engine::TWordTable Table;
    EXPECT_EQ(Table.Build(C.List), C.BadLine);
    EXPECT_EQ(Table.LongestWord(), C.Longest);
    for (const TLookup& L : C.Lookups) {
      std::string_view Value;
      const std::string Word = std::string(L.Word) + std::string(7, '\0');
      const bool Found = Table.Find(Word.data(), Word.size() - 7, Value);
      EXPECT_EQ(Found, L.Value != nullptr) << L.Word;
      if (Found && L.Value) {
        EXPECT_EQ(Value, L.Value) << L.Word;
      }
    }
  }
}

// The table is sized by the list's lines: lines of few bytes, LFs in
// every part of a 16-byte block, and far more than fit any first guess.
TEST(WordTable, HoldsEveryWordOfAListOfManyShortLines) {
  std::string List;
  std::vector<std::string> Words;
  for (int N = 0; N < 100000; ++N) {
    std::string Word;
    for (int K = N; K > 0 || Word.empty(); K /= 26) Word += char('a' + K % 26);
    Words.push_back(Word);
    List += Word + "=" + std::to_string(N % 10) + (N % 3 ? "\n" : "\r\n");
  }
  engine::TWordTable Table;
  EXPECT_EQ(Table.Build(List), 0u);
  for (size_t N = 0; N < Words.size(); N += 997) {
    const std::string Word = Words[N] + std::string(7, '\0');
    std::string_view Value;
    ASSERT_TRUE(Table.Find(Word.data(), Words[N].size(), Value)) << Words[N];
    EXPECT_EQ(Value, std::to_string(N % 10));
  }
}

} // namespace
} // namespace orvalin::test
