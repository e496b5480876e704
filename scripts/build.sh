#!/bin/sh
# scripts/build.sh FOLDER TARGETS [CMAKE_OPTION...]
#
# Installs whichever of packages.txt, and of QUILLMOOR_MORE_PACKAGES, are missing, then builds the targets (one
# argument, names parted by spaces) in the project's folder FOLDER. All that it prints goes to standard error.
set -eu
cd "$(dirname "$0")/.."
exec >&2
# Under the sanitizers, what fontconfig keeps for the packer's life is no leak of ours: see .ci/leaks.supp.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions='$PWD/.ci/leaks.supp':print_suppressions=0}"
folder=$1
targets=$2
shift 2

missing_packages() {
  for package in $(sed 's/#.*//' packages.txt) ${QUILLMOOR_MORE_PACKAGES:-}; do
    dpkg-query --show --showformat '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || echo "$package"
  done
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if command -v dpkg-query >/dev/null; then
  missing=$(missing_packages)
  if [ -n "$missing" ]; then
    echo Installing $missing
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends $missing
  fi
else
  echo "This is not Debian: the equivalents of packages.txt must be installed already."
fi

if [ $# -gt 0 ] || [ ! -f "$folder/build.ninja" ]; then
  cmake -S . -B "$folder" -G Ninja "$@"
fi
cmake --build "$folder" --target $targets
