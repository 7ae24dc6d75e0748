#!/usr/bin/env bash
# Builds every target and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Every tracked source follows the root .clang-format; nothing is built otherwise. The check fails
# closed: without the list of tracked sources, or without clang-format, nothing was checked.
if ! listing=$(git ls-files -- '*.h' '*.cpp') || [ -z "$listing" ]; then
    echo "test.sh: não foi possível listar os fontes com git ls-files; o formato não foi conferido." >&2
    exit 1
fi
if ! command -v clang-format >/dev/null; then
    echo "test.sh: clang-format não encontrado; o formato não foi conferido." >&2
    exit 1
fi
mapfile -t sources <<<"$listing"
if ! clang-format --dry-run -Werror "${sources[@]}" 2>/dev/null; then
    echo "test.sh: arquivos fora do formato do .clang-format:" >&2
    clang-format --dry-run "${sources[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/  \1/p' | sort -u >&2
    echo "Para corrigir: git ls-files -z -- '*.h' '*.cpp' | xargs -0 clang-format -i" >&2
    exit 1
fi
# Objects cached by one checkout serve any other checkout of the project.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=$(nproc)
# A new build folder is generated for Ninja, which schedules every compilation of the tree as one pool
# and spawns fewer processes than make; a folder generated before keeps its own generator.
generator=()
if [ ! -e build/CMakeCache.txt ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
cd build
status=0
ctest --output-on-failure -j "$jobs" || status=$?
# An entry passes when a case of it skips (no root, no tmpfs to mount, no /dev/full, no useradd): the
# run ends with each skipped case and its reason from the tests' output, so that a runner on which
# they skip is seen.
if [ -f Testing/Temporary/LastTest.log ]; then
    skipped=$(awk '/^[0-9]+\/[0-9]+ Test: /{entry = $3} /^SKIP +: /{sub(/^SKIP +: +/, ""); print "  " entry ": " $0}' \
        Testing/Temporary/LastTest.log)
    if [ -n "$skipped" ]; then
        echo "test.sh: $(wc -l <<<"$skipped") caso(s) pulado(s), com o motivo:"
        echo "$skipped"
    else
        echo "test.sh: nenhum caso pulado."
    fi
fi
exit "$status"
