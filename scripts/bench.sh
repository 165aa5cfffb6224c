#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks in Release (build-bench/) and prints every figure:
# the shipped methods first (icao, bgn-pcgn, uk-kmu-2010, gost-779a on
# UTF-8 prose and generated text, each against plain rules of its letters
# in Windows-1251 and against ICU's uconv), then real prose (Debian's fortunes-ru: TranslitText and orvalin-cli with
# rule sets A and C made of its words (its most frequent ones, and the same
# number as they first come), the word cache against the plain
# trie walk, preparing C, a window-like Start), then the generated text:
# TranslitText without hooks and with batching and per-step hooks,
# orvalin-cli in both encodings, ICU's uconv -x with the same one-letter
# rules on the same text, and the peak memory of orvalin-cli on 1 GiB of
# input, its peak memory on long values and invalid UTF-8 (checked against
# a bound: the script fails above it), rule files made to slow a run down
# against harmless ones of the same size, the speed-up of GNU parallel -j2
# --pipe-part over one run, the Python module against orvalin-cli and
# pure-Python translations, the peak memory of orvalin-cli (and of the
# window, when built) on 20 MB rule files of each kind of content and the
# time of --check on 100,000 keys,
# sections and names; with the window built, Start and 50 MiB documents through the window;
# with the word lists built, the ways back: words restored, their time
# against their forward methods', preparing one and its Start in the
# window on 1 KB. Takes a
# few minutes.
#
# --jobs-1g adds orvalin-cli -j on 1 GB of real prose and of generated
# text (2, 4, 8 threads and one per core, each in turn with one thread and
# cat of the same file), with peak memory: about two minutes more, and
# 1 GB of files for a while.
set -euo pipefail
jobs_1g=0
for arg in "$@"; do
  case $arg in
    --jobs-1g) jobs_1g=1 ;;
    *) echo "usage: scripts/bench.sh [--jobs-1g]" >&2; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALIN_BUILD_TESTS=OFF >/dev/null
targets=(orvalin-cli bench_translit orvalin-benchgen orvalin-benchrun python_module)
for gui in bench_window bench_documents word_lists; do
  if cmake --build build-bench --target help | grep -q "^$gui:"; then targets+=("$gui"); fi
done
cmake --build build-bench --target "${targets[@]}" >/dev/null

bin=build-bench/bin
data=build-bench/benchdata
mkdir -p "$data"
"$bin/orvalin-benchgen" files "$data"
"$bin/orvalin-benchgen" prose "$data"
text="$data/text.cp1251.txt"
utf8="$data/text.utf8.txt"
bytes=$(stat -c %s "$text")
utf8_bytes=$(stat -c %s "$utf8")
run() { "$bin/orvalin-benchrun" "$@"; }
# cli SET: the command line of orvalin-cli for rule set SET (A, B or C).
# One thread (-j 1) wherever a figure is not about the threads.
cli() { cli=("$bin/orvalin-cli" -j 1 -r "$data/rules_$1.trs" -m "$1"); }
seconds() { echo "${1%% s*}"; }

echo "== machine: $(nproc) cores, $(grep -m1 "model name" /proc/cpuinfo | cut -d: -f2- | xargs); load average now: $(cut -d" " -f1-3 /proc/loadavg) (other work on the machine slows every figure)"
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }

shipped=(icao bgn-pcgn uk-kmu-2010 gost-779a)
"$bin/orvalin-benchgen" letters "$data" "$bin/translit.trs" "${shipped[@]}"
# icu_of METHOD: uconv's arguments for ICU's transform of the same system,
# or for the method's letters as ICU rules where ICU has no such system.
icu_of() {
  case $1 in
    bgn-pcgn) icu=(-x Russian-Latin/BGN); icu_name="ICU Russian-Latin/BGN" ;;
    gost-779a) icu=(-x Cyrillic-Latin); icu_name="ICU Cyrillic-Latin (ISO 9, but э é)" ;;
    *) icu=(-x "$(cat "$data/icu_$1.txt")"); icu_name="ICU rules of its letters" ;;
  esac
}
# shipped_rows UTF8 CP1251: each shipped method on the UTF-8 text against
# the Windows-1251 letter rules of the same method on the same text in
# Windows-1251 and against ICU, processor time, five rounds alternated.
shipped_rows() {
  local utf8=$1 cp1251=$2 chars m
  chars=$(stat -c %s "$cp1251")
  for m in "${shipped[@]}"; do
    icu_of "$m"
    local ts=() tl=() tu=() rl=() ru=()
    for _ in 1 2 3 4 5; do
      ts+=("$(seconds "$(run 1 "$chars" "$bin/orvalin-cli" -j 1 -m "$m" "$utf8")")")
      tl+=("$(seconds "$(run 1 "$chars" "$bin/orvalin-cli" -j 1 -r "$data/letters_$m.trs" -m L -e windows-1251 "$cp1251")")")
      tu+=("$(seconds "$(run 1 "$chars" uconv -f utf-8 -t utf-8 "${icu[@]}" "$utf8")")")
      rl+=("$(awk -v s="${ts[-1]}" -v l="${tl[-1]}" 'BEGIN { print s / l }')")
      ru+=("$(awk -v s="${ts[-1]}" -v u="${tu[-1]}" 'BEGIN { print u / s }')")
    done
    awk -v m="$m" -v n="$chars" -v s="$(median "${ts[@]}")" -v l="$(median "${tl[@]}")" \
        -v u="$(median "${tu[@]}")" -v rl="$(median "${rl[@]}")" -v ru="$(median "${ru[@]}")" \
        -v name="$icu_name" 'BEGIN {
      printf "  %-12s %.3f s %6.1f MB/s | letters -e windows-1251 %.3f s: %.2fx their time | %s %.3f s: %.1fx as fast\n",
        m, s, n / 1e6 / s, l, rl, name, u, ru }'
  done
}

echo "== Shipped methods: orvalin-cli on UTF-8 text against the same method's letters as plain rules in Windows-1251 on the same text in Windows-1251, and against ICU's uconv (processor time, medians of 5 alternated rounds; ratios: medians of the rounds' own)"
echo "   targets: icao within 1.5x the letter rules' time and at least 15x as fast as ICU; bgn-pcgn at least 25x as fast as ICU"
echo "  real prose (fortunes-ru eight times over, $(stat -c %s "$data/prose8.cp1251.txt") characters):"
shipped_rows "$data/prose8.utf8.txt" "$data/prose8.cp1251.txt"
echo "  generated text ($(stat -c %s "$text") characters):"
shipped_rows "$utf8" "$text"

# starts CMD...: the processor time of 100 runs of CMD on empty input.
starts() {
  seconds "$(run 1 1 sh -c 'for _ in $(seq 100); do "$@" /dev/null; done' sh "$@")"
}
echo "== Reading the shipped rule file: orvalin-cli -j 1 -m icao on empty input against -m L of icao's letters as a file of $(stat -c %s "$data/letters_icao.trs") bytes, processor time of a run (100 runs a round, five rounds alternated, medians); target: at most about 1 ms more"
tf=() tl=() td=()
for _ in 1 2 3 4 5; do
  tf+=("$(starts "$bin/orvalin-cli" -j 1 -m icao)")
  tl+=("$(starts "$bin/orvalin-cli" -j 1 -r "$data/letters_icao.trs" -m L)")
  td+=("$(awk -v f="${tf[-1]}" -v l="${tl[-1]}" 'BEGIN { print (f - l) * 10 }')")
done
awk -v f="$(median "${tf[@]}")" -v l="$(median "${tl[@]}")" -v d="$(median "${td[@]}")" 'BEGIN {
  printf "  shipped file %.2f ms, letters file %.2f ms: %.2f ms more\n", f * 10, l * 10, d }'

