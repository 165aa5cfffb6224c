#pragma once
// Lossless passage of Unicode text through the 8-bit engine.
//
// A character that Windows-1251 cannot hold (and a byte that is not valid
// UTF-8) is put into the engine's text as a line feed, and the original is
// kept aside. No rule key can contain a line feed and no replacement can
// produce one, so every LF of the engine's output stands, in order, for an
// LF of its input: restoring walks the LFs and puts the originals back.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin {

struct TForeignText {
  std::string Bytes; // Windows-1251 text for the engine
  // For the k-th LF of Bytes: empty = a real line break, else the original
  // UTF-8 bytes it stands for. Stored sparsely: (LF ordinal, original).
  std::vector<std::pair<size_t, std::string>> Foreign;
  size_t LineFeeds = 0; // how many LFs Bytes holds
  bool HadInvalidUtf8 = false;
};

// UTF-8 to engine text. When LfToCrLf is set, every "\n" that is not
// preceded by "\r" becomes CR LF (text boxes separate lines by "\n").
TForeignText EncodeForEngine(std::string_view Utf8, bool LfToCrLf);

// Engine output back to UTF-8: bytes converted from Windows-1251 and LFs
// restored in order. When CrLfToLf is set, CR LF pairs become "\n".
// FirstLf is the ordinal of the first LF of Output among the LFs of the
// encoded text (for output produced piece by piece).
std::string DecodeFromEngine(std::string_view Output, const TForeignText& Source,
                             bool CrLfToLf, size_t FirstLf = 0);

} // namespace orvalin
