#!/usr/bin/env bash
# Installs a build into a temporary prefix and uses it as a newcomer would: a C program that
# finds only the queue and grid components with find_package(labkit CONFIG REQUIRED
# COMPONENTS ...), with the word-search library's dependencies hidden, the same program with
# the source tree added by add_subdirectory, one built with pkg-config's flags, a C++ program
# that makes, solves and renders a puzzle with the word-search library (through find_package
# and through pkg-config), and each installed object module linked as the README says. Also
# checks that the licence and the manual page are installed. Then builds the source tree twice
# more and installs each: with shared libraries (the same consumers, run after the build folder
# is gone), and without the word-search library, configured with its dependencies hidden.
# Usage: check_install.sh <build directory> <C compiler> <C++ compiler>
set -euo pipefail
build=$1
cc=$2
cxx=$3
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/labkit-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

step() { printf '== %s\n' "$*"; }
expect() { # expect <expected output> <command>...
  local expected=$1 actual
  shift
  actual=$("$@")
  [ "$actual" = "$expected" ] || { echo "expected '$expected', got '$actual' from: $*" >&2; exit 1; }
}
require_files() { # require_files <prefix> <file>...
  local prefix=$1 file
  shift
  for file in "$@"; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
  done
}

# The word-search library's dependencies, hidden: a Find module for each that stops the
# configure the moment it is looked for, and a pkg-config search path without cairo or Pango.
tripwire=$work/tripwire
mkdir -p "$tripwire/no-pkgconfig"
for package in ICU PkgConfig; do
  echo "message(FATAL_ERROR \"${package} was looked for, though hidden\")" \
    >"$tripwire/Find$package.cmake"
done
without_wordsearch_dependencies() { # without_wordsearch_dependencies <command>...
  PKG_CONFIG_LIBDIR=$tripwire/no-pkgconfig PKG_CONFIG_PATH='' "$@"
}

# The modules' consumer: only the queue and grid components, with the word-search library's
# dependencies hidden.
check_module_consumer() { # check_module_consumer <prefix> <consumer build folder>
  without_wordsearch_dependencies cmake -S "$here/cmake_consumer" -B "$2" -G Ninja \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_PREFIX_PATH="$1" -DCMAKE_MODULE_PATH="$tripwire" >/dev/null
  cmake --build "$2" >/dev/null
  expect "merged 1, rolled 1" "$2/queue_and_grid"
}

# Every consumer of an installed tree with the word-search library. run_path is the linker
# flag that lets programs linked by hand find shared libraries in the prefix.
check_consumers() { # check_consumers <prefix> <library suffix: a or so> <work folder>
  local prefix=$1 suffix=$2 dir=$3 run_path=()
  [ "$suffix" = a ] || run_path=("-Wl,-rpath,$prefix/lib")
  require_files "$prefix" include/labkit/bucketstack.h include/labkit/squeue.h \
    include/labkit/puzzle2D.h include/labkit/wordsearch.h include/labkit/wordsearch_model.h \
    "lib/libbucketstack.$suffix" "lib/libsqueue.$suffix" "lib/libpuzzle2D.$suffix" \
    "lib/libwordsearch.$suffix" lib/pkgconfig/labkit-wordsearch.pc \
    lib/labkit/bucketstack_client_module.o lib/labkit/squeue_client_module.o \
    lib/labkit/word_search_module.o lib/cmake/labkit/labkitConfig.cmake \
    lib/cmake/labkit/labkitConfigVersion.cmake share/doc/labkit/LICENSE \
    share/man/man1/word_puzzle.1 bin/word_puzzle

  step "installed word_puzzle runs"
  "$prefix/bin/word_puzzle" "$source_dir/examples/animals.txt" >/dev/null ||
    { echo "the installed word_puzzle does not run" >&2; exit 1; }

  step "find_package(labkit CONFIG REQUIRED COMPONENTS squeue puzzle2D), ICU, cairo, Pango hidden"
  check_module_consumer "$prefix" "$dir/cmake_consumer"

  step "find_package(labkit): the word-search library from C++"
  cmake -S "$here/wordsearch_consumer" -B "$dir/wordsearch_consumer" -G Ninja \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$dir/wordsearch_consumer" >/dev/null
  expect "found 3, placed 3, svg 1" "$dir/wordsearch_consumer/make_and_solve"

  step "pkg-config labkit-bucketstack"
  export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
  # shellcheck disable=SC2046 # the flags are words
  "$cc" -o "$dir/stack" "$here/pkg_config_consumer/main.c" \
    $(pkg-config --cflags --libs labkit-bucketstack) "${run_path[@]}"
  expect "stack 1" "$dir/stack"
  expect "1.0.0" pkg-config --modversion labkit-squeue
  # shellcheck disable=SC2046 # the flags are words
  "$cxx" -std=c++20 -o "$dir/make_and_solve" "$here/wordsearch_consumer/main.cpp" \
    $(pkg-config --cflags --libs labkit-wordsearch) "${run_path[@]}"
  expect "found 3, placed 3, svg 1" "$dir/make_and_solve"
  unset PKG_CONFIG_PATH

  step "the object modules, linked as the README says"
  "$cxx" -o "$dir/my_check" "$prefix/lib/labkit/bucketstack_client_module.o" \
    "$prefix/lib/libbucketstack.$suffix" "${run_path[@]}"
  expect "$("$build/bin/bucketstack_check")" "$dir/my_check"
  "$cxx" -o "$dir/my_client" "$prefix/lib/labkit/squeue_client_module.o" \
    "$prefix/lib/libsqueue.$suffix" "${run_path[@]}"
  expect "$("$build/relinked/squeue_client")" "$dir/my_client"
  "$cc" -o "$dir/my_puzzle" -I "$prefix/include/labkit" "$here/cmake_consumer/main.c" \
    "$prefix/lib/labkit/word_search_module.o" "$prefix/lib/libsqueue.$suffix" "${run_path[@]}"
  expect "merged 1, rolled 1" "$dir/my_puzzle"

  step "man word_puzzle"
  MANPATH=$prefix/share/man man -P cat word_puzzle 2>/dev/null | grep -q "solve and make word-search puzzles" ||
    grep -q "solve and make word-search puzzles" "$prefix/share/man/man1/word_puzzle.1"
}

