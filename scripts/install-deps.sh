#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need: the tests run in
# America/Sao_Paulo (tzdata), read PDFs and packages back (poppler-utils, unzip), reach their private
# server through isql-fb (firebird3.0-utils), and ./test.sh lists the tracked sources with git.
# Idempotent: runs apt-get only when a package is missing, and says nothing when none is.
set -euo pipefail

packages=(
    cmake g++ make ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-qpa-plugins
    qt6-translations-l10n
    libgl-dev
    libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev
    libxlsxwriter-dev libminizip-dev
    libfreexl-dev
    fonts-dejavu-core fonts-liberation2
    poppler-utils
    unzip
    tzdata
    git
    ccache
    clang-format
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: faltam pacotes (${missing[*]}); execute como root." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# The server package would start the machine's own Firebird service; the tests start a private
# server of their own and want none: services stay down while packages are installed.
if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
    chmod 755 /usr/sbin/policy-rc.d
    trap 'rm -f /usr/sbin/policy-rc.d' EXIT
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
