// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as a rule file. The store must load them
// without a fault, and what it reads must match a plain model of the format
// written from its rules: text mode, trimmed lines, headers, entries.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/codepage/CaseFolding.h"
#include "core/codepage/Cp1251.h"
#include "core/codepage/EncodingDetection.h"
#include "core/codepage/Utf8Text.h"
#include "core/rules/ContextKey.h"
#include "core/rules/Uconvert.h"
#include "core/rules/Utcoolini.h"

namespace {

using orvalin::TCoolIni;
using orvalin::TCoolStringList;

void Check(bool Condition, const char* What) {
  if (!Condition) {
    std::fprintf(stderr, "invariant broken: %s\n", What);
    std::abort();
  }
}

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }

std::string ModelTrim(const std::string& S) {
  size_t A = 0, B = S.size();
  while (A < B && IsBlank(S[A])) ++A;
  while (B > A && IsBlank(S[B - 1])) --B;
  return S.substr(A, B - A);
}

struct TModelSection {
  std::string Name;
  std::vector<std::string> Entries;
};

struct TModel {
  bool Utf8 = false;
  std::vector<TModelSection> Sections;
};

// The format read straight from its description: text mode, then the
// encoding of those bytes (a marked UTF-8 file reads its stray bytes as
// Windows-1251), then lines.
TModel ModelLoad(const uint8_t* Data, size_t Size) {
  std::string Text;
  for (size_t I = 0; I < Size && Data[I] != 26; ++I)
    if (Data[I] != 13) Text += static_cast<char>(Data[I]);
  TModel Model;
  const orvalin::TDetectedEncoding Found = orvalin::DetectEncoding(Text);
  Model.Utf8 = Found.Encoding == orvalin::TFileEncoding::Utf8;
  Text.erase(0, Found.MarkSize);
  if (Model.Utf8) Text = orvalin::utf8::WithCp1251Strays(Text);
  std::vector<TModelSection>& Sections = Model.Sections;
  size_t Start = 0;
  while (Start <= Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string::npos) End = Text.size();
    const std::string Line = ModelTrim(Text.substr(Start, End - Start));
    Start = End + 1;
    if (Line.size() >= 2 && Line.front() == '[' && Line.back() == ']')
      Sections.push_back({ModelTrim(Line.substr(1, Line.size() - 2)), {}});
    else if (!Sections.empty() && Line.find('=') != std::string::npos)
      Sections.back().Entries.push_back(Line);
  }
  return Model;
}

// The rule file of every run, removed when the fuzzer ends.
struct TTempFile {
  std::string Name;
  TTempFile() {
    char Pattern[] = "/tmp/fuzz_rules-XXXXXX";
    const int Fd = ::mkstemp(Pattern);
    Check(Fd >= 0, "a temporary file can be made");
    ::close(Fd);
    Name = Pattern;
  }
  ~TTempFile() { ::unlink(Name.c_str()); }
};

