#pragma once
// The transitions of the engine's key trie below depth 1: an open-addressing
// table of (parent node, byte) -> child, where a child's node id is 256 plus
// its slot index (ids 0-255 are the depth-1 nodes, one per byte). TKey is
// uint32_t for tables small enough to pack a transition into 32 bits, which
// halves the table and keeps big methods in the cache; uint64_t otherwise.
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace orvalin::engine {

template <class TKey> class TTrieTable {
public:
  static constexpr int32_t NoEntry = -1, Blocked = -2;

  // The largest table whose node ids still fit a TKey beside one byte.
  static constexpr size_t MaxSlots =
      sizeof(TKey) >= 8 ? (size_t(1) << 40) : (size_t(1) << (sizeof(TKey) * 8 - 9));

  // Room for Transitions transitions at a load of at most one half.
  explicit TTrieTable(size_t Transitions) {
    size_t Size = 16;
    Shift = 60;
    while (Size < 2 * Transitions) Size *= 2, --Shift;
    Slots.assign(Size, TSlot{});
  }

  // The child's node id, or -1.
  int64_t Find(uint64_t Parent, unsigned char Byte) const {
    const TKey Key = MakeKey(Parent, Byte);
    for (size_t i = Home(Key);; i = (i + 1) & (Slots.size() - 1)) {
      if (Slots[i].Key == Key) return int64_t(256 + i);
      if (Slots[i].Key == NoKey) return -1;
    }
  }
  // The child's node id, added when new. The table must have room.
  uint64_t FindOrAdd(uint64_t Parent, unsigned char Byte) {
    const TKey Key = MakeKey(Parent, Byte);
    size_t i = Home(Key);
    while (Slots[i].Key != Key && Slots[i].Key != NoKey) i = (i + 1) & (Slots.size() - 1);
    if (Slots[i].Key == NoKey) {
      // A full table would make every look-up of an absent key endless.
      if (++Used >= Slots.size()) throw std::length_error("trie table full");
      Slots[i].Key = Key;
    }
    return 256 + i;
  }
  // What a node (id 256 or more) yields: a value index, NoEntry or Blocked.
  int32_t& Value(uint64_t Node) { return Slots[Node - 256].Value; }
  int32_t Value(uint64_t Node) const { return Slots[Node - 256].Value; }

private:
  static constexpr TKey NoKey = ~TKey(0);
  struct TSlot {
    TKey Key = NoKey;
    int32_t Value = NoEntry;
  };
  static TKey MakeKey(uint64_t Parent, unsigned char Byte) { return TKey((Parent << 8) | Byte); }
  size_t Home(TKey Key) const {
    return size_t((uint64_t(Key) * 0x9E3779B97F4A7C15ull) >> Shift);
  }

  std::vector<TSlot> Slots;
  size_t Used = 0;
  unsigned Shift = 60;
};

} // namespace orvalin::engine
