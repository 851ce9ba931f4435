#!/usr/bin/env bash
# `make bench`: a release build in build/release (-O2, no sanitizers, no tests), the database, the
# peer programs (dialog, whiptail, less), every benchmark, then the tables on the terminal and
# the same in build/bench.json. The benchmarks' own output, and the bytes of every measured key,
# are kept in build/release/. (build/bench is the plain build's benchmarks folder.)
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/release
jobs=${JOBS:-$(nproc)}

# the peers gazette is measured beside, from Debian like every other dependency
GAZETTE_WITH_PEERS=1 scripts/deps.sh ||
  echo "bench: without the peers, their columns stay empty" >&2

mkdir -p "$out"
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DGAZETTE_SANITIZE=OFF -DGAZETTE_TESTS=OFF -DGAZETTE_BENCH=ON >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "$jobs" >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log" >&2; exit 1; }
for program in gazette_bench_scans gazette_bench_terminal gazette_bench_peers gazette_bench_tools \
  gazette_bench_find gazette_bench_largest gazette_bench_compare gazette_bench_report; do
  if [ ! -x "$out/bench/$program" ]; then
    echo "bench: $program was not built (is libbenchmark-dev installed? scripts/deps.sh)" >&2
    exit 1
  fi
done

# the profile package fetched once for the plain build serves this one too
if [ -d build/factbook/package ] && [ ! -e "$out/factbook" ]; then
  ln -s ../factbook "$out/factbook"
fi
scripts/make-data.sh "$out" >"$out/data.log" 2>&1 || { cat "$out/data.log" >&2; exit 1; }
data=$PWD/$out/data
package=$PWD/$out/factbook/package
if cmp -s "$data/world92.ndx" data/sample/world92.ndx; then
  database="the sample database (data/sample): the real one could not be imported"
else
  database="the imported country profiles in $out/data"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export GAZETTE_BENCH_SCRATCH=$scratch
run() {  # NAME PROGRAM: one benchmark program, its JSON beside its log
  local name=$1
  shift
  "$@" --benchmark_out="$PWD/$out/bench-$name.json" --benchmark_out_format=json \
    >"$out/bench-$name.log" 2>&1 || { tail -n 20 "$out/bench-$name.log" >&2; exit 1; }
}
GAZETTE_BENCH_DATA=$data run scans "$out/bench/gazette_bench_scans"
GAZETTE_BENCH_DATA=$data run find "$out/bench/gazette_bench_find"
run largest "$out/bench/gazette_bench_largest"
GAZETTE_BENCH_DATA=$data run compare "$out/bench/gazette_bench_compare"
GAZETTE_BENCH_BIN=$PWD/$out/gazette GAZETTE_BENCH_DATA=$data GAZETTE_BENCH_TRACE=$PWD/$out/bench-keys.txt \
  run terminal "$out/bench/gazette_bench_terminal"
GAZETTE_BENCH_BIN=$PWD/$out/gazette GAZETTE_BENCH_DATA=$data run peers "$out/bench/gazette_bench_peers"
# the weekly editions, when GAZETTE_EDITIONS names a folder of them: the largest is imported
GAZETTE_BENCH_IMPORT=$PWD/$out/gazette-import GAZETTE_BENCH_CHECK=$PWD/$out/gazette-check \
  GAZETTE_BENCH_SHELF=$PWD/$out/gazette-shelf GAZETTE_BENCH_PACKAGE=$package GAZETTE_BENCH_EDITIONS=${GAZETTE_EDITIONS:-} \
  run tools "$out/bench/gazette_bench_tools"

"$out/bench/gazette_bench_report" build/bench.json "database=$database" "cores=$(nproc)" \
  "machine=$(uname -srm)" "commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)" -- \
  "$out/bench-scans.json" "$out/bench-find.json" "$out/bench-largest.json" \
  "$out/bench-compare.json" "$out/bench-terminal.json" "$out/bench-peers.json" \
  "$out/bench-tools.json"
echo "written to build/bench.json; the bytes of each measured key are in $out/bench-keys.txt"
