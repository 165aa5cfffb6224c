#include "UStartRun.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>
#include <limits>

#include "rules/Utcoolini.h"

void TProgressBarIndicator::Flush() {
  // An empty range (0..0) would make Qt animate a busy bar: keep it empty
  // instead, as a bar with nothing to do looks.
  Bar->setRange(Min, Max > Min ? Max : Min + 1);
  Bar->setValue(Position);
}

TQtEventPump::TQtEventPump(TProgressBarIndicator& AProgress, int AIntervalMs,
                           std::function<void()> AHook)
    : Progress(AProgress), IntervalMs(AIntervalMs), Hook(std::move(AHook)) {
  Timer.start();
}

void TQtEventPump::ProcessMessages() {
  if (Timer.elapsed() < IntervalMs) return;
  Progress.Flush();
  if (Hook) Hook();
  QCoreApplication::processEvents();
  Timer.restart();
}

namespace {

int32_t ClampToInt32(size_t Value) {
  return static_cast<int32_t>(std::min<size_t>(Value, std::numeric_limits<int32_t>::max()));
}

} // namespace

void TranslitInPieces(const std::string& RuleFile, const std::string& Section,
                      std::string_view Source, std::string& Result,
                      orvalin::TProgressIndicator& Progress, orvalin::TEventPump& Pump,
                      size_t PieceBytes) {
  orvalin::TCoolIni Store(RuleFile, false);
  const orvalin::TTranslitMethod Method(Store, Section);
  Progress.SetMin(0);
  Progress.SetMax(ClampToInt32(Source.size()));
  size_t Done = 0;
  size_t Piece = std::max<size_t>(PieceBytes, 1);
  for (;;) {
    const size_t Rest = Source.size() - Done;
    const bool Final = Rest <= Piece;
    const size_t Walked = Method.Run(Source.substr(Done, Final ? Rest : Piece), Final, Result);
    if (Final) break;
    Done += Walked;
    // A piece shorter than the method's reach cannot be walked: take more.
    if (Walked == 0) Piece *= 2;
    Progress.SetPosition(ClampToInt32(Done));
    Pump.ProcessMessages();
  }
  Progress.SetPosition(0);
}
