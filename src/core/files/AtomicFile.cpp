#include "core/files/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/files/WriteAll.h"

namespace orvalin {

namespace {

// As many links as the kernel follows in one path.
constexpr int MaxLinks = 40;

[[noreturn]] void ThrowError(int Errno) { throw std::system_error(Errno, std::generic_category()); }

std::string FolderOf(const std::string& Path) {
  size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  if (Slash == 0) return "/";
  return Path.substr(0, Slash);
}

std::string BaseOf(const std::string& Path) {
  size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// The path a chain of symbolic links ends at; it need not exist, so that a
// dangling link gets its target created.
std::string FollowLinks(std::string Path) {
  for (int Hops = 0;; ++Hops) {
    struct stat St;
    if (::lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
    if (Hops == MaxLinks) ThrowError(ELOOP);
    char Target[PATH_MAX];
    ssize_t N = ::readlink(Path.c_str(), Target, sizeof Target);
    if (N <= 0) ThrowError(N < 0 ? errno : ENOENT);
    if (static_cast<size_t>(N) >= sizeof Target) ThrowError(ENAMETOOLONG);
    std::string Next(Target, static_cast<size_t>(N));
    Path = Next.front() == '/' ? Next : FolderOf(Path) + "/" + Next;
  }
}

// The temporary file's name: ".NAME.orvalin-XXXXXX", with NAME cut short
// (at a character boundary) where the whole would exceed the longest name
// a folder takes, so that a target of up to that length can be written.
std::string TempName(const std::string& Base) {
  constexpr size_t MaxName = 255;
  const std::string Suffix = ".orvalin-XXXXXX";
  size_t Keep = std::min(Base.size(), MaxName - 1 - Suffix.size());
  while (Keep > 0 && Keep < Base.size() && (static_cast<unsigned char>(Base[Keep]) & 0xC0) == 0x80)
    --Keep;
  return "." + Base.substr(0, Keep) + Suffix;
}

mode_t NewFileMode() {
  mode_t Mask = ::umask(0);
  ::umask(Mask);
  return 0666 & ~Mask;
}

} // namespace

TAtomicFile::TAtomicFile(const std::string& Target) {
  if (Target.empty()) ThrowError(ENOENT);
  if (Target.back() == '/') ThrowError(EISDIR);
  Final = FollowLinks(Target);
  struct stat St;
  if (::stat(Final.c_str(), &St) != 0) {
    if (errno != ENOENT) ThrowError(errno);
    Mode = NewFileMode();
  } else if (S_ISDIR(St.st_mode)) {
    ThrowError(EISDIR);
  } else if (!S_ISREG(St.st_mode)) {
    OpenDirectly();
    return;
  } else {
    // Refuse a file that could not have been written in place.
    if (::access(Final.c_str(), W_OK) != 0) ThrowError(errno);
    Mode = St.st_mode & 07777;
    KeepOwner = true;
    Owner = St.st_uid;
    Group = St.st_gid;
  }
  CreateTemp();
}

TAtomicFile::~TAtomicFile() { Discard(); }

void TAtomicFile::CreateTemp() {
  std::string Pattern = FolderOf(Final) + "/" + TempName(BaseOf(Final));
  Fd = ::mkostemp(Pattern.data(), O_CLOEXEC);
  if (Fd < 0) ThrowError(errno);
  Temp = std::move(Pattern);
}

void TAtomicFile::OpenDirectly() {
  Fd = ::open(Final.c_str(), O_WRONLY | O_CLOEXEC);
  if (Fd < 0) ThrowError(errno);
}

void TAtomicFile::Discard() {
  if (Fd >= 0) {
    ::close(Fd);
    Fd = -1;
  }
  if (!Temp.empty()) {
    ::unlink(Temp.c_str());
    Temp.clear();
  }
}

void TAtomicFile::Fail(int Errno) {
  Discard();
  ThrowError(Errno);
}

void TAtomicFile::Write(std::string_view Bytes) {
  if (Fd < 0) ThrowError(EBADF);
  if (!WriteAll(Fd, Bytes)) Fail(errno);
}

void TAtomicFile::Commit() {
  if (Fd < 0) ThrowError(EBADF);
  if (Temp.empty()) {
    int F = Fd;
    Fd = -1;
    if (::close(F) != 0 && errno != EINTR) ThrowError(errno);
    return;
  }
  // Only root may give a file away; failing that it keeps our owner.
  if (KeepOwner && ::fchown(Fd, Owner, Group) != 0)
    (void)!::fchown(Fd, static_cast<uid_t>(-1), Group);
  if (::fchmod(Fd, Mode) != 0 || ::fsync(Fd) != 0) Fail(errno);
  int F = Fd;
  Fd = -1;
  if (::close(F) != 0 && errno != EINTR) Fail(errno);
  if (::rename(Temp.c_str(), Final.c_str()) != 0) Fail(errno);
  Temp.clear();
  // Make the rename itself durable; a failure here loses nothing.
  int Folder = ::open(FolderOf(Final).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Folder >= 0) {
    (void)::fsync(Folder);
    ::close(Folder);
  }
}

} // namespace orvalin
