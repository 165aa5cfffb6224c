#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and prints every figure:
# TranslitText with and without hooks, orvalin-cli in both encodings, ICU's
# uconv -x with the same one-letter rules on the same text, and the peak
# memory of orvalin-cli on 1 GiB of input. Takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALIN_BUILD_TESTS=OFF >/dev/null
targets=(orvalin-cli bench_translit orvalin-benchgen orvalin-benchrun)
if cmake --build build-bench --target help | grep -q '^bench_window:'; then targets+=(bench_window); fi
cmake --build build-bench --target "${targets[@]}" >/dev/null

bin=build-bench/bin
data=build-bench/benchdata
mkdir -p "$data"
"$bin/orvalin-benchgen" files "$data"
text="$data/text.cp1251.txt"
utf8="$data/text.utf8.txt"
bytes=$(stat -c %s "$text")
utf8_bytes=$(stat -c %s "$utf8")
cli=("$bin/orvalin-cli" -r "$data/rules.trs")
run() { "$bin/orvalin-benchrun" "$@"; }

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | xargs)"
echo "== TranslitText (in process, $bytes bytes)"
"$bin/bench_translit" --benchmark_counters_tabular=true

echo
echo "== orvalin-cli on the same text ($bytes characters; MB/s are of the Windows-1251 size)"
for set in A B C; do
  printf '  %s -e windows-1251: ' "$set"; run 3 "$bytes" "${cli[@]}" -m "$set" -e windows-1251 "$text"
  printf '  %s -e utf-8:        ' "$set"; run 3 "$bytes" "${cli[@]}" -m "$set" -e utf-8 "$utf8"
done

echo
echo "== ICU uconv -x with rule set A as ICU transform rules, on the UTF-8 text ($utf8_bytes bytes)"
icu_rules=$(cat "$data/icu_a.txt")
printf '  uconv -x:                     '
uconv_line=$(run 1 "$bytes" uconv -f utf-8 -t utf-8 -x "$icu_rules" "$utf8")
echo "$uconv_line"
cli_line=$(run 3 "$bytes" "${cli[@]}" -m A -e windows-1251 "$text")
cli8_line=$(run 3 "$bytes" "${cli[@]}" -m A -e utf-8 "$utf8")
awk -v u="${uconv_line%% s*}" -v c="${cli_line%% s*}" -v c8="${cli8_line%% s*}" 'BEGIN {
  printf "  orvalin-cli A is %.1fx as fast as uconv (-e windows-1251), %.1fx (-e utf-8, same input)\n", u / c, u / c8 }'
if cmp -s <(uconv -f utf-8 -t utf-8 -x "$icu_rules" "$utf8") <("${cli[@]}" -m A "$utf8"); then
  echo "  outputs of uconv and orvalin-cli -e utf-8 are identical"
else
  echo "  WARNING: outputs of uconv and orvalin-cli differ"
fi

echo
echo "== orvalin-cli on 1 GiB from a pipe (rule set A, -e windows-1251)"
printf '  '
"$bin/orvalin-benchgen" stream 1024 | run 1 $((1024 << 20)) "${cli[@]}" -m A -e windows-1251 -
printf '  rule set C, -e utf-8, 1 GiB of UTF-8: '
"$bin/orvalin-benchgen" stream 1024 utf-8 | run 1 $((1024 << 20)) "${cli[@]}" -m C -e utf-8 -

if [[ -x "$bin/bench_window" ]]; then
  echo
  echo "== Start through the window (offscreen)"
  QT_QPA_PLATFORM=offscreen "$bin/bench_window"
fi
