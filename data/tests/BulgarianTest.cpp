// bg-2009: Bulgarian by the transliteration law; ия at the end of a word.
#include <gtest/gtest.h>

#include "ShippedRules.h"

namespace orvalin::test {
namespace {

const char* const BulgarianPangram = "Ах, чудна българска земьо, полюшвай цъфтящи жита.";

const TCase Cases[] = {
    {"bg-2009", BulgarianPangram, "Ah, chudna balgarska zemyo, polyushvay tsaftyashti zhita."},
    // ия at the end of a word of three letters or more is ia: in capitals
    // when its letters are, or its first one after a capital.
    {"bg-2009",
     "София СОФИЯ Мария история ия Ия ИЯ Илия-Мария\r\nБългария5 Ияна Мариян СОФИя СофИЯ софИя "
     "СофиЯ",
     "Sofia SOFIA Maria istoria iya Iya IYA Ilia-Maria\r\nBalgaria5 Iyana Mariyan SOFIA SofIA "
     "sofIa "
     "SofiYa"},
    {"bg-2009", "щастие ЩАСТИЕ Щ ъгъл ЪГЪЛ Ъ ьо Йордан ЙОРДАН Юлия ЮЛИЯ",
     "shtastie SHTASTIE Sht agal AGAL A yo Yordan YORDAN Yulia YULIA"},
    {"bg-2009", "София", "Sofia"},
    {"bg-2009", "ИЯ", "IYA"},
    // Russian letters Bulgarian lacks stay.
    {"bg-2009", "ёыэ ЁЫЭ", "ёыэ ЁЫЭ"},
};

TEST(ShippedBulgarian, FollowsTheTable) { ExpectCases(Cases); }

} // namespace
} // namespace orvalin::test
