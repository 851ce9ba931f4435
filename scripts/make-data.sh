#!/usr/bin/env bash
# Puts a database into BUILD/data: the sample database kept in the repository.
set -euo pipefail
build=${1:-build}
mkdir -p "$build/data"
cp data/sample/world92.ndx data/sample/worlda-k.txt data/sample/worldl-z.txt "$build/data/"
