#!/usr/bin/env python3
"""Writes data/translit.trs, the shipped rule file, from the tables below.

The rule file is Windows-1251 with CR LF line ends; this script keeps its
tables readable. The build does not run it: the generated file is committed.
Run it again after changing a table: python3 data/make-translit.py
(with --check it only compares the committed file with what it would write).
"""
import os
import sys

SMALL = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
LATIN_SMALL = "abcdefghijklmnopqrstuvwxyz"

# section, display name, replacements of the small letters in SMALL order
# ("-" drops the letter).
TABLE = """
letter  icao        gost-52535  gost-779b   gost-7034   gost-16876  ala-lc      mvd-310     telegram
а       a           a           a           a           a           a           a           a
б       b           b           b           b           b           b           b           b
в       v           v           v           v           v           v           v           v
г       g           g           g           g           g           g           g           g
д       d           d           d           d           d           d           d           d
е       e           e           e           e           e           e           e           e
ё       e           e           yo          yo          jo          e           e           e
ж       zh          zh          zh          zh          zh          zh          zh          j
з       z           z           z           z           z           z           z           z
и       i           i           i           i           i           i           i           i
й       i           i           j           j           jj          i           y           i
к       k           k           k           k           k           k           k           k
л       l           l           l           l           l           l           l           l
м       m           m           m           m           m           m           m           m
н       n           n           n           n           n           n           n           n
о       o           o           o           o           o           o           o           o
п       p           p           p           p           p           p           p           p
р       r           r           r           r           r           r           r           r
с       s           s           s           s           s           s           s           s
т       t           t           t           t           t           t           t           t
у       u           u           u           u           u           u           u           u
ф       f           f           f           f           f           f           f           f
х       kh          kh          x           x           kh          kh          kh          h
ц       ts          tc          cz          c           c           ts          ts          c
ч       ch          ch          ch          ch          ch          ch          ch          ch
ш       sh          sh          sh          sh          sh          sh          sh          sh
щ       shch        shch        shh         shh         shh         shch        shch        sc
ъ       ie          -           ``          ''          "           "           "           -
ы       y           y           y`          y           y           y           y           y
ь       -           -           `           '           '           '           '           -
э       e           e           e`          e           eh          e           e           e
ю       iu          iu          yu          yu          ju          iu          yu          iu
я       ia          ia          ya          ya          ja          ia          ya          ia
"""

NAMES = {
    "icao": "ИКАО Doc 9303 (загранпаспорт)",
    "gost-52535": "ГОСТ Р 52535.1-2006 (ID-карта)",
    "gost-779b": "ГОСТ 7.79-2000, система Б",
    "gost-7034": "ГОСТ Р 7.0.34-2014, упрощённая",
    "gost-16876": "ГОСТ 16876-71, без диакритики",
    "ala-lc": "ALA-LC (Библиотека Конгресса)",
    "mvd-310": "МВД, приказ 310 (1997-2010)",
    "telegram": "Как в Telegram",
    "gost-779b-back": "ГОСТ 7.79-2000 Б: обратно",
}

HEADER_LINES = [
    "Orvalin: файл правил транслитерации (кодировка Windows-1251).",
    "Каждый метод - отдельный раздел; раздел начинается строкой с его именем в квадратных скобках.",
    "Строка раздела со знаком равенства - запись: слева ключ, справа значение.",
    "Запись Name - название метода в списке; регистр букв этого ключа не важен.",
    "Запись max - длина самого длинного ключа: программа пробует куски текста от max знаков до одного.",
    "Прочие записи - правила: кусок текста, равный ключу, заменяется значением.",
    "Большие и малые буквы - разные ключи; из одинаковых ключей действует первый.",
    "Значение в кавычках берётся без них; пустое значение (\"\") удаляет кусок.",
    "Name и max тоже действуют как правила: при max от 3 текст max станет числом, при max от 4 текст Name - названием.",
    "Строки без знака равенства, как эта, программа пропускает.",
]

SECTION_NOTES = {
    "gost-779b": [
        "ц перед е, и, ы, й (в любом регистре) пишется c: такие пары - ключи из двух букв, поэтому max 2.",
    ],
    "mvd-310": [
        "ь и ъ перед е выпадают, а е пишется ye: такие пары - ключи из двух букв, поэтому max 2.",
    ],
}

BACK_NOTES = [
    "Обратно в кириллицу текст, записанный по ГОСТ 7.79-2000, система Б.",
    "Заглавные Ъ и Ь дают `` и `, без буквы, поэтому возвращаются строчными.",
    "Ключ названия записан как nAME: при max 5 он тоже правило, а такого сочетания в тексте по ГОСТ 7.79 не бывает.",
]

