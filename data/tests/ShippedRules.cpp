#include "ShippedRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/codepage/Cp1251.h"
#include "core/engine/Utranslit.h"

namespace orvalin::test {

std::string ShippedRulesPath() { return ORVALIN_SHIPPED_RULES; }
std::string SourceRulesPath() { return ORVALIN_SOURCE_RULES; }
std::string Cp1251EditionPath() { return ORVALIN_CP1251_EDITION; }

std::string ReadBytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TranslitFile(const std::string& Path, const std::string& Section,
                         std::string_view Source) {
  std::string result;
  TranslitText(Path, Section, std::string(Source), result, nullptr);
  return result;
}

std::string Translit(const std::string& Section, std::string_view Source) {
  return TranslitFile(ShippedRulesPath(), Section, Source);
}

void ExpectCases(std::span<const TCase> Cases) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(std::string(c.Section) + ": " + c.Source);
    EXPECT_EQ(Translit(c.Section, c.Source), c.Expected);
  }
}

std::vector<char32_t> Characters(const std::string& Bytes, bool Utf8) {
  std::vector<char32_t> characters;
  for (size_t i = 0; i < Bytes.size();) {
    char32_t c = cp1251::ToUnicode(static_cast<unsigned char>(Bytes[i]));
    size_t length = 1, bad = 0;
    if (Utf8 && (length = cp1251::DecodeUtf8(Bytes, i, c, bad)) == 0) {
      ADD_FAILURE() << "invalid UTF-8 at byte offset " << i;
      break;
    }
    characters.push_back(c);
    i += length;
  }
  return characters;
}

namespace {

const char* Fault(const std::vector<char32_t>& Characters, size_t I) {
  const char32_t c = Characters[I];
  if (c == '\n') return I > 0 && Characters[I - 1] == '\r' ? nullptr : "LF without CR";
  if (c == '\r')
    return I + 1 < Characters.size() && Characters[I + 1] == '\n' ? nullptr : "lone CR";
  if (c < 32 || (c >= 0x7F && c < 0xA0)) return "control character"; // 0x98 of Windows-1251 too
  if (c >= 0x300 && c < 0x370 && c != 0x361) return "combining mark";
  return nullptr;
}

} // namespace

void ExpectPlainLines(const std::vector<char32_t>& Characters) {
  for (size_t i = 0; i < Characters.size(); ++i)
    if (const char* what = Fault(Characters, i)) {
      ADD_FAILURE() << what << " at character " << i;
      break;
    }
  ASSERT_GE(Characters.size(), 2u);
  EXPECT_EQ(Characters[Characters.size() - 2], U'\r');
  EXPECT_EQ(Characters.back(), U'\n');
}

} // namespace orvalin::test
