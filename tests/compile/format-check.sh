#!/usr/bin/env bash
# format-check.sh COMPILER SOURCE_DIR: the format check of FString::Printf holds with
# this compiler. The right format must compile and every wrong one must not.
set -uo pipefail
Compiler=$1
Source=$2
File="$Source/tests/compile/FormatCheck.cpp"
LastCase=5

check() {
	"$Compiler" -std=c++20 -fsyntax-only -I"$Source" -DFORMAT_CASE="$1" "$File" > /dev/null 2>&1
}

if ! check 0; then
	echo "the right format does not compile:" >&2
	"$Compiler" -std=c++20 -fsyntax-only -I"$Source" -DFORMAT_CASE=0 "$File" >&2
	exit 1
fi
Status=0
for Case in $(seq 1 "$LastCase"); do
	if check "$Case"; then
		echo "wrong format (case $Case of $File) compiles" >&2
		Status=1
	fi
done
exit "$Status"
