#!/usr/bin/env bash
# Fails when a source file differs from what the committed .clang-format makes of it.
# The layout is pinned to clang-format 14 (Debian 12's); other versions format differently,
# so with another version the check is skipped with a message rather than giving false alarms.
set -euo pipefail
cd "$(dirname "$0")/.."
want=14
if ! command -v clang-format >/dev/null; then
  echo "format check skipped: clang-format not installed"; exit 0
fi
have=$(clang-format --version | sed -E 's/.*version ([0-9]+).*/\1/')
if [ "$have" != "$want" ]; then
  echo "format check skipped: clang-format $have found, the layout is pinned to $want"; exit 0
fi
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h' 2>/dev/null \
        || find src tests bench tools -name '*.cpp' -o -name '*.h')
bad=()
for f in $files; do
  [ -f "$f" ] || continue
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "these files are not formatted (run: clang-format -i FILE):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format check: ${want} ok"
