// SPDX-License-Identifier: MIT
#include "core/codepage/Utf8Blocks.h"

#include <bit>
#include <cstdint>

#include "core/cpu/ByteCompress.h"
#include "core/cpu/CpuFeatures.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORVALIN_X86_BLOCKS 1
#endif

namespace orvalin::codepage {

#ifdef ORVALIN_X86_BLOCKS
namespace {

using cpu::PutKept;

// Shuffles for 8 bytes at a time, by a mask of 8 bits: Expand[m] picks,
// from 8 pairs of (lead, trail), the lead and the trail of a set bit and
// the trail alone of a clear one. Unused places hold 0x80, which gives
// zero.
struct TShuffles {
  alignas(16) uint8_t Expand[256][16];
  constexpr TShuffles() : Expand() {
    for (int M = 0; M < 256; ++M) {
      int E = 0;
      for (int J = 0; J < 8; ++J) {
        if (M >> J & 1) Expand[M][E++] = uint8_t(2 * J);
        Expand[M][E++] = uint8_t(2 * J + 1);
      }
      while (E < 16) Expand[M][E++] = 0x80;
    }
  }
};
constexpr TShuffles Shuffles;

__m128i Row(const uint8_t (&Table)[16]) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(Table));
}

// Writes the UTF-8 of the first Count (1..8) bytes whose (lead, trail)
// pairs Pairs holds; Letters: bit j set when byte j is a letter (two bytes).
[[gnu::target("ssse3"), gnu::always_inline]] inline void PutPairs(__m128i Pairs, unsigned Letters,
                                                                  unsigned Count, char*& Out) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Out),
                   _mm_shuffle_epi8(Pairs, Row(Shuffles.Expand[Letters & 0xFF])));
  Out += Count + unsigned(std::popcount(Letters & ((1u << Count) - 1)));
}

// The bytes compare as signed: 0x80..0xFF are -128..-1.
constexpr char Byte(unsigned B) { return static_cast<char>(B); }

[[gnu::target("ssse3")]] size_t EncodeSsse3(const char* P, char*& Out, size_t& LineFeeds,
                                            bool LfIsPlain) {
  const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
  const __m128i Prev = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P - 1));
  const __m128i D0 = _mm_set1_epi8(Byte(0xD0)), D1 = _mm_set1_epi8(Byte(0xD1));
  const unsigned High = unsigned(_mm_movemask_epi8(X));
  const unsigned Lf = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(X, _mm_set1_epi8('\n'))));
  const unsigned Ascii = ~High & 0xFFFF & (LfIsPlain ? 0xFFFF : ~Lf);
  const unsigned Lead =
      unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(X, D0), _mm_cmpeq_epi8(X, D1))));
  const __m128i AfterD0 = _mm_cmpeq_epi8(Prev, D0), AfterD1 = _mm_cmpeq_epi8(Prev, D1);
  // А..п: D0 90..BF; р..я: D1 80..8F.
  const __m128i TrailD0 = _mm_and_si128(_mm_cmpgt_epi8(X, _mm_set1_epi8(Byte(0x8F))),
                                        _mm_cmpgt_epi8(_mm_set1_epi8(Byte(0xC0)), X));
  const __m128i TrailD1 = _mm_cmpgt_epi8(_mm_set1_epi8(Byte(0x90)), X);
  const __m128i Trail =
      _mm_or_si128(_mm_and_si128(TrailD0, AfterD0), _mm_and_si128(TrailD1, AfterD1));
  const unsigned Trails = unsigned(_mm_movemask_epi8(Trail));
  const unsigned Valid = Ascii | Trails | (Lead & Trails >> 1);
  const unsigned N = unsigned(std::countr_zero(~Valid));
  if (N == 0) return 0;
  const unsigned Taken = (1u << N) - 1;
  const __m128i Add =
      _mm_and_si128(Trail, _mm_or_si128(_mm_and_si128(AfterD0, _mm_set1_epi8(0x30)),
                                        _mm_and_si128(AfterD1, _mm_set1_epi8(0x70))));
  PutKept(_mm_add_epi8(X, Add), ~Lead & Taken, Out);
  if (LfIsPlain) LineFeeds += size_t(std::popcount(Lf & Taken));
  return N;
}

