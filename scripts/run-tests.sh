#!/usr/bin/env bash
# Builds and tests each build tree in turn, printing only what went wrong (compiler messages, the
# output of failing tests), then one line for all of them: a test counts as passed when it passed
# in every tree. Each tree keeps its whole output in build-output.log and test-output.log.
#   scripts/run-tests.sh JOBS LABEL=BUILD_DIR...      e.g. 8 plain=build ASan/UBSan=build/asan
set -uo pipefail

jobs=$1
shift
results=$(mktemp)
trap 'rm -f "$results"' EXIT
labels=()
broken=()

say() { echo "make test: $*"; }

# Drops the build's progress lines; warnings and errors stay.
quiet_build() {
  grep --line-buffered -Ev '^\[ *[0-9]+%\] |^Consolidate compiler generated dependencies|^g?make\[[0-9]+\]: (Entering|Leaving) directory|^-- ' || true
}

# Drops the lines of tests that passed; what failed and ctest's list of failures stay.
quiet_tests() {
  grep -Ev '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$|^Test project |^ *$|^Total Test time' || true
}

# "label<TAB>name<TAB>result" for each test ctest reports, from its output.
results_of() {
  awk -v label="$1" '
    match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /) {
      rest = substr($0, RLENGTH + 1)
      if (!match(rest, / \.+( +|\*\*\*)/)) next
      name = substr(rest, 1, RSTART - 1)
      result = substr(rest, RSTART + RLENGTH)
      sub(/ +[0-9.]+ sec$/, "", result)
      print label "\t" name "\t" result
    }' "$2"
}

for run in "$@"; do
  label=${run%%=*}
  dir=${run#*=}
  labels+=("$label")
  cmake --build "$dir" -j "$jobs" 2>&1 | tee "$dir/build-output.log" | quiet_build
  if [ "${PIPESTATUS[0]}" -ne 0 ]; then
    say "$dir did not build (its whole output: $dir/build-output.log)"
    exit 1
  fi
  log=$dir/test-output.log
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300) >"$log" 2>&1
  status=$?
  these=$(results_of "$label" "$log")
  [ -n "$these" ] && echo "$these" >>"$results"
  if [ "$status" -ne 0 ]; then
    quiet_tests <"$log"
    broken+=("$log")
    # ctest failed without a failing test to show for it (no tests found, a bad option)
    { [ -n "$these" ] && grep -qv $'\tPassed$' <<<"$these"; } || printf '%s\t(ctest)\texit status %s\n' "$label" "$status" >>"$results"
  fi
done

what=${labels[0]}
[ ${#labels[@]} -gt 1 ] && what=$(printf '%s and ' "${labels[@]:0:${#labels[@]}-1}")${labels[-1]}
summary=$(awk -F'\t' '
  { seen[$2] = 1
    if ($3 == "Passed") next
    if ($3 ~ /Skipped/) { skipped[$2] = 1; next }
    failed[$2] = 1 }
  END {
    for (name in seen) {
      if (name in failed) f++
      else if (name in skipped) s++
      else p++
    }
    printf "%d passed, %d failed", p, f
    if (s) printf ", %d skipped", s
    exit (f > 0)
  }' "$results")
failed=$?
summary+=" ($what)"
[ ${#broken[@]} -gt 0 ] && failed=1 && summary+="; whole output in ${broken[*]}"
say "$summary"
exit "$failed"
