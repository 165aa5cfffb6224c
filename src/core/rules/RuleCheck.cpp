// SPDX-License-Identifier: MIT
#include "core/rules/RuleCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string_view>

#include "core/codepage/Cp1251.h"
#include "core/codepage/Utf8Text.h"
#include "core/rules/FirstTexts.h"
#include "core/rules/RuleFileError.h"
#include "core/rules/RuleLine.h"
#include "core/rules/RuleSet.h"
#include "core/rules/RuleText.h"
#include "core/rules/Trim.h"
#include "core/rules/WordList.h"
#include "core/rules/Utcoolini.h"
#include "core/rules/uClasses.h"

namespace orvalin {

namespace {

const std::string_view Mark = "\xEF\xBB\xBF";

// The file's reading without its bytes, which the store keeps.
TRuleText WithoutBytes(const TRuleText& Text) {
  TRuleText Meta;
  Meta.Opened = Text.Opened;
  Meta.Found = Text.Found;
  Meta.Losses = Text.Losses;
  return Meta;
}

// The findings come from four walks, each in line order: what the
// encoding is (Early), what the lines show (the line walk), what reading
// in text mode dropped (Late) and what the sections hold. They are handed
// on merged, each as soon as no walk can give one before it: on one line
// in that order of the walks, as a user reads them.
class TChecker {
public:
  TChecker(TRuleText&& AText, const std::string& AFileName, const TFindingSink& ASink)
      : Text(WithoutBytes(AText)), Utf8(AText.IsUtf8()),
        // Only a file with stray bytes needs its bytes as they were.
        RawCopy(AText.HasStrays() ? AText.Bytes : std::string()), Store(std::move(AText), false),
        Raw(Text.HasStrays() ? std::string_view(RawCopy) : Store.Bytes()), FileName(AFileName),
        Sink(ASink) {}

  bool Run() {
    Encoding();
    CountEntriesBeforeHeader();
    TextModeLosses();
    CheckSections();
    EmitBefore(SIZE_MAX, Sections);
    return Problems;
  }

private:
  enum TWalk { EarlyWalk, LineWalk, LateWalk, Sections };

  void Emit(const TRuleFinding& Finding) {
    if (Finding.Kind != TFindingKind::Encoding) Problems = true;
    Sink(Finding);
  }
  // Every finding of the other walks that comes before one of Walk on
  // Line.
  void EmitBefore(size_t Line, TWalk Walk) {
    for (;;) {
      const TRuleFinding* Next = nullptr;
      TWalk From = Sections;
      auto Consider = [&](const TRuleFinding* F, TWalk W) {
        if (F && (!Next || F->Line < Next->Line)) Next = F, From = W;
      };
      Consider(NextEarly < Early.size() ? &Early[NextEarly] : nullptr, EarlyWalk);
      Consider(PeekLineFinding(), LineWalk);
      Consider(NextLate < Late.size() ? &Late[NextLate] : nullptr, LateWalk);
      if (!Next || Next->Line > Line || (Next->Line == Line && From >= Walk)) return;
      Emit(*Next);
      if (From == EarlyWalk) ++NextEarly;
      if (From == LateWalk) ++NextLate;
      if (From == LineWalk) LineFindings.pop_front();
    }
  }
  void Add(size_t Line, TFindingKind Kind, std::string Message) {
    EmitBefore(Line, Sections);
    Emit(TRuleFinding{Line, Kind, std::move(Message)});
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
    const size_t At = std::min(Offset - Text.Found.MarkSize, Raw.size());
    return 1 + CountByte(Raw.substr(0, At), '\n');
  }
  size_t Length(std::string_view Key) const { return Utf8 ? utf8::CharCount(Key) : Key.size(); }

  static TRuleFinding Finding(size_t Line, TFindingKind Kind, std::string Message) {
    return TRuleFinding{Line, Kind, std::move(Message)};
  }

