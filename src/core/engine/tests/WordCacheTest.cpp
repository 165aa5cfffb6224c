// The pieces of the word walk: the byte set's 64-byte scan and the cache of
// word outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/engine/detail/ByteSet.h"
#include "core/engine/detail/KeyTable.h"
#include "core/engine/detail/WordCache.h"

using orvalin::engine::TByteSet;
using orvalin::engine::TKeyTable;
using orvalin::engine::TWordCache;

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
  const std::string A = "word" + std::string(20, 'x'), B = "word" + std::string(20, 'y');
  for (size_t Len = 0; Len <= TWordCache::MaxWord; ++Len) {
    const TWordCache::TKey Ka = TWordCache::Pack(A.data(), Len, A.size());
    const TWordCache::TKey Kb = TWordCache::Pack(B.data(), Len, Len); // short read
    if (Len <= 4) {
      EXPECT_TRUE(Ka.Lo == Kb.Lo && Ka.Hi == Kb.Hi) << Len;
    } else {
      EXPECT_FALSE(Ka.Lo == Kb.Lo && Ka.Hi == Kb.Hi) << Len;
    }
  }
}

TEST(WordCache, FindsWhatWasKeptAndTheEmptyWord) {
  TWordCache Cache;
  const TWordCache::TEntry* Empty = TWordCache::Find(Cache.Table(), TWordCache::Pack("", 0, 0));
  ASSERT_NE(Empty, nullptr);
  EXPECT_EQ(Empty->OutLen, 0u);
  EXPECT_EQ(Empty->Steps, 0u);

  // More words than the cache keeps: the table grows many times, then
  // stops; the words kept are found with their outputs (lengths 1..16,
  // outputs of every size up to past the fixed copy), the rest are not.
  std::vector<std::string> Words;
  for (int N = 0; N < 20000; ++N) {
    std::string W = std::to_string(N); // all different, then padded
    W.resize(std::max(W.size(), 1 + size_t(N) % TWordCache::MaxWord), char('a' + N % 26));
    Words.push_back(W);
  }
  auto OutputOf = [](const std::string& W) { return W + std::string(W.size() * 3, '!'); };
  for (const std::string& W : Words) {
    const TWordCache::TKey K = TWordCache::Pack(W.data(), W.size(), W.size());
    if (TWordCache::Find(Cache.Table(), K) == nullptr) Cache.Insert(K, OutputOf(W), W.size());
  }
  const TWordCache::TTable Table = Cache.Table();
  size_t Kept = 0;
  for (const std::string& W : Words) {
    const TWordCache::TEntry* E =
        TWordCache::Find(Table, TWordCache::Pack(W.data(), W.size(), W.size()));
    if (E == nullptr) continue;
    ++Kept;
    EXPECT_EQ(std::string(Table.Outputs + E->Off, E->OutLen), OutputOf(W)) << W;
    EXPECT_EQ(E->Steps, W.size());
  }
  EXPECT_EQ(Kept, TWordCache::MaxSlots / 4 - 1); // a quarter full, the empty word included
  EXPECT_EQ(TWordCache::Find(Table, TWordCache::Pack("zzzzzzzzzzzzzzzz", 16, 16)), nullptr);
}

// Keys are byte strings: zero bytes, high bytes and prefixes of one another
// are all different keys; a second insert of a key finds the first.
TEST(KeyTable, KeepsEveryKeyByteForByte) {
  TKeyTable Table;
  std::vector<std::string> Keys = {
      "ab",       "abc",      std::string("a\0", 2), std::string("\0a", 2),
      "\xE0\xFF", "\xC0\xFF", std::string(300, 'x')};
  for (int N = 0; N < 5000; ++N) Keys.push_back("k" + std::to_string(N));
  for (size_t K = 0; K < Keys.size(); ++K) Table.Insert(Keys[K]) = int32_t(K);
  for (size_t K = 0; K < Keys.size(); ++K) {
    EXPECT_EQ(Table.Find(Keys[K].data(), Keys[K].size()), int32_t(K)) << K;
    EXPECT_EQ(Table.Insert(Keys[K]), int32_t(K)) << K;
  }
  EXPECT_EQ(Table.Count(), Keys.size());
  EXPECT_EQ(Table.Key(1), "abc");
  EXPECT_EQ(Table.Find("a", 1), TKeyTable::NoState);
  EXPECT_EQ(Table.Find("abcd", 4), TKeyTable::NoState);
  EXPECT_EQ(Table.Find("\xE0\xFE", 2), TKeyTable::NoState);
}

} // namespace
