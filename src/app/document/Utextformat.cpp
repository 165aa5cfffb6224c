#include "Utextformat.h"

#include <QStringDecoder>

#include <array>
#include <cstdint>

#include "codepage/Ucp1251.h"

namespace orvalin {

namespace {

constexpr char16_t ParagraphSeparator = 0x2029;
const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

// Byte to UTF-16 and back, built once from the code page.
struct TCp1251Tables {
  std::array<char16_t, 256> ToUtf16{};
  std::array<int16_t, 0x10000> FromUtf16{}; // -1: not in the code page
  TCp1251Tables() {
    FromUtf16.fill(-1);
    for (int b = 0; b < 256; ++b) {
      const char32_t cp = cp1251::ToUnicode(static_cast<unsigned char>(b));
      ToUtf16[b] = static_cast<char16_t>(cp);
      FromUtf16[cp] = static_cast<int16_t>(b);
    }
  }
};

const TCp1251Tables& Tables() {
  static const TCp1251Tables t;
  return t;
}

// Turns CR LF and lone CR into "\n" in place.
void NormaliseLineBreaks(QString& Text) {
  if (!Text.contains(u'\r')) return;
  QChar* out = Text.data();
  const QChar* in = out;
  const QChar* end = in + Text.size();
  QChar* start = out;
  while (in != end) {
    if (*in == u'\r') {
      *out++ = u'\n';
      ++in;
      if (in != end && *in == u'\n') ++in;
    } else {
      *out++ = *in++;
    }
  }
  Text.truncate(out - start);
}

QString DecodeCp1251(QByteArrayView Bytes) {
  const auto& table = Tables().ToUtf16;
  QString text(Bytes.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (char c : Bytes) *out++ = table[static_cast<unsigned char>(c)];
  return text;
}

// Windows-1251 bytes with CR LF line ends, or false when a character is
// not in the code page.
// Valid UTF-8 to text. QString::fromUtf8 would drop a leading U+FEFF: the
// file's own mark is cut off before this, so any further one is text.
QString DecodeUtf8(QByteArrayView Bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                   QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(Bytes);
}

bool EncodeCp1251(QStringView Text, QByteArray& Bytes) {
  const auto& table = Tables().FromUtf16;
  Bytes.resize(Text.size() + Text.count(u'\n') + Text.count(QChar(ParagraphSeparator)));
  char* out = Bytes.data();
  for (QChar ch : Text) {
    const char16_t u = ch.unicode();
    if (u == u'\n' || u == ParagraphSeparator) {
      *out++ = '\r';
      *out++ = '\n';
      continue;
    }
    const int16_t b = table[u];
    if (b < 0) return false;
    *out++ = static_cast<char>(b);
  }
  return true;
}

QByteArray EncodeUtf8(QStringView Text, bool WithBom) {
  QByteArray bytes;
  if (WithBom) bytes = Utf8Bom;
  // Line by line: each line converted whole, then CR LF.
  const char16_t* begin = Text.utf16();
  const char16_t* end = begin + Text.size();
  bytes.reserve(bytes.size() + Text.size() * 2);
  for (const char16_t* line = begin;;) {
    const char16_t* stop = line;
    while (stop != end && *stop != u'\n' && *stop != ParagraphSeparator) ++stop;
    bytes.append(QStringView(line, stop).toUtf8());
    if (stop == end) break;
    bytes.append("\r\n", 2);
    line = stop + 1;
  }
  return bytes;
}

} // namespace

bool IsValidUtf8(QByteArrayView Bytes, bool* HasMultiByte) {
  const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
  const auto* end = p + Bytes.size();
  bool multi = false;
  while (p != end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int extra;
    char32_t cp;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      return false;
    multi = true;
    p += extra + 1;
  }
  if (HasMultiByte) *HasMultiByte = multi;
  return true;
}

TDecodedText DecodeDocument(QByteArrayView Bytes) {
  TDecodedText result;
  bool multi = false;
  // A marked file that is not valid UTF-8 after all is read byte for byte:
  // decoding it would replace the invalid bytes.
  if (Bytes.startsWith(Utf8Bom) && IsValidUtf8(Bytes.sliced(Utf8Bom.size()))) {
    result.Encoding = TTextEncoding::Utf8Bom;
    result.Text = DecodeUtf8(Bytes.sliced(Utf8Bom.size()));
  } else if (IsValidUtf8(Bytes, &multi) && multi) {
    result.Encoding = TTextEncoding::Utf8;
    result.Text = DecodeUtf8(Bytes);
  } else {
    result.Text = DecodeCp1251(Bytes);
  }
  NormaliseLineBreaks(result.Text);
  return result;
}

QByteArray EncodeDocument(QStringView Text, TTextEncoding& Encoding) {
  if (Encoding == TTextEncoding::Cp1251) {
    QByteArray bytes;
    if (EncodeCp1251(Text, bytes)) return bytes;
    Encoding = TTextEncoding::Utf8;
  }
  return EncodeUtf8(Text, Encoding == TTextEncoding::Utf8Bom);
}

} // namespace orvalin
