// SPDX-License-Identifier: MIT
#include "core/rules/RuleText.h"

#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/codepage/Utf8Text.h"
#include "core/rules/Ufileutils.h"

namespace orvalin {

TRuleText ReadRuleText(const std::string& FileName, bool CreateMissing) {
  TRuleText Text;
  if (CreateMissing && !FileExistsOrCreate(FileName)) return Text;
  auto Stream = std::make_unique<TTextStream>();
  if (!Stream->OpenRead(FileName)) return Text;
  Text.Opened = true;
  Text.Bytes = ReadAll(*Stream);
  Text.Losses = Stream->Losses();
  Text.Found = DetectEncoding(Text.Bytes);
  Text.Bytes.erase(0, Text.Found.MarkSize);
  return Text;
}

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

std::string TRuleText::Decode(std::string_view Line) const {
  return HasStrays() ? utf8::WithCp1251Strays(Line) : std::string(Line);
}

} // namespace orvalin
