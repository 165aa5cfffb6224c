// SPDX-License-Identifier: MIT
#include "core/rules/Ufileutils.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/cpu/ByteCompress.h"
#include "core/cpu/CpuFeatures.h"

namespace orvalin {

namespace {

// Dropping the CRs of a text in place, and counting those that no LF
// follows (after any further CRs), as TTextModeLosses tells them.
struct TCrDrop {
  char* Out;
  TTextModeLosses& Lost;
  size_t Run = 0;   // CRs just before the byte at hand
  size_t RunAt = 0; // where in the output that run stands
  char* Start;

  void Byte(char C) {
    if (C == '\r') {
      if (Run++ == 0) RunAt = size_t(Out - Start);
      return;
    }
    if (Run > 0 && C != '\n') {
      if (Lost.LoneCrs == 0) Lost.FirstLoneCr = RunAt;
      Lost.LoneCrs += Run;
    }
    Run = 0;
    *Out++ = C;
  }
};

#if defined(__x86_64__) || defined(__i386__)
// 16 bytes at a time while every CR is one of a CR LF: those CRs only
// drop out; any other block goes byte by byte. Reads one byte past each
// block; returns where it stopped.
[[gnu::target("ssse3")]] size_t DropCrLfs(const char* In, size_t Size, TCrDrop& Drop) {
  size_t I = 0;
  const __m128i Cr = _mm_set1_epi8('\r'), Lf = _mm_set1_epi8('\n');
  for (; I + 17 <= Size; I += 16) {
    const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + I));
    const __m128i Next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + I + 1));
    const auto Crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(X, Cr)));
    const auto Lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(Next, Lf)));
    if (Drop.Run == 0 && (Crs & ~Lfs) == 0) {
      cpu::PutKept(X, ~Crs & 0xFFFF, Drop.Out);
      continue;
    }
    for (size_t J = I; J < I + 16; ++J) Drop.Byte(In[J]);
  }
  return I;
}

// The same 64 bytes at a time (every processor with AVX-512 counts bits).
[[gnu::target("avx512f,avx512bw,avx512vbmi2,popcnt")]] size_t DropCrLfs64(const char* In,
                                                                           size_t Size,
                                                                           TCrDrop& Drop) {
  size_t I = 0;
  const __m512i Cr = _mm512_set1_epi8('\r'), Lf = _mm512_set1_epi8('\n');
  for (; I + 65 <= Size; I += 64) {
    const __m512i X = _mm512_loadu_si512(In + I);
    const uint64_t Crs = _mm512_cmpeq_epi8_mask(X, Cr);
    const uint64_t Lfs = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(In + I + 1), Lf);
    if (Drop.Run == 0 && (Crs & ~Lfs) == 0) {
      // Gathered in a register: stored from there it is slow on some
      // processors.
      _mm512_storeu_si512(Drop.Out, _mm512_maskz_compress_epi8(~Crs, X));
      Drop.Out += std::popcount(~Crs);
      continue;
    }
    for (size_t J = I; J < I + 64; ++J) Drop.Byte(In[J]);
  }
  return I;
}
#endif

// Every CR of Data dropped; the lone ones counted into Lost.
void DropCrs(std::string& Data, TTextModeLosses& Lost) {
  const size_t First = Data.find('\r');
  if (First == std::string::npos) return;
  char* const Start = Data.data();
  TCrDrop Drop{Start + First, Lost, 0, 0, Start};
  size_t I = First;
#if defined(__x86_64__) || defined(__i386__)
  // The output never passes the input, and a block is read before any of
  // it is written: the bytes move within the one string.
  const cpu::TCpuFeatures& Cpu = cpu::CpuFeatures();
  if (Cpu.Avx512Vbmi2)
    I += DropCrLfs64(Start + First, Data.size() - First, Drop);
  if (Cpu.Ssse3) I += DropCrLfs(Start + I, Data.size() - I, Drop);
#endif
  for (; I < Data.size(); ++I) Drop.Byte(Start[I]);
  Data.resize(size_t(Drop.Out - Start));
}

// Anything but a folder counts as a file, as for the classic FileExists.
bool ExistsAsFile(const std::string& FileName) {
  struct stat St;
  return ::stat(FileName.c_str(), &St) == 0 && !S_ISDIR(St.st_mode);
}

} // namespace

void (*TextStreamReadFault)() = nullptr;

TTextStream::~TTextStream() { Close(); }

