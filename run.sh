#!/bin/sh
# Installs what is missing, builds the game and starts it. The arguments go to the game: try --help.
set -eu
project=$(dirname "$(readlink -f "$0")")

"$project/scripts/build.sh" build "quillmoor publish"
exec "$project/build/quillmoor" "$@"
