#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test with CTest. Then builds the whole tree a second time with clang,
# which must compile it too; that build is made for the libFuzzer harnesses, and only
# they and the compile checks run there (FUZZLE_FUZZ_SECONDS each, 15 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZLE_SANITIZE=ON -DFUZZLE_BUILD_BENCH=ON
cmake --build build/test
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/test --output-on-failure -j "$(nproc)"

cmake -S . -B build/clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZLE_FUZZ=ON -DFUZZLE_FUZZ_SECONDS="${FUZZLE_FUZZ_SECONDS:-15}"
cmake --build build/clang
ctest --test-dir build/clang --output-on-failure -j "$(nproc)" -L "fuzz|compile"