size_t TTextStream::Read(char* Buffer, size_t Size) {
  if (TextStreamReadFault != nullptr) TextStreamReadFault();
  const size_t N = std::fread(Buffer, 1, Size, File);
  // A read that fails is no end of the data.
  if (N == 0 && std::ferror(File)) throw std::system_error(errno, std::generic_category());
  return N;
}

bool TTextStream::OpenRead(const std::string& FileName) {
  Close();
  // Reading is all the store does, so a shared, read-only rule file reads
  // like any other.
  // O_NONBLOCK: opening a pipe for reading would wait for a writer.
  const int Fd = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (Fd < 0) return false;
  // Only a regular file is read: a pipe or a device would never end.
  struct stat St;
  if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode) ||
      ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(Fd);
    return false;
  }
  File = ::fdopen(Fd, "r");
  if (File == nullptr) {
    ::close(Fd);
    return false;
  }
  AtEof = Stopped = false;
  Lost = TTextModeLosses{};
  SizeHint = static_cast<size_t>(St.st_size);
  BufPos = BufLen = 0;
  return true;
}

void TTextStream::Close() {
  if (File != nullptr) std::fclose(File);
  File = nullptr;
}

int TTextStream::NextByte() {
  for (;;) {
    if (BufPos == BufLen) {
      if (Stopped || File == nullptr) return -1;
      BufLen = Read(Buf, sizeof Buf);
      BufPos = 0;
      if (BufLen == 0) {
        Stopped = true;
        return -1;
      }
    }
    const auto B = static_cast<unsigned char>(Buf[BufPos++]);
    if (B == 13) continue; // text mode drops every CR
    if (B == 26) {         // Ctrl-Z ends the data
      Stopped = true;
      BufPos = BufLen = 0;
      return -1;
    }
    return B;
  }
}

size_t TTextStream::ReadPiece(char* Buffer, size_t Size) {
  if (Size == 0) return 0;
  size_t N = 0;
  while (N + 1 < Size) {
    const int B = NextByte();
    if (B < 0) {
      AtEof = true;
      break;
    }
    Buffer[N++] = static_cast<char>(B);
    if (B == '\n') break;
  }
  Buffer[N] = '\0';
  return N;
}

std::string TTextStream::ReadAll() {
  std::string Data(Buf + BufPos, BufLen - BufPos);
  BufPos = BufLen = 0;
  // Room for the last read too, which finds the end: a string that grew
  // there would hold the file twice while it moves. The file is read in
  // one piece of its size, straight into the string.
  Data.reserve(SizeHint + sizeof Buf);
  while (!Stopped && File != nullptr) {
    const size_t Used = Data.size();
    const size_t Want = std::max(sizeof Buf, SizeHint >= Used ? SizeHint - Used + 1 : 0);
    Data.resize(Used + Want);
    const size_t N = Read(Data.data() + Used, Want);
    Data.resize(Used + N);
    if (N == 0) break;
  }
  Stopped = AtEof = true;
  if (const size_t End = Data.find('\x1A'); End != std::string::npos) {
    Lost.TextAfterEnd = std::any_of(Data.begin() + End, Data.end(), [](char C) {
      const auto B = static_cast<unsigned char>(C);
      return B > 32 && B != 26;
    });
    Data.resize(End);
  }
  DropCrs(Data, Lost);
  return Data;
}

std::string ReadLine(TTextStream& Stream) {
  std::string Line;
  char Piece[1024];
  for (;;) {
    // Bytes of value 0 are ordinary characters: the count tells the length.
    const size_t N = Stream.ReadPiece(Piece, sizeof Piece);
    if (N == 0) break;
    if (Piece[N - 1] == '\n') {
      Line.append(Piece, N - 1);
      break;
    }
    Line.append(Piece, N);
  }
  return Line;
}

std::string ReadAll(TTextStream& Stream) { return Stream.ReadAll(); }

bool FileExistsOrCreate(const std::string& FileName) {
  if (ExistsAsFile(FileName)) return true;
  // Exclusive creation: a file that appears meanwhile is never emptied.
  const int Fd = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (Fd >= 0) {
    ::close(Fd);
    return true;
  }
  return errno == EEXIST && ExistsAsFile(FileName);
}

bool IsRegularFile(const std::string& FileName) {
  struct stat St;
  return !FileName.empty() && ::stat(FileName.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

} // namespace orvalin
