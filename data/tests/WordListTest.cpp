// uk-kmu-2010 and bg-2009 over a share of Debian's word lists (installed by
// scripts/deps.sh --test): every letter and apostrophe replaced by small
// Latin letters; a word in capitals gives the same in capitals, a word in
// title case with its first letter a capital.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ShippedRules.h"
#include "TestTexts.h"
#include "core/codepage/Cp1251.h"

namespace orvalin::test {
namespace {

struct TWordList {
  const char* Section;
  const char* Path; // UTF-8, one word a line
};

const TWordList WordLists[] = {
    {"uk-kmu-2010", "/usr/share/dict/ukrainian"},
    {"bg-2009", "/usr/share/dict/bulgarian"},
};

// Every Step-th word, in small letters and Windows-1251 (both alphabets fit).
std::vector<std::string> EveryStepWord(const char* Path, size_t Step) {
  std::ifstream In(Path);
  std::vector<std::string> Words;
  std::string Line;
  for (size_t I = 0; std::getline(In, Line); ++I)
    if (I % Step == 0 && !Line.empty()) {
      std::string Word = cp1251::FromUtf8Lossy(Line);
      for (char& C : Word) C = static_cast<char>(cp1251::ToLower(static_cast<unsigned char>(C)));
      Words.push_back(Word);
    }
  return Words;
}

// The method over the words, one a line, in the case Form of InCase; the
// results one for each word.
std::vector<std::string> Results(const char* Section, const std::vector<std::string>& Words,
                                 int Form) {
  std::string Text;
  for (const std::string& Word : Words) Text += InCase(Word, Form) + "\r\n";
  const std::string Result = Translit(Section, cp1251::ToUtf8(Text));
  std::vector<std::string> Lines;
  for (size_t Start = 0, End; (End = Result.find("\r\n", Start)) != std::string::npos;
       Start = End + 2)
    Lines.push_back(Result.substr(Start, End - Start));
  return Lines;
}

bool SmallLatin(const std::string& Word) {
  for (char C : Word)
    if (!(C >= 'a' && C <= 'z') && C != '-') return false;
  return true;
}

// No part between hyphens of one letter alone: such a letter is beside no
// capital, so it keeps a small second letter in capitals too.
bool PartsOfTwoLettersOrMore(const std::string& Word) {
  size_t Letters = 0;
  for (char C : Word + "-") {
    if (C != '-') {
      ++Letters;
      continue;
    }
    if (Letters == 1) return false;
    Letters = 0;
  }
  return true;
}

TEST(ShippedWordLists, EveryWordInThreeCaseForms) {
  for (const TWordList& List : WordLists) {
    SCOPED_TRACE(List.Section);
    if (!std::ifstream(List.Path)) GTEST_SKIP() << List.Path << " missing: scripts/deps.sh --test";
    const std::vector<std::string> Words = EveryStepWord(List.Path, 32);
    ASSERT_GT(Words.size(), 10000u);
    const std::vector<std::string> Small = Results(List.Section, Words, 0);
    const std::vector<std::string> Title = Results(List.Section, Words, 1);
    const std::vector<std::string> Capitals = Results(List.Section, Words, 2);
    ASSERT_EQ(Small.size(), Words.size());
    ASSERT_EQ(Title.size(), Words.size());
    ASSERT_EQ(Capitals.size(), Words.size());
    size_t Faults = 0;
    for (size_t I = 0; I < Words.size() && Faults < 10; ++I) {
      const std::string Shown = cp1251::ToUtf8(Words[I]);
      const bool Fault = !SmallLatin(Small[I]) || Title[I] != InCase(Small[I], 1) ||
                         (PartsOfTwoLettersOrMore(Words[I]) && Capitals[I] != InCase(Small[I], 2));
      if (Fault) {
        ++Faults;
        ADD_FAILURE() << Shown << ": " << Small[I] << " " << Title[I] << " " << Capitals[I];
      }
    }
  }
}

} // namespace
} // namespace orvalin::test