echo
echo "== TranslitText in process: real prose, then $bytes bytes of generated Windows-1251 text"
"$bin/bench_translit" --benchmark_counters_tabular=true --benchmark_color=false

echo
prose="$data/prose8.cp1251.txt"
prose_bytes=$(stat -c %s "$prose")
echo "== orvalin-cli on the real prose eight times over ($prose_bytes characters; processor time, median of 5, runs alternated; rule set C of its words)"
cli A; a1251=("${cli[@]}" -e windows-1251 "$prose"); a8=("${cli[@]}" -e utf-8 "$data/prose8.utf8.txt")
c1251=("$bin/orvalin-cli" -j 1 -r "$data/rules_Cw.trs" -m C -e windows-1251 "$prose")
cf1251=("$bin/orvalin-cli" -j 1 -r "$data/rules_Cf.trs" -m C -e windows-1251 "$prose")
times_a=() times_a8=() times_c=() times_cf=()
for _ in 1 2 3 4 5; do
  times_a+=("$(seconds "$(run 1 "$prose_bytes" "${a1251[@]}")")")
  times_a8+=("$(seconds "$(run 1 "$prose_bytes" "${a8[@]}")")")
  times_c+=("$(seconds "$(run 1 "$prose_bytes" "${c1251[@]}")")")
  times_cf+=("$(seconds "$(run 1 "$prose_bytes" "${cf1251[@]}")")")
done
awk -v n="$prose_bytes" -v a="$(median "${times_a[@]}")" -v a8="$(median "${times_a8[@]}")" -v c="$(median "${times_c[@]}")" \
    -v cf="$(median "${times_cf[@]}")" -v cf_max="$(sed -n 's/^max=\([0-9]*\).*/\1/p' "$data/rules_Cf.trs")" 'BEGIN {
  printf "  A -e windows-1251: %.3f s  %.1f MB/s\n", a, n / 1e6 / a
  printf "  A -e utf-8:        %.3f s  %.1f MB/s: %.0f%% of the characters per second of -e windows-1251 (target: at least 60%%)\n", a8, n / 1e6 / a8, a / a8 * 100
  printf "  C -e windows-1251: %.3f s  %.1f MB/s: %.2fx the processor time of A (target: at most 2.5x)\n", c, n / 1e6 / c, c / a
  printf "  C of its words as they first come (rare and hyphenated ones too, max %s), -e windows-1251: %.3f s  %.1f MB/s: %.2fx the processor time of A (target: at most 2.5x)\n",
    cf_max, cf, n / 1e6 / cf, cf / a }'

echo
echo "== Generated text: orvalin-cli, output to /dev/null (processor time, best of 3; MB/s of the $bytes-character text)"
for set in A B C; do
  cli "$set"
  printf '  %s -e windows-1251: ' "$set"; run 3 "$bytes" "${cli[@]}" -e windows-1251 "$text"
  printf '  %s -e utf-8:        ' "$set"; run 3 "$bytes" "${cli[@]}" -e utf-8 "$utf8"
done

echo
echo "== ICU uconv -x with rule set A written as ICU transform rules, same text in UTF-8 ($utf8_bytes bytes)"
icu_rules=$(cat "$data/icu_A.txt")
cli A
uconv_line=$(run 3 "$bytes" uconv -f utf-8 -t utf-8 -x "$icu_rules" "$utf8")
cli_line=$(run 3 "$bytes" "${cli[@]}" -e windows-1251 "$text")
cli8_line=$(run 3 "$bytes" "${cli[@]}" -e utf-8 "$utf8")
echo "  uconv -x:                   $uconv_line"
echo "  orvalin-cli -e windows-1251: $cli_line"
echo "  orvalin-cli -e utf-8:        $cli8_line"
awk -v u="$(seconds "$uconv_line")" -v c="$(seconds "$cli_line")" -v c8="$(seconds "$cli8_line")" 'BEGIN {
  printf "  orvalin-cli is %.1fx as fast as uconv with -e windows-1251, %.1fx with -e utf-8\n", u / c, u / c8 }'
