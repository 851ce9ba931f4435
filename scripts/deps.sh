#!/usr/bin/env bash
# Installs the Debian packages gazette builds and tests with, when any is missing.
# Quick when everything is present: one dpkg query, no network.
set -euo pipefail

packages=(cmake g++ make pkg-config libncurses-dev ncurses-base libvterm-dev nlohmann-json3-dev
          libgtest-dev libgmock-dev libbenchmark-dev groff-base libxml2-dev libicu-dev libgit2-dev
          lld)
# clang with its sanitizer and fuzzer runtimes, for the fuzz targets
if [ "${GAZETTE_WITH_FUZZ:-0}" = 1 ]; then packages+=(clang libclang-rt-dev); fi
# the programs the benchmarks measure gazette beside
if [ "${GAZETTE_WITH_PEERS:-0}" = 1 ]; then packages+=(dialog whiptail less); fi
# the profiler scripts/session-functions.sh runs the browser under
if [ "${GAZETTE_WITH_PROFILE:-0}" = 1 ]; then packages+=(valgrind); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "gazette needs these Debian packages: ${missing[*]}" >&2
  echo "install them with:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; then
  apt-get update >/dev/null
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi
