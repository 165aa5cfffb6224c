// The transition table of the engine's trie, in both its narrow and wide
// form, against a plain map.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/UtranslitTrie.h"

namespace {

// Grows a random trie of Transitions distinct edges, mirrored in a map. The count is also the
// seed, so a failure repeats.
template <class TKey> void CheckAgainstMap(size_t Transitions) {
  orvalin::engine::TTrieTable<TKey> Table(Transitions);
  std::map<std::pair<uint64_t, unsigned char>, uint64_t> Expected;
  std::mt19937 Rng(static_cast<unsigned>(Transitions));
  std::vector<uint64_t> Nodes(256);
  // Nodes 0 to 255 serve as parents before any transition is added; children must be numbered from
  // 256 so as not to clash with them.
  for (uint64_t b = 0; b < 256; ++b) Nodes[b] = b;
  while (Expected.size() < Transitions) {
    const uint64_t Parent = Nodes[Rng() % Nodes.size()];
    const auto Byte = static_cast<unsigned char>(Rng() % 256);
    const uint64_t Child = Table.FindOrAdd(Parent, Byte);
    // A pair drawn again keeps its first child here, so the next check shows that FindOrAdd
    // returned the existing node.
    auto [It, New] = Expected.try_emplace({Parent, Byte}, Child);
    ASSERT_EQ(It->second, Child);
    ASSERT_GE(Child, 256u);
    if (New) Nodes.push_back(Child);
  }
  for (const auto& [Key, Child] : Expected)
    ASSERT_EQ(Table.Find(Key.first, Key.second), static_cast<int64_t>(Child));
  for (int i = 0; i < 1000; ++i) {
    const uint64_t Parent = Nodes[Rng() % Nodes.size()];
    const auto Byte = static_cast<unsigned char>(Rng() % 256);
    if (!Expected.count({Parent, Byte})) {
      ASSERT_EQ(Table.Find(Parent, Byte), -1);
    }
  }
}

TEST(TrieTable, NarrowAndWideAgreeWithAMap) {
  for (size_t N : {0u, 1u, 7u, 8u, 1000u, 20000u}) {
    CheckAgainstMap<uint32_t>(N);
    CheckAgainstMap<uint64_t>(N);
  }
}

TEST(TrieTable, RefusesToFillUp) {
  orvalin::engine::TTrieTable<uint32_t> Table(4); // 16 slots
  // Sixteen bytes under one parent are sixteen different transitions, so the throw must come by
  // the time the last slot would be taken.
  EXPECT_THROW(
      for (unsigned b = 0; b < 16; ++b) Table.FindOrAdd(1, static_cast<unsigned char>(b)),
      std::length_error);
}

} // namespace
