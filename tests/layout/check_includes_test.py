#!/usr/bin/env python3
"""The include check passes the library as it is, and catches each kind of wrong include
put into a copy of it."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE / "check_includes.py"
PUZZLE = HERE.parent.parent / "puzzle"

# A file of the library, an include put into it, and what the check says of it.
WRONG = [
    ("render/text.cpp", "print_internal.h", "not of this stage"),  # up
    ("render/svg.cpp", "make_internal.h", "not of this stage"),  # sideways
    ("make/maker.cpp", "solver.h", "not of this stage"),  # a stage's private header
    ("model/reader.cpp", "labkit/wordsearch.h", "a public header above"),  # the top header
    ("solve/solver.h", "../render/text.h", "a header reached by a path"),
    ("render/json.cpp", "puzzle2D.h", "the grid module is the solver's alone"),
    ("cli/options.cpp", "print_internal.h", "not of this stage"),  # a front end's back door
    ("serve/api.cpp", "make_internal.h", "not of this stage"),  # the server's too
    ("include/labkit/wordsearch_render.h", "wordsearch_print.h", "a public header above"),
]


def run(puzzle):
    return subprocess.run([sys.executable, str(CHECK), str(puzzle)], capture_output=True,
                          text=True, check=False)


def main():
    failures = []
    clean = run(PUZZLE)
    if clean.returncode != 0:
        failures.append("the library itself:\n" + clean.stdout)
    for file, include, said in WRONG:
        with tempfile.TemporaryDirectory() as scratch:
            copy = pathlib.Path(scratch) / "puzzle"
            shutil.copytree(PUZZLE, copy, ignore=shutil.ignore_patterns("data"))
            target = copy / file
            target.write_text(f'#include "{include}"\n' + target.read_text(encoding="utf-8"),
                              encoding="utf-8")
            result = run(copy)
            if result.returncode != 1 or f"{file}:1:" not in result.stdout or said not in result.stdout:
                failures.append(f"{file} including {include}: {result.stdout or 'not caught'}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
