// SPDX-License-Identifier: MIT
#pragma once
// TCoolIni: the in-memory rule file store. Reads the whole file once at
// construction and answers section listings and key look-ups. It never
// writes the file; a missing file is created empty.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/codepage/EncodingDetection.h"
#include "core/rules/uClasses.h"

namespace orvalin {
struct TRuleText;
}

namespace orvalin {

class TCoolIni {
public:
  // A file that cannot be created or opened for reading leaves the store
  // empty. Running out of memory or a read failing part-way throws
  // TRuleFileError (RuleFileError.h). The file is never written.
  TCoolIni(const std::string& FileName, bool IgnoreCase);
  // The same from the file's bytes as read already (nothing is created),
  // which the store then keeps.
  TCoolIni(TRuleText&& Text, bool IgnoreCase);
  ~TCoolIni();
  TCoolIni(const TCoolIni&) = delete;
  TCoolIni& operator=(const TCoolIni&) = delete;

  void Clear();

  // Index of Key in the section's entry list, or -1. When the section is
  // found EntryList is set to its entry list even if the key is absent.
  int FindKey(std::string_view Section, std::string_view Key, const TCoolStringList*& EntryList);
  // The entry list of the section, found as FindKey finds it (the search
  // starts at LastSection); nullptr when absent.
  const TCoolStringList* FindSection(std::string_view Section);
  // The index of that section, or -1.
  int FindSectionIndex(std::string_view Section);

  std::string ReadString(std::string_view Section, std::string_view Key,
                         const std::string& Default);
  int32_t ReadInteger(std::string_view Section, std::string_view Key, int32_t Default);
  // List is emptied and receives every section name in file order.
  void ReadSections(TCoolStringList& List) const;
  // Every section in file order, without copying: its name, its header's
  // line and a list that shows its entries (whose entries carry their
  // lines) while the store lives. A section's entries are read from the
  // file's bytes when first asked for, so that a run of one method reads
  // only that method's lines: the store is for one thread at a time, its
  // const members included.
  int SectionCount() const { return int(Headers.size()); }
  std::string_view SectionName(int Index) const;
  size_t SectionLine(int Index) const { return HeaderLines[size_t(Index)]; }
  TCoolStringList SectionEntries(int Index) const;

  const std::string& GetFileName() const { return FileName; }
  // The file is UTF-8 (Encoding says why): its names, keys and values are
  // then UTF-8 text, every byte that was not valid UTF-8 in it read as its
  // Windows-1251 character, and section names (and keys with IgnoreCase)
  // compare by Unicode simple case folding. Otherwise every text is the
  // file's Windows-1251 bytes.
  bool IsUtf8() const { return Utf8; }
  const TDetectedEncoding& Encoding() const { return Found; }
  // The text-mode bytes the store read, without the mark, each stray
  // byte of a UTF-8 file decoded as Encoding says.
  std::string_view Bytes() const { return Text; }

  // The value part of an entry as ReadString gives it: trimmed, then one
  // pair of enclosing double quotes removed.
  static std::string UnquoteValue(std::string_view RawValue);
  // The same, as a part of RawValue.
  static std::string_view UnquoteView(std::string_view RawValue);

private:
  void Load(const std::string& AFileName, bool AIgnoreCase);
  void Parse(TRuleText&& Text);
  void FindHeaders();
  bool NameIs(int Index, std::string_view Section) const;
  // The entries of a section, read the first time: the lines that show
  // them and where in those lines they are.
  const TLineTexts& EntriesOf(int Index, size_t& First, size_t& Count) const;
  void ReadInOrder(int Index) const;
  void ReadEntries(int Index, TLineTexts& Into) const;
  static TCoolStringList& EmptyEntryList(bool IgnoreCase, bool Utf8);

  // The file's text-mode bytes (a UTF-8 file's stray bytes decoded), which
  // every header and entry is a place in. A header is the place of its "["
  // and its line.
  std::string Text;
  TPackedNumbers Headers, HeaderLines;
  size_t LineCount = 0;
  // The entries of the sections read in file order from the first (all of
  // them, for a store that lists them all), InOrder of them: a section's
  // entries run from its FirstEntries to the next one's. Their columns get
  // room once, for every line that could be an entry, and so never grow.
  mutable TLineTexts Entries;
  mutable TPackedNumbers FirstEntries;
  mutable size_t InOrder = 0;
  // A section read before those before it (the one method of a run), each
  // in columns of its own size.
  mutable std::unordered_map<int, TLineTexts> Alone;
  // The entry lists handed out, made as they are asked for.
  std::unordered_map<int, std::unique_ptr<TCoolStringList>> EntryLists;
  std::string FileName;
  int32_t LastSection = 0;
  bool IgnoreCase = false;
  bool Utf8 = false;
  TDetectedEncoding Found;
};

} // namespace orvalin
