#!/usr/bin/env bash
# Installs a build into a temporary prefix and uses it as a newcomer would: a C program that
# finds the package with find_package(labkit CONFIG REQUIRED), the same program with the
# source tree added by add_subdirectory, one built with pkg-config's flags, a C++ program that
# makes, solves and renders a puzzle with the word-search library (through find_package and
# through pkg-config), and each installed object module linked as the README says. Also checks that the licence and the manual page
# are installed.
# Usage: check_install.sh <build directory> <C compiler> <C++ compiler>
set -euo pipefail
build=$1
cc=$2
cxx=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/labkit-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

step() { printf '== %s\n' "$*"; }
expect() { # expect <expected output> <command>...
  local expected=$1 actual
  shift
  actual=$("$@")
  [ "$actual" = "$expected" ] || { echo "expected '$expected', got '$actual' from: $*" >&2; exit 1; }
}

step "install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in include/labkit/bucketstack.h include/labkit/squeue.h include/labkit/puzzle2D.h \
    include/labkit/wordsearch.h include/labkit/wordsearch_model.h lib/libwordsearch.a \
    lib/pkgconfig/labkit-wordsearch.pc \
    lib/labkit/bucketstack_client_module.o lib/labkit/squeue_client_module.o \
    lib/labkit/word_search_module.o lib/cmake/labkit/labkitConfig.cmake \
    lib/cmake/labkit/labkitConfigVersion.cmake share/doc/labkit/LICENSE \
    share/man/man1/word_puzzle.1 bin/word_puzzle; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

step "find_package(labkit CONFIG REQUIRED)"
cmake -S "$here/cmake_consumer" -B "$work/cmake_consumer" -G Ninja -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake_consumer" >/dev/null
expect "merged 1, rolled 1" "$work/cmake_consumer/queue_and_grid"

step "find_package(labkit): the word-search library from C++"
cmake -S "$here/wordsearch_consumer" -B "$work/wordsearch_consumer" -G Ninja \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/wordsearch_consumer" >/dev/null
expect "found 3, svg 1" "$work/wordsearch_consumer/make_and_solve"

step "add_subdirectory(labkit): the same target names"
cmake -S "$here/cmake_consumer" -B "$work/subdirectory_consumer" -G Ninja \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DLABKIT_SOURCE_DIR="$here/../.." >/dev/null
cmake --build "$work/subdirectory_consumer" --target queue_and_grid >/dev/null
expect "merged 1, rolled 1" "$work/subdirectory_consumer/queue_and_grid"

step "pkg-config labkit-bucketstack"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# shellcheck disable=SC2046 # the flags are words
"$cc" -o "$work/stack" "$here/pkg_config_consumer/main.c" $(pkg-config --cflags --libs labkit-bucketstack)
expect "stack 1" "$work/stack"
expect "1.0.0" pkg-config --modversion labkit-squeue
# shellcheck disable=SC2046 # the flags are words
"$cxx" -std=c++20 -o "$work/make_and_solve" "$here/wordsearch_consumer/main.cpp" \
  $(pkg-config --cflags --libs labkit-wordsearch)
expect "found 3, svg 1" "$work/make_and_solve"

step "the object modules, linked as the README says"
"$cxx" -o "$work/my_check" "$prefix/lib/labkit/bucketstack_client_module.o" "$prefix/lib/libbucketstack.a"
expect "$("$build/bin/bucketstack_check")" "$work/my_check"
"$cxx" -o "$work/my_client" "$prefix/lib/labkit/squeue_client_module.o" "$prefix/lib/libsqueue.a"
expect "$("$build/relinked/squeue_client")" "$work/my_client"
"$cc" -o "$work/my_puzzle" -I "$prefix/include/labkit" "$here/cmake_consumer/main.c" \
  "$prefix/lib/labkit/word_search_module.o" "$prefix/lib/libsqueue.a"
expect "merged 1, rolled 1" "$work/my_puzzle"

step "man word_puzzle"
MANPATH=$prefix/share/man man -P cat word_puzzle 2>/dev/null | grep -q "solve and make word-search puzzles" ||
  grep -q "solve and make word-search puzzles" "$prefix/share/man/man1/word_puzzle.1"
echo "installed tree: usable"
