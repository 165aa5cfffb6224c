// SPDX-License-Identifier: MIT
#pragma once
// The engine's trie of keys below depth 1, as a double array: a node's
// children sit at its Base plus the class of their byte, and a slot belongs
// to a node's child only when its Check holds that node. One transition is
// one look-up in a small class table (in the L1 cache) and one slot, which
// holds the node's Base and Check (with its has-a-value flag), so walking a
// level costs one memory access. A walk through a text visits few nodes
// over and over; they are kept in few cache lines by placing first the
// nodes with the most keys below them, and by giving the bytes most common
// in keys neighbouring classes. Only bytes that occur in keys (after their
// first byte) get a class, which keeps the array dense.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace orvalin::engine {

class TKeyTrie {
public:
  // Check holds the parent node; its top bit says that the node has a
  // value (after Seal), so that a walk learns it from the slot it reads
  // anyway and fetches the value only for the node it ends on.
  struct TSlot {
    int32_t Base = 0;
    int32_t Check = Free;
  };
  static constexpr int32_t NoValue = -1;
  static constexpr uint32_t ValuedBit = 0x80000000u;
  static int32_t Parent(int32_t Check) { return int32_t(uint32_t(Check) & ~ValuedBit); }

  struct TKeyValue {
    std::string_view Key;
    int32_t Value = NoValue;
  };
  // The trie of Keys (any order, duplicates allowed, each 2 bytes or more).
  // Throws std::length_error when the nodes would not fit 32-bit ids.
  explicit TKeyTrie(const std::vector<std::string_view>& Keys);
  // The same with each key's value set, and sealed (each key once).
  explicit TKeyTrie(const std::vector<TKeyValue>& Keys);

  // The depth-1 node of keys beginning with First, or -1 when none does.
  int32_t Start(unsigned char First) const { return Starts[First]; }
  // The node of a key of 2 bytes or more, or -1.
  int32_t Find(std::string_view Key) const;
  // A node's value: NoValue, or what the owner stored (at least 0 counts as
  // a value, below 0 as none).
  int32_t& Value(int32_t Node) { return Values[size_t(Node)]; }
  int32_t Value(int32_t Node) const { return Values[size_t(Node)]; }
  // Marks the nodes that have a value in their slots; call once the values
  // are set.
  void Seal();

  // A walk steps from Node to the slot at its Base plus the class of the
  // next byte, which is Node's child when that slot's Parent is Node. Every
  // Base plus every class stays inside the array.
  const TSlot* SlotData() const { return Slots.data(); }
  const int32_t* ClassData() const { return Classes; }
  int32_t Child(int32_t Node, unsigned char Byte) const {
    return ChildByClass(Node, Classes[Byte]);
  }
  int32_t ChildByClass(int32_t Node, int32_t Class) const {
    const int32_t T = Slots[size_t(Node)].Base + Class;
    return Parent(Slots[size_t(T)].Check) == Node ? T : -1;
  }
  int32_t ClassCount() const { return NumClasses; }
  size_t SlotCount() const { return Slots.size(); }

private:
  static constexpr int32_t Free = -1, Entry = -2;
  void Reserve(size_t Size);
  void Take(int32_t Slot, int32_t Owner);
  int32_t FindBase(const std::vector<int32_t>& ChildClasses);
  void PlaceTail(std::string_view Key, int32_t Value, int32_t Node, size_t Depth,
                 std::vector<std::pair<int32_t, int32_t>>& Valued);

  int32_t Classes[256] = {};
  int32_t NumClasses = 0;
  int32_t Starts[256];
  std::vector<TSlot> Slots;
  std::vector<int32_t> Values;
  // The free slots still worth trying as the first child of a node, a
  // doubly linked list in increasing order (placement only). A slot that
  // keeps failing is dropped from it (it stays free), which bounds the
  // placement time of big methods at a small cost in density.
  std::vector<int32_t> NextFree, PrevFree;
  std::vector<uint8_t> Failures; // Listed: below DropAfter
  void Unlink(size_t Slot);
  int32_t FirstFree = 0, LastFree = -1;
};

} // namespace orvalin::engine
