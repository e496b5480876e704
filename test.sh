#!/bin/sh
# Installs what is missing, builds everything and runs every test. The arguments go to CTest: -R Pointer picks by name.
set -eu
cd "$(dirname "$(readlink -f "$0")")"
folder=${QUILLMOOR_BUILD_FOLDER:-build}

scripts/build.sh "$folder" all ${QUILLMOOR_CMAKE_OPTIONS:-}
exec ctest --test-dir "$folder" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