[[gnu::target("ssse3")]] size_t DecodeSsse3(const char* P, char*& Out, bool CrLfPlain) {
  const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
  const unsigned High = unsigned(_mm_movemask_epi8(X));
  const __m128i Letter = _mm_and_si128(_mm_cmpgt_epi8(X, _mm_set1_epi8(Byte(0xBF))),
                                       _mm_cmplt_epi8(X, _mm_setzero_si128()));
  const unsigned Letters = unsigned(_mm_movemask_epi8(Letter));
  const unsigned CrLf =
      CrLfPlain ? 0
                : unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(X, _mm_set1_epi8('\r')),
                                                          _mm_cmpeq_epi8(X, _mm_set1_epi8('\n')))));
  const unsigned N = unsigned(std::countr_zero(~((~High & ~CrLf & 0xFFFF) | Letters)));
  if (N == 0) return 0;
  // А..п (C0..EF): D0 and the byte less 0x30; р..я (F0..FF): D1 and the
  // byte less 0x70; ASCII: itself as the trail.
  const __m128i Late = _mm_and_si128(Letter, _mm_cmpgt_epi8(X, _mm_set1_epi8(Byte(0xEF))));
  const __m128i Lead = _mm_sub_epi8(_mm_set1_epi8(Byte(0xD0)), Late);
  const __m128i Trail = _mm_sub_epi8(
      X, _mm_and_si128(
             Letter, _mm_or_si128(_mm_set1_epi8(0x30), _mm_and_si128(Late, _mm_set1_epi8(0x40)))));
  PutPairs(_mm_unpacklo_epi8(Lead, Trail), Letters, N < 8 ? N : 8, Out);
  if (N > 8) PutPairs(_mm_unpackhi_epi8(Lead, Trail), Letters >> 8, N - 8, Out);
  return N;
}

[[gnu::target("avx2")]] size_t EncodeAvx2(const char* P, char*& Out, size_t& LineFeeds,
                                          bool LfIsPlain) {
  const __m256i X = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
  const __m256i Prev = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P - 1));
  const __m256i D0 = _mm256_set1_epi8(Byte(0xD0)), D1 = _mm256_set1_epi8(Byte(0xD1));
  const uint32_t High = uint32_t(_mm256_movemask_epi8(X));
  const uint32_t Lf = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(X, _mm256_set1_epi8('\n'))));
  const uint32_t Ascii = ~High & (LfIsPlain ? ~0u : ~Lf);
  const uint32_t Lead = uint32_t(
      _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(X, D0), _mm256_cmpeq_epi8(X, D1))));
  const __m256i AfterD0 = _mm256_cmpeq_epi8(Prev, D0), AfterD1 = _mm256_cmpeq_epi8(Prev, D1);
  const __m256i TrailD0 = _mm256_and_si256(_mm256_cmpgt_epi8(X, _mm256_set1_epi8(Byte(0x8F))),
                                           _mm256_cmpgt_epi8(_mm256_set1_epi8(Byte(0xC0)), X));
  const __m256i TrailD1 = _mm256_cmpgt_epi8(_mm256_set1_epi8(Byte(0x90)), X);
  const __m256i Trail =
      _mm256_or_si256(_mm256_and_si256(TrailD0, AfterD0), _mm256_and_si256(TrailD1, AfterD1));
  const uint32_t Trails = uint32_t(_mm256_movemask_epi8(Trail));
  const uint32_t Valid = Ascii | Trails | (Lead & Trails >> 1);
  const unsigned N = unsigned(std::countr_zero(~uint64_t(Valid)));
  if (N == 0) return 0;
  const uint32_t Taken = uint32_t((uint64_t(1) << N) - 1);
  const __m256i Add =
      _mm256_and_si256(Trail, _mm256_or_si256(_mm256_and_si256(AfterD0, _mm256_set1_epi8(0x30)),
                                              _mm256_and_si256(AfterD1, _mm256_set1_epi8(0x70))));
  const __m256i V = _mm256_add_epi8(X, Add);
  const uint32_t Keep = ~Lead & Taken;
  PutKept(_mm256_castsi256_si128(V), Keep & 0xFFFF, Out);
  if (N > 16) PutKept(_mm256_extracti128_si256(V, 1), Keep >> 16, Out);
  if (LfIsPlain) LineFeeds += size_t(std::popcount(Lf & Taken));
  return N;
}

