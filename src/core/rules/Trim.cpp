// SPDX-License-Identifier: MIT
#include "core/rules/Trim.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvalin {

std::string_view TrimView(std::string_view S) {
  size_t First = 0, Last = S.size();
  while (First < Last && IsBlank(S[First])) ++First;
  while (Last > First && IsBlank(S[Last - 1])) --Last;
  return S.substr(First, Last - First);
}

std::string Trim(std::string_view S) { return std::string(TrimView(S)); }

size_t CountByte(std::string_view Bytes, char C) {
  size_t Count = 0, I = 0;
#if defined(__SSE2__)
  const __m128i Wanted = _mm_set1_epi8(C);
  while (I + 16 <= Bytes.size()) {
    // Up to 255 blocks into byte counters, then their sums.
    __m128i Counters = _mm_setzero_si128();
    for (size_t Blocks = 0; Blocks < 255 && I + 16 <= Bytes.size(); ++Blocks, I += 16) {
      const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes.data() + I));
      Counters = _mm_sub_epi8(Counters, _mm_cmpeq_epi8(X, Wanted));
    }
    const __m128i Sums = _mm_sad_epu8(Counters, _mm_setzero_si128());
    Count += size_t(_mm_cvtsi128_si32(Sums)) + size_t(_mm_extract_epi16(Sums, 4));
  }
#endif
  for (; I < Bytes.size(); ++I) Count += Bytes[I] == C;
  return Count;
}

} // namespace orvalin