if cmp -s <(uconv -f utf-8 -t utf-8 -x "$icu_rules" "$utf8") <("${cli[@]}" "$utf8"); then
  echo "  the outputs of uconv and orvalin-cli are identical"
else
  echo "  WARNING: the outputs of uconv and orvalin-cli differ"
fi

echo
echo "== orvalin-cli on 1 GiB read from a pipe"
cli A
printf '  A -e windows-1251:          '
"$bin/orvalin-benchgen" stream 1024 | run 1 $((1024 << 20)) "${cli[@]}" -e windows-1251 -
cli C
printf '  C -e utf-8 (1 GiB of UTF-8): '
"$bin/orvalin-benchgen" stream 1024 utf-8 | run 1 $((1024 << 20)) "${cli[@]}" -e utf-8 -

echo
cores=$(nproc)
echo "== orvalin-cli memory bounds (peak resident memory must stay under 64 MiB whatever the input with one thread, under 64 + 8 MiB per thread with -j; here $cores threads)"
bounds_failed=0
# bounded LABEL CMD...: the benchrun line of one run with one thread and
# with one per core, each checked against its bound.
bounded() {
  local label=$1
  shift
  bounded_run "$label, -j 1" 64 "${@:1:1}" -j 1 "${@:2}"
  bounded_run "$label, -j $cores" $((64 + 8 * cores)) "${@:1:1}" -j "$cores" "${@:2}"
}
bounded_run() {
  local label=$1 bound_mib=$2 line peak
  shift 2
  line=$(run 1 1 "$@")
  peak=$(sed -n 's/.*peak RSS \([0-9.]*\) MiB.*/\1/p' <<< "$line")
  if awk -v p="$peak" -v b="$bound_mib" 'BEGIN { exit !(p < b) }'; then
    echo "  $label: $line"
  else
    echo "  FAIL $label: $line"
    bounds_failed=1
  fi
}
printf '[V]\r\na=%s\r\n' "$(head -c 1000 /dev/zero | tr '\0' v)" > "$data/long_value.trs"
head -c $((8 << 20)) /dev/zero | tr '\0' a > "$data/a8.txt"
bounded "a=(1,000 bytes) on 8 MiB of a (8 GB out)" "$bin/orvalin-cli" -r "$data/long_value.trs" -m V "$data/a8.txt"
head -c $((16 << 20)) /dev/zero | tr '\0' '\200' > "$data/invalid16.txt"
bounded "16 MiB of invalid UTF-8 (0x80)" "$bin/orvalin-cli" -r "$data/rules_A.trs" -m A "$data/invalid16.txt"
head -c $((200 << 20)) /dev/zero | tr '\0' '\200' > "$data/invalid200.txt"
bounded "200 MiB of invalid UTF-8 (0x80)" "$bin/orvalin-cli" -r "$data/rules_A.trs" -m A "$data/invalid200.txt"
rm -f "$data/a8.txt" "$data/invalid16.txt" "$data/invalid200.txt"
cli A
as_utf8=$(run 3 "$bytes" "${cli[@]}" -e utf-8 "$utf8")
forgot=$(run 3 "$bytes" "${cli[@]}" -e utf-8 "$text")
echo "  the Windows-1251 text given as UTF-8 (every letter invalid): $forgot"
echo "  the same text in UTF-8:                                    $as_utf8"
awk -v f="$(seconds "$forgot")" -v u="$(seconds "$as_utf8")" 'BEGIN {
  printf "  the invalid-byte path takes %.2fx the time of the valid one (target: at most 2x)\n", f / u }'

