// uk-kmu-2010: Ukrainian as passports write it. є ї й ю я at the start of a
// word differ from inside one; the apostrophes are letters that are dropped.
#include <gtest/gtest.h>

#include "ShippedRules.h"

namespace orvalin::test {
namespace {

const char* const UkrainianPangram =
    "Жебракують філософи при ґанку церкви в Гадячі, ще й шатро їхнє п'яне знаємо.";

const TCase Cases[] = {
    {"uk-kmu-2010", UkrainianPangram,
     "Zhebrakuiut filosofy pry ganku tserkvy v Hadiachi, shche y shatro yikhnie piane znaiemo."},
    {"uk-kmu-2010", "Згорани Єнакієве Їжакевич Київ Знам'янка Юрій Ужгород",
     "Zghorany Yenakiieve Yizhakevych Kyiv Znamianka Yurii Uzhhorod"},
    {"uk-kmu-2010", "ЗГОРАНИ ЄНАКІЄВЕ ЇЖАКЕВИЧ КИЇВ ЗНАМ'ЯНКА ЮРІЙ УЖГОРОД БЕЗКУЛЬТУР'Я",
     "ZGHORANY YENAKIIEVE YIZHAKEVYCH KYIV ZNAMIANKA YURII UZHHOROD BEZKULTURIA"},
    // Each of the three apostrophes; a capital across one is beside a capital.
    {"uk-kmu-2010", "Знам’янка Знамʼянка п'ять П'ять П'ЯТЬ м'ясо",
     "Znamianka Znamianka piat Piat PIAT miaso"},
    // The start of a text, a line, a word after a hyphen or a digit.
    {"uk-kmu-2010", "Ялта\r\nєнот ї й юнь-яр 5-є 2ю Кам'янець-Подільський",
     "Yalta\r\nyenot yi y yun-yar 5-ye 2yu Kamianets-Podilskyi"},
    {"uk-kmu-2010", "Стрий Олексій Ізмаїл Розгон ЗГ зг Згода",
     "Stryi Oleksii Izmail Rozghon ZGH zgh Zghoda"},
    {"uk-kmu-2010", "Юрій", "Yurii"},
    {"uk-kmu-2010", "Я", "Ya"},
    // Russian letters Ukrainian lacks stay.
    {"uk-kmu-2010", "ёъыэ ЁЪЫЭ", "ёъыэ ЁЪЫЭ"},
};

TEST(ShippedUkrainian, FollowsTheTable) { ExpectCases(Cases); }

// An apostrophe used as a quote is a letter too: it is dropped, and the
// word after it does not start a word.
TEST(ShippedUkrainian, LimitOfApostrophesAsQuotes) {
  EXPECT_EQ(Translit("uk-kmu-2010", "'Юрій'"), "Iurii");
}

} // namespace
} // namespace orvalin::test
