// SPDX-License-Identifier: MIT
#pragma once
// Line reader over a text-mode stream and the file-creation helper.
#include <cstdio>
#include <string>
#include <string_view>

namespace orvalin {

// What reading in text mode dropped that a user may not expect (ReadAll).
struct TTextModeLosses {
  // CR bytes that no LF follows (after any further CRs): each joins two
  // lines into one, or vanishes from inside a line.
  size_t LoneCrs = 0;
  // The first of them, as an offset of the text-mode bytes.
  size_t FirstLoneCr = 0;
  // After a byte 26 more than blanks and line ends, none of it read.
  bool TextAfterEnd = false;
};

// A file read in text mode: every CR byte is dropped wherever it stands and
// a byte 26 ends the data. A read that fails throws std::system_error. Reading is buffered; Eof()
// turns true only after a read found no more data.
class TTextStream {
public:
  TTextStream() = default;
  ~TTextStream();
  TTextStream(const TTextStream&) = delete;
  TTextStream& operator=(const TTextStream&) = delete;

  // Opens an existing regular file for reading; false on failure.
  bool OpenRead(const std::string& FileName);
  bool Eof() const { return AtEof; }

  // Reads up to Size-1 bytes into Buffer, stopping after a line feed,
  // and terminates the text with a NUL; returns the number of bytes read
  // (0 at the end of the data).
  size_t ReadPiece(char* Buffer, size_t Size);
  // The rest of the data, at once (CRs dropped, up to a byte 26).
  std::string ReadAll();
  // What ReadAll dropped.
  const TTextModeLosses& Losses() const { return Lost; }

private:
  void Close();
  // fread, throwing std::system_error when it fails.
  size_t Read(char* Buffer, size_t Size);
  int NextByte(); // -1 at the end of the data
  std::FILE* File = nullptr;
  bool AtEof = false;
  bool Stopped = false; // a byte 26 was met
  char Buf[65536];
  size_t BufPos = 0, BufLen = 0;
  size_t SizeHint = 0; // the file's size when opened
  TTextModeLosses Lost;
};

// Tests only: when set, called before every read of a stream; what it
// throws is what that read would.
extern void (*TextStreamReadFault)();

// The next line, of any length, without its line feed.
std::string ReadLine(TTextStream& Stream);
// Everything left in the stream, line feeds included.
std::string ReadAll(TTextStream& Stream);

// True if the file exists; otherwise creates it empty (never emptying a file
// that appears meanwhile) and returns whether that worked.
bool FileExistsOrCreate(const std::string& FileName);

// The path names a regular file now (a symbolic link followed).
bool IsRegularFile(const std::string& FileName);

} // namespace orvalin
