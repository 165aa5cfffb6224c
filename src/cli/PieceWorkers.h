// SPDX-License-Identifier: MIT
#pragma once
// Threads that transliterate pieces of a text at once. A method keeps what
// its walks learn (TTranslitMethod::Run), so each thread has one of its own,
// made on the caller's thread when the thread is started (from the
// caller's method, sharing what was prepared: TTranslitMethod::Another).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/CliOptions.h"

namespace orvalin {
class TTranslitMethod;
}

namespace orvalin::cli {

class TInputFile;

// One piece of a text: it ends just after a line feed or at the end of the
// text, so its output is exactly its part of the output of the whole.
struct TPiece {
  enum class TState { Queued, Done, Redo };
  std::string Input;
  // When set, the worker reads Input itself: Length bytes of File from
  // Offset (fewer when the file shrank meanwhile).
  const TInputFile* File = nullptr;
  uint64_t Offset = 0;
  size_t Length = 0;
  TEncoding Encoding = TEncoding::Utf8; // Utf8 or Windows1251
  std::string Output;                   // when Done
  bool InvalidUtf8 = false;             // the input holds invalid UTF-8
  // Redo: the piece failed, or its output would pass the limit; the caller
  // walks it again itself, where a failure is reported as always.
  TState State = TState::Queued;
};

// Reads a piece's Input from its File; throws TCliError.
void ReadInput(TPiece& Piece);

class TPieceWorkers {
public:
  using TMethodMaker = std::function<std::unique_ptr<TTranslitMethod>()>;

  // Up to Threads threads, started as pieces wait for them. A piece whose
  // output passes OutputLimit bytes is left to the caller.
  TPieceWorkers(size_t Threads, TMethodMaker NewMethod, size_t OutputLimit);
  ~TPieceWorkers();
  TPieceWorkers(const TPieceWorkers&) = delete;
  TPieceWorkers& operator=(const TPieceWorkers&) = delete;

  size_t Threads() const { return MostThreads; }
  // Piece must stay until it is no longer Queued, or until Cancel.
  void Submit(TPiece& Piece);
  void WaitFor(const TPiece& Piece);
  // Drops the queued pieces and waits for those being walked.
  void Cancel();

private:
  void StartThread(TPiece& Piece);
  void WalkHere(TPiece& Piece);
  void Serve(const TTranslitMethod& Method);
  bool Translate(const TTranslitMethod& Method, TPiece& Piece) const;

  const size_t MostThreads;
  const TMethodMaker NewMethod;
  const size_t OutputLimit;
  std::vector<std::unique_ptr<TTranslitMethod>> Methods;
  std::vector<std::thread> Pool;
  std::mutex Lock;
  std::condition_variable Wanted; // a piece is queued, or the threads are to end
  std::condition_variable Done;   // a piece is walked
  std::deque<TPiece*> Queue;
  size_t Busy = 0;
  bool Ending = false;
  bool Full = false; // no more threads can be started
};

// The processors this process may run on.
size_t CoreCount();

} // namespace orvalin::cli
