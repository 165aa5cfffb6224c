// SPDX-License-Identifier: MIT
#pragma once
// Transliterates a text that arrives in pieces, in constant memory, with
// output byte-identical to one whole-text call of the engine.
//
// No rule key holds a line feed, so a text cut just after an LF gives the
// same result piece by piece as whole. Within a long line the method walks
// as far as no candidate can reach past the piece, and the rest is carried
// over. A Windows-1251 method in UTF-8 mode: every character outside
// Windows-1251 becomes an LF for the engine (ForeignText.h), which gives
// further safe cuts. A UTF-8 method walks UTF-8 as it comes (pieces cut
// between characters); in Windows-1251 mode the input is converted to UTF-8
// and the output back, strictly (OutputEncoder.h).
//
// The engine walks a window of the text at a time, of Window bytes past
// the method's reach, and hands its output on in parts of a bounded size
// (TOutputSink) whatever the method's values, so that memory and the cost
// of a call stay the same however long a key or a value is.
#include <functional>
#include <string>
#include <string_view>

#include "cli/CliOptions.h"
#include "cli/OutputEncoder.h"
#include "core/codepage/ForeignText.h"

namespace orvalin {
class TTranslitMethod;
}

namespace orvalin::cli {

class TByteSink;

class TStreamTranslator {
public:
  // Encoding: Utf8 or Windows1251. FirstLine: the number of the text's
  // first line in the whole input, for messages. Whatever an earlier text
  // left unfinished in the method (a failed one) is ended first.
  TStreamTranslator(const TTranslitMethod& Method, TEncoding Encoding, TByteSink& Sink,
                    size_t FirstLine = 1);

  // Engine bytes walked per call at least, where the text has them.
  static constexpr size_t Window = size_t(1) << 18;

  // Called once, at the first invalid UTF-8 byte sequence of the input.
  std::function<void()> OnInvalidUtf8;

  void Feed(std::string_view Piece);
  // The end of the input: walks what is carried over.
  void Finish();

private:
  void Process(bool Final);
  // UTF-8 mode: encodes Utf8 (no character cut short unless Final) and
  // walks it after the carry.
  void EncodeSlice(std::string_view Utf8, bool Final);
  // Walks EngineText (whole when Final, else as far as is safe), sending
  // the output on in bounded parts; returns how far it walked.
  size_t Translate(std::string_view EngineText, bool Final);
  // Sends a part of the engine's output on.
  void Emit(std::string_view Part);
  // A UTF-8 method: walks Text, of which the first Checked bytes are known
  // to be valid UTF-8; returns how far.
  size_t WalkUtf8(std::string_view Text, bool Final);
  void ProcessUtf8Method(bool Final);
  void WarnIfInvalid(bool Invalid);

  const TTranslitMethod& Method;
  TEncoding Encoding;
  TByteSink& Sink;
  std::string Pending;     // input not yet walked, or not yet encoded for the engine
  size_t Checked = 0;      // UTF-8 method: bytes at the start of Pending checked to be valid
  TOutputEncoder Encoder;  // UTF-8 method in Windows-1251 mode: the output
  std::string EngineCarry; // UTF-8 mode: engine text of a long line not yet walked; no LF
  std::string Engine;      // UTF-8 mode: the carry and the piece's engine text
  size_t Span;             // engine bytes given per call at most
  std::string Output;      // reused buffers
  std::string Decoded;
  TForeignText Foreign;  // UTF-8 mode: of the piece being walked
  size_t LfsEmitted = 0; // LFs of Foreign.Bytes whose output is sent
  bool WarnedInvalid = false;
};

} // namespace orvalin::cli
