// SPDX-License-Identifier: MIT
#include "core/codepage/EncodingDetection.h"

#include "core/codepage/Cp1251.h"
#include "core/codepage/Utf8Starts.h"
#include "core/cpu/CpuFeatures.h"

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define ORVALIN_X86_CHECK 1
#endif

namespace orvalin {

namespace {

#if defined(__SSE2__)
constexpr size_t Block = 16;

// The 16 bytes at At are ASCII and two-byte sequences, the first of them
// completing the sequence begun just before when Open is set. Then Open
// becomes whether the last byte begins one, and Complete whether any
// sequence ended here.
bool PlainBlock(const char* At, bool& Open, bool& Complete) {
  const codepage::TShortMasks M = codepage::ShortMasks(reinterpret_cast<const unsigned char*>(At));
  if ((M.High & ~(M.Lead | M.Trail)) != 0 ||
      M.Trail != (((M.Lead << 1) | unsigned(Open)) & 0xFFFFu))
    return false;
  Open = (M.Lead >> 15) != 0;
  Complete = M.Trail != 0;
  return true;
}
#endif

// One character at I: its length, or 0 when it is invalid.
size_t StepUtf8(std::string_view Bytes, size_t I) {
  const auto B0 = static_cast<unsigned char>(Bytes[I]);
  if (B0 < 0x80) return 1;
  char32_t Cp = 0;
  size_t Bad = 0;
  return cp1251::DecodeUtf8(Bytes, I, Cp, Bad);
}

// Text of ASCII and two-byte sequences, most of what there is (Cyrillic
// among it), is checked 16 bytes at a time; any other block one character
// at a time.
TUtf8Scan ScanEach(std::string_view Bytes) {
  TUtf8Scan Scan;
  const size_t Size = Bytes.size();
  size_t I = 0;
#if defined(__SSE2__)
  bool Open = false, Complete = false;
  while (I + Block <= Size) {
    if (PlainBlock(Bytes.data() + I, Open, Complete)) {
      Scan.MultiByte |= Complete;
      I += Block;
      continue;
    }
    // The sequence begun before the block is walked again with it.
    if (Open) --I, Open = false;
    for (const size_t End = I + Block; I < End;) {
      const size_t Len = StepUtf8(Bytes, I);
      if (Len == 0) {
        Scan.FirstInvalid = I;
        return Scan;
      }
      Scan.MultiByte |= Len > 1;
      I += Len;
    }
  }
  if (Open) --I;
#endif
  while (I < Size) {
    const size_t Len = StepUtf8(Bytes, I);
    if (Len == 0) {
      Scan.FirstInvalid = I;
      break;
    }
    Scan.MultiByte |= Len > 1;
    I += Len;
  }
  return Scan;
}


#ifdef ORVALIN_X86_CHECK
// The check of Keiser and Lemire ("Validating UTF-8 in less than one
// instruction per byte", 2021), 16 bytes at a time: three tables, on the
// halves of each byte and of the byte before it, give the faults that the
// pair shows (each bit one kind), and the bytes two and three back tell
// where a continuation must come; a byte is at fault when the two
// disagree.
constexpr uint8_t TooShort = 1, TooLong = 2, Overlong3 = 4, TooLarge = 8, Surrogate = 16,
                  Overlong2 = 32, TooLarge1000 = 64, Overlong4 = 64, TwoConts = 128;
constexpr uint8_t Carry = TooShort | TooLong | TwoConts;
constexpr uint8_t Large = Carry | TooLarge | TooLarge1000;
alignas(16) constexpr uint8_t FirstHigh[16] = {
    TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, // ASCII
    TwoConts, TwoConts, TwoConts, TwoConts,                                 // continuation
    TooShort | Overlong2, TooShort, TooShort | Overlong3 | Surrogate,
    TooShort | TooLarge | TooLarge1000 | Overlong4};
alignas(16) constexpr uint8_t FirstLow[16] = {
    Carry | Overlong3 | Overlong2 | Overlong4, Carry | Overlong2, Carry, Carry,
    Carry | TooLarge, Large, Large, Large, Large, Large, Large, Large, Large,
    Large | Surrogate, Large, Large};
alignas(16) constexpr uint8_t SecondHigh[16] = {
    TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
    TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge1000 | Overlong4,
    TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge,
    TooLong | Overlong2 | TwoConts | Surrogate | TooLarge,
    TooLong | Overlong2 | TwoConts | Surrogate | TooLarge,
    TooShort, TooShort, TooShort, TooShort};

[[gnu::target("ssse3")]] __m128i Lookup(const uint8_t (&Table)[16], __m128i Halves) {
  return _mm_shuffle_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(Table)), Halves);
}

