// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "core/rules/Utcoolini.h"
#include "core/rules/tests/TestFiles.h"

using namespace std::string_literals;
using orvalin::TCoolIni;
using orvalin::TCoolStringList;

namespace {

// A store over a rule file holding Bytes.
class TCoolIniTest : public ::testing::Test {
protected:
  std::unique_ptr<TCoolIni> Open(std::string_view Bytes, bool IgnoreCase = false) {
    orvalin::test::WriteBytes(File(), Bytes);
    return std::make_unique<TCoolIni>(File(), IgnoreCase);
  }
  std::string File() const { return Dir.File("translit.trs"); }

  static std::vector<std::string> Sections(const TCoolIni& Ini) {
    TCoolStringList List;
    List.Add("stale");
    Ini.ReadSections(List);
    std::vector<std::string> Names;
    for (int I = 0; I < List.Count(); ++I) Names.push_back(List.Strings(I));
    return Names;
  }
  static std::vector<std::string> Entries(TCoolIni& Ini, std::string_view Section) {
    std::vector<std::string> Lines;
    if (const TCoolStringList* List = Ini.FindSection(Section))
      for (int I = 0; I < List->Count(); ++I) Lines.push_back(List->Strings(I));
    return Lines;
  }

  orvalin::test::TScratchDir Dir;
};

using Lines = std::vector<std::string>;

// Every entry list, an empty section's too, compares keys as its store.
TEST_F(TCoolIniTest, EntryListsCompareAsTheStore) {
  for (const bool IgnoreCase : {false, true})
    for (const std::string Bytes : {"[A]\n[B]\nk=v\n", "[Ж]\n[B]\nk=v\n"}) {
      auto Ini = Open(Bytes, IgnoreCase);
      for (const char* Section : {"A", "Ж", "B"})
        if (const TCoolStringList* List = Ini->FindSection(Section)) {
          EXPECT_EQ(List->IgnoreCase, IgnoreCase) << Bytes << Section;
          EXPECT_EQ(List->Utf8, Ini->IsUtf8()) << Bytes << Section;
        }
    }
}

TEST_F(TCoolIniTest, ReadsHeadersByTheTrimAndBracketRule) {
  struct {
    std::string Bytes;
    Lines Names;
  } Cases[] = {
      {"", {}},
      {"\n\n  \n", {}},
      {"[Latin]", {"Latin"}},
      {"[ Latin ]", {"Latin"}},
      {"  [ A ]  ", {"A"}},
      {"\t[\tA\x01]\x1F\n", {"A"}},
      {"[]\n[ ]\n", {"", ""}},
      {"[\n", {}},
      {"]\n", {}},
      {"[A] old\n", {}},
      {"x [A]\n", {}},
      {"[a]b]\n[[x]]\n[=]\n", {"a]b", "[x]", "="}},
      {"[A]\n[B]\n[A]\n", {"A", "B", "A"}},
      {"\xEF\xBB\xBF[First]\nk=v\n[Second]\n", {"First", "Second"}}, // the mark is skipped
      {"[\xCB\xE0\xF2\xE8\xED\xE8\xF6\xE0]", {"\xCB\xE0\xF2\xE8\xED\xE8\xF6\xE0"}}, // "Латиница"
      {"[A\0B]\n\0[C]\0\n"s, {"A\0B"s, "C"}}, // NUL is a blank only at the ends
      {"[A]\r\n[B]\r\n", {"A", "B"}},
      {"[A]\r[B]\r", {"A]["s + "B"}}, // CR alone: one line "[A][B]"
      {"[A]\n\x1A[B]\n", {"A"}},
  };
  for (const auto& C : Cases) EXPECT_EQ(Sections(*Open(C.Bytes)), C.Names) << C.Bytes;
}

TEST_F(TCoolIniTest, KeepsEntriesOnlyAfterAHeaderAndWithAnEqualsSign) {
  struct {
    std::string Bytes;
    Lines Entries; // of the first section named S
  } Cases[] = {
      {"k=v\n[S]\n", {}},
      {"[S]\nk=v\n", {"k=v"}},
      {"[S]\n  a = b  \n", {"a = b"}},
      {"[S]\nno equals\n; comment\n#x=y\n=v\n", {"#x=y", "=v"}},
      {"[S]\nk=v\n[S] old\na=b\n[S]=x\n", {"k=v", "a=b", "[S]=x"}},
      {"[S]\nk=v\n\n\nk2=v2", {"k=v", "k2=v2"}},
      {"[S]\r\nk=v\r\nz=\"\"\r\n", {"k=v", "z=\"\""}},
      {"[S]\na\r=\rb\n", {"a=b"}},
      {"[S]\na=b\x1A\nc=d\n", {"a=b"}},
      {"[S]\n\0k=\0v\0\n"s, {"k=\0v"s}},
  };
  for (const auto& C : Cases) EXPECT_EQ(Entries(*Open(C.Bytes), "S"), C.Entries) << C.Bytes;
}

TEST_F(TCoolIniTest, ReadStringTrimsAndRemovesOnePairOfQuotes) {
  auto Ini = Open("[S]\n"
                  "a = b\n"
                  "q0=\"\"\n"
                  "q1=\"\n"
                  "q2=\" x \"\n"
                  "q3=\"x\n"
                  "q4=x\"\n"
                  "q5=\"\"x\"\"\n"
                  "q6=  \" y \"  \n"
                  "q7= y \n"
                  "q8=\"\"\"\n"
                  "end=\n"
                  "eq=a=b\n"
                  "-=\" - \"\n"
                  "[=\"]\"\n"
                  "=empty key\n"
                  "dup=first\n"
                  "dup=second\n");
  struct {
    std::string Key, Value;
  } Cases[] = {
      {"a ", "b"},   {"q0", ""},    {"q1", ""},        {"q2", " x "},
      {"q3", "\"x"}, {"q4", "x\""}, {"q5", "\"x\""},   {"q6", " y "},
      {"q7", "y"},   {"q8", "\""},  {"end", ""},       {"eq", "a=b"},
      {"-", " - "},  {"[", "]"},    {"", "empty key"}, {"dup", "first"},
  };
  for (const auto& C : Cases) EXPECT_EQ(Ini->ReadString("S", C.Key, "DEF"), C.Value) << C.Key;
  EXPECT_EQ(Ini->ReadString("S", "a", "DEF"), "DEF");
  EXPECT_EQ(Ini->ReadString("S", "missing", "DEF"), "DEF");
  EXPECT_EQ(Ini->ReadString("T", "a ", "DEF"), "DEF");
}

TEST_F(TCoolIniTest, AnUnquotedBracketPairIsAHeader) {
  auto Ini = Open("[S]\n[=]\n[=\"]\"\n");
  EXPECT_EQ(Sections(*Ini), (Lines{"S", "="}));
  EXPECT_EQ(Ini->ReadString("=", "[", "DEF"), "]");
}

TEST_F(TCoolIniTest, UnquoteValue) {
  struct {
    std::string Raw, Value;
  } Cases[] = {
      {"", ""},       {"  ", ""},     {"\"", ""},           {" \" ", ""},
      {"\"\"", ""},   {"\"a\"", "a"}, {"\"\"\"\"", "\"\""}, {"\t\" a \"\t", " a "},
      {"a\"", "a\""}, {"\"a", "\"a"},
  };
  for (const auto& C : Cases) EXPECT_EQ(TCoolIni::UnquoteValue(C.Raw), C.Value) << C.Raw;
}

TEST_F(TCoolIniTest, ReadIntegerGivesTheDefaultForEmptyAbsentAndBadValues) {
  auto Ini = Open("[S]\nd=12\nn=-3\nh=$10\nbad=12a\nempty=\nq=\"\"\nsp=\" 5\"\nbig=2147483648\n");
  struct {
    std::string Key;
    int32_t Value;
  } Cases[] = {
      {"d", 12}, {"n", -3}, {"h", 16},   {"bad", 99},    {"empty", 99},
      {"q", 99}, {"sp", 5}, {"big", 99}, {"absent", 99},
  };
  for (const auto& C : Cases) EXPECT_EQ(Ini->ReadInteger("S", C.Key, 99), C.Value) << C.Key;
  EXPECT_EQ(Ini->ReadInteger("T", "d", 99), 99);
}

TEST_F(TCoolIniTest, SectionNamesAlwaysFoldCaseKeysOnlyWithIgnoreCase) {
  const std::string Bytes = "[Latin]\nmax=3\nNAME=\xCB\xE0\xF2\n"            // "Лат"
                            "[\xCA\xE8\xF0\xE8\xEB\xEB\xE8\xF6\xE0]\nk=v\n"; // "Кириллица"
  for (bool IgnoreCase : {false, true}) {
    auto Ini = Open(Bytes, IgnoreCase);
    EXPECT_EQ(Ini->ReadString("latin", "max", "-"), "3");
    EXPECT_EQ(Ini->ReadString("LATIN", "max", "-"), "3");
    EXPECT_EQ(Ini->ReadString("Max", "max", "-"), "-");
    EXPECT_EQ(Ini->ReadString("\xEA\xc8\xd0\xc8\xcb\xcb\xc8\xd6\xc0", "k", "-"),
              "v"); // "кИРИЛЛИЦА"
    EXPECT_EQ(Ini->ReadString("Latin", "Max", "-"), IgnoreCase ? "3" : "-");
    EXPECT_EQ(Ini->ReadInteger("Latin", "Max", 1), IgnoreCase ? 3 : 1);
    EXPECT_EQ(Ini->ReadString("Latin", "Name", "-"), IgnoreCase ? "\xCB\xE0\xF2" : "-");
  }
}

TEST_F(TCoolIniTest, DuplicateSectionsAreSearchedFromTheOneFoundLast) {
  const std::string Bytes = "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n";
  {
    auto Ini = Open(Bytes);
    EXPECT_EQ(Ini->ReadString("A", "k", "-"), "1");
    EXPECT_EQ(Ini->ReadString("A", "k", "-"), "1");
  }
  {
    auto Ini = Open(Bytes);
    EXPECT_EQ(Ini->ReadString("B", "k", "-"), "2");
    EXPECT_EQ(Ini->ReadString("A", "k", "-"), "3");
    EXPECT_EQ(Ini->ReadString("A", "k", "-"), "3");
    EXPECT_EQ(Ini->ReadString("B", "k", "-"), "2"); // wraps round to the start
    EXPECT_EQ(Ini->ReadString("C", "k", "-"), "-"); // a failed search moves nothing
    EXPECT_EQ(Ini->ReadString("A", "k", "-"), "3");
  }
  {
    auto Ini = Open("[A]\nName=first\n[A]\nName=second\n");
    EXPECT_EQ(Ini->ReadString("A", "Name", "-"), "first");
    EXPECT_EQ(Ini->ReadString("A", "Name", "-"), "first");
  }
}

TEST_F(TCoolIniTest, FindKeySetsTheEntryListWhenTheSectionExists) {
  auto Ini = Open("[S]\nk=v\nx=y\n");
  const TCoolStringList* List = nullptr;
  EXPECT_EQ(Ini->FindKey("s", "x", List), 1);
  ASSERT_NE(List, nullptr);
  EXPECT_EQ(List->EntryValue(1), "y");
  EXPECT_FALSE(List->IgnoreCase);

  const TCoolStringList* Other = nullptr;
  EXPECT_EQ(Ini->FindKey("S", "missing", Other), -1);
  EXPECT_EQ(Other, List);

  const TCoolStringList* Untouched = List;
  EXPECT_EQ(Ini->FindKey("T", "k", Untouched), -1);
  EXPECT_EQ(Untouched, List);
  EXPECT_EQ(Ini->FindSection("T"), nullptr);
}

TEST_F(TCoolIniTest, ReadsLongLinesWhole) {
  const std::string Key(300, 'k'), Value(5000, 'v');
  auto Ini = Open("[S]\n" + Key + "=" + Value + "\n");
  EXPECT_EQ(Ini->ReadString("S", Key, "-"), Value);
}

TEST_F(TCoolIniTest, CrLfReadsAsLf) {
  const std::string Lf = "[A]\nName=x\nmax=2\n\n[B]\nk= \" v \" \n";
  std::string Crlf;
  for (char C : Lf) Crlf += C == '\n' ? "\r\n" : std::string(1, C);
  for (const std::string& Bytes : {Lf, Crlf, Crlf + "\x1A"}) {
    auto Ini = Open(Bytes);
    EXPECT_EQ(Sections(*Ini), (Lines{"A", "B"}));
    EXPECT_EQ(Entries(*Ini, "A"), (Lines{"Name=x", "max=2"}));
    EXPECT_EQ(Ini->ReadString("B", "k", "-"), " v ");
  }
}

// The example lines of the format's description, read by both users.
TEST_F(TCoolIniTest, ReadsTheExampleMethod) {
  const std::string Bytes =
      "[Simple]\n"
      "Name=\xCF\xF0\xEE\xF1\xF2\xE0\xFF \xEB\xE0\xF2\xE8\xED\xE8\xF6\xE0\n" // "Простая латиница"
      "max=2\n"
      "\xE6=zh\n"    // ж
      "\xC6=Zh\n"    // Ж
      "\xFB\xE9=y\n" // ый
      "\xFA=\"\"\n"  // ъ
      "; consonants follow\n";
  auto Catalogue = Open(Bytes, true);
  EXPECT_EQ(Sections(*Catalogue), (Lines{"Simple"}));
  EXPECT_EQ(Catalogue->ReadString("Simple", "Name", "-"),
            "\xCF\xF0\xEE\xF1\xF2\xE0\xFF \xEB\xE0\xF2\xE8\xED\xE8\xF6\xE0");
  auto Engine = Open(Bytes, false);
  EXPECT_EQ(Engine->ReadInteger("Simple", "max", 1), 2);
  struct {
    std::string Key, Value;
  } Rules[] = {{"\xE6", "zh"}, {"\xC6", "Zh"},      {"\xFB\xE9", "y"},
               {"\xFA", ""},   {"\xFB", "%EMPTY%"}, {"; consonants follow", "%EMPTY%"}};
  for (const auto& R : Rules) EXPECT_EQ(Engine->ReadString("Simple", R.Key, "%EMPTY%"), R.Value);
  EXPECT_EQ(Entries(*Engine, "simple").size(), 6u);
}

TEST_F(TCoolIniTest, OnlyTheExactKeyMaxSetsTheLengthWhileNameFoldsCase) {
  const std::string Bytes = "[L]\nMax=3\nNAME=\xCB\xE0\xF2\xE8\xED\xE8\xF6\xE0\n"; // "Латиница"
  EXPECT_EQ(Open(Bytes, false)->ReadInteger("L", "max", 1), 1);
  EXPECT_EQ(Open(Bytes, true)->ReadString("L", "Name", "-"), "\xCB\xE0\xF2\xE8\xED\xE8\xF6\xE0");
}

TEST_F(TCoolIniTest, ManySectionsAndEntriesKeepFileOrder) {
  std::string Bytes;
  Lines Names;
  for (int S = 0; S < 300; ++S) {
    Names.push_back("S" + std::to_string(S));
    Bytes += "[" + Names.back() + "]\n";
    for (int K = 0; K < 50; ++K)
      Bytes += "k" + std::to_string(K) + "=" + std::to_string(S * 100 + K) + "\n";
  }
  auto Ini = Open(Bytes);
  EXPECT_EQ(Sections(*Ini), Names);
  EXPECT_EQ(Ini->ReadInteger("s299", "k49", -1), 29949);
  EXPECT_EQ(Ini->ReadInteger("S0", "k0", -1), 0);
  EXPECT_EQ(Ini->ReadInteger("S150", "k7", -1), 15007);
}

// A section's entries are read when first asked for: the first section
// asked for by itself, the others in file order. Whatever the order of the
// questions, each section gives the same entries with the same lines.
TEST_F(TCoolIniTest, SectionsAskedForInAnyOrderGiveTheirEntriesAndLines) {
  const std::string Bytes = "k=before any header\r\n"        // 1
                            "[A]\r\n"                        // 2
                            "a=1\r\n"                        // 3
                            "  [x] y=not a header\r\n"        // 4
                            "b [=] c\r\n"                     // 5
                            "no equals\r\n"                  // 6
                            " \t[ B ] \r\n"                   // 7
                            "[]\n"                            // 8
                            "[\n"                             // 9
                            "=empty key\n"                    // 10
                            "[a]\n"                           // 11
                            "last=line\n"                     // 12
                            "x[=]\n"                          // 13
                            "[C]";                            // 14
  const struct {
    Lines Entries;
    std::vector<size_t> LinesOf;
  } Want[] = {
      {{"a=1", "[x] y=not a header", "b [=] c"}, {3, 4, 5}},
      {{}, {}},
      {{"=empty key"}, {10}},
      {{"last=line", "x[=]"}, {12, 13}},
      {{}, {}},
  };
  const std::vector<size_t> HeaderLines = {2, 7, 8, 11, 14};
  const std::vector<std::vector<int>> Orders = {
      {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {3, 0, 4, 1, 2}, {2, 2, 0, 4, 0}, {4}, {1}};
  for (const auto& Order : Orders) {
    auto Ini = Open(Bytes);
    ASSERT_EQ(Ini->SectionCount(), 5);
    for (const int S : Order) {
      const TCoolStringList List = Ini->SectionEntries(S);
      Lines Got;
      std::vector<size_t> GotLines;
      for (int E = 0; E < List.Count(); ++E) {
        Got.push_back(List.Strings(E));
        GotLines.push_back(List.LineOf(E));
      }
      EXPECT_EQ(Got, Want[S].Entries) << "section " << S << " of order " << Order.front();
      EXPECT_EQ(GotLines, Want[S].LinesOf) << "section " << S << " of order " << Order.front();
      EXPECT_EQ(Ini->SectionLine(S), HeaderLines[size_t(S)]) << S;
    }
  }
  // FindSection reads the first section of a name (here the fourth's name
  // folds to the first's) and a later one alike.
  auto Ini = Open(Bytes);
  EXPECT_EQ(Entries(*Ini, "C"), Lines{});
  EXPECT_EQ(Entries(*Ini, "a"), Want[0].Entries);
  EXPECT_EQ(Entries(*Ini, ""), Want[2].Entries);
}

TEST_F(TCoolIniTest, TheFileIsNeverWritten) {
  const std::string Bytes = "\xEF\xBB\xBF[A]\r\nk=v\r\n\x1A"
                            "tail\0"s;
  Open(Bytes).reset();
  EXPECT_EQ(orvalin::test::ReadBytes(File()), Bytes);
}

} // namespace
