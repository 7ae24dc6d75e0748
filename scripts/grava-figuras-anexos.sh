#!/usr/bin/env bash
# Records the stored rows of every annex (tests/annexes/figuras) with the annex code of another commit,
# main by default: the figures test of this checkout is built in a temporary worktree of that commit
# and its references are copied back here. Used when the demo data changed while an annex is being
# made faster, so that the references keep the figures of the code before the change.
#   scripts/grava-figuras-anexos.sh [commit]
# Check the result with git diff, then run the test here against it.
set -euo pipefail

ref=${1:-main}
aqui=$(git rev-parse --show-toplevel)
tmp=$(mktemp -d)
limpa() {
    git -C "$aqui" worktree remove --force "$tmp/src" 2>/dev/null || true
    rm -rf "$tmp"
}
trap limpa EXIT
git -C "$aqui" worktree add --detach "$tmp/src" "$ref" >/dev/null

# The test as it is here, over the annex code of the other commit.
mkdir -p "$tmp/src/tests/annexes"
cp "$aqui/tests/annexes/tst_FigurasAnexos.cpp" "$aqui/tests/annexes/CMakeLists.txt" "$tmp/src/tests/annexes/"
grep -q ' annexes annexes/engine ' "$tmp/src/tests/CMakeLists.txt" ||
    sed -i 's| annexes/engine | annexes annexes/engine |' "$tmp/src/tests/CMakeLists.txt"

export CCACHE_BASEDIR=$tmp/src CCACHE_NOHASHDIR=1
cmake -S "$tmp/src" -B "$tmp/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$tmp/build" -j4 --target annexes_tst_FigurasAnexos
(cd "$tmp/build" && BRUX_REGENERATE_GOLDEN=1 BRUX_FIGURAS_TODAS=1 ctest -R 'annexes/tst_FigurasAnexos' --output-on-failure)

rm -rf "$aqui/tests/annexes/figuras"
cp -r "$tmp/src/tests/annexes/figuras" "$aqui/tests/annexes/figuras"
echo "referências gravadas com $ref ($(git -C "$aqui" rev-parse --short "$ref")) em tests/annexes/figuras"
