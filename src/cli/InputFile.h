// SPDX-License-Identifier: MIT
#pragma once
// The input text: a file or standard input, read in pieces.
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace orvalin::cli {

class TInputFile {
public:
  // Empty or "-": standard input. Throws TCliError when it cannot be read.
  explicit TInputFile(const std::string& Path);
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  // Reads up to Size bytes (fewer only at the end); 0 at the end.
  size_t Read(char* Buffer, size_t Size);

  // A regular file: read at offsets, by any thread, without moving the
  // descriptor's offset (ReadAt); fewer bytes only at the end. Throws
  // TCliError as Read does.
  size_t ReadAt(char* Buffer, size_t Size, uint64_t Offset) const;
  // Where the next Read begins; SeekTo moves it (throws TCliError).
  uint64_t Offset() const;
  void SeekTo(uint64_t Offset);
  // The file's size now: a file may grow or shrink while it is read.
  uint64_t SizeNow() const;

  bool IsRegular() const { return Regular; }
  bool IsPipe() const { return Pipe; }
  // A regular file can be read again from where it began.
  bool CanRewind() const { return Start >= 0; }
  void Rewind(); // throws TCliError
  // "input PATH" or "standard input", for messages.
  const std::string& Name() const { return Label; }
  uint64_t Size() const { return FileSize; }

private:
  int Fd = -1;
  bool Owned = false;
  bool Regular = false;
  bool Pipe = false;
  uint64_t FileSize = 0;
  off_t Start = -1; // the offset it began at, when it can rewind
  std::string Label;
};

} // namespace orvalin::cli
