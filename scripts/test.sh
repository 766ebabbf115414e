#!/usr/bin/env bash
# Installs what is missing (the test and fuzz toolchain too), builds with AddressSanitizer
# and UndefinedBehaviorSanitizer (benchmarks included), and runs every test with CTest.
# Then builds the game as scripts/run.sh does, in a fresh folder, and checks that it has
# every art file the game loads and installs into an empty prefix as a working game.
# Last, builds the whole tree a second time with clang, which must compile it too and
# draw the same art byte for byte; that build is made for the libFuzzer harnesses, and
# only they and the compile checks run there (FUZZLE_FUZZ_SECONDS each, 15 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZLE_SANITIZE=ON -DFUZZLE_BUILD_BENCH=ON
cmake --build build/test
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/test --output-on-failure -j "$(nproc)"

# The run script's build, from nothing.
rm -rf build/run-check
scripts/build-game.sh build/run-check
FUZZLE_ART_DIR="$PWD/build/run-check/bin/Content/Art" build/test/bin/fuzzle_art_tests --gtest_filter='ArtFolder.*'
tests/install/check-install.sh build/run-check . --no-build-paths

cmake -S . -B build/clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZLE_FUZZ=ON -DFUZZLE_FUZZ_SECONDS="${FUZZLE_FUZZ_SECONDS:-15}"
cmake --build build/clang
ctest --test-dir build/clang --output-on-failure -j "$(nproc)" -L "fuzz|compile"
# The art does not depend on the compiler that built its generator.
(cd build/test/bin/Content && find . -type f | sort) > build/clang/art-files.txt
while read -r file; do
  cmp "build/test/bin/Content/$file" "build/clang/bin/Content/$file"
done < build/clang/art-files.txt
echo "test.sh: all passed"
