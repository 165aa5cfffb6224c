// SPDX-License-Identifier: MIT
// The engine's key trie against a plain set of key prefixes: every prefix
// is found, every other byte string is not, values stay with their nodes.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "core/engine/detail/KeyTrie.h"

namespace {

using orvalin::engine::TKeyTrie;

// Keys of 2 to MaxLength random bytes after Prefix, and probes alike.
void CheckAgainstSet(unsigned Seed, size_t Count, int Alphabet, size_t MaxLength,
                     const std::string& Prefix = {}) {
  std::mt19937 Rng(Seed);
  auto RandomBytes = [&](size_t Len) {
    std::string S = Prefix;
    for (size_t I = 0; I < Len; ++I) S += static_cast<char>(Rng() % Alphabet + 256 - Alphabet);
    return S;
  };
  std::vector<std::string> Keys;
  std::set<std::string> Prefixes;
  for (size_t I = 0; I < Count; ++I) {
    Keys.push_back(RandomBytes(2 + Rng() % (MaxLength - 1)));
    for (size_t N = 2; N <= Keys.back().size(); ++N) Prefixes.insert(Keys.back().substr(0, N));
  }
  TKeyTrie Trie(std::vector<std::string_view>(Keys.begin(), Keys.end()));
  std::map<std::string, int32_t> Nodes;
  for (const std::string& P : Prefixes) {
    const int32_t Node = Trie.Find(P);
    ASSERT_GE(Node, 0) << P;
    ASSERT_TRUE(Nodes.emplace(P, Node).second);
    Trie.Value(Node) = static_cast<int32_t>(Nodes.size());
  }
  std::set<int32_t> Distinct;
  int32_t Stored = 0;
  for (const auto& [P, Node] : Nodes) {
    ASSERT_EQ(Trie.Value(Node), ++Stored) << P;
    Distinct.insert(Node);
  }
  EXPECT_EQ(Distinct.size(), Nodes.size());
  for (int I = 0; I < 2000; ++I) {
    std::string S = RandomBytes(2 + Rng() % MaxLength);
    if (Rng() % 4 == 0) S = S.substr(Rng() % (S.size() - 1));            // a probe from inside
    if (Rng() % 2) S[Rng() % S.size()] = static_cast<char>(Rng() % 256); // bytes of no key
    const int32_t Node = Trie.Find(S);
    if (Prefixes.count(S))
      ASSERT_EQ(Node, Nodes[S]) << S;
    else
      ASSERT_EQ(Node, -1) << S;
  }
  for (int B = 0; B < 256; ++B) {
    bool Begins = false;
    for (const std::string& K : Keys) Begins |= static_cast<unsigned char>(K[0]) == B;
    EXPECT_EQ(Trie.Start(static_cast<unsigned char>(B)) >= 0, Begins) << B;
  }
}

TEST(KeyTrie, AgreesWithTheSetOfPrefixes) {
  struct TCase {
    size_t Count;
    int Alphabet;
    size_t MaxLength;
  };
  const TCase Cases[] = {{0, 2, 2},     {1, 2, 2},      {50, 2, 12},   {300, 4, 6},
                         {2000, 66, 8}, {3000, 256, 4}, {20000, 40, 8}};
  unsigned Seed = 1;
  for (const TCase& C : Cases) CheckAgainstSet(Seed++, C.Count, C.Alphabet, C.MaxLength);
}

// Many keys that share their first bytes, up to and past the 8 bytes that
// sorting and the upper levels read as one number, NULs among the bytes
// after them: the sort has to go on by the keys' own bytes.
TEST(KeyTrie, ManyKeysAlikeInTheirFirstBytes) {
  using namespace std::string_literals;
  struct TCase {
    size_t Count;
    int Alphabet;
    size_t MaxLength;
    std::string Prefix;
  };
  const TCase Cases[] = {{3000, 256, 4, "abcdef"s},
                         {3000, 3, 8, "abcdefg"s},
                         {2000, 256, 3, "abcdefgh"s},
                         {500, 2, 12, "ab\0\0\0\0\0\0\0"s}};
  unsigned Seed = 100;
  for (const TCase& C : Cases) CheckAgainstSet(Seed++, C.Count, C.Alphabet, C.MaxLength, C.Prefix);
}

// Keys alike in their first 8 bytes once padded with NULs stay apart.
TEST(KeyTrie, KeysThatDifferOnlyByNulsOrAfterEightBytes) {
  using namespace std::string_literals;
  const std::vector<std::string> Keys = {
      "ab"s,        "ab\0"s,      "ab\0\0\0\0\0\0"s, "ab\0\0\0\0\0\0x"s,
      "abcdefgh1"s, "abcdefgh2"s, "abcdefgh"s};
  TKeyTrie Trie(std::vector<std::string_view>(Keys.begin(), Keys.end()));
  std::set<int32_t> Nodes;
  for (const std::string& K : Keys) {
    const int32_t Node = Trie.Find(K);
    ASSERT_GE(Node, 0) << K.size();
    Nodes.insert(Node);
  }
  EXPECT_EQ(Nodes.size(), Keys.size());
  EXPECT_EQ(Trie.Find("ab\0\0"s), Trie.Find("ab\0\0\0\0\0\0x"s.substr(0, 4)));
  EXPECT_EQ(Trie.Find("abcdefgh3"), -1);
  EXPECT_EQ(Trie.Find("ab\0\0\0\0\0\0\0"s), -1);
}

// A walk may look one class step from any node, leaves included, without
// leaving the array.
TEST(KeyTrie, EveryTransitionStaysInside) {
  const std::vector<std::string> Keys = {"ab", "abc", "\xFF\x01", "x\xFF\xFE\xFD"};
  TKeyTrie Trie(std::vector<std::string_view>(Keys.begin(), Keys.end()));
  for (const std::string& K : Keys)
    for (size_t N = 2; N <= K.size(); ++N) {
      const int32_t Node = Trie.Find(K.substr(0, N));
      ASSERT_GE(Node, 0);
      for (int B = 0; B < 256; ++B) {
        const size_t Slot = size_t(Trie.SlotData()[Node].Base + Trie.ClassData()[B]);
        EXPECT_LT(Slot, Trie.SlotCount());
      }
    }
}

} // namespace
