#!/usr/bin/env bash
# Builds the program, creates the demo settings and databases under demo/ when absent,
# and starts the program on them. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -f demo/BRUX.INI ]; then
    ./build/schema/make_demo "$PWD/demo"
fi
cd demo
exec ../build/app/exe/juvyk8_2020 "$@"
