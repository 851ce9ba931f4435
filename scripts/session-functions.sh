#!/usr/bin/env bash
# Writes browser/session_functions.txt: the functions of the browser that an ordinary session
# runs (the title, the country list, a long page, waiting, back out to the end), one symbol a
# line. The browser is linked with these first and side by side, so that a session's code fills
# a few whole pages instead of touching nearly every page of the program; functions it leaves
# out (find, compare, the editions, the error paths, the runtime's unwinder) stay on pages that
# are only read when they run. Run it again when the browser's code has moved a good deal: a
# name no longer there is passed over, and a new function is only placed among the rest.
# The session is the peers benchmark's, run once with the browser under valgrind's callgrind
# (GAZETTE_WITH_PROFILE=1 scripts/deps.sh installs it).
#   scripts/session-functions.sh [BUILD]   BUILD: a release tree as bench/run.sh makes (build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
case $build in /*) ;; *) build=$PWD/$build ;; esac
list=$PWD/browser/session_functions.txt

say() { echo "session-functions: $*" >&2; }
command -v valgrind >/dev/null 2>&1 ||
  { say "valgrind is not installed (GAZETTE_WITH_PROFILE=1 scripts/deps.sh)"; exit 1; }
for file in "$build/gazette" "$build/bench/gazette_bench_peers" "$build/data/world92.ndx"; do
  [ -e "$file" ] || { say "$file is missing: build and import as bench/run.sh does"; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# the benchmark starts this in place of the browser; each run leaves its own profile
cat >"$scratch/gazette" <<EOF
#!/bin/sh
exec valgrind --tool=callgrind --demangle=no --callgrind-out-file=$scratch/profile.%p \
  "$build/gazette" "\$@"
EOF
chmod +x "$scratch/gazette"
GAZETTE_BENCH_ROUNDS=1 GAZETTE_BENCH_BIN=$scratch/gazette GAZETTE_BENCH_DATA=$build/data \
  GAZETTE_BENCH_SCRATCH=$scratch "$build/bench/gazette_bench_peers" --benchmark_filter=memory \
  >"$scratch/bench.log" 2>&1 || { tail -n 20 "$scratch/bench.log" >&2; exit 1; }

# a profile names an object or a function once, with its number (on any line that mentions
# it), and then by the number alone; a function's own lines follow its fn= in the object of ob=
# (callgrind names what it cannot place by an address or in brackets, none of them ours, and
# marks a call inside a recursion with 'N after the name)
awk -v program="$build/gazette" '
  FNR == 1 { delete objects; delete functions; object = "" }
  /^c?ob=\(/ {
    id = $1; sub(/^c?ob=/, "", id)
    if (NF > 1) objects[id] = $2
    if ($1 ~ /^ob=/) object = objects[id]
  }
  /^c?fn=\(/ {
    id = $1; sub(/^c?fn=/, "", id)
    if (NF > 1) functions[id] = $2
    if ($1 ~ /^fn=/ && object == program) print functions[id]
  }' "$scratch"/profile.* | sed "s/'[0-9]*$//" | grep -v -e '^0x' -e '^(' | LC_ALL=C sort -u >"$scratch/list"
[ -s "$scratch/list" ] || { say "the profiles name no function of $build/gazette"; exit 1; }
mv "$scratch/list" "$list"
say "$(wc -l <"$list") functions in $list"
