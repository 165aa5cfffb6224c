#include "core/rules/RuleCheck.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/codepage/Cp1251.h"
#include "core/codepage/Utf8Text.h"
#include "core/rules/ContextKey.h"
#include "core/rules/ContextSettings.h"
#include "core/rules/RuleLine.h"
#include "core/rules/RuleText.h"
#include "core/rules/Uconvert.h"
#include "core/rules/Utcoolini.h"
#include "core/rules/uClasses.h"

namespace orvalin {

namespace {

const std::string EmptySentinel = "%EMPTY%";

struct TEntryLine {
  size_t Line;
  std::string Key, Value; // Value as ReadString gives it
};

struct TSectionLines {
  size_t Line;
  std::string Name;
  std::vector<TEntryLine> Entries;
};

class TChecker {
public:
  explicit TChecker(const TRuleText& AText) : Text(AText), Utf8(AText.IsUtf8()) {}

  std::vector<TRuleFinding> Run() {
    Encoding();
    ReadLines();
    for (size_t S = 0; S < Sections.size(); ++S) CheckSection(S);
    std::stable_sort(Findings.begin(), Findings.end(),
                     [](const TRuleFinding& A, const TRuleFinding& B) { return A.Line < B.Line; });
    return std::move(Findings);
  }

private:
  void Add(size_t Line, TFindingKind Kind, std::string Message) {
    Findings.push_back(TRuleFinding{Line, Kind, std::move(Message)});
  }
  // A text of the file, quoted, as UTF-8, control characters escaped.
  std::string Quote(std::string_view FileText) const {
    const std::string AsUtf8 = Utf8 ? std::string(FileText) : cp1251::ToUtf8(FileText);
    std::string Out = "\"";
    for (char C : AsUtf8) {
      const auto B = static_cast<unsigned char>(C);
      if (B < 0x20 || B == 0x7F) {
        char Hex[8];
        std::snprintf(Hex, sizeof Hex, "\\x%02X", B);
        Out += Hex;
      } else {
        Out += C;
      }
    }
    return Out + "\"";
  }
  size_t LineOf(size_t Offset) const { // an offset of the text-mode bytes
    const std::string_view Bytes(Text.Bytes);
    const size_t At = std::min(Offset - Text.Found.MarkSize, Bytes.size());
    return 1 + static_cast<size_t>(std::count(Bytes.begin(), Bytes.begin() + At, '\n'));
  }
  size_t Length(std::string_view Key) const { return Utf8 ? utf8::CharCount(Key) : Key.size(); }

  void Encoding() {
    const TDetectedEncoding& Found = Text.Found;
    switch (Found.Reason) {
    case TEncodingReason::Mark:
      Add(1, TFindingKind::Encoding,
          "read as UTF-8: the file starts with the UTF-8 byte-order mark");
      break;
    case TEncodingReason::MultiByte:
      Add(1, TFindingKind::Encoding,
          "read as UTF-8: the whole file is valid UTF-8 and holds non-ASCII characters");
      break;
    case TEncodingReason::AsciiOnly:
      Add(1, TFindingKind::Encoding,
          "read as Windows-1251: the file holds ASCII characters only, which read the same in "
          "UTF-8");
      break;
    case TEncodingReason::InvalidUtf8: {
      char Hex[8];
      std::snprintf(Hex, sizeof Hex, "0x%02X",
                    static_cast<unsigned char>(Text.Bytes[Found.Scan.FirstInvalid]));
      Add(LineOf(Found.Scan.FirstInvalid), TFindingKind::Encoding,
          std::string("read as Windows-1251: the byte ") + Hex +
              " on this line is not valid UTF-8 and the file has no UTF-8 byte-order mark");
      break;
    }
    }
  }

  void InvalidBytes(size_t Line, std::string_view Raw) {
    std::string Bytes;
    for (size_t I = 0; I < Raw.size();) {
      const TUtf8Scan Scan = ScanUtf8(Raw.substr(I));
      if (Scan.Valid()) break;
      char Hex[8];
      std::snprintf(Hex, sizeof Hex, "%s0x%02X", Bytes.empty() ? "" : " ",
                    static_cast<unsigned char>(Raw[I + Scan.FirstInvalid]));
      Bytes += Hex;
      I += Scan.FirstInvalid + 1;
    }
    Add(Line, TFindingKind::InvalidBytes,
        "bytes that are not valid UTF-8 (" + Bytes + ") are read as Windows-1251 characters");
  }

  void ReadLines() {
    size_t Pos = 0, Number = 0;
    for (std::string_view Raw; Text.NextLine(Pos, Raw);) {
      ++Number;
      if (Text.HasStrays() && !ScanUtf8(Raw).Valid()) InvalidBytes(Number, Raw);
      const TRuleLine Line = ParseRuleLine(Text.Decode(Raw));
      if (Line.Kind == TLineKind::Header) {
        if (Line.Text.find('=') != std::string::npos)
          Add(Number, TFindingKind::HeaderWithEquals,
              "this line starts with \"[\" and ends with \"]\", so it is the header of a section " +
                  Quote(Line.Name) + ", not a rule; a rule needs its value in quotes");
        Sections.push_back(TSectionLines{Number, Line.Name, {}});
      } else if (!Sections.empty() && Line.Kind == TLineKind::Ignored) {
        Add(Number, TFindingKind::NoEquals, "a line without \"=\" inside a section is ignored");
      } else if (!Sections.empty() && Line.Kind == TLineKind::Entry) {
        const size_t Eq = Line.Text.find('=');
        Sections.back().Entries.push_back(
            TEntryLine{Number, Line.Text.substr(0, Eq),
                       TCoolIni::UnquoteValue(std::string_view(Line.Text).substr(Eq + 1))});
      }
    }
  }

