// SPDX-License-Identifier: MIT
#pragma once
// The rule file's bytes as the store reads them, and the encoding found in
// them.
//
// Detection looks at the bytes after the text-mode rules (every CR
// dropped, the data ending at a byte 26), not at the raw file: those are
// the bytes that the line grammar and the decoding see. Bytes after a
// Ctrl-Z, which are never read, cannot change the encoding, and a CR, which
// is never part of a multi-byte sequence, is dropped before anything
// reads it.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/codepage/EncodingDetection.h"
#include "core/rules/Ufileutils.h"

namespace orvalin {

struct TRuleText {
  // The file could be created or was there, and was opened for reading.
  bool Opened = false;
  TDetectedEncoding Found; // offsets count in the text-mode bytes
  // The text-mode bytes without the mark, as in the file: in a marked
  // file they may hold bytes that are not valid UTF-8.
  std::string Bytes;
  // What the text-mode rules dropped (offsets count with the mark).
  TTextModeLosses Losses;
  bool IsUtf8() const { return Found.Encoding == TFileEncoding::Utf8; }
  // A UTF-8 file with bytes that are not valid UTF-8 (only a marked one).
  bool HasStrays() const { return IsUtf8() && !Found.Scan.Valid(); }

  // A line as the store holds it: in a file with stray bytes each of them
  // is read as its Windows-1251 character; otherwise as it is.
  std::string Decode(std::string_view Line) const;
};

// The line of Bytes at Pos (up to its line feed or the end) into Line, and
// Pos past it; false when no line is left. A final line feed is followed by
// one more, empty, line.
inline bool NextLine(std::string_view Bytes, size_t& Pos, std::string_view& Line) {
  if (Pos > Bytes.size()) return false;
  const size_t End = std::min(Bytes.find('\n', Pos), Bytes.size());
  Line = Bytes.substr(Pos, End - Pos);
  Pos = End + 1;
  return true;
}

// Creates a missing file empty unless CreateMissing is false; never throws
// for a file that cannot be read (Opened is then false and Bytes empty).
TRuleText ReadRuleText(const std::string& FileName, bool CreateMissing = true);

} // namespace orvalin
