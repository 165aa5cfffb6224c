// SPDX-License-Identifier: MIT
// The pieces of the word walk: the byte set's 64-byte scan and the cache of
// word outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "core/engine/Utranslit.h"
#include "core/engine/detail/ByteSet.h"
#include "core/engine/detail/KeyTable.h"
#include "core/engine/detail/WordCache.h"
#include "core/rules/Utcoolini.h"
#include "core/rules/tests/TestFiles.h"

using orvalin::TCoolIni;
using orvalin::TTranslitMethod;
using orvalin::engine::TByteSet;
using orvalin::engine::TKeyTable;
using orvalin::engine::TWordCache;
using orvalin::test::TScratchDir;
using orvalin::test::WriteBytes;

namespace {

// Both scans against a byte-by-byte reading, over random sets (from empty
// to full, high bytes included) and random blocks.
TEST(ByteSet, ScansAgreeWithMembership) {
  std::mt19937 Rng(7);
  for (int Round = 0; Round < 400; ++Round) {
    std::array<bool, 256> Members{};
    const int Density = Round % 5 == 0 ? 0 : Round % 5 == 1 ? 100 : int(Rng() % 100);
    for (bool& M : Members) M = int(Rng() % 100) < Density;
    const TByteSet Fastest(Members), Portable(Members, TByteSet::TScan::Portable);
    char Block[64];
    for (char& C : Block) C = static_cast<char>(Rng());
    uint64_t Expected = 0;
    for (unsigned K = 0; K < 64; ++K)
      if (Members[static_cast<unsigned char>(Block[K])]) Expected |= uint64_t(1) << K;
    ASSERT_EQ(Fastest.Bits64(Block), Expected) << "round " << Round;
    ASSERT_EQ(Portable.Bits64(Block), Expected) << "round " << Round;
  }
}

TEST(WordCache, KeysHoldOnlyTheWordsBytes) {
  const std::string A = "word" + std::string(40, 'x'), B = "word" + std::string(40, 'y');
  for (size_t Len = 0; Len <= TWordCache::MaxWord; ++Len) {
    const TWordCache::TKey Ka = TWordCache::Pack(A.data(), Len, A.size());
    const TWordCache::TKey Kb = TWordCache::Pack(B.data(), Len, Len); // short read
    const bool Same = std::equal(Ka.W, Ka.W + TWordCache::KeyWords, Kb.W) && Ka.Hash == Kb.Hash;
    EXPECT_EQ(Same, Len <= 4) << Len;
  }
}

// Words that share one set of Cache: Count of them, each Len bytes.
std::vector<std::string> WordsOfOneSet(const TWordCache& Cache, size_t Count, size_t Len) {
  std::vector<std::string> Words;
  size_t Set = 0;
  for (uint32_t N = 0; Words.size() < Count; ++N) {
    std::string W = std::to_string(N);
    W.resize(Len, 'w');
    const size_t S =
        TWordCache::SetOf(Cache.Table(), TWordCache::Pack(W.data(), W.size(), W.size()));
    if (Words.empty()) Set = S;
    if (S == Set) Words.push_back(W);
  }
  return Words;
}

struct TCacheUser {
  explicit TCacheUser(int SetBits = TWordCache::DefaultSetBits) : Cache(SetBits) {}
  TWordCache Cache;
  const TWordCache::TEntry* Find(const std::string& W) {
    return TWordCache::Find(Cache.Table(), TWordCache::Pack(W.data(), W.size(), W.size()));
  }
  bool Insert(const std::string& W, const std::string& Output) {
    return Cache.Insert(TWordCache::Pack(W.data(), W.size(), W.size()), Output, W.size());
  }
  // The kept output of W, or "(not kept)".
  std::string Output(const std::string& W) {
    const TWordCache::TEntry* E = Find(W);
    if (E == nullptr) return "(not kept)";
    return std::string(TWordCache::OutputOf(Cache.Table(), *E), E->OutLen);
  }
};

// Words of every length up to the limit and outputs around the inline
// limit are kept and found exactly; past the limits, or empty, they are
// not.
TEST(WordCache, KeepsWhatFitsAndRefusesTheRest) {
  struct TCase {
    const char* Name;
    size_t WordLen, OutLen;
    bool Kept;
  } Cases[] = {
      {"one byte", 1, 1, true},
      {"empty output", 3, 0, true},
      {"word at the limit", TWordCache::MaxWord, 5, true},
      {"word past the limit", TWordCache::MaxWord + 1, 5, false},
      {"output at the inline limit", 8, TWordCache::Inline, true},
      {"output just past the inline limit", 8, TWordCache::Inline + 1, true},
      {"output past the fixed copy", 8, TWordCache::Slack + 1, true},
      {"longest output kept", 12, TWordCache::MaxOutput, true},
      {"output past the longest kept", 12, TWordCache::MaxOutput + 1, false},
      {"empty word", 0, 0, false},
  };
  TCacheUser U;
  size_t Index = 0;
  for (const TCase& C : Cases) {
    std::string W(C.WordLen, 'a');
    for (size_t K = 0; K < W.size(); ++K) W[K] = char('a' + (K * 7 + Index) % 26);
    ++Index;
    std::string Out(C.OutLen, '?');
    for (size_t K = 0; K < Out.size(); ++K) Out[K] = char('A' + K % 26);
    if (W.empty()) {
      EXPECT_FALSE(U.Insert(W, Out)); // and never looked up
      continue;
    }
    ASSERT_EQ(U.Find(W), nullptr) << C.Name;
    EXPECT_EQ(U.Insert(W, Out), C.Kept) << C.Name;
    EXPECT_EQ(U.Output(W), C.Kept ? Out : "(not kept)") << C.Name;
    if (C.Kept) {
      EXPECT_EQ(U.Find(W)->Steps, C.WordLen) << C.Name;
    }
  }
}

// A set full of words in use: new words seen once are refused however many
// come, as long as the frequent ones are hit as often as misses come; once
// only one of them is, another gives way within as many misses as it takes
// the clock to bring a full count to zero.
// Both sizes of cache.
class WordCacheSized : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Sizes, WordCacheSized,
                         testing::Values(TWordCache::DefaultSetBits, TWordCache::LargeSetBits));