BACK_GUARD_NOTES = [
    "Текст max иначе стал бы числом (max тоже правило), а он нужен в словах вроде размах, в формах, махать.",
    "Поэтому max входит в более длинные ключи: с буквой перед ним или со знаком после него.",
    "Ограничение: отдельное слово max перед концом строки или текста, табуляцией, знаком равенства,",
    "цифрой или редким знаком всё же заменится числом 5.",
]

# Signs after which a lone "мах" still comes back (the key "max" plus the sign).
GUARD_SIGNS = " .,;:!?)]}\"'-/»…—–"


def read_table():
    rows = [line.split() for line in TABLE.strip().splitlines()]
    methods = rows[0][1:]
    columns = {m: {} for m in methods}
    for row in rows[1:]:
        assert len(row) == len(methods) + 1, row
        for method, value in zip(methods, row[1:]):
            columns[method][row[0]] = "" if value == "-" else value
    assert "".join(r[0] for r in rows[1:]) == SMALL
    return methods, columns


def capital(letter):
    return letter.upper()


def capitalised(value):
    # A replacement that starts with no letter stays as it is.
    return value[:1].upper() + value[1:] if value[:1].isalpha() else value


def encode_value(value):
    # Values are trimmed and one pair of enclosing quotes is removed on reading.
    if value == "" or value != value.strip(" \t") or (value.startswith('"') and value.endswith('"')):
        return '"' + value + '"'
    return value


def letter_rules(small):
    rules = []
    for letter in SMALL:
        rules.append((letter, small[letter]))
        rules.append((capital(letter), capitalised(small[letter])))
    return rules


def both_cases(letter):
    return [letter, capital(letter)]


def context_rules(section, small):
    """Longer keys for letters whose replacement depends on the next one."""
    rules = []
    if section == "gost-779b":
        # ц before е, и, ы, й is c.
        for ts in both_cases("ц"):
            for nxt in "еиый":
                for n in both_cases(nxt):
                    lead = "c" if ts == "ц" else "C"
                    follow = small[nxt] if n == nxt else capitalised(small[nxt])
                    rules.append((ts + n, lead + follow))
    if section == "mvd-310":
        # ь and ъ before е are dropped, е becomes ye.
        for sign in "ьъ":
            for s in both_cases(sign):
                rules.append((s + "е", "ye"))
                rules.append((s + "Е", "Ye"))
    return rules


def section_lines(name, display, rules, notes=()):
    longest = max(len(key) for key, _ in rules)
    lines = ["[" + name + "]", "Name=" + display, "max=" + str(longest)]
    lines += notes
    lines += [key + "=" + encode_value(value) for key, value in rules]
    return lines


def back_rules(small):
    """gost-779b-back: every replacement of gost-779b read back."""
    letters = []
    for letter in SMALL:
        for key, value in ((small[letter], letter), (capitalised(small[letter]), capital(letter))):
            # `` and ` have no capital form: they come back small.
            if all(key != k for k, _ in letters):
                letters.append((key, value))
        if letter == "ц":
            # ц before е, и, ы, й is written c / C.
            letters += [("c", "ц"), ("C", "Ц")]
    return letters


def back_guards(letters):
    small_keys = [(k, v) for k, v in letters if k == k.lower() and k != "shh"]
    guards = []
    # A letter before max, in a small word or as its capital first letter.
    for key, value in small_keys:
        guards.append((key + "max", value + "мах"))
    for key, value in small_keys:
        if capitalised(key) != key:
            guards.append((capitalised(key) + "max", capital(value) + "мах"))
    for key, value in small_keys:
        guards.append(("max" + key, "мах" + value))
    for sign in GUARD_SIGNS:
        guards.append(("max" + sign, "мах" + sign))
    return guards


def build():
    methods, columns = read_table()
    lines = list(HEADER_LINES)
    for method in methods:
        small = columns[method]
        rules = context_rules(method, small) + letter_rules(small)
        lines.append("")
        lines += section_lines(method, NAMES[method], rules, SECTION_NOTES.get(method, []))

    letters = back_rules(columns["gost-779b"])
    guards = back_guards(letters)
    longest = max(len(k) for k, _ in letters + guards)
    lines += ["", "[gost-779b-back]", "nAME=" + NAMES["gost-779b-back"], "max=" + str(longest)]
    lines += BACK_NOTES
    lines += [k + "=" + encode_value(v) for k, v in letters]
    lines += BACK_GUARD_NOTES
    lines += [k + "=" + encode_value(v) for k, v in guards]

    for line in HEADER_LINES + BACK_NOTES + BACK_GUARD_NOTES + sum(SECTION_NOTES.values(), []):
        assert "=" not in line and not (line.startswith("[") and line.endswith("]")), line
    assert longest == 5, longest
    return "\r\n".join(lines) + "\r\n"


def main():
    data = build().encode("cp1251")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "translit.trs")
    if sys.argv[1:] == ["--check"]:
        # The committed file must be what these tables write.
        with open(path, "rb") as f:
            if f.read() != data:
                sys.exit(path + " differs from what make-translit.py writes")
        return
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
