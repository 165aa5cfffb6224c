// SPDX-License-Identifier: MIT
#pragma once
// The hash of a text for the tables that look texts up (the first of equal
// texts, a method's keys). It is seeded once per process, so that no set
// of texts found beforehand collides in every run.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace orvalin {

struct THashSeed {
  uint64_t A, B;
};
extern const THashSeed HashSeed;

namespace detail {
// Two halves of a 128-bit product folded into one: every bit of the
// result depends on every bit of both.
inline uint64_t Fold(uint64_t A, uint64_t B) {
  const unsigned __int128 Product = static_cast<unsigned __int128>(A) * B;
  return uint64_t(Product) ^ uint64_t(Product >> 64);
}

// Padded: 7 bytes after the text may be read, and its last part is one
// load with the bytes past it masked off, not a copy of a length known
// only then (whose narrow stores the load would wait for).
template <bool Padded>
inline uint64_t Hash(const char* P, size_t Len) {
  uint64_t H = HashSeed.B ^ (Len * 0x9E3779B97F4A7C15ull);
  size_t K = 0;
  for (; K + 8 <= Len; K += 8) {
    uint64_t Word;
    std::memcpy(&Word, P + K, 8);
    H = Fold(Word ^ HashSeed.A, H ^ 0xA0761D6478BD642Full);
  }
  if (K < Len) {
    uint64_t Word = 0;
    if constexpr (Padded && std::endian::native == std::endian::little) {
      std::memcpy(&Word, P + K, 8);
      Word &= ~uint64_t(0) >> (64 - 8 * (Len - K));
    } else {
      std::memcpy(&Word, P + K, Len - K);
    }
    H = Fold(Word ^ HashSeed.A, H ^ 0xE7037ED1A0B428DBull);
  }
  return Fold(H, HashSeed.A ^ 0x8EBC6AF09C88C6E3ull);
}
} // namespace detail

inline uint64_t TextHash(const char* P, size_t Len) { return detail::Hash<false>(P, Len); }
// The same hash of a text with 7 readable bytes after it.
inline uint64_t TextHashPadded(const char* P, size_t Len) { return detail::Hash<true>(P, Len); }

inline uint64_t TextHash(std::string_view Text) { return TextHash(Text.data(), Text.size()); }

} // namespace orvalin
