// SPDX-License-Identifier: MIT
#include "cli/StreamTranslator.h"

#include <algorithm>

#include "cli/ByteSink.h"
#include "core/codepage/Cp1251.h"
#include "core/codepage/EncodingDetection.h"
#include "core/codepage/ForeignText.h"
#include "core/codepage/Utf8Text.h"
#include "core/engine/Utranslit.h"

namespace orvalin::cli {

TStreamTranslator::TStreamTranslator(const TTranslitMethod& AMethod, TEncoding AEncoding,
                                     TByteSink& ASink, size_t FirstLine)
    : Method(AMethod), Encoding(AEncoding), Sink(ASink), Encoder(TTextEncoding::Cp1251, FirstLine),
      Span(Method.Reach() + std::max(Method.Reach(), Window)) {
  // A text that failed part way leaves its last characters as the left
  // context of the next step; a final walk of nothing forgets them.
  Method.Run({}, true, Output);
}

void TStreamTranslator::Feed(std::string_view Piece) {
  if (Method.IsUtf8() && Encoding == TEncoding::Windows1251) {
    Pending += cp1251::ToUtf8(Piece);
  } else if (Pending.empty() && (Method.IsUtf8() || Encoding == TEncoding::Windows1251)) {
    // The engine's own bytes, walked where they lie: only what the walk
    // leaves for the next piece is kept.
    const size_t Walked = Method.IsUtf8() ? WalkUtf8(Piece, false) : Translate(Piece, false);
    Pending.assign(Piece.substr(Walked));
    return;
  } else {
    Pending.append(Piece);
  }
  Process(false);
}

void TStreamTranslator::Finish() { Process(true); }

namespace {

// The parts of the output that a walk hands on while it goes.
class TParts : public TOutputSink {
public:
  explicit TParts(std::function<void(std::string_view)> AEmit) : Emit(std::move(AEmit)) {}
  void Take(std::string_view Output) override { Emit(Output); }

private:
  std::function<void(std::string_view)> Emit;
};

} // namespace

size_t TStreamTranslator::Translate(std::string_view EngineText, bool Final) {
  // Up to just after the last LF the walk is final; beyond it, without an
  // LF, it goes as far as the method can safely go.
  const size_t Lf = Final ? std::string_view::npos : EngineText.rfind('\n');
  const bool SpanFinal = Final || Lf != std::string_view::npos;
  const std::string_view Text = Final || !SpanFinal ? EngineText : EngineText.substr(0, Lf + 1);
  TParts Parts([this](std::string_view Part) { Emit(Part); });
  size_t Pos = 0;
  for (;;) {
    const bool Last = Text.size() - Pos <= Span;
    Output.clear();
    const size_t Walked =
        Last ? Method.Run(Text.substr(Pos), SpanFinal, Output, nullptr, nullptr, 0, &Parts)
             : Method.Run(Text.substr(Pos, Span), false, Output, nullptr, nullptr, 0, &Parts);
    Emit(Output);
    Pos += Walked;
    if (Last || Walked == 0) return Pos;
  }
}

void TStreamTranslator::Emit(std::string_view Part) {
  if (Method.IsUtf8() && Encoding == TEncoding::Windows1251) {
    Sink.Write(Encoder.Encode(Part, false));
    return;
  }
  if (Method.IsUtf8() || Encoding == TEncoding::Windows1251) {
    Sink.Write(Part);
    return;
  }
  const size_t Length = DecodeFromEngine(Part, Foreign, false, LfsEmitted, Decoded);
  // The LFs are counted only to find the foreign originals among them;
  // every LF of the output is one of the input (ForeignText.h).
  if (!Foreign.Foreign.empty())
    LfsEmitted += static_cast<size_t>(std::count(Part.begin(), Part.end(), '\n'));
  Sink.Write(std::string_view(Decoded).substr(0, Length));
}

void TStreamTranslator::WarnIfInvalid(bool Invalid) {
  if (!Invalid || WarnedInvalid) return;
  WarnedInvalid = true;
  if (OnInvalidUtf8) OnInvalidUtf8();
}

// The engine takes the UTF-8 as it is: its invalid bytes match no key and
// are copied in place. A character that more bytes could complete waits
// for them.
size_t TStreamTranslator::WalkUtf8(std::string_view Text, bool Final) {
  const size_t Cut = Final ? Text.size() : utf8::CompletePrefix(Text);
  if (Encoding == TEncoding::Utf8 && Cut > Checked) {
    WarnIfInvalid(!ScanUtf8(Text.substr(Checked, Cut - Checked)).Valid());
    Checked = Cut;
  }
  const size_t Consumed = Translate(Text.substr(0, Cut), Final);
  if (Final && Encoding == TEncoding::Windows1251) Sink.Write(Encoder.Encode({}, true));
  Checked = Checked > Consumed ? Checked - Consumed : 0;
  return Consumed;
}

void TStreamTranslator::ProcessUtf8Method(bool Final) {
  Pending.erase(0, WalkUtf8(Pending, Final));
}

void TStreamTranslator::Process(bool Final) {
  if (Method.IsUtf8()) {
    ProcessUtf8Method(Final);
    return;
  }
  if (Encoding == TEncoding::Windows1251) {
    Pending.erase(0, Translate(Pending, Final));
    return;
  }
  // Encoded a slice at a time: the originals of a slice stay in the cache
  // and the memory small, even when every byte is foreign.
  constexpr size_t Slice = size_t(1) << 16;
  const std::string_view All(Pending);
  size_t Done = 0;
  for (bool Last = false; !Last;) {
    Last = All.size() - Done <= Slice;
    const std::string_view Part = All.substr(Done, Slice);
    const size_t Cut = Final && Last ? Part.size() : utf8::CompletePrefix(Part);
    EncodeSlice(Part.substr(0, Cut), Final && Last);
    Done += Cut;
  }
  Pending.erase(0, Done);
}

void TStreamTranslator::EncodeSlice(std::string_view Utf8, bool Final) {
  EncodeForEngine(Utf8, false, Foreign);
  LfsEmitted = 0;
  WarnIfInvalid(Foreign.HadInvalidUtf8);
  // The carry holds no LF, so the LFs of the joined text are Foreign's.
  Engine.assign(EngineCarry);
  Engine.append(Foreign.Bytes);
  const size_t Consumed = Translate(Engine, Final);
  EngineCarry.assign(Engine, Consumed, std::string::npos);
}

} // namespace orvalin::cli