echo
echo "== Hostile rule files: orvalin-cli with each against a harmless rule file of the same size, same text (processor time, best of 3; target: within 3x)"
hostile="$data/hostile"
mkdir -p "$hostile"
"$bin/orvalin-benchgen" hostile "$hostile"
hostile_case() {
  local name=$1 what=$2 text="$hostile/$1.txt" bad good
  bad=$(run 3 "$(stat -c %s "$text")" "$bin/orvalin-cli" -j 1 -r "$hostile/hostile_$name.trs" -m T -e windows-1251 "$text")
  good=$(run 3 "$(stat -c %s "$text")" "$bin/orvalin-cli" -j 1 -r "$hostile/harmless_$name.trs" -m T -e windows-1251 "$text")
  awk -v w="$what" -v b="$(seconds "$bad")" -v g="$(seconds "$good")" 'BEGIN {
    printf "  %-72s %.3f s against %.3f s: %.2fx\n", w, b, g, (g > 0 ? b / g : 0) }'
}
hostile_case value "a value of 2 MiB that never matches, 40 MB of lines of x"
hostile_case key "a key of 1,000,000 letters (max as long), 4 MiB of x in one line"
hostile_case context_key "context rules (UTF-8), a key of 300,000 letters, 4 MiB of x in one line"
hostile_case collisions "20,000 keys that shared the low 15 bits of the old hash, 660 KB"
hostile_case context_collisions "the same keys as context rules, 660 KB"
hostile_case many_rules "context rules, x{a}=1 100,000 times, then a=A (and ab=AB), 100 KB"
rm -rf "$hostile"

echo
echo "== GNU parallel -j2 --pipe-part --block 64M -k against one run, the same 256 MiB file, output to a file (wall time, best of 3)"
# wall OUTPUT COMMAND...: the best wall time of 3 runs, and the processor
# time (user + system, children included) of that run.
wall() {
  local out=$1 best="" line
  shift
  for _ in 1 2 3; do
    line=$({ TIMEFORMAT="%R %U %S"; time "$@" > "$out"; } 2>&1 | tail -n 1)
    if [[ -z "$best" ]] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best=$line; fi
  done
  echo "$best"
}
parallel_row() {
  local set=$1 encoding=$2 file=$3 one par
  cli "$set"
  one=$(wall "$data/one.out" "${cli[@]}" -e "$encoding" "$file")
  par=$(wall "$data/parallel.out" parallel --will-cite -j2 --pipe-part -a "$file" --block 64M -k -q \
          "${cli[@]}" -e "$encoding")
  cmp -s "$data/one.out" "$data/parallel.out" || echo "  WARNING: the outputs of parallel and one run differ"
  awk -v set="$set" -v e="$encoding" -v one="$one" -v par="$par" 'BEGIN {
    split(one, o, " "); split(par, p, " ")
    printf "  %s -e %-12s one run %.2f s (processor %.2f s), parallel %.2f s (processor %.2f s): speed-up %.2fx\n",
      set, e, o[1], o[2] + o[3], p[1], p[2] + p[3], o[1] / p[1] }'
}
"$bin/orvalin-benchgen" stream 256 > "$data/big.cp1251.txt"
"$bin/orvalin-benchgen" stream 256 utf-8 > "$data/big.utf8.txt"
parallel_row A windows-1251 "$data/big.cp1251.txt"
parallel_row C utf-8 "$data/big.utf8.txt"
rm -f "$data/big.cp1251.txt" "$data/big.utf8.txt" "$data/one.out" "$data/parallel.out"

