#!/usr/bin/env bash
# Measures the processor time (user + system, seconds) of each ctest entry of a build, which the
# machine's load disturbs far less than the wall time ctest reports, and prints the entries heaviest
# first with their sum. The run's fixtures (private server, seeded demos) are set up once, before the
# entries, so that no entry is charged with them; the first entry that seeds a demo still is.
#   scripts/tempo-dos-testes.sh [build folder, build by default] [entries regex, all by default] [parallel, 2]
# Each line: processor seconds, user, system, wall seconds, exit code, entry.
set -euo pipefail

cd "$(git rev-parse --show-toplevel)"
build=$(realpath "${1:-build}")
filtro=${2:-.}
paralelo=${3:-2}
saida=$(mktemp -d)
trap 'rm -rf "$saida"' EXIT

cd "$build"
ctest -R '^(demo/limpa|servidor/inicia)$' -j1 -Q >/dev/null
ctest -N -R "$filtro" | sed -n 's/^ *Test *#[0-9]*: //p' | grep -v -E '^(demo/limpa|servidor/inicia|servidor/encerra)$' \
    >"$saida/entradas"

mede() {
    local nome=$1 padrao tempo codigo=0
    padrao=$(printf '%s' "$nome" | sed 's/[][\.*^$+?(){}|]/\\&/g')
    tempo=$(mktemp -p "$saida")
    /usr/bin/time -o "$tempo" -f '%U %S %e' ctest -R "^${padrao}\$" -FA '.*' -j1 --timeout 900 -Q >/dev/null 2>&1 ||
        codigo=$?
    read -r usuario sistema parede <"$tempo"
    printf '%.2f %s %s %s %s %s\n' "$(echo "$usuario + $sistema" | bc)" "$usuario" "$sistema" "$parede" "$codigo" "$nome"
}
export -f mede
export saida

xargs -P "$paralelo" -d '\n' -n1 bash -c 'mede "$0"' <"$saida/entradas" | sort -g -r | tee "$saida/tabela"
ctest -R '^servidor/encerra$' -j1 -Q >/dev/null
awk '{ soma += $1 } END { printf "soma: %.1f s de processador em %d entradas\n", soma, NR }' "$saida/tabela"
