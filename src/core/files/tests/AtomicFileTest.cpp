// Replacing a file atomically: new and existing files, links, devices, and
// failures that must leave the old file and no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "core/files/AtomicFile.h"
#include "core/rules/tests/TestFiles.h"

namespace orvalin {
namespace {

using test::ReadBytes;
using test::TScratchDir;
using test::WriteBytes;

constexpr uid_t NobodyId = 65534;

std::vector<std::string> Names(const std::string& Dir) {
  std::vector<std::string> Result;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Dir))
    Result.push_back(Entry.path().lexically_relative(Dir).string());
  std::sort(Result.begin(), Result.end());
  return Result;
}

struct stat StatOf(const std::string& Path) {
  struct stat St {};
  EXPECT_EQ(::stat(Path.c_str(), &St), 0) << Path;
  return St;
}

bool IsLink(const std::string& Path) {
  struct stat St {};
  return ::lstat(Path.c_str(), &St) == 0 && S_ISLNK(St.st_mode);
}

mode_t NewFileMode() {
  mode_t Mask = ::umask(0);
  ::umask(Mask);
  return 0666 & ~Mask;
}

// The folder holds "old.txt" (mode 0640, given to user nobody where we may)
// and an empty folder "real"; Prepare adds what a case needs.
struct TReplaceCase {
  const char* Name;
  std::function<void(const std::string& Dir)> Prepare;
  std::string Target;  // below the folder, or absolute
  std::string Written; // where the bytes land, below the folder; empty: a device
  int CreateError = 0; // the constructor fails with this
  int WriteError = 0;  // Write or Commit fails with this
  bool Commit = true;
  std::vector<std::string> Links = {}; // stay symbolic links
  std::string Bytes = "new content";
};

void Link(const std::string& Target, const std::string& Path) {
  ASSERT_EQ(::symlink(Target.c_str(), Path.c_str()), 0) << Path;
}

// 120 ASCII letters and 60 two-byte letters: 240 bytes.
const std::string CyrillicName = [] {
  std::string Name(120, 'n');
  for (int I = 0; I < 60; ++I) Name += "ж";
  return Name;
}();

const TReplaceCase ReplaceCases[] = {
    {"new file", nullptr, "new.txt", "new.txt"},
    {"existing file keeps mode and owner", nullptr, "old.txt", "old.txt"},
    {"empty content", nullptr, "old.txt", "old.txt", 0, 0, true, {}, ""},
    {"chain of links, relative and absolute",
     [](const std::string& D) {
       Link(D + "/old.txt", D + "/real/link.txt");
       Link("real/link.txt", D + "/chain.txt");
     },
     "chain.txt",
     "old.txt",
     0,
     0,
     true,
     {"chain.txt", "real/link.txt"}},
    {"dangling link creates its target",
     [](const std::string& D) { Link("real/new.txt", D + "/dangling.txt"); },
     "dangling.txt",
     "real/new.txt",
     0,
     0,
     true,
     {"dangling.txt"}},
    // The temporary name is cut short to stay within 255 bytes.
    {"name of 255 bytes", nullptr, std::string(255, 'n'), std::string(255, 'n')},
    {"name of 240 bytes, Cyrillic", nullptr, CyrillicName, CyrillicName},
    {"device through a link is written directly",
     [](const std::string& D) { Link("/dev/null", D + "/null.txt"); },
     "null.txt",
     "",
     0,
     0,
     true,
     {"null.txt"}},
    {"full device", nullptr, "/dev/full", "", 0, ENOSPC},
    {"abandoned without commit", nullptr, "old.txt", "", 0, 0, false},
    {"folder", [](const std::string& D) { std::filesystem::create_directory(D + "/folder"); },
     "folder", "", EISDIR},
    {"trailing slash", nullptr, "old.txt/", "", EISDIR},
    {"file in the way of a folder", nullptr, "old.txt/sub.txt", "", ENOTDIR},
    {"missing folder", nullptr, "no/such.txt", "", ENOENT},
    {"link loop",
     [](const std::string& D) {
       Link("b", D + "/a");
       Link("a", D + "/b");
     },
     "a", "", ELOOP},
};