if [[ $jobs_1g -eq 1 ]]; then
  echo
  echo "== orvalin-cli -j on 1 GB of UTF-8 text, shipped icao, output to /dev/null: each thread count in turn with one thread, five pairs, the median of the pairs' speed-ups (and of their wall, processor time and peak memory: /usr/bin/time), against cat FILE > /dev/null"
  echo "   targets: at least 0.75 x N the speed of one thread up to 8; on all cores within 3x cat's wall time; peak memory at most 64 MiB + 8 MiB per thread"
  # once CMD...: "WALL USER SYS MAXRSS_KIB" of one run.
  once() { /usr/bin/time -f "%e %U %S %M" "$@" 2>&1 > /dev/null | tail -n 1; }
  # paired N FILE: "WALL CPU MAXRSS_KIB SPEEDUP CAT_RATIO ONE_WALL" of -j N, medians
  # over five rounds of -j 1, -j N and cat in turn (the machine's speed
  # drifts: a ratio within a round holds better than one across rounds).
  paired() {
    local n=$1 file=$2 r rows=""
    for r in 1 2 3 4 5; do
      rows+="$(once "$bin/orvalin-cli" -m icao -j 1 "$file") $(once "$bin/orvalin-cli" -m icao -j "$n" "$file") $(once cat "$file")"$'\n'
    done
    printf '%s' "$rows" | awk '
      function median(a, k,   i, j, t) {
        for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return a[int((k + 1) / 2)] }
      { k++; o[k] = $1; w[k] = $5; c[k] = $6 + $7; m[k] = $8; s[k] = $1 / $5; q[k] = $5 / ($9 > 0 ? $9 : 0.01) }
      END { printf "%s %s %s %s %s %s\n", median(w, k), median(c, k), median(m, k), median(s, k), median(q, k), median(o, k) }'
  }
  jobs_rows() {
    local file=$1 n line
    cat "$file" > /dev/null
    echo "  $2 ($(stat -c %s "$file") bytes), load average $(cut -d" " -f1-3 /proc/loadavg):"
    local counts=()
    for n in 2 4 8; do [[ $n -ge $cores ]] || counts+=("$n"); done
    for n in "${counts[@]}" "$cores"; do
      line=$(paired "$n" "$file")
      awk -v n="$n" -v l="$line" 'BEGIN {
        split(l, t, " ")
        printf "    -j %-2d %6.2f s  %5.2fx one thread (%.2f s; target %s)  processor %6.2f s  peak %6.1f MiB (bound %d)  %5.1fx cat\n",
          n, t[1], t[4], t[6], n <= 8 ? sprintf("%.2fx", 0.75 * n) : "none", t[2], t[3] / 1024, 64 + 8 * n, t[5] }'
    done
    if cmp -s <("$bin/orvalin-cli" -m icao -j 1 "$file") <("$bin/orvalin-cli" -m icao -j "$cores" "$file"); then
      echo "    -j 1 and -j $cores give the same bytes"
    else
      echo "    WARNING: -j 1 and -j $cores give different bytes"
    fi
  }
  big=$data/prose1g.utf8.txt
  : > "$big"
  while [[ $(stat -c %s "$big") -lt 1000000000 ]]; do cat "$data/prose8.utf8.txt" >> "$big"; done
  jobs_rows "$big" "real prose, fortunes-ru over and over"
  "$bin/orvalin-benchgen" stream 954 utf-8 > "$big"
  jobs_rows "$big" "generated text"
  rm -f "$big"
fi

echo
/usr/bin/python3 bench/python/bench_module.py build-bench/python "$bin/orvalin-cli" \
  "$data/prose1.cp1251.txt"

