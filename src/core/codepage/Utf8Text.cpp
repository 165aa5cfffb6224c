#include "core/codepage/Utf8Text.h"

#include "core/codepage/Cp1251.h"

namespace orvalin::utf8 {

size_t CharCount(std::string_view Text) {
  size_t count = 0;
  for (char c : Text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string WithCp1251Strays(std::string_view Bytes) {
  std::string out;
  out.reserve(Bytes.size() + Bytes.size() / 8);
  for (size_t i = 0; i < Bytes.size();) {
    char32_t cp = 0;
    size_t bad = 0;
    const size_t len = cp1251::DecodeUtf8(Bytes, i, cp, bad);
    if (len != 0) {
      out.append(Bytes, i, len);
      i += len;
    } else {
      out += cp1251::ToUtf8(Bytes.substr(i, 1));
      ++i;
    }
  }
  return out;
}

void AppendCodePoint(std::string& Text, char32_t CodePoint) {
  auto Byte = [](char32_t Bits) { return static_cast<char>(Bits); };
  if (CodePoint < 0x80) {
    Text += Byte(CodePoint);
  } else if (CodePoint < 0x800) {
    Text += Byte(0xC0 | (CodePoint >> 6));
    Text += Byte(0x80 | (CodePoint & 0x3F));
  } else if (CodePoint < 0x10000) {
    Text += Byte(0xE0 | (CodePoint >> 12));
    Text += Byte(0x80 | ((CodePoint >> 6) & 0x3F));
    Text += Byte(0x80 | (CodePoint & 0x3F));
  } else {
    Text += Byte(0xF0 | (CodePoint >> 18));
    Text += Byte(0x80 | ((CodePoint >> 12) & 0x3F));
    Text += Byte(0x80 | ((CodePoint >> 6) & 0x3F));
    Text += Byte(0x80 | (CodePoint & 0x3F));
  }
}

} // namespace orvalin::utf8
