#!/usr/bin/env python3
"""Checks that the word-search library's stages include only what lies below them.

Each folder of puzzle/ is a stage (or a front end) that may include the headers of its own
folder, the public headers of the stages it stands on (include/labkit/wordsearch_<stage>.h)
and their internal headers (<stage>/<stage>_internal.h); nothing above it or beside it. The
grid search module's header is the solve stage's alone.

    check_includes.py [PUZZLE_FOLDER]     (default: the puzzle/ beside tests/)

Prints each include that breaks the rule, as FILE:LINE: why; exits 1 if there is one.
"""
import pathlib
import re
import sys

# What each stage stands on (the front ends stand on the public interface alone; the command
# line starts the page server through serve_internal.h).
BELOW = {
    "model": [],
    "solve": ["model"],
    "make": ["model", "solve"],
    "i18n": [],
    "render": ["model", "i18n"],
    "print": ["model", "i18n", "render"],
    "library": ["model", "solve", "make", "i18n", "render", "print"],
    "cli": ["serve"],
    "serve": [],
}
PUBLIC_STAGES = ["model", "solve", "make", "i18n", "render", "print"]
GRID_MODULE = "puzzle2D.h"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def public_headers_for(stage):
    """The public headers that a stage's files may include."""
    if stage in ("library", "cli", "serve"):
        return {"labkit/wordsearch.h"} | {f"labkit/wordsearch_{s}.h" for s in PUBLIC_STAGES}
    return {f"labkit/wordsearch_{s}.h" for s in BELOW[stage] + [stage] if s in PUBLIC_STAGES}


def problem(stage, folder, name):
    """Why `name` may not be included by a file of `stage` in `folder`, or None."""
    if name.startswith("labkit/"):
        return None if name in public_headers_for(stage) else "a public header above or beside"
    if name == GRID_MODULE:
        return None if stage == "solve" else "the grid module is the solver's alone"
    if "/" in name:
        return "a header reached by a path"
    if (folder / name).is_file():
        return None
    below = {f"{s}_internal.h" for s in BELOW[stage]}
    return None if name in below else "not of this stage nor an internal header below it"


def public_header_problem(header, name):
    """Why a public header may not include `name`, or None: it includes the stages below."""
    stage = header.stem.removeprefix("wordsearch_").removeprefix("wordsearch")
    if not stage:
        return None if name.startswith("wordsearch_") else "not a stage's public header"
    allowed = {f"wordsearch_{s}.h" for s in BELOW[stage] if s in PUBLIC_STAGES}
    return None if name in allowed else "a public header above or beside"


def problems(puzzle):
    for stage in BELOW:
        for path in sorted((puzzle / stage).glob("*.[ch]*")):
            yield from check(path, lambda name, stage=stage, path=path: problem(stage, path.parent, name))
    for header in sorted((puzzle / "include" / "labkit").glob("*.h")):
        yield from check(header, lambda name, header=header: public_header_problem(header, name))


def check(path, why_not):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if match and (why := why_not(match.group(1))):
            yield f'{path}:{number}: "{match.group(1)}": {why}'


def main():
    here = pathlib.Path(__file__).resolve().parent
    puzzle = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent.parent / "puzzle"
    found = list(problems(puzzle))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
