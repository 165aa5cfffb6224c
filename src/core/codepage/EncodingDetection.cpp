#include "core/codepage/EncodingDetection.h"

#include "core/codepage/Cp1251.h"

namespace orvalin {

TUtf8Scan ScanUtf8(std::string_view Bytes) {
  TUtf8Scan Scan;
  for (size_t I = 0; I < Bytes.size();) {
    if (static_cast<unsigned char>(Bytes[I]) < 0x80) {
      ++I;
      continue;
    }
    char32_t Cp = 0;
    size_t Bad = 0;
    const size_t Len = cp1251::DecodeUtf8(Bytes, I, Cp, Bad);
    if (Len == 0) {
      Scan.FirstInvalid = I;
      break;
    }
    Scan.MultiByte = true;
    I += Len;
  }
  return Scan;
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