TEST_P(WordCacheSized, RareWordsNeverDisplaceFrequentOnes) {
  TCacheUser U(GetParam());
  const std::vector<std::string> Words = WordsOfOneSet(U.Cache, TWordCache::Ways + 400, 10);
  const std::vector<std::string> Frequent(Words.begin(), Words.begin() + TWordCache::Ways);
  for (const std::string& W : Frequent) {
    ASSERT_TRUE(U.Insert(W, W + "!"));
    U.Find(W);
  }
  for (size_t Rare = TWordCache::Ways; Rare < Words.size() - 100; ++Rare) {
    for (const std::string& W : Frequent) ASSERT_NE(U.Find(W), nullptr) << Rare;
    EXPECT_FALSE(U.Insert(Words[Rare], "rare")) << Rare;
    EXPECT_EQ(U.Find(Words[Rare]), nullptr) << Rare;
  }
  for (const std::string& W : Frequent) EXPECT_EQ(U.Output(W), W + "!");

  // Now only the first frequent word goes on being hit.
  size_t Misses = 0;
  while (!U.Insert(Words[Words.size() - 100 + Misses], "new")) {
    ASSERT_NE(U.Find(Frequent[0]), nullptr);
    ASSERT_LE(++Misses, TWordCache::Ways * (TWordCache::MaxCount + 1u));
  }
  EXPECT_EQ(U.Output(Frequent[0]), Frequent[0] + "!");
  EXPECT_EQ(U.Output(Words[Words.size() - 100 + Misses]), "new");
}