[[gnu::target("avx2")]] size_t DecodeAvx2(const char* P, char*& Out, bool CrLfPlain) {
  const __m256i X = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
  const uint32_t High = uint32_t(_mm256_movemask_epi8(X));
  const __m256i Letter = _mm256_and_si256(_mm256_cmpgt_epi8(X, _mm256_set1_epi8(Byte(0xBF))),
                                          _mm256_cmpgt_epi8(_mm256_setzero_si256(), X));
  const uint32_t Letters = uint32_t(_mm256_movemask_epi8(Letter));
  const uint32_t CrLf = CrLfPlain ? 0
                                  : uint32_t(_mm256_movemask_epi8(_mm256_or_si256(
                                        _mm256_cmpeq_epi8(X, _mm256_set1_epi8('\r')),
                                        _mm256_cmpeq_epi8(X, _mm256_set1_epi8('\n')))));
  const unsigned N = unsigned(std::countr_zero(~uint64_t((~High & ~CrLf) | Letters)));
  if (N == 0) return 0;
  const __m256i Late = _mm256_and_si256(Letter, _mm256_cmpgt_epi8(X, _mm256_set1_epi8(Byte(0xEF))));
  const __m256i Lead = _mm256_sub_epi8(_mm256_set1_epi8(Byte(0xD0)), Late);
  const __m256i Trail = _mm256_sub_epi8(
      X, _mm256_and_si256(Letter, _mm256_or_si256(_mm256_set1_epi8(0x30),
                                                  _mm256_and_si256(Late, _mm256_set1_epi8(0x40)))));
  // Per 128-bit lane: the low pairs are groups 0 and 2, the high ones 1 and 3.
  const __m256i Low = _mm256_unpacklo_epi8(Lead, Trail),
                HighPairs = _mm256_unpackhi_epi8(Lead, Trail);
  const __m128i Groups[4] = {_mm256_castsi256_si128(Low), _mm256_castsi256_si128(HighPairs),
                             _mm256_extracti128_si256(Low, 1),
                             _mm256_extracti128_si256(HighPairs, 1)};
  for (unsigned G = 0; G < 4 && 8 * G < N; ++G)
    PutPairs(Groups[G], Letters >> (8 * G), N - 8 * G < 8 ? N - 8 * G : 8, Out);
  return N;
}

// 64 bytes at a time, the kept bytes gathered by the processor's own
// compress instruction (into a register: stored from there it is slow on
// some processors).
#define ORVALIN_AVX512 gnu::target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2")

[[ORVALIN_AVX512]] size_t EncodeAvx512(const char* P, char*& Out, size_t& LineFeeds,
                                       bool LfIsPlain) {
  const __m512i X = _mm512_loadu_si512(P);
  const __m512i Prev = _mm512_loadu_si512(P - 1);
  const __m512i D0 = _mm512_set1_epi8(Byte(0xD0)), D1 = _mm512_set1_epi8(Byte(0xD1));
  const uint64_t High = _mm512_movepi8_mask(X);
  const uint64_t Lf = _mm512_cmpeq_epi8_mask(X, _mm512_set1_epi8('\n'));
  const uint64_t Ascii = ~High & (LfIsPlain ? ~uint64_t(0) : ~Lf);
  const uint64_t Lead = _mm512_cmpeq_epi8_mask(X, D0) | _mm512_cmpeq_epi8_mask(X, D1);
  const uint64_t AfterD0 = _mm512_cmpeq_epi8_mask(Prev, D0);
  const uint64_t AfterD1 = _mm512_cmpeq_epi8_mask(Prev, D1);
  const uint64_t TrailD0 = _mm512_cmpge_epu8_mask(X, _mm512_set1_epi8(Byte(0x90))) &
                           _mm512_cmple_epu8_mask(X, _mm512_set1_epi8(Byte(0xBF)));
  const uint64_t TrailD1 = _mm512_cmpge_epu8_mask(X, _mm512_set1_epi8(Byte(0x80))) &
                           _mm512_cmple_epu8_mask(X, _mm512_set1_epi8(Byte(0x8F)));
  const uint64_t Trails = (TrailD0 & AfterD0) | (TrailD1 & AfterD1);
  const uint64_t Valid = Ascii | Trails | (Lead & Trails >> 1);
  const unsigned N = unsigned(std::countr_zero(~Valid));
  if (N == 0) return 0;
  const uint64_t Taken = N == 64 ? ~uint64_t(0) : (uint64_t(1) << N) - 1;
  const __m512i Add =
      _mm512_mask_mov_epi8(_mm512_maskz_mov_epi8(Trails & AfterD0, _mm512_set1_epi8(0x30)),
                           Trails & AfterD1, _mm512_set1_epi8(0x70));
  const uint64_t Keep = ~Lead & Taken;
  _mm512_storeu_si512(Out, _mm512_maskz_compress_epi8(Keep, _mm512_add_epi8(X, Add)));
  Out += std::popcount(Keep);
  if (LfIsPlain) LineFeeds += size_t(std::popcount(Lf & Taken));
  return N;
}

