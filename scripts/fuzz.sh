#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS (default 60):
# first every kept crash input of fuzz/regressions/<target>/ as a plain input, then the fuzzer
# over a copy of fuzz/corpus/<target>/, so the committed seeds never change. Fails when any target
# crashes; the input that did it is left in build/fuzz/artifacts/<target>/. The targets run side by
# side, as many at once as there are cores.
#   usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number of seconds per target)" >&2
  exit 2
fi

GAZETTE_WITH_FUZZ=1 scripts/deps.sh

build=$root/build/fuzz
targets=(index_loader_fuzz line_reader_scans_fuzz key_decoder_fuzz database_check_fuzz
  index_names_fuzz page_window_fuzz text_match_fuzz profile_text_fuzz compare_fuzz)
# long enough for what each input holds: a full index of 301 entries, a record over several
# 4096-byte blocks, a few dozen key sequences, a small database, a page of more lines than the
# window shows, a query and a page of lines, a profile with more sub-headings than a topic menu
# holds, a few records with a section each
declare -A maxLen=([index_loader_fuzz]=8192 [line_reader_scans_fuzz]=16384 [key_decoder_fuzz]=1024
  [database_check_fuzz]=16384 [index_names_fuzz]=8192 [page_window_fuzz]=8192 [text_match_fuzz]=4096
  [profile_text_fuzz]=16384 [compare_fuzz]=16384)

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DGAZETTE_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# the data targets write their input to files on every run; memory-backed storage runs them faster
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work=$(mktemp -d "${TMPDIR:-/tmp}/gazette-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One target: its kept crash inputs, then the fuzzer. Prints what it found into $work/$target.out
# and leaves $work/$target.failed with the reason when it failed.
fuzz_one() {
  local target=$1 binary=$build/fuzz/$1 artifacts=$build/artifacts/$1 out=$work/$1.out
  mkdir -p "$artifacts"
  # the targets work in a folder of their own, so every path they get is absolute
  local kept
  mapfile -t kept < <(find "$root/fuzz/regressions/$target" -type f ! -name '.*' 2>/dev/null | sort)
  if [ ${#kept[@]} -gt 0 ]; then
    echo "== $target: ${#kept[@]} kept crash inputs" >>"$out"
    if ! "$binary" -artifact_prefix="$artifacts/" "${kept[@]}" >"$work/$target.kept.log" 2>&1; then
      tail -n 40 "$work/$target.kept.log" >>"$out"
      echo "$target (a kept crash input)" >"$work/$target.failed"
      return
    fi
  fi
  echo "== $target: fuzzing for ${seconds} s" >>"$out"
  mkdir -p "$work/$target"
  cp -R "$root/fuzz/corpus/$target/." "$work/$target/"
  if ! "$binary" -max_total_time="$seconds" -max_len="${maxLen[$target]}" -timeout=10 \
      -rss_limit_mb=2048 -use_value_profile=1 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$work/$target" >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log" >>"$out"
    echo "$target" >"$work/$target.failed"
    return
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$work/$target.log" \
    >>"$out" || true
}

# as many targets at once as there are cores (each fuzzer runs on one), their reports in order
cores=$(nproc)
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$cores" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

failed=()
for target in "${targets[@]}"; do
  if [ -e "$work/$target.failed" ]; then
    cat "$work/$target.out" >&2
    failed+=("$(cat "$work/$target.failed")")
  else
    cat "$work/$target.out"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  echo "the inputs are in $build/artifacts/; keep each in fuzz/regressions/<target>/, named after its fault" >&2
  exit 1
fi
echo "fuzzing: no faults in ${#targets[@]} targets, ${seconds} s each"