// Long outputs fill their pool many times over: the words whose outputs
// went with it are forgotten, none is ever found with another's output.
TEST_P(WordCacheSized, LongOutputsOutliveTheirPool) {
  TCacheUser U(GetParam());
  std::vector<std::string> Words;
  // Four times what the pool holds.
  for (size_t N = 0; N < 4 * TWordCache::SpillBytes / 200; ++N)
    Words.push_back("w" + std::to_string(N));
  auto OutputOf = [](const std::string& W) { return W + std::string(200, '#') + W; };
  for (const std::string& W : Words) U.Insert(W, OutputOf(W));
  size_t Kept = 0;
  for (const std::string& W : Words) {
    const std::string Out = U.Output(W);
    if (Out == "(not kept)") continue;
    ++Kept;
    EXPECT_EQ(Out, OutputOf(W));
  }
  EXPECT_GT(Kept, 0u);
  EXPECT_LT(Kept, Words.size());
  EXPECT_TRUE(U.Insert("short", "S"));
  EXPECT_EQ(U.Output("short"), "S");
}

// A text of Count words drawn by Zipf's law from a vocabulary of Distinct
// words (lengths 1 to 40, around the longest kept word, in Windows-1251
// and UTF-8 letters), between runs of separators (some longer than a
// 64-byte block), so the cache fills, evicts and copies.
std::string ZipfWords(size_t Distinct, size_t Count, uint32_t Seed) {
  std::mt19937 Rng(Seed);
  const std::vector<std::string> Letters = {"a",    "b",        "c",        "d", "\xE0",
                                            "\xEF", "\xD0\xB0", "\xD1\x8F", "x"};
  std::vector<std::string> Vocabulary(Distinct);
  for (std::string& W : Vocabulary)
    for (size_t Len = 1 + Rng() % (Rng() % 4 == 0 ? 40 : 12); W.size() < Len;)
      W += Letters[Rng() % Letters.size()];
  std::vector<double> Weights(Distinct);
  for (size_t K = 0; K < Distinct; ++K) Weights[K] = 1.0 / double(K + 1);
  std::discrete_distribution<size_t> Pick(Weights.begin(), Weights.end());
  const std::string Gaps[] = {" ",
                              " ",
                              " ",
                              ", ",
                              "  ",
                              "\r\n",
                              ".\r\n\r\n",
                              "-",
                              std::string(17, ' '),
                              std::string(70, '.')};
  std::string Text;
  for (size_t N = 0; N < Count; ++N)
    Text += Vocabulary[Pick(Rng)] + Gaps[Rng() % (N % 16 == 0 ? 10 : 8)];
  return Text;
}

// Walked in pieces of Chunk bytes (0: whole), each as far as is safe.
std::string InPieces(const TTranslitMethod& Method, const std::string& Text, size_t Chunk) {
  std::string Output, Carry;
  for (size_t At = 0; Chunk != 0 && At < Text.size(); At += Chunk) {
    Carry.append(Text, At, Chunk);
    Carry.erase(0, Method.Run(Carry, false, Output));
  }
  Method.Run(Chunk == 0 ? Text : Carry, true, Output);
  return Output;
}

// The walk with the cache gives what the plain trie walk gives, whatever
// the pieces, on a text of many more words than the cache holds, with
// outputs inline, spilled and empty; and again on a second run, the cache
// already full.
TEST(WordWalk, SameAsThePlainWalkAcrossChunkSizes) {
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs");
  WriteBytes(File, "[M]\nmax=4\na=A\nb=\nc=" + std::string(40, 'C') +
                       "\nd=dd\n\xE0=ya\n\xEF=p\nab=1\nabc=2\nxx=%EMPTY%\n\xD0\xB0=\xD0\x90\n"
                       "\xD1\x8F\xD0\xB0=ja\n");
  const std::string Text = ZipfWords(60000, 250000, 3);
  TCoolIni Store(File, false);
  TTranslitMethod Plain(Store, "M");
  Plain.DisableWordCache();
  const std::string Expected = InPieces(Plain, Text, 0);
  for (const size_t Chunk :
       {size_t(0), size_t(1), size_t(7), size_t(64), size_t(4099), size_t(1) << 16}) {
    TCoolIni Fresh(File, false);
    const TTranslitMethod Cached(Fresh, "M");
    ASSERT_TRUE(InPieces(Cached, Text, Chunk) == Expected) << "pieces of " << Chunk;
    ASSERT_TRUE(InPieces(Cached, Text, Chunk) == Expected) << "again, pieces of " << Chunk;
  }
}

