#!/usr/bin/env bash
# Runs one libFuzzer harness for a bounded time:
#   run-fuzzer.sh FUZZER CORPUS SECONDS [SEEDS...]
# The committed corpus and any further seed folders are only read; what the run finds
# goes to a temporary folder (libFuzzer writes only to the first folder it is given),
# which is kept (and named) when the fuzzer fails.
set -euo pipefail
Fuzzer=$1
Corpus=$2
Seconds=$3
shift 3

Work=$(mktemp -d "${TMPDIR:-/tmp}/fuzzle-fuzz-XXXXXX")
mkdir -p "$Work/found"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if "$Fuzzer" -max_total_time="$Seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
	-print_final_stats=1 -artifact_prefix="$Work/" "$Work/found" "$Corpus" "$@"; then
	rm -rf "$Work"
else
	Status=$?
	echo "$(basename "$Fuzzer") failed; the input and what it found are in $Work" >&2
	exit "$Status"
fi
