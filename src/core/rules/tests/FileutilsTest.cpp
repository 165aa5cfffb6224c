// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "core/rules/Ufileutils.h"
#include "core/rules/tests/TestFiles.h"

using namespace std::string_literals;
using orvalin::test::TScratchDir;

namespace {

// Every line the store's loop reads: Eof is tested before each line.
std::vector<std::string> ReadAllLines(const std::string& FileName) {
  orvalin::TTextStream Stream;
  EXPECT_TRUE(Stream.OpenRead(FileName));
  std::vector<std::string> Lines;
  while (!Stream.Eof()) Lines.push_back(orvalin::ReadLine(Stream));
  return Lines;
}

TEST(ReadLine, FollowsTheTextModeRules) {
  const std::string LongLine(1000, 'a');
  struct {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
  } Cases[] = {
      {"empty file", "", {""}},
      {"last line without LF", "a\nb", {"a", "b"}},
      {"trailing LF gives one more empty line", "a\nb\n", {"a", "b", ""}},
      {"CR LF reads as LF", "a\r\nb\r\n", {"a", "b", ""}},
      {"a lone CR is dropped, not a line end", "a\rb\rc", {"abc"}},
      {"CR anywhere is dropped", "\ra\r\r\nb\r", {"a", "b"}},
      {"Ctrl-Z ends the data",
       "a\nb\x1A"
       "c\nd\n",
       {"a", "b"}},
      {"Ctrl-Z right after LF",
       "a\n\x1A"
       "b",
       {"a", ""}},
      {"Ctrl-Z first",
       "\x1A"
       "a\n",
       {""}},
      {"NUL bytes are characters", "a\0b\n\0\n"s, {"a\0b"s, "\0"s, ""}},
      {"long lines are read whole", LongLine + "\n" + LongLine, {LongLine, LongLine}},
      {"empty lines", "\n\n", {"", "", ""}},
      {"high bytes", "\xC0\xFF\x98\n", {"\xC0\xFF\x98", ""}},
  };
  TScratchDir Dir;
  for (const auto& C : Cases) {
    const std::string File = Dir.File("t.txt");
    orvalin::test::WriteBytes(File, C.Bytes);
    EXPECT_EQ(ReadAllLines(File), C.Lines) << C.Name;
  }
}

TEST(ReadLine, LinesCrossingTheStreamBufferStayWhole) {
  // Lines far longer than any internal buffer, with CRs scattered in them.
  std::string Bytes, Expected;
  for (int I = 0; I < 200000; ++I) {
    const char C = static_cast<char>('a' + I % 26);
    Bytes += C;
    Expected += C;
    if (I % 7 == 0) Bytes += '\r';
  }
  TScratchDir Dir;
  const std::string File = Dir.File("long.txt");
  orvalin::test::WriteBytes(File, Bytes + "\n" + Bytes);
  EXPECT_EQ(ReadAllLines(File), (std::vector<std::string>{Expected, Expected}));
}

// What reading in text mode makes of Bytes, straight from the rules: every
// CR dropped, and a run of CRs that a byte other than LF follows counted
// whole, the first at its place in what is kept.
orvalin::TTextModeLosses ModelLosses(const std::string& Bytes, std::string& Kept) {
  orvalin::TTextModeLosses Lost;
  Kept.clear();
  for (size_t I = 0; I < Bytes.size(); ++I) {
    if (Bytes[I] != '\r') {
      Kept += Bytes[I];
      continue;
    }
    size_t End = I;
    while (End < Bytes.size() && Bytes[End] == '\r') ++End;
    if (End < Bytes.size() && Bytes[End] != '\n') {
      if (Lost.LoneCrs == 0) Lost.FirstLoneCr = Kept.size();
      Lost.LoneCrs += End - I;
    }
    I = End - 1;
  }
  return Lost;
}

TEST(TTextStream, ReadAllDropsEveryCrAndCountsTheLoneOnesWhereverTheyStand) {
  // CR LF lines, as a Windows editor writes them, with one other run of
  // CRs at every place of the first blocks of 16 and 64 bytes, and right
  // before each CR LF at every place in a block (a run that goes on into
  // the next block).
  std::string Lines;
  for (int I = 0; I < 12; ++I) Lines += std::string(size_t(3 + I % 9), char('a' + I)) + "\r\n";
  std::vector<std::string> Texts;
  for (const char* Run : {"\r", "\r\r", "\r\r\n", "\n\r", "\r\r\r\r", "\rx"}) {
    for (size_t At = 0; At <= 80; ++At)
      Texts.push_back(Lines.substr(0, At) + Run + Lines.substr(At) + "end");
    for (size_t At = Lines.find('\r'); At != std::string::npos; At = Lines.find('\r', At + 2))
      for (size_t Shift = 0; Shift < 64; ++Shift)
        Texts.push_back(std::string(Shift, 'x') + Lines.substr(0, At) + Run + Lines.substr(At) +
                        Lines);
  }
  TScratchDir Dir;
  const std::string File = Dir.File("crs.txt");
  for (const std::string& Bytes : Texts) {
    orvalin::test::WriteBytes(File, Bytes);
    orvalin::TTextStream Stream;
    ASSERT_TRUE(Stream.OpenRead(File));
    std::string Kept;
    const orvalin::TTextModeLosses Want = ModelLosses(Bytes, Kept);
    EXPECT_EQ(Stream.ReadAll(), Kept) << testing::PrintToString(Bytes);
    EXPECT_EQ(Stream.Losses().LoneCrs, Want.LoneCrs) << testing::PrintToString(Bytes);
    EXPECT_EQ(Stream.Losses().FirstLoneCr, Want.FirstLoneCr) << testing::PrintToString(Bytes);
  }
}

TEST(TTextStream, ReadPieceStopsAfterTheLineFeedAndAtTheBufferSize) {
  TScratchDir Dir;
  const std::string File = Dir.File("p.txt");
  orvalin::test::WriteBytes(File, "abcdef\ngh");
  orvalin::TTextStream Stream;
  ASSERT_TRUE(Stream.OpenRead(File));
  char Buf[5];
  EXPECT_EQ(Stream.ReadPiece(Buf, sizeof Buf), 4u);
  EXPECT_STREQ(Buf, "abcd");
  EXPECT_EQ(Stream.ReadPiece(Buf, sizeof Buf), 3u);
  EXPECT_STREQ(Buf, "ef\n");
  EXPECT_FALSE(Stream.Eof());
  EXPECT_EQ(Stream.ReadPiece(Buf, sizeof Buf), 2u);
  EXPECT_TRUE(Stream.Eof()); // the read met the end of the data
  EXPECT_EQ(Stream.ReadPiece(Buf, sizeof Buf), 0u);
}

TEST(TTextStream, OpensOnlyExistingRegularFiles) {
  TScratchDir Dir;
  orvalin::TTextStream Stream;
  EXPECT_FALSE(Stream.OpenRead(Dir.File("missing")));
  EXPECT_FALSE(orvalin::test::Exists(Dir.File("missing"))); // never created
  EXPECT_FALSE(Stream.OpenRead(Dir.Path()));                // a folder
  orvalin::test::WriteBytes(Dir.File("f"), "x");
  EXPECT_TRUE(Stream.OpenRead(Dir.File("f")));
  EXPECT_EQ(orvalin::test::ReadBytes(Dir.File("f")), "x"); // never written
}

TEST(FileExistsOrCreate, CreatesAMissingFileEmptyAndKeepsAnExistingOne) {
  TScratchDir Dir;
  const std::string File = Dir.File("translit.trs");
  EXPECT_TRUE(orvalin::FileExistsOrCreate(File));
  ASSERT_TRUE(orvalin::test::Exists(File));
  EXPECT_EQ(orvalin::test::ReadBytes(File), "");

  orvalin::test::WriteBytes(File, "[A]\nk=v\n");
  EXPECT_TRUE(orvalin::FileExistsOrCreate(File));
  EXPECT_EQ(orvalin::test::ReadBytes(File), "[A]\nk=v\n");
}

TEST(FileExistsOrCreate, FailsForAFolderAndAMissingFolder) {
  TScratchDir Dir;
  EXPECT_FALSE(orvalin::FileExistsOrCreate(Dir.Path()));
  EXPECT_FALSE(orvalin::FileExistsOrCreate(Dir.File("no/such/folder/translit.trs")));
}

} // namespace