TEST(AtomicFile, ReplacesOrLeavesTheOldFile) {
  for (const TReplaceCase& C : ReplaceCases) {
    SCOPED_TRACE(C.Name);
    TScratchDir Dir;
    const std::string D = Dir.Path(), Old = D + "/old.txt";
    WriteBytes(Old, "old content");
    ASSERT_EQ(::chmod(Old.c_str(), 0640), 0);
    (void)!::chown(Old.c_str(), NobodyId, NobodyId); // only root may
    std::filesystem::create_directory(D + "/real");
    if (C.Prepare) C.Prepare(D);
    const struct stat OldStat = StatOf(Old);
    const auto Before = Names(D);
    const std::string Target = C.Target.front() == '/' ? C.Target : D + "/" + C.Target;

    int Error = 0;
    try {
      TAtomicFile File(Target);
      if (!C.Written.empty()) {
        const std::string Folder = std::filesystem::path(D + "/" + C.Written).parent_path();
        EXPECT_EQ(File.TempPath().rfind(Folder + "/.", 0), 0u)
            << File.TempPath() << ": the temporary file sits beside its target";
        EXPECT_TRUE(test::Exists(File.TempPath()));
      }
      try {
        File.Write(C.Bytes);
        if (C.Commit) File.Commit();
      } catch (const std::system_error& E) {
        Error = E.code().value();
        EXPECT_EQ(Error, C.WriteError) << E.what();
      }
    } catch (const std::system_error& E) {
      Error = E.code().value();
      EXPECT_EQ(Error, C.CreateError) << E.what();
    }
    EXPECT_EQ(Error, C.CreateError + C.WriteError);

    for (const auto& L : C.Links) EXPECT_TRUE(IsLink(D + "/" + L)) << L;
    if (C.Written.empty()) {
      EXPECT_EQ(Names(D), Before) << "no file created or left behind";
      EXPECT_EQ(ReadBytes(Old), "old content");
      continue;
    }
    const std::string Written = D + "/" + C.Written;
    EXPECT_EQ(ReadBytes(Written), C.Bytes);
    const struct stat St = StatOf(Written);
    if (Written == Old) {
      EXPECT_EQ(Names(D), Before);
      EXPECT_EQ(St.st_mode & 07777, 0640u);
      EXPECT_EQ(St.st_uid, OldStat.st_uid);
      EXPECT_EQ(St.st_gid, OldStat.st_gid);
      EXPECT_NE(St.st_ino, OldStat.st_ino) << "replaced, not written in place";
    } else {
      auto After = Before;
      After.push_back(C.Written);
      std::sort(After.begin(), After.end());
      EXPECT_EQ(Names(D), After);
      EXPECT_EQ(St.st_mode & 07777, NewFileMode());
    }
  }
}

TEST(AtomicFile, DevicesStayDevices) {
  TAtomicFile File("/dev/null");
  EXPECT_EQ(File.TempPath(), "");
  File.Write("gone");
  File.Commit();
  EXPECT_TRUE(S_ISCHR(StatOf("/dev/null").st_mode));
}

// Runs Action in a child process after Setup; the errno of the
// std::system_error it raised, 0 when none, -1 when the child did not run.
int ErrorInChild(const std::function<bool()>& Setup, const std::function<void()>& Action) {
  const pid_t Pid = ::fork();
  if (Pid == 0) {
    if (!Setup()) ::_exit(255);
    try {
      Action();
    } catch (const std::system_error& E) {
      ::_exit(E.code().value() & 0x7F);
    }
    ::_exit(0);
  }
  int Status = 0;
  ::waitpid(Pid, &Status, 0);
  return WIFEXITED(Status) && WEXITSTATUS(Status) != 255 ? WEXITSTATUS(Status) : -1;
}

TEST(AtomicFile, WriteFailingPartWayLeavesTheOldFile) {
  TScratchDir Dir;
  const std::string Old = Dir.File("old.txt");
  WriteBytes(Old, "old content");
  // The file size limit makes the disk "full" after 4 KiB.
  const int Error = ErrorInChild(
      [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Limit{4096, 4096};
        return ::setrlimit(RLIMIT_FSIZE, &Limit) == 0;
      },
      [&] {
        TAtomicFile File(Old);
        File.Write(std::string(1 << 16, 'x'));
        File.Commit();
      });
  EXPECT_EQ(Error, EFBIG);
  EXPECT_EQ(ReadBytes(Old), "old content");
  EXPECT_EQ(Names(Dir.Path()), std::vector<std::string>{"old.txt"});
}

TEST(AtomicFile, UnwritableTargetOrFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to an unprivileged user";
  TScratchDir Dir;
  const std::string Folder = Dir.File("ro"), Locked = Dir.File("locked.txt");
  std::filesystem::create_directory(Folder);
  WriteBytes(Folder + "/old.txt", "old content");
  WriteBytes(Locked, "old content");
  ASSERT_EQ(::chmod(Dir.Path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(Folder.c_str(), 0555), 0);
  ASSERT_EQ(::chmod((Folder + "/old.txt").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(Locked.c_str(), 0444), 0);
  const auto AsNobody = [] { return ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0; };
  for (const std::string& Target : {Folder + "/old.txt", Locked}) {
    SCOPED_TRACE(Target);
    EXPECT_EQ(ErrorInChild(AsNobody, [&] { TAtomicFile File(Target); }), EACCES);
    EXPECT_EQ(ReadBytes(Target), "old content");
  }
  EXPECT_EQ(Names(Dir.Path()), (std::vector<std::string>{"locked.txt", "ro", "ro/old.txt"}));
}

} // namespace
} // namespace orvalin