// The (lead, trail) pairs of 32 bytes side by side, the leads of ASCII
// left out.
[[ORVALIN_AVX512]] inline void PutPairs64(__m512i Lead, __m512i Trail, __m512i Order,
                                          uint32_t Letters, uint32_t Taken, char*& Out) {
  const uint64_t Keep =
      _pdep_u64(Letters & Taken, 0x5555555555555555ull) | _pdep_u64(Taken, 0xAAAAAAAAAAAAAAAAull);
  const __m512i Pairs = _mm512_permutex2var_epi8(Lead, Order, Trail);
  _mm512_storeu_si512(Out, _mm512_maskz_compress_epi8(Keep, Pairs));
  Out += std::popcount(Keep);
}

[[ORVALIN_AVX512]] size_t DecodeAvx512(const char* P, char*& Out, bool CrLfPlain) {
  const __m512i X = _mm512_loadu_si512(P);
  const uint64_t High = _mm512_movepi8_mask(X);
  const uint64_t Letters = _mm512_cmpge_epu8_mask(X, _mm512_set1_epi8(Byte(0xC0)));
  const uint64_t CrLf = CrLfPlain ? 0
                                  : _mm512_cmpeq_epi8_mask(X, _mm512_set1_epi8('\r')) |
                                        _mm512_cmpeq_epi8_mask(X, _mm512_set1_epi8('\n'));
  const unsigned N = unsigned(std::countr_zero(~((~High & ~CrLf) | Letters)));
  if (N == 0) return 0;
  const uint64_t Taken = N == 64 ? ~uint64_t(0) : (uint64_t(1) << N) - 1;
  // А..п (C0..EF): D0 and the byte less 0x30; р..я (F0..FF): D1 and the
  // byte less 0x70; ASCII: itself as the trail.
  const uint64_t Late = _mm512_cmpge_epu8_mask(X, _mm512_set1_epi8(Byte(0xF0)));
  const __m512i Lead =
      _mm512_mask_blend_epi8(Late, _mm512_set1_epi8(Byte(0xD0)), _mm512_set1_epi8(Byte(0xD1)));
  const __m512i Less = _mm512_mask_blend_epi8(Late, _mm512_set1_epi8(0x30), _mm512_set1_epi8(0x70));
  const __m512i Trail = _mm512_mask_sub_epi8(X, Letters, X, Less);
  // Byte j of the pairs: lead k = j / 2 (index k) or trail k (64 + k).
  alignas(64) static constexpr struct TOrder {
    uint8_t Low[64], High[64];
    constexpr TOrder() : Low(), High() {
      for (int J = 0; J < 64; ++J) {
        Low[J] = uint8_t(J / 2 + (J % 2 ? 64 : 0));
        High[J] = uint8_t(32 + J / 2 + (J % 2 ? 64 : 0));
      }
    }
  } Order;
  PutPairs64(Lead, Trail, _mm512_load_si512(Order.Low), uint32_t(Letters), uint32_t(Taken), Out);
  if (N > 32)
    PutPairs64(Lead, Trail, _mm512_load_si512(Order.High), uint32_t(Letters >> 32),
               uint32_t(Taken >> 32), Out);
  return N;
}

#undef ORVALIN_AVX512

constexpr TBlockCoder Ssse3Coder{16, &EncodeSsse3, &DecodeSsse3};
constexpr TBlockCoder Avx2Coder{32, &EncodeAvx2, &DecodeAvx2};
constexpr TBlockCoder Avx512Coder{64, &EncodeAvx512, &DecodeAvx512};

} // namespace

bool HasBlockPath(TBlockPath Path) {
  const cpu::TCpuFeatures& Cpu = cpu::CpuFeatures();
  switch (Path) {
  case TBlockPath::Ssse3: return Cpu.Ssse3;
  case TBlockPath::Avx2: return Cpu.Avx2;
  case TBlockPath::Avx512: return Cpu.Avx512Vbmi2;
  default: return true;
  }
}

const TBlockCoder* BlockCoder(TBlockPath Path) {
  if (!HasBlockPath(Path)) return nullptr;
  if (Path == TBlockPath::Ssse3) return &Ssse3Coder;
  if (Path == TBlockPath::Avx2) return &Avx2Coder;
  if (Path == TBlockPath::Avx512) return &Avx512Coder;
  return nullptr;
}
#else
bool HasBlockPath(TBlockPath Path) { return Path == TBlockPath::Portable; }
const TBlockCoder* BlockCoder(TBlockPath) { return nullptr; }
#endif

TBlockPath FastestBlockPath() {
  static const TBlockPath Fastest = HasBlockPath(TBlockPath::Avx512)  ? TBlockPath::Avx512
                                    : HasBlockPath(TBlockPath::Avx2)  ? TBlockPath::Avx2
                                    : HasBlockPath(TBlockPath::Ssse3) ? TBlockPath::Ssse3
                                                                      : TBlockPath::Portable;
  return Fastest;
}

} // namespace orvalin::codepage
