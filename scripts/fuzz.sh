#!/bin/sh
# scripts/fuzz.sh [SECONDS]
#
# Fuzzes the four kinds of file that the game reads, side by side, for ten minutes unless told otherwise. Besides
# packages.txt it installs clang-16, libclang-rt-16-dev and unzip. Logs, and any input that fails, are left in
# build-fuzz/fuzz/.
set -eu
cd "$(dirname "$0")/.."
fuzzers="product_list settings module_file save_record"
export ASAN_OPTIONS=detect_leaks=0 QUILLMOOR_MORE_PACKAGES="clang-16 libclang-rt-16-dev unzip"
scripts/build.sh build-fuzz "publish quillmoor-drive $(printf 'fuzz_%s ' $fuzzers)" \
  -DCMAKE_CXX_COMPILER=clang++-16 -DQUILLMOOR_SANITIZE=ON -DQUILLMOOR_FUZZ=ON

mkdir -p build-fuzz/fuzz
cd build-fuzz/fuzz
mkdir -p $fuzzers
cp ../Publish/Product.xml product_list
cp ../Publish/settings.json settings
cp ../Publish/Shell.qmod module_file
for module in Shell Corvane Adverts "Quillmoor - 03"; do
  { unzip -p "../Publish/$module.qmod" library.xml; printf '\0'; unzip -p ../Publish/Shell.qmod 'pictures/*'; } \
    >"module_file/$module"
done
head -n 100 ../../tests/walkthroughs/36.txt | ../quillmoor-drive --saves save_record >/dev/null
grep -aho '{".*}' save_record/*.sqlite | head -n 1 >save_record/record

export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions='$PWD/../../.ci/leaks.supp':print_suppressions=0"
for fuzzer in $fuzzers; do
  "../fuzz_$fuzzer" -max_total_time="${1:-600}" -timeout=20 -artifact_prefix="$fuzzer-" "$fuzzer" 2>"$fuzzer.log" &
  running="${running:-} $!"
done
status=0
for process in $running; do wait "$process" || status=1; done
tail -n 1 ./*.log
exit $status
