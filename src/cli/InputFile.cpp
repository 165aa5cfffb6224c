// SPDX-License-Identifier: MIT
#include "cli/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/CliError.h"

namespace orvalin::cli {

TInputFile::TInputFile(const std::string& Path) {
  if (Path.empty() || Path == "-") {
    Fd = STDIN_FILENO;
    Label = "standard input";
  } else {
    Label = "input " + Path;
    Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) ThrowErrno("cannot read " + Label, errno);
    Owned = true;
  }
  struct stat St;
  if (::fstat(Fd, &St) != 0) ThrowErrno("cannot read " + Label, errno);
  if (S_ISDIR(St.st_mode)) ThrowErrno("cannot read " + Label, EISDIR);
  Regular = S_ISREG(St.st_mode);
  Pipe = S_ISFIFO(St.st_mode);
  FileSize = Regular ? static_cast<uint64_t>(St.st_size) : 0;
  if (Regular) Start = ::lseek(Fd, 0, SEEK_CUR);
}

void TInputFile::Rewind() {
  if (Start < 0 || ::lseek(Fd, Start, SEEK_SET) != Start) ThrowErrno("cannot read " + Label, errno);
}

TInputFile::~TInputFile() {
  if (Owned) ::close(Fd);
}

namespace {

// Up to Size bytes by calls of Once (Buffer, room left, bytes got so far),
// again when a signal cuts one short, to the end; fewer only at the end.
template <typename TOnce>
size_t ReadFully(char* Buffer, size_t Size, const std::string& Label, TOnce Once) {
  size_t Got = 0;
  while (Got < Size) {
    const ssize_t N = Once(Buffer + Got, Size - Got, Got);
    if (N < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot read " + Label, errno);
    }
    if (N == 0) break;
    Got += static_cast<size_t>(N);
  }
  return Got;
}

} // namespace

size_t TInputFile::Read(char* Buffer, size_t Size) {
  return ReadFully(Buffer, Size, Label,
                   [this](char* At, size_t Room, size_t) { return ::read(Fd, At, Room); });
}

size_t TInputFile::ReadAt(char* Buffer, size_t Size, uint64_t Offset) const {
  return ReadFully(Buffer, Size, Label, [this, Offset](char* At, size_t Room, size_t Got) {
    return ::pread(Fd, At, Room, static_cast<off_t>(Offset + Got));
  });
}

uint64_t TInputFile::Offset() const {
  const off_t At = ::lseek(Fd, 0, SEEK_CUR);
  if (At < 0) ThrowErrno("cannot read " + Label, errno);
  return static_cast<uint64_t>(At);
}

void TInputFile::SeekTo(uint64_t Offset) {
  if (::lseek(Fd, static_cast<off_t>(Offset), SEEK_SET) < 0)
    ThrowErrno("cannot read " + Label, errno);
}

uint64_t TInputFile::SizeNow() const {
  struct stat St;
  if (::fstat(Fd, &St) != 0) ThrowErrno("cannot read " + Label, errno);
  return static_cast<uint64_t>(St.st_size);
}

} // namespace orvalin::cli
