// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/codepage/Cp1251.h"
#include "core/codepage/EncodingDetection.h"

using orvalin::DetectEncoding;
using orvalin::TEncodingReason;
using orvalin::TFileEncoding;

namespace {

constexpr size_t None = std::string::npos;

struct TDetectCase {
  const char* Name;
  std::string Bytes;
  TFileEncoding Encoding;
  TEncodingReason Reason;
  size_t MarkSize;
  size_t FirstInvalid;
};

class DetectEncodingCase : public testing::TestWithParam<TDetectCase> {};

TEST_P(DetectEncodingCase, Detects) {
  const TDetectCase& C = GetParam();
  const auto Found = DetectEncoding(C.Bytes);
  EXPECT_EQ(Found.Encoding, C.Encoding);
  EXPECT_EQ(Found.Reason, C.Reason);
  EXPECT_EQ(Found.MarkSize, C.MarkSize);
  EXPECT_EQ(Found.Scan.FirstInvalid, C.FirstInvalid);
}

using E = TFileEncoding;
using R = TEncodingReason;
const std::string Mark = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectEncodingCase,
    testing::Values(TDetectCase{"Empty", "", E::Cp1251, R::AsciiOnly, 0, None},
                    TDetectCase{"Ascii", "[Latin]\r\na=b\x1A", E::Cp1251, R::AsciiOnly, 0, None},
                    TDetectCase{"Cp1251Letters", "\xCF\xF0\xE8", E::Cp1251, R::InvalidUtf8, 0, 0},
                    TDetectCase{"Utf8Letters", "[Л]\na=ж", E::Utf8, R::MultiByte, 0, None},
                    TDetectCase{"FourBytes", "a=\xF0\x9F\x98\x80", E::Utf8, R::MultiByte, 0, None},
                    TDetectCase{"MaxCodePoint", "\xF4\x8F\xBF\xBF", E::Utf8, R::MultiByte, 0, None},
                    TDetectCase{"AboveMax", "\xF4\x90\x80\x80", E::Cp1251, R::InvalidUtf8, 0, 0},
                    TDetectCase{"Overlong", "a\xC1\xBF", E::Cp1251, R::InvalidUtf8, 0, 1},
                    TDetectCase{"OverlongThree", "\xE0\x9F\xBF", E::Cp1251, R::InvalidUtf8, 0, 0},
                    TDetectCase{"Surrogate", "\xED\xA0\x80", E::Cp1251, R::InvalidUtf8, 0, 0},
                    TDetectCase{"CutAtEnd", "ж\xD0", E::Cp1251, R::InvalidUtf8, 0, 2},
                    TDetectCase{"ValidThenStray", "жx\xFF", E::Cp1251, R::InvalidUtf8, 0, 3},
                    TDetectCase{"MarkOnly", Mark, E::Utf8, R::Mark, 3, None},
                    TDetectCase{"MarkAscii", Mark + "[A]", E::Utf8, R::Mark, 3, None},
                    TDetectCase{"MarkThenCp1251", Mark + "a=\xE6", E::Utf8, R::Mark, 3, 5},
                    TDetectCase{"MarkCut", "\xEF\xBB", E::Cp1251, R::InvalidUtf8, 0, 0},
                    TDetectCase{"MarkLater", "a" + Mark, E::Utf8, R::MultiByte, 0, None}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ScanUtf8, MultiByteOnlyBeforeTheFirstInvalidByte) {
  EXPECT_FALSE(orvalin::ScanUtf8("\xFFж").MultiByte);
  EXPECT_TRUE(orvalin::ScanUtf8("ж\xFF").MultiByte);
  EXPECT_FALSE(orvalin::ScanUtf8("abc").MultiByte);
}

// Documents (and orvalin-cli -e auto) are UTF-8 when the whole scan is
// valid and holds a multi-byte sequence; the mark counts as one.
TEST(ScanUtf8, FindsTheFirstInvalidByte) {
  const struct {
    const char* What;
    std::string Bytes;
    size_t FirstInvalid;
    bool MultiByte;
  } Cases[] = {
      {"empty", "", None, false},
      {"ASCII only", "abc\r\n", None, false},
      {"Russian in UTF-8", "ж a", None, true},
      {"byte-order mark only", Mark + "abc", None, true},
      {"Russian in Windows-1251", "\xE6\xE0\xE1\xE0", 0, false},
      {"valid, then a stray byte", "ж\xFF", 2, true},
      {"cut short at the end", "a\xD0", 1, false},
      {"overlong", "\xC0\xAF", 0, false},
      {"surrogate", "\xED\xA0\x80", 0, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, false},
  };
  for (const auto& C : Cases) {
    const orvalin::TUtf8Scan Scan = orvalin::ScanUtf8(C.Bytes);
    EXPECT_EQ(Scan.FirstInvalid, C.FirstInvalid) << C.What;
    EXPECT_EQ(Scan.MultiByte, C.MultiByte) << C.What;
  }
}

// What a walk with the full decoder finds, a character at a time.
orvalin::TUtf8Scan FullDecoderScan(std::string_view Bytes) {
  orvalin::TUtf8Scan Expected;
  for (size_t I = 0; I < Bytes.size();) {
    char32_t Cp = 0;
    size_t Bad = 0;
    const size_t Len = orvalin::cp1251::DecodeUtf8Full(Bytes, I, Cp, Bad);
    if (Len == 0) {
      Expected.FirstInvalid = I;
      break;
    }
    Expected.MultiByte |= Len > 1;
    I += Len;
  }
  return Expected;
}

// The scan skips ASCII eight bytes at a time and checks two-byte sequences
// inline: on random mixtures of every kind of sequence, valid and not, cut
// at every length, it finds what a walk with the full decoder finds.
TEST(ScanUtf8, FastPathsFindWhatTheFullDecoderFinds) {
  const char* const Pieces[] = {"a",
                                "abcdefgh",
                                " ",
                                "\r\n",
                                "\xD0\xB6",
                                "\xD1\x8F",
                                "\xC2\x80",
                                "\xDF\xBF",
                                "\xE2\x80\x94",
                                "\xF0\x9F\x98\x80",
                                "\x80",
                                "\xBF",
                                "\xC0\xAF",
                                "\xC1\xBF",
                                "\xD0",
                                "\xE0\x80\x80",
                                "\xED\xA0\x80",
                                "\xF4\x90\x80\x80",
                                "\xFF",
                                "\xE2\x80"};
  std::mt19937 Rng(5);
  std::uniform_int_distribution<size_t> Pick(0, std::size(Pieces) - 1), Count(0, 40);
  for (int Round = 0; Round < 3000; ++Round) {
    std::string Text;
    for (size_t N = Count(Rng); N > 0; --N)
      Text += Pieces[Pick(Rng) % (Round % 2 ? 10 : std::size(Pieces))];
    for (size_t Length = 0; Length <= Text.size(); ++Length) {
      const std::string_view Bytes = std::string_view(Text).substr(0, Length);
      const orvalin::TUtf8Scan Expected = FullDecoderScan(Bytes);
      const orvalin::TUtf8Scan Scan = orvalin::ScanUtf8(Bytes);
      ASSERT_EQ(Scan.FirstInvalid, Expected.FirstInvalid)
          << testing::PrintToString(std::string(Bytes));
      ASSERT_EQ(Scan.MultiByte, Expected.MultiByte) << testing::PrintToString(std::string(Bytes));
    }
  }
}

// Long texts are checked a block at a time up to the first fault: a text
// of valid characters of every length with one fault, anywhere, gives
// what a walk with the full decoder gives.
TEST(ScanUtf8, LongTextsFindTheOneFaultWhereverItStands) {
  const char* const Valid[] = {"a", "abcdefghijklmnop", "\xD0\xB6", "\xD1\x8F", "\xC2\x80",
                               "\xDF\xBF", "\xE0\xA0\x80", "\xE2\x80\x94", "\xED\x9F\xBF",
                               "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"};
  const char* const Faults[] = {"\x80",         "\xBF",         "\xC0\xAF",     "\xC1\xBF",
                                "\xD0",         "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
                                "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "\xE2\x80",
                                "\xF0\x9F\x98", "\xE2\x80\x94\x80", ""};
  std::mt19937 Rng(11);
  std::uniform_int_distribution<size_t> PickValid(0, std::size(Valid) - 1),
      PickFault(0, std::size(Faults) - 1), Count(20, 400);
  for (int Round = 0; Round < 2000; ++Round) {
    std::string Text;
    const size_t N = Count(Rng), FaultAt = Count(Rng) % N;
    for (size_t K = 0; K < N; ++K) {
      if (K == FaultAt) Text += Faults[PickFault(Rng)];
      // Some texts of ASCII and one other kind only.
      Text += Valid[Round % 3 == 0 ? PickValid(Rng) % 2 * (2 + Round % 10) : PickValid(Rng)];
    }
    const orvalin::TUtf8Scan Expected = FullDecoderScan(Text);
    const orvalin::TUtf8Scan Scan = orvalin::ScanUtf8(Text);
    ASSERT_EQ(Scan.FirstInvalid, Expected.FirstInvalid) << testing::PrintToString(Text);
    ASSERT_EQ(Scan.MultiByte, Expected.MultiByte) << testing::PrintToString(Text);
  }
}

} // namespace
