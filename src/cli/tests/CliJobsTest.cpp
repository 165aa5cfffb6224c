// SPDX-License-Identifier: MIT
// orvalin-cli -j: an input cut into pieces for several threads gives byte
// for byte what one thread gives, through every way in and out, and fails
// as one thread fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

#include "cli/tests/CliTestSupport.h"
#include "core/codepage/Cp1251.h"

namespace orvalin::cli::test {
namespace {

// Prose in UTF-8: Russian and Ukrainian words in every letter case,
// punctuation, digits, CR LF or LF line ends, now and then a line far
// longer than the pieces of the test runs, a foreign letter, an apostrophe.
std::string Prose(size_t Bytes, uint32_t Seed, bool CrLf) {
  static const char* const Words[] = {
      "съешь",  "же",        "ещё",      "этих",         "мягких", "французских",
      "булок",  "Щука",      "ЩЕРБАКОВ", "США",          "Юрий",   "ёлка",
      "объём",  "Знам'янка", "їжак",     "Єва",          "згин",   "подъезд",
      "ь",      "Ъ",         "ОБЪЁМ",    "здравствуйте", "тс",     "ый",
      "ελλάδα", "über",      "x",        "42",           "е",      "Ё",
      "й",      "ая"};
  static const char* const Gaps[] = {" ", " ", " ", ", ", ". ", " - ", "—", "'", "«", "»", "  "};
  std::mt19937 Rng(Seed);
  auto Pick = [&Rng](size_t N) { return std::uniform_int_distribution<size_t>(0, N - 1)(Rng); };
  std::string Text;
  while (Text.size() < Bytes) {
    const size_t Length = Pick(40) == 0 ? 20000 + Pick(30000) : Pick(200);
    for (const size_t End = Text.size() + Length; Text.size() < End;) {
      Text += Words[Pick(std::size(Words))];
      Text += Gaps[Pick(std::size(Gaps))];
    }
    Text += CrLf ? "\r\n" : "\n";
    if (Pick(10) == 0) Text += CrLf ? "\r\n" : "\n";
  }
  return Text;
}

// Windows-1251 rules with contexts, capitals derived: е and й by their
// neighbours, a key of two letters, a long value.
const std::string ContextRules1251 = "[Ctx]\r\nmax=2\r\ncontext=1\r\ncapitals=1\r\n"
                                     "#{\xE5}=ye\r\n\xFC{\xE5}=ye\r\n\xE5=e\r\n"
                                     "<letter>{\xE9}#=y\r\n\xE9=j\r\n\xF2\xF1=t-s\r\n"
                                     "\xF9=shch\r\n\xFA{<letter>}=\"\"\r\n\xFA=''\r\n";
// A value so long that a piece's output passes what a thread keeps.
const std::string LongValueRules = "[Long]\r\n\xD0\xB0=" + std::string(300, 'A') + "\r\n";

struct TJobsCase {
  const char* Name;
  std::map<std::string, std::string> Files; // in the folder
  std::vector<std::string> Args;            // "@/" stands for the folder
  std::string Stdin = "";
  size_t Chunk = 4096;                   // the read size, and so the piece size
  std::vector<std::string> Outputs = {}; // files whose content is compared
};

class CliJobs : public testing::Test {
protected:
  // The run in a fresh copy of the case's files, the folder's name in its
  // messages replaced by "@".
  TCliResult Run(const TJobsCase& C, const std::string& Jobs,
                 std::map<std::string, std::string>& After) {
    TTempDir Dir;
    for (const auto& [Name, Bytes] : C.Files) WriteFile(Dir / Name, Bytes);
    TCliRun R;
    // Empty Jobs: no -j, the threads decided by the input.
    if (!Jobs.empty()) R.Args = {"-j", Jobs};
    for (std::string A : C.Args) {
      if (A.rfind("@/", 0) == 0) A = Dir / A.substr(2);
      R.Args.push_back(A);
    }
    R.Stdin = C.Stdin;
    R.ChunkSize = C.Chunk;
    TCliResult Result = RunCliBinary(R);
    for (size_t At; (At = Result.Err.find(Dir.Path())) != std::string::npos;)
      Result.Err.replace(At, Dir.Path().size(), "@");
    for (const std::string& Name : C.Outputs) After[Name] = ReadFile(Dir / Name);
    return Result;
  }

