#!/usr/bin/env bash
# How a hand-made configure of the tree turns out (configure only, into temporary
# folders): without a build type a single-configuration generator builds Release, and
# an explicit one (a distribution's "None" too) stays; benchmarks are off unless asked
# for; and the game alone configures on a machine without any library that only the
# tests or the benchmarks use.
#   configure_defaults.sh <source dir>
set -euo pipefail
SOURCE="${1:?usage: $0 <source dir>}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

cmake -S "$SOURCE" -B "$TMP/default" -G Ninja > "$TMP/log" 2>&1 || { cat "$TMP/log"; exit 1; }
[ "$(cached "$TMP/default" CMAKE_BUILD_TYPE)" = Release ] || { echo "no build type: got '$(cached "$TMP/default" CMAKE_BUILD_TYPE)'"; exit 1; }
[ "$(cached "$TMP/default" FUZZLE_BUILD_BENCH)" = OFF ] || { echo "benchmarks are on by default"; exit 1; }

for type in None Debug; do
  cmake -S "$SOURCE" -B "$TMP/$type" -G Ninja -DCMAKE_BUILD_TYPE=$type > "$TMP/log" 2>&1 || { cat "$TMP/log"; exit 1; }
  [ "$(cached "$TMP/$type" CMAKE_BUILD_TYPE)" = $type ] || { echo "$type became '$(cached "$TMP/$type" CMAKE_BUILD_TYPE)'"; exit 1; }
done

# A pkg-config that knows none of the test-only modules, and no GoogleTest or Google
# Benchmark package.
mkdir "$TMP/bin"
cat > "$TMP/bin/pkg-config" <<'FAKE'
#!/usr/bin/env bash
for arg in "$@"; do
  case "$arg" in
    *pixman*|*httplib*|x11) exit 1 ;;
  esac
done
exec /usr/bin/pkg-config "$@"
FAKE
chmod +x "$TMP/bin/pkg-config"
cmake -S "$SOURCE" -B "$TMP/game-only" -G Ninja -DFUZZLE_BUILD_TESTS=OFF -DPKG_CONFIG_EXECUTABLE="$TMP/bin/pkg-config" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > "$TMP/log" 2>&1 \
  || { cat "$TMP/log"; echo "the game alone needs a test library"; exit 1; }
# The same fake does refuse them: with the tests on, the configure fails.
if cmake -S "$SOURCE" -B "$TMP/with-tests" -G Ninja -DPKG_CONFIG_EXECUTABLE="$TMP/bin/pkg-config" > "$TMP/log" 2>&1; then
  echo "the fake pkg-config hides nothing"; exit 1
fi
echo "configure_defaults: ok"