echo
echo "== Rule files in memory: 20 MB of each kind of content, peak memory of orvalin-cli over the file's size (/usr/bin/time; target about 4x plus a constant), -m on empty input; the window (offscreen) once it lists the methods, less its peak with an empty rule file"
rules20() { # KIND FILE: 20 MB of one kind of content
  local - n=20000000
  set +o pipefail # the generators stop when head has enough
  case $1 in
    sections) yes '[a]' | head -c "$n" > "$2" ;;
    keys) { echo '[a]'; echo 'max=8'; seq -f 'k%07.0f=v' 1 2000000; } | head -c "$n" > "$2" ;;
    same-key) { echo '[a]'; yes 'a='; } | head -c "$n" > "$2" ;;
    values) { echo '[a]'; yes "a=$(printf 'v%.0s' {1..1000})"; } | head -c "$n" > "$2" ;;
    names) seq -f "[$(printf 'n%.0s' {1..100})%.0f]" 1 1000000 | head -c "$n" > "$2" ;;
  esac
}
window_kib() { # RULE_FILE: the window's peak, in KiB
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$data/no-config" "$bin/bench_window" rules "$1" 2>/dev/null | cut -d" " -f1
}
if [[ -x "$bin/bench_window" ]]; then
  : > "$data/rules-empty.trs"
  window_base=$(window_kib "$data/rules-empty.trs")
  rm -f "$data/rules-empty.trs"
fi
for kind in sections keys same-key values names; do
  file="$data/rules20.trs"
  rules20 "$kind" "$file"
  size=$(stat -c %s "$file")
  printf '  %-9s' "$kind"
  for action in -l "-m a" --check; do
    # shellcheck disable=SC2086
    kib=$(/usr/bin/time -f %M "$bin/orvalin-cli" -r "$file" $action < /dev/null 2>&1 > /dev/null | tail -n 1 || true)
    awk -v a="$action" -v k="$kib" -v n="$size" 'BEGIN { printf "  %s %5.0f MiB %5.1fx", a, k / 1024, k * 1024 / n }'
  done
  if [[ -n "${window_base:-}" ]]; then
    kib=$(window_kib "$file")
    awk -v k="$kib" -v b="$window_base" -v n="$size" 'BEGIN { printf "  window %5.0f MiB %5.1fx", k / 1024, (k - b) * 1024 / n }'
  fi
  echo
done
rm -f "$data/rules20.trs"

echo
echo "== orvalin-cli --check: 100,000 keys, sections and UTF-8 section names (wall time, best of 3)"
check_file="$data/check.trs"
for kind in keys sections utf8-names; do
  case $kind in # (no pipe: seq ends by itself)
    keys) { echo '[a]'; seq -f 'k%06.0f=v' 1 100000; } > "$check_file" ;;
    sections) seq -f '[s%.0f]' 1 100000 > "$check_file" ;;
    utf8-names) seq -f '[Раздел %.0f]' 1 100000 > "$check_file" ;;
  esac
  best=$(for _ in 1 2 3; do /usr/bin/time -f %e "$bin/orvalin-cli" -r "$check_file" --check 2>&1 > /dev/null | tail -n 1 || true; done | sort -g | head -n 1)
  printf '  %-10s %s s\n' "$kind" "$best"
done
rm -f "$check_file"

if [[ -x "$bin/bench_window" ]]; then
  echo
  echo "== Start through the window (offscreen)"
  QT_QPA_PLATFORM=offscreen "$bin/bench_window"
fi
if [[ -x "$bin/bench_documents" ]]; then
  echo
  echo "== Opening and saving a 50 MiB document in the window (offscreen)"
  QT_QPA_PLATFORM=offscreen "$bin/bench_documents"
fi

