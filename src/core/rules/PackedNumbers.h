// SPDX-License-Identifier: MIT
#pragma once
// A column of 32-bit numbers that mostly lie close to their neighbours
// (places in a text, line numbers), in about 2.5 bytes each instead of 4:
// a block of 16 holds 16-bit steps from its first number, and only a block
// whose numbers spread wider holds them whole. A rule file of millions of
// short lines then costs little more than its bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvalin {

class TPackedNumbers {
public:
  void Reserve(size_t Count);
  void PushBack(uint32_t Number);
  uint32_t operator[](size_t Index) const {
    const size_t Block = Index / BlockSize;
    const uint32_t WideAt = Heads[2 * Block + 1];
    if (WideAt != Narrow) return Wide[WideAt * BlockSize + Index % BlockSize];
    return Heads[2 * Block] + Steps[Index];
  }
  size_t size() const { return Count; }
  bool empty() const { return Count == 0; }
  void Clear();
  // Keeps the first Count numbers.
  void Truncate(size_t Count);

private:
  static constexpr size_t BlockSize = 16;
  static constexpr uint32_t Narrow = ~uint32_t(0);
  void Widen(size_t Block);

  std::vector<uint32_t> Heads;  // per block: its first number, and its place in Wide or Narrow
  std::vector<uint16_t> Steps;  // of a narrow block: each number less its first
  std::vector<uint32_t> Wide;   // the numbers of the wide blocks, a block after another
  size_t Count = 0;
};

} // namespace orvalin
