#include <gtest/gtest.h>

#include <string>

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

} // namespace