# Builds the source tree with the given options (no tests, benchmarks or optimisation: only
# what the install needs), installs it into <work>/<name>, and removes the build folder.
build_and_install() { # build_and_install <name> <cmake option>...
  local name=$1
  shift
  cmake -S "$source_dir" -B "$work/$name-build" -G Ninja \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= \
    -DLABKIT_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "$@" >/dev/null
  cmake --build "$work/$name-build" -j2 >/dev/null
  cmake --install "$work/$name-build" --prefix "$work/$name" >/dev/null
  rm -rf "$work/$name-build"
}

step "install into $work/prefix"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_consumers "$work/prefix" a "$work/static"

step "add_subdirectory(labkit): the same target names"
cmake -S "$here/cmake_consumer" -B "$work/subdirectory_consumer" -G Ninja \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DLABKIT_SOURCE_DIR="$source_dir" >/dev/null
cmake --build "$work/subdirectory_consumer" --target queue_and_grid >/dev/null
expect "merged 1, rolled 1" "$work/subdirectory_consumer/queue_and_grid"

step "-DBUILD_SHARED_LIBS=ON: built, installed, its build folder removed"
SECONDS=0
build_and_install shared -DBUILD_SHARED_LIBS=ON
echo "built and installed in ${SECONDS}s"
check_consumers "$work/shared" so "$work/shared-consumers"

step "-DLABKIT_WORDSEARCH=OFF: configured with ICU, cairo and Pango hidden, built, installed"
SECONDS=0
# First with the tests, to see that they are configured without those of the puzzle.
without_wordsearch_dependencies cmake -S "$source_dir" -B "$work/modules-build" -G Ninja \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DLABKIT_WORDSEARCH=OFF \
  -DCMAKE_MODULE_PATH="$tripwire" -DLABKIT_BUILD_TESTS=ON >/dev/null
if ! grep -q "build tests/squeue_test:" "$work/modules-build/build.ninja" ||
  grep -q "puzzle_test\|word_puzzle" "$work/modules-build/build.ninja"; then
  echo "the tests are configured with the word-search library's, or not at all" >&2
  exit 1
fi
without_wordsearch_dependencies build_and_install modules -DLABKIT_WORDSEARCH=OFF \
  -DCMAKE_MODULE_PATH="$tripwire"
echo "built and installed in ${SECONDS}s"
require_files "$work/modules" lib/libsqueue.a lib/libpuzzle2D.a lib/libbucketstack.a \
  lib/labkit/word_search_module.o bin/squeue_check lib/cmake/labkit/labkitConfig.cmake
for left_out in bin/word_puzzle lib/libwordsearch.a include/labkit/wordsearch.h \
    lib/pkgconfig/labkit-wordsearch.pc share/man/man1/word_puzzle.1; do
  [ ! -e "$work/modules/$left_out" ] || { echo "installed though left out: $left_out" >&2; exit 1; }
done
check_module_consumer "$work/modules" "$work/modules-consumer"
step "find_package(labkit COMPONENTS wordsearch) there says it is not installed"
mkdir "$work/asks-for-wordsearch"
printf '%s\n' "cmake_minimum_required(VERSION 3.25)" "project(asks LANGUAGES NONE)" \
  "find_package(labkit CONFIG REQUIRED COMPONENTS wordsearch)" \
  >"$work/asks-for-wordsearch/CMakeLists.txt"
if message=$(cmake -S "$work/asks-for-wordsearch" -B "$work/asks-for-wordsearch/build" \
    -DCMAKE_PREFIX_PATH="$work/modules" 2>&1); then
  echo "found the word-search library in a tree without it" >&2
  exit 1
fi
grep -q "labkit has no component wordsearch" <<<"$message" || { echo "$message" >&2; exit 1; }
echo "installed trees: usable"
