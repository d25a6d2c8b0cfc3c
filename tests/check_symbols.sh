#!/usr/bin/env bash
# Fails when two object files of the game's library define one function: a
# stand-in left beside the real code would otherwise win or lose silently,
# depending on which object the linker happens to pull in.
set -euo pipefail
lib=${1:?usage: tests/check_symbols.sh path/to/libzov_core.a}
dups=$(nm -A --defined-only "$lib" 2>/dev/null | awk '$2 == "T" { print $3 }' | sort | uniq -d)
if [ -n "$dups" ]; then
  echo "Functions defined in more than one object of $lib:" >&2
  echo "$dups" | c++filt >&2
  exit 1
fi
