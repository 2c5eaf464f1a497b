#!/usr/bin/env bash
# Checks that the demonstration builds every file that the install copies out of the build
# folder (programs, libraries, object modules), so that `cmake --install` and the README's
# link commands work right after `cmake --workflow --preset demo`. Reads the install scripts
# and Ninja's build graph; builds and installs nothing.
# Usage: demo_builds_installed_files.sh <build directory> <ninja>
set -euo pipefail
build=$(cd "$1" && pwd)
ninja=$2

# The inputs of the given targets, as Ninja's query lists them (explicit, implicit and
# order-only alike).
inputs_of() {
  "$ninja" -C "$build" -t query "$@" |
    awk '/^  input:/ { listing = 1; next } /^  outputs:/ { listing = 0 }
         listing && /^    / { sub(/^ +(\|\| |\| )?/, ""); print }' | sort -u
}

# The files Ninja builds, and all it builds on the way to the demonstration (through phony
# targets too), one level of the graph a query.
built=$("$ninja" -C "$build" -t targets all | sed 's/: [^:]*$//')
demo_inputs=demo
frontier=demo
while [ -n "$frontier" ]; do
  # shellcheck disable=SC2086 # (the build's paths have no spaces)
  frontier=$(comm -13 <(sort -u <<<"$demo_inputs") <(inputs_of $frontier))
  demo_inputs+=$'\n'$frontier
done
# The build folder's files that the install scripts copy.
installed=$(find "$build" -name cmake_install.cmake -exec grep -ho "\"$build/[^\"]*\"" {} + |
  tr -d '"' | sort -u)

checked=0
missing=0
for file in $installed; do
  relative=${file#"$build"/}
  grep -qxF "$relative" <<<"$built" || continue # written by CMake itself (package files)
  checked=$((checked + 1))
  if ! grep -qxF "$relative" <<<"$demo_inputs"; then
    echo "the demonstration does not build $relative, which the install copies" >&2
    missing=1
  fi
done
[ "$checked" -gt 0 ] || { echo "no installed file found among the built ones" >&2; exit 1; }
[ "$missing" -eq 0 ] || exit 1
echo "the demonstration builds all $checked built files that the install copies"
