#!/usr/bin/env bash
# Records the stored rows of every annex (tests/annexes/figuras) with the annex code of another commit,
# main by default, while an annex is being made faster on this branch: the annex sources of that
# commit are put in place of this branch's for the build and the run, then put back. Used when the
# demo data changed, so that the references keep the figures of the code before the change.
#   scripts/grava-figuras-anexos.sh [commit] [build folder, build by default]
# Check the result with git diff, then run the test here against it:
#   cd build && ctest -R FigurasAnexos      (BRUX_FIGURAS_TODAS=1 for every year, layout and state)
set -euo pipefail

ref=${1:-main}
cd "$(git rev-parse --show-toplevel)"
build=$(realpath "${2:-build}")
if [ -n "$(git status --porcelain -- annexes/)" ]; then
    echo "annexes/ tem mudanças não gravadas; grave-as ou guarde-as antes" >&2
    exit 1
fi
devolve() {
    git reset -q -- annexes/
    git checkout -- annexes/
    git clean -fdq -- annexes/
}
trap devolve EXIT
git checkout "$ref" -- annexes/

export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cmake --build "$build" -j4 --target annexes_tst_FigurasAnexos
(cd "$build" && BRUX_REGENERATE_GOLDEN=1 BRUX_FIGURAS_TODAS=1 ctest -R 'annexes/tst_FigurasAnexos' --output-on-failure)
echo "referências gravadas com o código dos anexos de $ref ($(git rev-parse --short "$ref"))"