if [[ -f "$bin/icao-back.words" ]]; then
  echo
  echo "== Ways back with a word list (frequencies from manpages-ru, gimp-help-ru, debian-faq-ru; misses by kind;"
  echo "   manpages-uk, gimp-help-uk; the Belarusian and Bulgarian translations of data/dictionary.py)"
  /usr/bin/python3 bench/reverse_words.py "$bin/orvalin-cli" "$bin/translit.trs" data/translit.trs \
    icao wikipedia bgn-pcgn-ascii telegram uk-kmu-2010 uk-bgn-pcgn-1965 bg-2009 be-2007 be-bgn-pcgn be-ala-lc
  # A way back with its list on the prose in Latin (the prose through its
  # forward method) against the forward method on the Cyrillic prose.
  echo "  the way back on the real prose in Latin against its forward method on the prose in Cyrillic (processor time, medians of 5 alternated rounds; target: within 2.5x):"
  for m in icao telegram; do
    "$bin/orvalin-cli" -j 1 -m "$m" "$data/prose8.utf8.txt" > "$data/prose8.$m.txt"
    tf=() tb=() rb=()
    for _ in 1 2 3 4 5; do
      tf+=("$(seconds "$(run 1 "$prose_bytes" "$bin/orvalin-cli" -j 1 -m "$m" "$data/prose8.utf8.txt")")")
      tb+=("$(seconds "$(run 1 "$prose_bytes" "$bin/orvalin-cli" -j 1 -m "$m-back" "$data/prose8.$m.txt")")")
      rb+=("$(awk -v b="${tb[-1]}" -v f="${tf[-1]}" 'BEGIN { print b / f }')")
    done
    awk -v m="$m" -v f="$(median "${tf[@]}")" -v b="$(median "${tb[@]}")" -v r="$(median "${rb[@]}")" 'BEGIN {
      printf "    %-9s %.3f s, %s-back %.3f s: %.1fx\n", m, f, m, b, r }'
    rm -f "$data/prose8.$m.txt"
  done
  # Preparing icao-back with its word list: orvalin-cli on 1 KB of ICAO
  # Latin, against the same method without the list: a copy of the rule
  # file with no lists beside it (targets 100 ms, 200 MB).
  head -c 1024 "$data/prose1.cp1251.txt" | iconv -f cp1251 -t utf-8 -c |
    "$bin/orvalin-cli" -m icao > "$data/icao-1k.txt"
  mkdir -p "$data/no-lists"
  cp "$bin/translit.trs" "$data/no-lists/translit.trs"
  echo "  preparing icao-back: orvalin-cli on 1 KB of ICAO Latin (best of 5; targets: 100 ms, 200 MB):"
  echo "    with its list:    $(run 5 1024 "$bin/orvalin-cli" -m icao-back "$data/icao-1k.txt")"
  echo "    without its list: $(run 5 1024 "$bin/orvalin-cli" -r "$data/no-lists/translit.trs" -m icao-back "$data/icao-1k.txt")"
  if [[ -x "$bin/bench_window" ]]; then
    echo "  Start through the window (offscreen; target 150 ms):"
    for rules in "$bin/translit.trs" "$data/no-lists/translit.trs"; do
      printf '    %s: ' "$([[ $rules == "$bin/translit.trs" ]] && echo "with its list" || echo "without its list")"
      XDG_CONFIG_HOME="$data/no-lists" QT_QPA_PLATFORM=offscreen "$bin/bench_window" "$rules" icao-back "$data/icao-1k.txt" 2> /dev/null
    done
  fi
  rm -rf "$data/no-lists"
  # The other languages' lists: each on 1 KB of its Latin (of the first
  # lines of its dictionary), with the list.
  for method in uk-kmu-2010 uk-bgn-pcgn-1965 bg-2009 be-2007 be-bgn-pcgn be-ala-lc; do
    [[ -f "$bin/$method-back.words" ]] || continue
    dictionary=$(ls /usr/share/hunspell/"${method%%-*}"_*.dic | head -n 1)
    # Whole words, read by awk alone: a pipe cut short at 1 KB ended the
    # script under pipefail (SIGPIPE upstream, iconv -c's status downstream).
    LC_ALL=C awk -F/ 'NR > 1 { print $1; n += length($1) + 1; if (n >= 1024) exit }' "$dictionary" |
      "$bin/orvalin-cli" -m "$method" > "$data/$method-1k.txt"
    /usr/bin/time -f "  $method-back on 1 KB: %e s, peak %M KB" \
      "$bin/orvalin-cli" -m "$method-back" "$data/$method-1k.txt" > /dev/null
  done
fi

if [[ $bounds_failed -ne 0 ]]; then
  echo "FAIL: a memory bound above was exceeded" >&2
  exit 1
fi
