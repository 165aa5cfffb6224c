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
    for (size_t s = 0; s < Sections.size(); ++s) CheckSection(s);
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
    const std::string utf8 = Utf8 ? std::string(FileText) : cp1251::ToUtf8(FileText);
    std::string out = "\"";
    for (char c : utf8) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x20 || b == 0x7F) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        out += hex;
      } else {
        out += c;
      }
    }
    return out + "\"";
  }
  size_t LineOf(size_t Offset) const { // an offset of the text-mode bytes
    const std::string_view bytes(Text.Bytes);
    const size_t at = std::min(Offset - Text.Found.MarkSize, bytes.size());
    return 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + at, '\n'));
  }
  size_t Length(std::string_view Key) const { return Utf8 ? utf8::CharCount(Key) : Key.size(); }

  void Encoding() {
    const TDetectedEncoding& found = Text.Found;
    switch (found.Reason) {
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
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X",
                    static_cast<unsigned char>(Text.Bytes[found.Scan.FirstInvalid]));
      Add(LineOf(found.Scan.FirstInvalid), TFindingKind::Encoding,
          std::string("read as Windows-1251: the byte ") + hex +
              " on this line is not valid UTF-8 and the file has no UTF-8 byte-order mark");
      break;
    }
    }
  }

  void InvalidBytes(size_t Line, std::string_view Raw) {
    std::string bytes;
    for (size_t i = 0; i < Raw.size();) {
      const TUtf8Scan scan = ScanUtf8(Raw.substr(i));
      if (scan.Valid()) break;
      char hex[8];
      std::snprintf(hex, sizeof hex, "%s0x%02X", bytes.empty() ? "" : " ",
                    static_cast<unsigned char>(Raw[i + scan.FirstInvalid]));
      bytes += hex;
      i += scan.FirstInvalid + 1;
    }
    Add(Line, TFindingKind::InvalidBytes,
        "bytes that are not valid UTF-8 (" + bytes + ") are read as Windows-1251 characters");
  }

  void ReadLines() {
    size_t pos = 0, number = 0;
    for (std::string_view raw; Text.NextLine(pos, raw);) {
      ++number;
      if (Text.HasStrays() && !ScanUtf8(raw).Valid()) InvalidBytes(number, raw);
      const TRuleLine line = ParseRuleLine(Text.Decode(raw));
      if (line.Kind == TLineKind::Header) {
        if (line.Text.find('=') != std::string::npos)
          Add(number, TFindingKind::HeaderWithEquals,
              "this line starts with \"[\" and ends with \"]\", so it is the header of a section " +
                  Quote(line.Name) + ", not a rule; a rule needs its value in quotes");
        Sections.push_back(TSectionLines{number, line.Name, {}});
      } else if (!Sections.empty() && line.Kind == TLineKind::Ignored) {
        Add(number, TFindingKind::NoEquals, "a line without \"=\" inside a section is ignored");
      } else if (!Sections.empty() && line.Kind == TLineKind::Entry) {
        const size_t eq = line.Text.find('=');
        Sections.back().Entries.push_back(
            TEntryLine{number, line.Text.substr(0, eq),
                       TCoolIni::UnquoteValue(std::string_view(line.Text).substr(eq + 1))});
      }
    }
  }

  // The max the engine reads: the first entry "max", else 1. Two
  // defaults tell a value that converts from one that does not.
  int32_t MaxOf(const TSectionLines& Section) {
    for (const TEntryLine& e : Section.Entries) {
      if (e.Key != "max") continue;
      const int32_t max = StrToIntOrDefault(e.Value, 0);
      if (!e.Value.empty() && max == StrToIntOrDefault(e.Value, 1)) return max;
      Add(e.Line, TFindingKind::MaxNotInteger,
          "max " + Quote(e.Value) + " is not an integer: the method's max is 1");
      return 1;
    }
    return 1;
  }

  void CheckSection(size_t Index) {
    const TSectionLines& section = Sections[Index];
    for (size_t s = 0; s < Index; ++s)
      if (TCoolStringList::SameText(Sections[s].Name, section.Name, Utf8)) {
        Add(section.Line, TFindingKind::ShadowedSection,
            "section " + Quote(section.Name) + " has the name of the section on line " +
                std::to_string(Sections[s].Line) + ": the engine always runs that one's rules");
        return;
      }
    const int32_t max = MaxOf(section);
    TContextSettings settings;
    for (const TEntryLine& e : section.Entries) settings.Take(e.Key, e.Value);
    for (size_t e = 0; e < section.Entries.size(); ++e)
      CheckEntry(section, e, max, settings.OptedIn());
  }

  // With context rules a key may have several entries; one "%EMPTY%" is
  // no rule and hides none.
  bool Shadows(const TEntryLine& Earlier, const TEntryLine& Entry, bool Context) const {
    if (Earlier.Key != Entry.Key) return false;
    return !Context || TContextSettings::IsSetting(Entry.Key, Utf8) ||
           Earlier.Value != EmptySentinel;
  }

  void CheckEntry(const TSectionLines& Section, size_t Index, int32_t Max, bool Context) {
    const TEntryLine& entry = Section.Entries[Index];
    for (size_t k = 0; k < Index; ++k)
      if (Shadows(Section.Entries[k], entry, Context)) {
        Add(entry.Line, TFindingKind::ShadowedKey,
            "the key " + Quote(entry.Key) + " is already on line " +
                std::to_string(Section.Entries[k].Line) + ": this entry is never used");
        return;
      }
    if (entry.Value == EmptySentinel) {
      Add(entry.Line, TFindingKind::EmptySentinel,
          "the value %EMPTY% means no rule: the key " + Quote(entry.Key) + " is left as it is");
      return;
    }
    if (entry.Key == "max" || TCoolStringList::SameText(entry.Key, "Name", Utf8)) return;
    std::string_view key = entry.Key;
    TContextKey parsed;
    if (Context) {
      if (TContextSettings::IsSetting(entry.Key, Utf8)) return;
      parsed = ParseContextKey(entry.Key, Utf8);
      if (parsed.Fault != TContextKeyFault::None) {
        Add(entry.Line, TFindingKind::MalformedKey,
            "the key " + Quote(entry.Key) + " is no rule: " + DescribeFault(parsed.Fault));
        return;
      }
      key = parsed.Key;
    }
    const size_t length = Length(key);
    if (length > 0 && (Max <= 0 || length > static_cast<size_t>(Max)))
      Add(entry.Line, TFindingKind::KeyTooLong,
          "the key " + Quote(entry.Key) + " is " + std::to_string(length) +
              (length == 1 ? " character" : " characters") + " long, longer than max (" +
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
  TRuleCheck check;
  const TRuleText text = ReadRuleText(FileName, false);
  if (!text.Opened) {
    check.Findings.push_back(TRuleFinding{
        1, TFindingKind::Unreadable,
        "the file cannot be opened for reading (missing, not a regular file or not allowed): "
        "no methods are read from it"});
    return check;
  }
  check.Encoding = text.Found.Encoding;
  check.Findings = TChecker(text).Run();
  return check;
}

std::string FormatFinding(const TRuleFinding& Finding) {
  return std::to_string(Finding.Line) + ": " + Finding.Text;
}

} // namespace orvalin
