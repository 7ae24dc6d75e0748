#!/usr/bin/env bash
# Builds the program, creates the demo settings and databases under demo/ when absent,
# and starts the program on them. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Objects cached by one checkout serve any other checkout of the project.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# Same folder and configuration as ./test.sh (Ninja for a new folder), which builds the rest (the tests)
# on top of this.
generator=()
if [ ! -e build/CMakeCache.txt ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what the program needs: the executable and the demo generator.
cmake --build build -j "$(nproc)" --target juvyk8_2020 make_demo
# The generator writes demo/BRUX.INI last, so a demo/ without it is what an interrupted or failed
# build left behind: it is built anew, and a build that fails leaves nothing a later run would take
# for a finished demo.
if [ ! -f demo/BRUX.INI ]; then
    rm -rf demo
    if ! ./build/schema/make_demo "$PWD/demo"; then
        rm -rf demo
        exit 1
    fi
fi
# The program finds BRUX.INI in its executable's folder, so it runs from a copy inside demo/.
# The copy is renamed into place, which also works while an older copy is running.
cp build/app/exe/juvyk8_2020 demo/.juvyk8_2020.new
mv -f demo/.juvyk8_2020.new demo/juvyk8_2020
cd demo
exec ./juvyk8_2020 "$@"