  // The max the engine reads: the first entry "max", else 1. Two
  // defaults tell a value that converts from one that does not.
  int32_t MaxOf(const TSectionLines& Section) {
    for (const TEntryLine& E : Section.Entries) {
      if (E.Key != "max") continue;
      const int32_t Max = StrToIntOrDefault(E.Value, 0);
      if (!E.Value.empty() && Max == StrToIntOrDefault(E.Value, 1)) return Max;
      Add(E.Line, TFindingKind::MaxNotInteger,
          "max " + Quote(E.Value) + " is not an integer: the method's max is 1");
      return 1;
    }
    return 1;
  }

  void CheckSection(size_t Index) {
    const TSectionLines& Section = Sections[Index];
    for (size_t S = 0; S < Index; ++S)
      if (TCoolStringList::SameText(Sections[S].Name, Section.Name, Utf8)) {
        Add(Section.Line, TFindingKind::ShadowedSection,
            "section " + Quote(Section.Name) + " has the name of the section on line " +
                std::to_string(Sections[S].Line) + ": the engine always runs that one's rules");
        return;
      }
    const int32_t Max = MaxOf(Section);
    TContextSettings Settings;
    for (const TEntryLine& E : Section.Entries) Settings.Take(E.Key, E.Value);
    for (size_t E = 0; E < Section.Entries.size(); ++E)
      CheckEntry(Section, E, Max, Settings.OptedIn());
  }

  // With context rules a key may have several entries; one "%EMPTY%" is
  // no rule and hides none.
  bool Shadows(const TEntryLine& Earlier, const TEntryLine& Entry, bool Context) const {
    if (Earlier.Key != Entry.Key) return false;
    return !Context || TContextSettings::IsSetting(Entry.Key, Utf8) ||
           Earlier.Value != EmptySentinel;
  }

  void CheckEntry(const TSectionLines& Section, size_t Index, int32_t Max, bool Context) {
    const TEntryLine& Entry = Section.Entries[Index];
    for (size_t K = 0; K < Index; ++K)
      if (Shadows(Section.Entries[K], Entry, Context)) {
        Add(Entry.Line, TFindingKind::ShadowedKey,
            "the key " + Quote(Entry.Key) + " is already on line " +
                std::to_string(Section.Entries[K].Line) + ": this entry is never used");
        return;
      }
    if (Entry.Value == EmptySentinel) {
      Add(Entry.Line, TFindingKind::EmptySentinel,
          "the value %EMPTY% means no rule: the key " + Quote(Entry.Key) + " is left as it is");
      return;
    }
    if (Entry.Key == "max" || TCoolStringList::SameText(Entry.Key, "Name", Utf8)) return;
    std::string_view Key = Entry.Key;
    TContextKey Parsed;
    if (Context) {
      if (TContextSettings::IsSetting(Entry.Key, Utf8)) return;
      Parsed = ParseContextKey(Entry.Key, Utf8);
      if (Parsed.Fault != TContextKeyFault::None) {
        Add(Entry.Line, TFindingKind::MalformedKey,
            "the key " + Quote(Entry.Key) + " is no rule: " + DescribeFault(Parsed.Fault));
        return;
      }
      Key = Parsed.Key;
    }
    const size_t KeyLength = Length(Key);
    if (KeyLength > 0 && (Max <= 0 || KeyLength > static_cast<size_t>(Max)))
      Add(Entry.Line, TFindingKind::KeyTooLong,
          "the key " + Quote(Entry.Key) + " is " + std::to_string(KeyLength) +
              (KeyLength == 1 ? " character" : " characters") + " long, longer than max (" +
              std::to_string(Max) + "): it never matches");
  }

  const TRuleText& Text;
  const bool Utf8;
  std::vector<TSectionLines> Sections;
  std::vector<TRuleFinding> Findings;
};

} // namespace

bool TRuleCheck::HasProblems() const {
  return std::any_of(Findings.begin(), Findings.end(),
                     [](const TRuleFinding& F) { return F.Kind != TFindingKind::Encoding; });
}

TRuleCheck CheckRuleFile(const std::string& FileName) {
  TRuleCheck Check;
  const TRuleText Text = ReadRuleText(FileName, false);
  if (!Text.Opened) {
    Check.Findings.push_back(TRuleFinding{
        1, TFindingKind::Unreadable,
        "the file cannot be opened for reading (missing, not a regular file or not allowed): "
        "no methods are read from it"});
    return Check;
  }
  Check.Encoding = Text.Found.Encoding;
  Check.Findings = TChecker(Text).Run();
  return Check;
}

std::string FormatFinding(const TRuleFinding& Finding) {
  return std::to_string(Finding.Line) + ": " + Finding.Text;
}

} // namespace orvalin
