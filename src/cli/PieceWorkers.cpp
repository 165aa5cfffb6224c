// SPDX-License-Identifier: MIT
#include "cli/PieceWorkers.h"

#include <algorithm>
#include <sched.h>

#include "cli/ByteSink.h"
#include "cli/InputFile.h"
#include "cli/StreamTranslator.h"
#include "core/engine/Utranslit.h"
#include "core/files/SignalsBlocked.h"

namespace orvalin::cli {

namespace {

struct TOverLimit {};

// A piece's output, kept in memory up to a limit.
class TPieceSink : public TByteSink {
public:
  TPieceSink(std::string& AOutput, size_t ALimit) : Output(AOutput), Limit(ALimit) {}
  void Write(std::string_view Bytes) override {
    if (Bytes.size() > Limit - Output.size()) throw TOverLimit{};
    Output.append(Bytes);
  }
  void Commit() override {}

private:
  std::string& Output;
  size_t Limit;
};

} // namespace

size_t CoreCount() {
  cpu_set_t Set;
  if (sched_getaffinity(0, sizeof Set, &Set) == 0) return std::max(CPU_COUNT(&Set), 1);
  return std::max(std::thread::hardware_concurrency(), 1u);
}

TPieceWorkers::TPieceWorkers(size_t Threads, TMethodMaker ANewMethod, size_t AOutputLimit)
    : MostThreads(std::max<size_t>(Threads, 1)), NewMethod(std::move(ANewMethod)),
      OutputLimit(AOutputLimit) {}

TPieceWorkers::~TPieceWorkers() {
  {
    std::lock_guard<std::mutex> Guard(Lock);
    Ending = true;
    Queue.clear();
  }
  Wanted.notify_all();
  for (std::thread& T : Pool) T.join();
}

void TPieceWorkers::Submit(TPiece& Piece) {
  Piece.State = TPiece::TState::Queued;
  std::unique_lock<std::mutex> Guard(Lock);
  Queue.push_back(&Piece);
  const bool Start = !Full && Pool.size() < MostThreads && Queue.size() > Pool.size() - Busy;
  Guard.unlock();
  if (Start)
    StartThread(Piece);
  else if (Full && Pool.empty())
    WalkHere(Piece);
  Wanted.notify_one();
}

// When no more can be started (a limit on threads, memory), those there
// are go on alone; without any, this thread walks the pieces itself.
void TPieceWorkers::StartThread(TPiece& Piece) {
  try {
    Methods.push_back(NewMethod());
    const TTranslitMethod& Method = *Methods.back();
    // A new thread starts with these blocked and takes no signal from
    // outside: the clean-up of a temporary output file runs on the main
    // thread, as without threads.
    TSignalsBlocked Blocked;
    Pool.emplace_back([this, &Method] { Serve(Method); });
  } catch (...) {
    Full = true;
    if (Pool.empty()) WalkHere(Piece);
  }
}

// Without a method of its own here (it could not be prepared), the piece
// is left to the caller.
void TPieceWorkers::WalkHere(TPiece& Piece) {
  {
    std::lock_guard<std::mutex> Guard(Lock);
    Queue.erase(std::remove(Queue.begin(), Queue.end(), &Piece), Queue.end());
  }
  const bool Walked = !Methods.empty() && Translate(*Methods.front(), Piece);
  std::lock_guard<std::mutex> Guard(Lock);
  Piece.State = Walked ? TPiece::TState::Done : TPiece::TState::Redo;
}

void TPieceWorkers::WaitFor(const TPiece& Piece) {
  std::unique_lock<std::mutex> Guard(Lock);
  Done.wait(Guard, [&Piece] { return Piece.State != TPiece::TState::Queued; });
}

void TPieceWorkers::Cancel() {
  std::unique_lock<std::mutex> Guard(Lock);
  Queue.clear();
  Done.wait(Guard, [this] { return Busy == 0; });
}

void TPieceWorkers::Serve(const TTranslitMethod& Method) {
  std::unique_lock<std::mutex> Guard(Lock);
  for (;;) {
    Wanted.wait(Guard, [this] { return Ending || !Queue.empty(); });
    if (Ending) return;
    TPiece& Piece = *Queue.front();
    Queue.pop_front();
    ++Busy;
    Guard.unlock();
    const bool Walked = Translate(Method, Piece);
    Guard.lock();
    --Busy;
    // Set under the lock, so that a waiter cannot miss it.
    Piece.State = Walked ? TPiece::TState::Done : TPiece::TState::Redo;
    Done.notify_all();
  }
}

// The piece is read where it is walked, so that reading is shared out
// among the threads too. Input keeps its size from the piece before: only
// what it grows by is cleared first.
void ReadInput(TPiece& Piece) {
  Piece.Input.resize(Piece.Length);
  Piece.Input.resize(Piece.File->ReadAt(Piece.Input.data(), Piece.Length, Piece.Offset));
}

// Runs without the lock. False: the piece is to be walked again by the
// caller.
bool TPieceWorkers::Translate(const TTranslitMethod& Method, TPiece& Piece) const {
  Piece.Output.clear();
  Piece.InvalidUtf8 = false;
  TPieceSink Sink(Piece.Output, OutputLimit);
  try {
    if (Piece.File) ReadInput(Piece);
    TStreamTranslator Streamer(Method, Piece.Encoding, Sink);
    Streamer.OnInvalidUtf8 = [&Piece] { Piece.InvalidUtf8 = true; };
    Streamer.Feed(Piece.Input);
    Streamer.Finish();
    return true;
  } catch (...) {
    Piece.Output = std::string(); // what it held passed the limit: freed
    return false;
  }
}

} // namespace orvalin::cli