  void Encoding() {
    const TDetectedEncoding& Found = Text.Found;
    switch (Found.Reason) {
    case TEncodingReason::Mark:
      Early.push_back(Finding(1, TFindingKind::Encoding,
          "read as UTF-8: the file starts with the UTF-8 byte-order mark"));
      break;
    case TEncodingReason::MultiByte:
      Early.push_back(Finding(1, TFindingKind::Encoding,
          "read as UTF-8: the whole file is valid UTF-8 and holds non-ASCII characters"));
      break;
    case TEncodingReason::AsciiOnly:
      Early.push_back(Finding(1, TFindingKind::Encoding,
          "read as Windows-1251: the file holds ASCII characters only, which read the same in "
          "UTF-8"));
      break;
    case TEncodingReason::InvalidUtf8: {
      char Hex[8];
      std::snprintf(Hex, sizeof Hex, "0x%02X",
                    static_cast<unsigned char>(Raw[Found.Scan.FirstInvalid]));
      Early.push_back(Finding(LineOf(Found.Scan.FirstInvalid), TFindingKind::Encoding,
          std::string("read as Windows-1251: the byte ") + Hex +
              " on this line is not valid UTF-8 and the file has no UTF-8 byte-order mark"));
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
    LineFindings.push_back(
        Finding(Line, TFindingKind::InvalidBytes,
                "bytes that are not valid UTF-8 (" + Bytes + ") are read as Windows-1251 characters"));
  }

  // The line walk: what the lines themselves show (the store reads the
  // same lines), a line at a time until it has something to say.
  const TRuleFinding* PeekLineFinding() {
    while (LineFindings.empty() && WalkLine(true)) {
    }
    return LineFindings.empty() ? nullptr : &LineFindings.front();
  }
  bool WalkLine(bool Tell) {
    std::string_view RawLine;
    if (!NextLine(Raw, LinePos, RawLine)) return false;
    const size_t Number = ++LineNumber;
    if (Tell && Text.HasStrays() && !ScanUtf8(RawLine).Valid()) InvalidBytes(Number, RawLine);
    const TRuleLine Line = ParseRuleLine(Text.Decode(RawLine));
    if (Utf8 && Line.Text.starts_with(Mark)) {
      if (Tell) MarkAtLineStart(Number, Line.Text, InSection);
    } else if (Line.Kind == TLineKind::Header) {
      if (Tell && Line.Text.find('=') != std::string::npos)
        LineFindings.push_back(Finding(
            Number, TFindingKind::HeaderWithEquals,
            "this line starts with \"[\" and ends with \"]\", so it is the header of a section " +
                Quote(Line.Name) + ", not a rule; a rule needs its value in quotes"));
      InSection = true;
    } else if (InSection && Line.Kind == TLineKind::Ignored) {
      if (Tell)
        LineFindings.push_back(Finding(Number, TFindingKind::NoEquals,
                                       "a line without \"=\" inside a section is ignored"));
    } else if (!InSection && Line.Kind == TLineKind::Entry && Entries++ == 0) {
      FirstEntry = Number;
    }
    if (Tell && Number == FirstEntry && EntriesBeforeHeader > 0)
      LineFindings.push_back(Finding(
          FirstEntry, TFindingKind::EntryBeforeHeader,
          Count(EntriesBeforeHeader, "line") + " with \"=\" before the first section header " +
              (EntriesBeforeHeader == 1 ? "is" : "are") +
              " ignored: rules belong below a [SECTION] header"));
    return true;
  }
  // Told with the first of them, so counted before the walk.
  void CountEntriesBeforeHeader() {
    while (!InSection && WalkLine(false)) {
    }
    EntriesBeforeHeader = Entries;
    LinePos = LineNumber = 0;
    InSection = false;
  }

  static std::string Count(size_t N, const char* Noun) {
    return std::to_string(N) + " " + Noun + (N == 1 ? "" : "s");
  }

  // Trimming leaves a mark in place: the line is then no header.
  void MarkAtLineStart(size_t Number, std::string_view Line, bool InSection) {
    const TRuleLine Rest = ParseRuleLine(Line.substr(Mark.size()));
    if (Rest.Kind != TLineKind::Header) {
      LineFindings.push_back(
          Finding(Number, TFindingKind::MarkAtLineStart,
                  "this line starts with a byte-order mark (U+FEFF), which is read as part of it"));
      return;
    }
    LineFindings.push_back(Finding(Number, TFindingKind::MarkAtLineStart,
        "this line starts with a byte-order mark (U+FEFF), so it is not the header of section " +
            Quote(Rest.Name) +
            (InSection ? ": the entries below it belong to the section before it"
                       : ": the entries below it are not read")));
  }

  // What reading in text mode dropped, and a file without methods.
  void TextModeLosses() {
    const TTextModeLosses& Lost = Text.Losses;
    if (Lost.LoneCrs > 0)
      Late.push_back(Finding(
          LineOf(Lost.FirstLoneCr), TFindingKind::LoneCr,
          "a carriage return on this line has no line feed after it (" +
              Count(Lost.LoneCrs, "such byte") +
              " in the file): it is dropped and what follows joins this line; a file with CR line "
              "ends reads as one line"));
    if (Lost.TextAfterEnd)
      Late.push_back(
          Finding(LineOf(Text.Found.MarkSize + Raw.size()), TFindingKind::TextAfterEnd,
                  "a byte 26 (Ctrl+Z) on this line ends the file: the text after it is not read"));
    if (Store.SectionCount() == 0)
      Late.push_back(Finding(1, TFindingKind::NoSections,
                             Raw.empty() && Text.Found.MarkSize == 0
                                 ? "the file is empty: it has no methods"
                                 : "the file has no section header: it has no methods"));
    std::stable_sort(Late.begin(), Late.end(), [](const TRuleFinding& A, const TRuleFinding& B) {
      return A.Line < B.Line;
    });
  }

  // A section with the name of an earlier one is never run. The folded
  // names are made as the table asks for them, not kept.
  void CheckSections() {
    std::string Asked;
    TFirstTexts First(size_t(Store.SectionCount()), [&](int32_t S) {
      Asked = TCoolStringList::FoldedText(Store.SectionName(S), Utf8);
      return std::string_view(Asked);
    });
    for (int S = 0; S < Store.SectionCount(); ++S) {
      const std::string Folded = TCoolStringList::FoldedText(Store.SectionName(S), Utf8);
      const int32_t Earlier = First.FirstOrAdd(S, Folded);
      if (Earlier == S) {
        CheckSection(Store.SectionEntries(S));
        continue;
      }
      Add(Store.SectionLine(S), TFindingKind::ShadowedSection,
          "section " + Quote(Store.SectionName(S)) + " has the name of the section on line " +
              std::to_string(Store.SectionLine(Earlier)) +
              ": the engine always runs that one's rules");
    }
  }

  // A setting's finding comes on its line: before the entries' findings
  // there for max, after them for the word list.
  void CheckSection(const TCoolStringList& Entries) {
    const TRuleSet Rules(Entries, Utf8);
    const TRuleSettings& S = Rules.Settings;
    bool MaxTold = S.MaxIsInteger, WordsTold = !S.WordsEntry.Found;
    // The settings' findings due before the findings of an entry on Line.
    auto TellBefore = [&](size_t Line) {
      for (;;) {
        const bool Max = !MaxTold && Line >= S.MaxEntry.Line;
        const bool Words = !WordsTold && Line > S.WordsEntry.Line;
        if (Max && (!Words || S.MaxEntry.Line < S.WordsEntry.Line))
          MaxTold = MaxNotInteger(S.MaxEntry);
        else if (Words)
          WordsTold = CheckWordList(S.WordsEntry);
        else
          return;
      }
    };
    for (const TRuleEntry& E : Rules.Entries) {
      TellBefore(E.Line);
      CheckEntry(Rules, E);
    }
    TellBefore(SIZE_MAX);
  }

  bool MaxNotInteger(const TSetting& Max) {
    Add(Max.Line, TFindingKind::MaxNotInteger,
        "max " + Quote(Max.Value) + " is not an integer: the method's max is 1");
    return true;
  }

  // The list is read beside the rule file, only in a UTF-8 one.
  bool CheckWordList(const TSetting& Words) {
    const std::string Path = WordListPath(FileName, Words.Value);
    TWordList List;
    std::string Problem;
    if (!Utf8)
      Problem = "a word list is read only by a UTF-8 rule file";
    else if (Path.empty())
      Problem = "it is no plain file name: a word list is read beside the rule file only";
    else if (!ReadWordList(Path, List))
      Problem = "it cannot be read";
    else if (List.BadLine > 0)
      Problem = "its line " + std::to_string(List.BadLine) + " is no WORD=VALUE and is skipped";
    if (!Problem.empty())
      Add(Words.Line, TFindingKind::WordList,
          "the word list " + Quote(Words.Value) + ": " + Problem +
              (List.BadLine > 0 ? "" : "; the method runs without it"));
    return true;
  }

  void CheckEntry(const TRuleSet& Rules, const TRuleEntry& Entry) {
    // A value that ends with the blank too gives it back: that is meant.
    auto EndsBlank = [](std::string_view T) {
      return !T.empty() && static_cast<unsigned char>(T.back()) <= 32;
    };
    if (EndsBlank(Entry.RawKey) && !EndsBlank(Entry.Value))
      Add(Entry.Line, TFindingKind::KeyEndsWithBlank,
          "the key " + Quote(Entry.RawKey) +
              " ends with a blank, which is part of the key: it matches only before a blank, "
              "and the blank is replaced too (no blank before \"=\", or the value in quotes "
              "ending with the blank, keeps it)");
    if (Entry.ShadowedBy != TRuleEntry::NoEntry) {
      Add(Entry.Line, TFindingKind::ShadowedKey,
          "the key " + Quote(Entry.RawKey) + " is already on line " +
              std::to_string(Rules.Entries[size_t(Entry.ShadowedBy)].Line) +
              ": this entry is never used");
      return;
    }
    if (Entry.Blocked) {
      Add(Entry.Line, TFindingKind::EmptySentinel,
          "the value %EMPTY% means no rule: the key " + Quote(Entry.RawKey) + " is left as it is");
      return;
    }
    if (Entry.Setting) return;
    if (Entry.Fault != TContextKeyFault::None) {
      Add(Entry.Line, TFindingKind::MalformedKey,
          "the key " + Quote(Entry.RawKey) + " is no rule: " + DescribeFault(Entry.Fault));
      return;
    }
    const int32_t Max = Rules.Settings.Max;
    if (Entry.Length > 0 && (Max <= 0 || Entry.Length > static_cast<size_t>(Max)))
      Add(Entry.Line, TFindingKind::KeyTooLong,
          "the key " + Quote(Entry.RawKey) + " is " + std::to_string(Entry.Length) +
              (Entry.Length == 1 ? " character" : " characters") + " long, longer than max (" +
              std::to_string(Max) + "): it never matches");
  }

  const TRuleText Text; // without its bytes
  const bool Utf8;
  const std::string RawCopy;
  TCoolIni Store;
  const std::string_view Raw; // the text-mode bytes as in the file
  const std::string& FileName;
  const TFindingSink& Sink;
  bool Problems = false;
  std::vector<TRuleFinding> Early, Late;
  size_t NextEarly = 0, NextLate = 0;
  // The line walk.
  std::deque<TRuleFinding> LineFindings;
  size_t LinePos = 0, LineNumber = 0, Entries = 0, FirstEntry = 0, EntriesBeforeHeader = 0;
  bool InSection = false;
};

TRuleCheck Check(const std::string& FileName, const TFindingSink& Sink) {
  TRuleCheck Result;
  TRuleText Text = ReadRuleText(FileName, false);
  if (!Text.Opened) {
    Result.Problems = true;
    Sink(TRuleFinding{
        1, TFindingKind::Unreadable,
        "the file cannot be opened for reading (missing, not a regular file or not allowed): "
        "no methods are read from it"});
    return Result;
  }
  Result.Encoding = Text.Found.Encoding;
  Result.Problems = TChecker(std::move(Text), FileName, Sink).Run();
  return Result;
}

} // namespace

TRuleCheck CheckRuleFile(const std::string& FileName, const TFindingSink& Sink) {
  try {
    return Check(FileName, Sink);
  } catch (...) {
    RethrowAsRuleFileError(FileName);
  }
}

TRuleCheck CheckRuleFile(const std::string& FileName) {
  std::vector<TRuleFinding> Findings;
  TRuleCheck Result =
      CheckRuleFile(FileName, [&Findings](const TRuleFinding& F) { Findings.push_back(F); });
  Result.Findings = std::move(Findings);
  return Result;
}

std::string FormatFinding(const TRuleFinding& Finding) {
  return std::to_string(Finding.Line) + ": " + Finding.Text;
}

} // namespace orvalin