// Whether a byte of the 16 at At is at fault; the 16 before it are read
// unless At is the text's start.
[[gnu::target("ssse3"), gnu::noinline]] bool Faulty(const char* At, bool AtStart) {
  const __m128i In = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
  const __m128i Prev = AtStart ? _mm_setzero_si128()
                               : _mm_loadu_si128(reinterpret_cast<const __m128i*>(At - 16));
  const __m128i Low4 = _mm_set1_epi8(0x0F);
  const __m128i Prev1 = _mm_alignr_epi8(In, Prev, 15);
  const __m128i Faults = _mm_and_si128(
      _mm_and_si128(Lookup(FirstHigh, _mm_and_si128(_mm_srli_epi16(Prev1, 4), Low4)),
                    Lookup(FirstLow, _mm_and_si128(Prev1, Low4))),
      Lookup(SecondHigh, _mm_and_si128(_mm_srli_epi16(In, 4), Low4)));
  // Only bytes from E0 (from F0) on are 0x80 or above less 0x60 (0x70).
  const __m128i Third = _mm_subs_epu8(_mm_alignr_epi8(In, Prev, 14), _mm_set1_epi8(0x60));
  const __m128i Fourth = _mm_subs_epu8(_mm_alignr_epi8(In, Prev, 13), _mm_set1_epi8(0x70));
  const __m128i Must = _mm_and_si128(_mm_or_si128(Third, Fourth), _mm_set1_epi8(char(0x80)));
  const __m128i Wrong = _mm_xor_si128(Must, Faults);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(Wrong, _mm_setzero_si128())) != 0xFFFF;
}

// The place of the first block of 16 from Start with a fault, or where
// the whole blocks end; Open: the block before Start ends with the lead of
// a two-byte sequence. Of the blocks before the place: whether one before
// the last holds a byte of 0x80 or above (High), and which bytes of the
// last do (Last). A block of ASCII and two-byte sequences alone, most of
// Russian text, needs only their masks when the block before was one too
// (a fault of a lead shows only beside the byte after it).
[[gnu::target("ssse3")]] size_t CheckBlocks(const char* P, size_t Size, size_t Start, bool Open,
                                            bool& High, unsigned& Last) {
  bool ShortBefore = true; // the block before was ASCII and two-byte sequences
  size_t I = Start;
  for (; I + 16 <= Size; I += 16) {
    const codepage::TShortMasks M =
        codepage::ShortMasks(reinterpret_cast<const unsigned char*>(P + I));
    const bool Short = (M.High & ~(M.Lead | M.Trail)) == 0 &&
                       M.Trail == (((M.Lead << 1) | unsigned(Open)) & 0xFFFFu);
    if ((!Short || !ShortBefore) && Faulty(P + I, I == 0)) return I;
    Open = (M.Lead >> 15) != 0;
    ShortBefore = Short;
    High |= Last != 0;
    Last = M.High;
  }
  return I;
}
#endif

} // namespace

// Whole blocks are checked many at a time up to the first that holds a
// fault; from the start of the character before it the walk above finds
// the byte exactly.
TUtf8Scan ScanUtf8(std::string_view Bytes) {
#ifdef ORVALIN_X86_CHECK
  if (cpu::CpuFeatures().Ssse3 && Bytes.size() >= 64) {
    // The blocks of ASCII and two-byte sequences first, as the walk
    // above takes them, then every block.
    bool Open = false, Complete = false, High = false;
    size_t Plain = 0;
    for (; Plain + Block <= Bytes.size() && PlainBlock(Bytes.data() + Plain, Open, Complete);
         Plain += Block)
      High |= Complete;
    unsigned Last = 0;
    const size_t Checked = CheckBlocks(Bytes.data(), Bytes.size(), Plain, Open, High, Last);
    // Everything before Checked is whole characters but the last, which
    // may go on past it: the walk starts at that one.
    size_t From = Checked;
    if (From > 0) {
      --From;
      for (int K = 0; K < 3 && From > 0 && (static_cast<unsigned char>(Bytes[From]) & 0xC0) == 0x80;
           ++K)
        --From;
    }
    const unsigned Before = Checked == 0 ? 0 : Last & ((1u << (From - (Checked - 16))) - 1);
    TUtf8Scan Scan = ScanEach(Bytes.substr(From));
    if (!Scan.Valid()) Scan.FirstInvalid += From;
    Scan.MultiByte |= High || Before != 0;
    return Scan;
  }
#endif
  return ScanEach(Bytes);
}

TDetectedEncoding DetectEncoding(std::string_view Bytes) {
  TDetectedEncoding Found;
  if (Bytes.starts_with(Utf8Mark)) Found.MarkSize = Utf8Mark.size();
  Found.Scan = ScanUtf8(Bytes.substr(Found.MarkSize));
  if (!Found.Scan.Valid()) Found.Scan.FirstInvalid += Found.MarkSize;
  if (Found.MarkSize != 0) {
    Found.Encoding = TFileEncoding::Utf8;
    Found.Reason = TEncodingReason::Mark;
  } else if (!Found.Scan.Valid()) {
    Found.Reason = TEncodingReason::InvalidUtf8;
  } else if (Found.Scan.MultiByte) {
    Found.Encoding = TFileEncoding::Utf8;
    Found.Reason = TEncodingReason::MultiByte;
  }
  return Found;
}

} // namespace orvalin