// A method of thousands of word keys, taken from the text as they first
// come (so that its cache is the larger one, given those words ahead),
// with letter rules beside them: the walk with the cache gives what the
// plain trie walk gives, whole and in pieces, on the first run and again.
TEST(WordWalk, ManyWordKeysSameAsThePlainWalk) {
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs");
  const std::string Text = ZipfWords(60000, 250000, 5);
  std::string Rules = "[M]\nmax=80\na=A\nb=\n\xE0=ya\nab=1\n";
  std::set<std::string> Seen;
  std::string Word;
  for (const char Byte : Text + " ") {
    if (std::string_view(" ,.\r\n-").find(Byte) == std::string_view::npos) {
      Word += Byte;
      continue;
    }
    if (Word.size() >= 2 && Seen.size() < 12000 && Seen.insert(Word).second) {
      const size_t N = Seen.size();
      Rules += Word + "=" +
               (N % 7 == 0   ? std::string("%EMPTY%")
                : N % 5 == 0 ? std::string(30, 'L') + std::to_string(N)
                             : "w" + std::to_string(N)) +
               "\n";
    }
    Word.clear();
  }
  ASSERT_GE(Seen.size(), 8192u); // the larger cache
  WriteBytes(File, Rules);
  TCoolIni Store(File, false);
  TTranslitMethod Plain(Store, "M");
  Plain.DisableWordCache();
  const std::string Expected = InPieces(Plain, Text, 0);
  for (const size_t Chunk : {size_t(0), size_t(4099)}) {
    TCoolIni Fresh(File, false);
    const TTranslitMethod Cached(Fresh, "M");
    ASSERT_TRUE(InPieces(Cached, Text, Chunk) == Expected) << "pieces of " << Chunk;
    ASSERT_TRUE(InPieces(Cached, Text, Chunk) == Expected) << "again, pieces of " << Chunk;
  }
}

// Keys are byte strings: zero bytes, high bytes, the empty key and prefixes
// of one another are all different keys; a second insert of a key finds the
// first.
TEST(KeyTable, KeepsEveryKeyByteForByte) {
  TKeyTable Table;
  std::vector<std::string> Keys = {"ab",
                                   "abc",
                                   "",
                                   std::string("a\0", 2),
                                   std::string("\0a", 2),
                                   "\xE0\xFF",
                                   "\xC0\xFF",
                                   std::string(300, 'x')};
  for (int N = 0; N < 5000; ++N) Keys.push_back("k" + std::to_string(N));
  for (size_t K = 0; K < Keys.size(); ++K) Table.Insert(Keys[K]) = int32_t(K);
  for (size_t K = 0; K < Keys.size(); ++K) {
    EXPECT_EQ(Table.Find(Keys[K].data(), Keys[K].size()), int32_t(K)) << K;
    EXPECT_EQ(Table.Insert(Keys[K]), int32_t(K)) << K;
  }
  EXPECT_EQ(Table.Count(), Keys.size());
  EXPECT_EQ(Table.Key(1), "abc");
  EXPECT_EQ(Table.Key(2), "");
  EXPECT_EQ(Table.Find("a", 1), TKeyTable::NoState);
  EXPECT_EQ(Table.Find("abcd", 4), TKeyTable::NoState);
  EXPECT_EQ(Table.Find("\xE0\xFE", 2), TKeyTable::NoState);
}

} // namespace
