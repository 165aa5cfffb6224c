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
  std::ifstream in(Path);
  std::vector<std::string> words;
  std::string line;
  for (size_t i = 0; std::getline(in, line); ++i)
    if (i % Step == 0 && !line.empty()) {
      std::string word = cp1251::FromUtf8Lossy(line);
      for (char& c : word) c = static_cast<char>(cp1251::ToLower(static_cast<unsigned char>(c)));
      words.push_back(word);
    }
  return words;
}

// The method over the words, one a line, in the case Form of InCase; the
// results one for each word.
std::vector<std::string> Results(const char* Section, const std::vector<std::string>& Words,
                                 int Form) {
  std::string text;
  for (const std::string& word : Words) text += InCase(word, Form) + "\r\n";
  const std::string result = Translit(Section, cp1251::ToUtf8(text));
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = result.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(result.substr(start, end - start));
  return lines;
}

bool SmallLatin(const std::string& Word) {
  for (char c : Word)
    if (!(c >= 'a' && c <= 'z') && c != '-') return false;
  return true;
}

// No part between hyphens of one letter alone: such a letter is beside no
// capital, so it keeps a small second letter in capitals too.
bool PartsOfTwoLettersOrMore(const std::string& Word) {
  size_t letters = 0;
  for (char c : Word + "-") {
    if (c != '-') {
      ++letters;
      continue;
    }
    if (letters == 1) return false;
    letters = 0;
  }
  return true;
}

TEST(ShippedWordLists, EveryWordInThreeCaseForms) {
  for (const TWordList& list : WordLists) {
    SCOPED_TRACE(list.Section);
    if (!std::ifstream(list.Path)) GTEST_SKIP() << list.Path << " missing: scripts/deps.sh --test";
    const std::vector<std::string> words = EveryStepWord(list.Path, 32);
    ASSERT_GT(words.size(), 10000u);
    const std::vector<std::string> small = Results(list.Section, words, 0);
    const std::vector<std::string> title = Results(list.Section, words, 1);
    const std::vector<std::string> capitals = Results(list.Section, words, 2);
    ASSERT_EQ(small.size(), words.size());
    ASSERT_EQ(title.size(), words.size());
    ASSERT_EQ(capitals.size(), words.size());
    size_t faults = 0;
    for (size_t i = 0; i < words.size() && faults < 10; ++i) {
      const std::string shown = cp1251::ToUtf8(words[i]);
      const bool fault = !SmallLatin(small[i]) || title[i] != InCase(small[i], 1) ||
                         (PartsOfTwoLettersOrMore(words[i]) && capitals[i] != InCase(small[i], 2));
      if (fault) {
        ++faults;
        ADD_FAILURE() << shown << ": " << small[i] << " " << title[i] << " " << capitals[i];
      }
    }
  }
}

} // namespace
} // namespace orvalin::test
