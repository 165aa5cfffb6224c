// SPDX-License-Identifier: MIT
#pragma once
// Keeping the chosen bytes of a block of 16, in order, by one SSSE3
// shuffle for each 8 of them: for dropping or gathering bytes of a text
// many at a time.
#if defined(__x86_64__) || defined(__i386__)
#include <cstdint>
#include <immintrin.h>

namespace orvalin::cpu {

// Row m picks the bytes of 8 whose bit of m is set, in order; the places
// left over hold 0x80, which gives zero. Count[m] is how many: a
// processor with SSSE3 may lack the instruction that counts bits.
struct TCompressRows {
  alignas(16) uint8_t Row[256][16];
  uint8_t Count[256];
  constexpr TCompressRows() : Row(), Count() {
    for (int M = 0; M < 256; ++M) {
      int C = 0;
      for (int J = 0; J < 8; ++J)
        if (M >> J & 1) Row[M][C++] = uint8_t(J);
      Count[M] = uint8_t(C);
      while (C < 16) Row[M][C++] = 0x80;
    }
  }
};
inline constexpr TCompressRows CompressRows;

// Writes the bytes of V whose bit of Keep (16 bits) is set, in order, and
// moves Out past them; up to 16 bytes at Out are written.
[[gnu::target("ssse3"), gnu::always_inline]] inline void PutKept(__m128i V, unsigned Keep,
                                                                 char*& Out) {
  const unsigned Lo = Keep & 0xFF, Hi = Keep >> 8 & 0xFF;
  const auto Row = [](unsigned M) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(CompressRows.Row[M]));
  };
  _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), _mm_shuffle_epi8(V, Row(Lo)));
  Out += CompressRows.Count[Lo];
  const __m128i HiRow = _mm_add_epi8(Row(Hi), _mm_set1_epi8(8));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), _mm_shuffle_epi8(V, HiRow));
  Out += CompressRows.Count[Hi];
}

} // namespace orvalin::cpu
#endif