void CompareWithModel(const std::string& File, bool IgnoreCase, const TModel& Whole) {
  const std::vector<TModelSection>& Model = Whole.Sections;
  TCoolIni Ini(File, IgnoreCase);
  Check(Ini.IsUtf8() == Whole.Utf8, "encoding");
  TCoolStringList Names;
  Ini.ReadSections(Names);
  Check(Names.Count() == static_cast<int>(Model.size()), "section count");

  // Section look-ups in list order, as the method catalogue makes them.
  size_t Last = 0;
  for (int I = 0; I < Names.Count(); ++I) {
    const std::string& Name = Names.Strings(I);
    Check(Name == Model[I].Name, "section name");
    Check(Name.empty() || (!IsBlank(Name.front()) && !IsBlank(Name.back())), "name trimmed");
    size_t Found = Model.size();
    for (size_t K = 0; K < Model.size() && Found == Model.size(); ++K) {
      const size_t J = (Last + K) % Model.size();
      if (Whole.Utf8 ? orvalin::utf8::SameText(Model[J].Name, Name)
                     : orvalin::cp1251::SameText(Model[J].Name, Name))
        Found = J;
    }
    Check(Found < Model.size(), "a listed section is found");
    Last = Found;

    const TCoolStringList* List = Ini.FindSection(Name);
    Check(List != nullptr, "FindSection finds a listed section");
    Check(List->IgnoreCase == IgnoreCase, "entry list compares as the store");
    const std::vector<std::string>& Entries = Model[Found].Entries;
    Check(List->Count() == static_cast<int>(Entries.size()), "entry count");
    for (int E = 0; E < List->Count(); ++E) {
      const std::string& Entry = List->Strings(E);
      Check(Entry == Entries[E], "entry text");
      Check(Entry.find('=') != std::string::npos, "entry has =");
      Check(!IsBlank(Entry.front()) && !IsBlank(Entry.back()), "entry trimmed");
      Check(Entry.find('\n') == std::string::npos, "no line feed in an entry");
    }

    // The key of every entry finds the first entry of that key.
    for (int E = 0; E < List->Count() && E < 16; ++E) {
      const std::string& Entry = List->Strings(E);
      const std::string Key = Entry.substr(0, Entry.find('='));
      const int Index = List->KeyIndex(Key);
      Check(Index >= 0 && Index <= E, "KeyIndex finds the first entry of a key");
      const std::string Value = Ini.ReadString(Name, Key, "\x01");
      Check(Value == TCoolIni::UnquoteValue(List->EntryValue(Index)), "ReadString value");
      const int32_t N = Ini.ReadInteger(Name, Key, INT32_MIN + 1);
      Check(Value.empty() ? N == INT32_MIN + 1
                          : N == orvalin::StrToIntOrDefault(Value, INT32_MIN + 1),
            "ReadInteger value");
    }
  }
  Check(Ini.ReadString("\x01 no such section", "k", "d") == "d", "absent section");
}

// A store asked for one section first, as a run of one method asks, reads
// it as the whole file gives it; so are the sections asked for after it,
// from the last back to the first.
void CompareSectionsFromTheLast(const std::string& File, const TModel& Whole) {
  const std::vector<TModelSection>& Model = Whole.Sections;
  TCoolIni Ini(File, false);
  Check(Ini.SectionCount() == int(Model.size()), "section count");
  for (int I = Ini.SectionCount(); I-- > 0;) {
    const TCoolStringList Entries = Ini.SectionEntries(I);
    const std::vector<std::string>& Want = Model[size_t(I)].Entries;
    Check(Entries.Count() == int(Want.size()), "entry count, asked from the last section");
    for (int E = 0; E < Entries.Count(); ++E)
      Check(Entries.Strings(E) == Want[size_t(E)], "entry text, asked from the last section");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const TTempFile Temp;
  const std::string& File = Temp.Name;
  {
    std::FILE* F = std::fopen(File.c_str(), "wb");
    Check(F != nullptr, "the temporary file can be written");
    if (Size > 0) std::fwrite(Data, 1, Size, F);
    std::fclose(F);
  }
  const TModel Model = ModelLoad(Data, Size);
  CompareWithModel(File, false, Model);
  CompareWithModel(File, true, Model);
  CompareSectionsFromTheLast(File, Model);

  // The integer syntax on the raw input: a result other than the default
  // can only come from a text made of blanks, sign, prefix and digits.
  const std::string Text(reinterpret_cast<const char*>(Data), Size < 40 ? Size : 40);
  const int32_t N = orvalin::StrToIntOrDefault(Text, 12345);
  if (N != 12345)
    Check(Text.find_first_not_of(" +-$xX0123456789abcdefABCDEF") == std::string::npos,
          "StrToIntOrDefault accepts only integer syntax");

  // Any bytes as a key of a section with context rules, in both
  // encodings: a well-formed key has a text to replace, a malformed one
  // none.
  const std::string raw(reinterpret_cast<const char*>(Data), Size);
  for (const bool utf8 : {false, true}) {
    const orvalin::TContextKey key = orvalin::ParseContextKey(raw, utf8);
    Check((key.Fault == orvalin::TContextKeyFault::None) == !key.Key.empty(),
          "a context key has a text to replace exactly when it is well-formed");
  }
  return 0;
}
