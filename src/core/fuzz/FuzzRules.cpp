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

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string ModelTrim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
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
  std::string text;
  for (size_t i = 0; i < Size && Data[i] != 26; ++i)
    if (Data[i] != 13) text += static_cast<char>(Data[i]);
  TModel model;
  const orvalin::TDetectedEncoding found = orvalin::DetectEncoding(text);
  model.Utf8 = found.Encoding == orvalin::TFileEncoding::Utf8;
  text.erase(0, found.MarkSize);
  if (model.Utf8) text = orvalin::utf8::WithCp1251Strays(text);
  std::vector<TModelSection>& sections = model.Sections;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = ModelTrim(text.substr(start, end - start));
    start = end + 1;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
      sections.push_back({ModelTrim(line.substr(1, line.size() - 2)), {}});
    else if (!sections.empty() && line.find('=') != std::string::npos)
      sections.back().Entries.push_back(line);
  }
  return model;
}

// The rule file of every run, removed when the fuzzer ends.
struct TTempFile {
  std::string Name;
  TTempFile() {
    char name[] = "/tmp/fuzz_rules-XXXXXX";
    const int fd = ::mkstemp(name);
    Check(fd >= 0, "a temporary file can be made");
    ::close(fd);
    Name = name;
  }
  ~TTempFile() { ::unlink(Name.c_str()); }
};

void CompareWithModel(const std::string& File, bool IgnoreCase, const TModel& Whole) {
  const std::vector<TModelSection>& Model = Whole.Sections;
  TCoolIni ini(File, IgnoreCase);
  Check(ini.IsUtf8() == Whole.Utf8, "encoding");
  TCoolStringList names;
  ini.ReadSections(names);
  Check(names.Count() == static_cast<int>(Model.size()), "section count");

  // Section look-ups in list order, as the method catalogue makes them.
  size_t last = 0;
  for (int i = 0; i < names.Count(); ++i) {
    const std::string& name = names.Strings(i);
    Check(name == Model[i].Name, "section name");
    Check(name.empty() || (!IsBlank(name.front()) && !IsBlank(name.back())), "name trimmed");
    size_t found = Model.size();
    for (size_t k = 0; k < Model.size() && found == Model.size(); ++k) {
      const size_t j = (last + k) % Model.size();
      if (Whole.Utf8 ? orvalin::utf8::SameText(Model[j].Name, name)
                     : orvalin::cp1251::SameText(Model[j].Name, name))
        found = j;
    }
    Check(found < Model.size(), "a listed section is found");
    last = found;

    const TCoolStringList* list = ini.FindSection(name);
    Check(list != nullptr, "FindSection finds a listed section");
    Check(list->IgnoreCase == IgnoreCase, "entry list compares as the store");
    const std::vector<std::string>& entries = Model[found].Entries;
    Check(list->Count() == static_cast<int>(entries.size()), "entry count");
    for (int e = 0; e < list->Count(); ++e) {
      const std::string& entry = list->Strings(e);
      Check(entry == entries[e], "entry text");
      Check(entry.find('=') != std::string::npos, "entry has =");
      Check(!IsBlank(entry.front()) && !IsBlank(entry.back()), "entry trimmed");
      Check(entry.find('\n') == std::string::npos, "no line feed in an entry");
    }

    // The key of every entry finds the first entry of that key.
    for (int e = 0; e < list->Count() && e < 16; ++e) {
      const std::string& entry = list->Strings(e);
      const std::string key = entry.substr(0, entry.find('='));
      const int index = list->KeyIndex(key);
      Check(index >= 0 && index <= e, "KeyIndex finds the first entry of a key");
      const std::string value = ini.ReadString(name, key, "\x01");
      Check(value == TCoolIni::UnquoteValue(list->EntryValue(index)), "ReadString value");
      const int32_t n = ini.ReadInteger(name, key, INT32_MIN + 1);
      Check(value.empty() ? n == INT32_MIN + 1
                          : n == orvalin::StrToIntOrDefault(value, INT32_MIN + 1),
            "ReadInteger value");
    }
  }
  Check(ini.ReadString("\x01 no such section", "k", "d") == "d", "absent section");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const TTempFile Temp;
  const std::string& File = Temp.Name;
  {
    std::FILE* f = std::fopen(File.c_str(), "wb");
    Check(f != nullptr, "the temporary file can be written");
    if (Size > 0) std::fwrite(Data, 1, Size, f);
    std::fclose(f);
  }
  const TModel model = ModelLoad(Data, Size);
  CompareWithModel(File, false, model);
  CompareWithModel(File, true, model);

  // The integer syntax on the raw input: a result other than the default
  // can only come from a text made of blanks, sign, prefix and digits.
  const std::string text(reinterpret_cast<const char*>(Data), Size < 40 ? Size : 40);
  const int32_t n = orvalin::StrToIntOrDefault(text, 12345);
  if (n != 12345)
    Check(text.find_first_not_of(" +-$xX0123456789abcdefABCDEF") == std::string::npos,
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