  // Every case with 2, 3 and 8 threads against one.
  void ExpectSameAsOneThread(const TJobsCase& C) {
    SCOPED_TRACE(C.Name);
    std::map<std::string, std::string> One, Many;
    const TCliResult Single = Run(C, "1", One);
    for (const char* Jobs : {"2", "3", "8"}) {
      SCOPED_TRACE(std::string("-j ") + Jobs);
      const TCliResult Parallel = Run(C, Jobs, Many);
      EXPECT_EQ(Parallel.ExitCode, Single.ExitCode);
      EXPECT_TRUE(Parallel.Out == Single.Out)
          << Parallel.Out.size() << " bytes, not " << Single.Out.size();
      EXPECT_EQ(Parallel.Err, Single.Err);
      EXPECT_TRUE(Many == One);
    }
  }
};

TEST_F(CliJobs, SameBytesAsOneThread) {
  const std::string Text = Prose(300000, 1, true);
  const std::string Lf = Prose(200000, 2, false);
  const std::string Cp1251 = cp1251::FromUtf8Lossy(Text);
  const std::string NoLastLf = Text + "конец без перевода строки";
  TRandomCase Random(7);
  const std::string RandomRules = Random.RuleFile(), RandomUtf8Rules = Random.Utf8RuleFile();
  const std::string RandomText = Random.Cp1251Text(30000), RandomUtf8Text = Random.Utf8Text(30000);
  const TJobsCase Cases[] = {
      {"shipped icao, a file, CR LF", {{"in.txt", Text}}, {"-m", "icao", "@/in.txt"}},
      {"shipped bgn-pcgn, a pipe", {}, {"-m", "bgn-pcgn"}, Lf},
      {"shipped uk-kmu-2010, no line feed at the end",
       {{"in.txt", NoLastLf}},
       {"-m", "uk-kmu-2010", "@/in.txt"}},
      {"shipped gost-779a, pieces of odd sizes",
       {{"in.txt", Text}},
       {"-m", "gost-779a", "@/in.txt"},
       "",
       4093},
      {"shipped gost-779b-back, no contexts",
       {{"in.txt", Lf}},
       {"-m", "gost-779b-back", "@/in.txt"}},
      {"shipped icao on Windows-1251 text",
       {{"in.txt", Cp1251}},
       {"-m", "icao", "-e", "windows-1251", "@/in.txt"}},
      {"shipped icao, -e auto on a file and a pipe",
       {{"a.txt", Cp1251}},
       {"-m", "icao", "-e", "auto", "@/a.txt", "-"},
       Text},
      {"pieces of seven bytes",
       {{"in.txt", Text.substr(0, 30000)}},
       {"-m", "bgn-pcgn", "@/in.txt", "@/in.txt"},
       "",
       7},
      {"pieces of one byte", {{"in.txt", Text.substr(0, 3000)}}, {"-m", "icao", "@/in.txt"}, "", 1},
      {"a file that gives its size as 0 and has text", {}, {"-m", "icao", "/proc/version"}},
      {"-o",
       {{"in.txt", Text}},
       {"-m", "icao", "-o", "@/out.txt", "@/in.txt"},
       "",
       4096,
       {"out.txt"}},
      {"-i, several files",
       {{"a.txt", Text}, {"b.txt", Lf}, {"c.txt", ""}},
       {"-m", "uk-kmu-2010", "-i", "@/a.txt", "@/b.txt", "@/c.txt"},
       "",
       4096,
       {"a.txt", "b.txt", "c.txt"}},
      {"several inputs and standard input",
       {{"a.txt", Lf}, {"b.txt", NoLastLf}},
       {"-m", "icao", "@/a.txt", "-", "@/b.txt"},
       Text},
      {"Windows-1251 rules with contexts",
       {{"r.trs", ContextRules1251}, {"a.txt", Cp1251}},
       {"-r", "@/r.trs", "-m", "Ctx", "-e", "windows-1251", "@/a.txt"}},
      {"Windows-1251 rules with contexts on UTF-8 text",
       {{"r.trs", ContextRules1251}, {"b.txt", Text}},
       {"-r", "@/r.trs", "-m", "Ctx", "@/b.txt"}},
      {"random Windows-1251 rules",
       {{"r.trs", RandomRules}, {"a.txt", RandomText}},
       {"-r", "@/r.trs", "-m", "M", "-e", "windows-1251", "@/a.txt"},
       "",
       509},
      {"random UTF-8 rules on text with invalid UTF-8: one warning",
       {{"r.trs", RandomUtf8Rules}, {"a.txt", RandomUtf8Text}},
       {"-r", "@/r.trs", "-m", "M", "@/a.txt", "@/a.txt"},
       "",
       509},
      {"outputs too large for a thread to keep",
       {{"r.trs", LongValueRules}, {"a.txt", Lf}},
       {"-r", "@/r.trs", "-m", "Long", "@/a.txt"},
       "",
       65536},
  };
  for (const TJobsCase& C : Cases) ExpectSameAsOneThread(C);
}

TEST_F(CliJobs, FailsAsOneThreadFails) {
  const std::string Text = Prose(300000, 3, true);
  // UTF-8 rules that write ž for ж, which Windows-1251 lacks, and the
  // only ж far down, in a later piece.
  const std::string Rules = "[Z]\r\n\xD0\xB6=\xC5\xBE\r\n\xD0\xB0=a\r\n";
  const std::string Cp1251 = cp1251::FromUtf8Lossy(Text);
  std::string Clean;
  for (char C : Cp1251) Clean += C == '\xE6' || C == '\xC6' ? 'z' : C;
  const size_t Deep = Clean.find('\n', Clean.size() / 2) + 1;
  Clean.insert(Deep, "\xE6");
  const TJobsCase Cases[] = {
      {"a character Windows-1251 lacks, to a file",
       {{"r.trs", Rules}, {"in.txt", Clean}, {"out.txt", "OLD"}},
       {"-r", "@/r.trs", "-m", "Z", "-e", "windows-1251", "-o", "@/out.txt", "@/in.txt"},
       "",
       4096,
       {"out.txt"}},
      {"a missing input among others",
       {{"a.txt", Text}},
       {"-m", "icao", "@/a.txt", "@/gone.txt", "@/a.txt"}},
      {"in place, a file gone among others",
       {{"a.txt", Text}, {"b.txt", Text}},
       {"-m", "icao", "-i", "@/a.txt", "@/gone.txt", "@/b.txt"},
       "",
       4096,
       {"a.txt", "b.txt"}},
  };
  for (const TJobsCase& C : Cases) ExpectSameAsOneThread(C);

  // To standard output the output before the failure may end elsewhere,
  // but the message, with its line, is the same.
  const TJobsCase ToStdout{"to standard output",
                           {{"r.trs", Rules}, {"in.txt", Clean}},
                           {"-r", "@/r.trs", "-m", "Z", "-e", "windows-1251", "@/in.txt"}};
  std::map<std::string, std::string> None;
  const TCliResult One = Run(ToStdout, "1", None), Many = Run(ToStdout, "4", None);
  EXPECT_EQ(Many.ExitCode, 1);
  EXPECT_EQ(Many.Err, One.Err);
  EXPECT_NE(One.Err.find("in line "), std::string::npos) << One.Err;
}

// Without -j a file or a pipe of 4 MiB or more goes to the threads, a
// smaller one not: the same bytes either way.
TEST_F(CliJobs, WithoutJobsLargeInputsGoToTheThreads) {
  const std::string Large = Prose(5u << 20, 4, true), Small = Prose(100000, 5, false);
  const TJobsCase Cases[] = {
      {"a large file and a small one",
       {{"a.txt", Large}, {"b.txt", Small}},
       {"-m", "icao", "@/a.txt", "@/b.txt"}},
      {"a large pipe", {}, {"-m", "bgn-pcgn"}, Large, 1u << 20},
      {"a small pipe", {}, {"-m", "bgn-pcgn"}, Small},
  };
  for (const TJobsCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::map<std::string, std::string> None;
    const TCliResult One = Run(C, "1", None), Default = Run(C, "", None);
    EXPECT_EQ(Default.ExitCode, 0);
    EXPECT_TRUE(Default.Out == One.Out) << Default.Out.size() << " bytes, not " << One.Out.size();
    EXPECT_EQ(Default.Err, One.Err);
  }
}

// Standard input may be a file of which something before read a part: the
// threads read it from its offset, as reading on would, and leave the
// offset at its end, for whatever reads the descriptor next.
TEST_F(CliJobs, StandardInputFileFromItsOffset) {
  TTempDir D;
  const std::string Text = Prose(300000, 8, false);
  const size_t Skip = 1001; // inside a line
  WriteFile(D / "in.txt", Text);
  WriteFile(D / "rest.txt", Text.substr(Skip));
  TCliRun Rest;
  Rest.Args = {"-m", "icao", "-j", "1", D / "rest.txt"};
  const TCliResult Expected = RunCliBinary(Rest);
  for (const char* Jobs : {"1", "3"}) {
    SCOPED_TRACE(std::string("-j ") + Jobs);
    const int Fd = ::open((D / "in.txt").c_str(), O_RDONLY);
    ASSERT_GE(Fd, 0);
    ASSERT_EQ(::lseek(Fd, Skip, SEEK_SET), static_cast<off_t>(Skip));
    TCliRun R;
    R.Args = {"-m", "icao", "-j", Jobs};
    R.ChunkSize = 4096;
    R.InChild = [Fd] { ::dup2(Fd, STDIN_FILENO); };
    const TCliResult Result = RunCliBinary(R);
    EXPECT_EQ(::lseek(Fd, 0, SEEK_CUR), static_cast<off_t>(Text.size()));
    ::close(Fd);
    EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_TRUE(Result.Out == Expected.Out)
        << Result.Out.size() << " bytes, not " << Expected.Out.size();
  }
}

// Where no thread can be started (the user may run no more processes),
// the main thread walks the pieces itself: the same bytes, no error.
TEST_F(CliJobs, WithoutThreadsToBeHadTheMainThreadWalks) {
  TTempDir D;
  TCliRun R;
  std::string Why;
  if (!PrepareUnprivileged(D.Path(), R.Binary, Why)) GTEST_SKIP() << Why;
  const std::string Shipped = std::string(ORVALIN_CLI_PATH);
  WriteFile(D / "translit.trs", ReadFile(Shipped.substr(0, Shipped.rfind('/')) + "/translit.trs"));
  WriteFile(D / "in.txt", Prose(200000, 6, true));
  R.AsUnprivileged = true;
  R.ChunkSize = 4096;
  R.Args = {"-m", "icao", "-j", "1", D / "in.txt"};
  const TCliResult One = RunCliBinary(R);
  R.Args[3] = "4";
  R.InChild = [] {
    const rlimit One{1, 1};
    ::setrlimit(RLIMIT_NPROC, &One);
  };
  const TCliResult Limited = RunCliBinary(R);
  EXPECT_EQ(Limited.ExitCode, 0) << Limited.Err;
  EXPECT_EQ(Limited.Err, "");
  EXPECT_TRUE(Limited.Out == One.Out) << Limited.Out.size() << " bytes, not " << One.Out.size();
}

} // namespace
} // namespace orvalin::cli::test
