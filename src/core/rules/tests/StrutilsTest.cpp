// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/rules/Trim.h"

using namespace std::string_literals;

namespace {

TEST(Trim, RemovesEveryByteUpTo32AtBothEnds) {
  struct {
    std::string In, Out;
  } Cases[] = {
      {"", ""},
      {"   ", ""},
      {"abc", "abc"},
      {" \t abc \t ", "abc"},
      {"a b", "a b"},
      {"\x01\x1F\x20x\x0B\x0C", "x"},
      {"\0\0a\0b\0"s, "a\0b"s}, // NUL is a blank at the ends, a character inside
      {"\x7F"
       "a\x7F",
       "\x7F"
       "a\x7F"},
      // Bytes above 127 are letters, never blanks: \xE0 reads "а".
      {" \xE0\xA0 ", "\xE0\xA0"},
      {"\xA0", "\xA0"}, // the no-break space stays (code 160)
  };
  for (const auto& C : Cases) EXPECT_EQ(orvalin::Trim(C.In), C.Out) << C.In;
}

} // namespace

// Counted 16 bytes at a time: the byte at every place of a block, in texts
// of more blocks than one round of the counters takes, among bytes next to
// it in the code (a high byte among others that a signed comparison would
// mix up).
TEST(CountByte, CountsTheByteWhereverItStands) {
  for (const char C : {'\n', '=', '\xD0'}) {
    for (const size_t Size : {0u, 1u, 15u, 16u, 17u, 100u, 4096u, 4111u, 70000u}) {
      std::string Text;
      size_t Want = 0;
      for (size_t I = 0; I < Size; ++I) {
        const bool Is = I % 5 == 0 || I % 16 == 15;
        Text += Is ? C : char(C + 1 - 2 * int(I % 2));
        Want += Is;
      }
      EXPECT_EQ(orvalin::CountByte(Text, C), Want) << int(C) << " in " << Size;
    }
  }
}
