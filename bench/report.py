#!/usr/bin/env python3
"""Turns the benchmarks' JSON output into the ratio table of README.md and one SVG chart per
subsystem (cost per operation against size). Usage: report.py RESULTS_DIR CHARTS_DIR"""
import json
import math
import sys
from pathlib import Path


def load(results, name):
    """Benchmark name -> CPU nanoseconds per processed item (or per iteration): the median of
    the repetitions where there are several, otherwise the single run."""
    data = json.loads((results / f"{name}.json").read_text())
    costs = {}
    for run in data["benchmarks"]:
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") != "median":
                continue
        elif run.get("repetitions", 1) > 1:
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]
        per_run = run["cpu_time"] * scale
        items = run.get("items_per_second")
        costs[run["run_name"]] = 1e9 / items if items else per_run
    return costs


def speed(theirs, mine):
    """'3.2x faster' or '1.1x slower': how mine compares with theirs."""
    return f"{theirs / mine:.1f}x faster" if theirs >= mine else f"{mine / theirs:.1f}x slower"


def ratio_rows(costs, pairs):
    rows = []
    for label, mine, peer in pairs:
        if mine in costs and peer in costs:
            rows.append((label, costs[mine], costs[peer], costs[mine] / costs[peer]))
    return rows


def table(title, peer_name, rows):
    lines = [f"| {title} | ns per op | {peer_name}, ns per op | ratio |", "|---|---|---|---|"]
    for label, mine, peer, ratio in rows:
        lines.append(f"| {label} | {mine:.1f} | {peer:.1f} | {ratio:.2f} |")
    return "\n".join(lines)


def svg_chart(path, title, series, x_label, y_label):
    """A log-log line chart of {name: [(x, y), ...]}, written as a small standalone SVG."""
    # The legend's column is as wide as its longest name (about 7 pixels a letter).
    longest_name = max(len(name) for name in series)
    width, height, left, right, top, bottom = 470 + 45 + 7 * longest_name, 400, 70, 45 + 7 * longest_name, 40, 50
    points = [p for values in series.values() for p in values]
    xs = [math.log10(x) for x, _ in points]
    ys = [math.log10(y) for _, y in points]
    x0, x1 = math.floor(min(xs)), math.ceil(max(xs))
    y0, y1 = math.floor(min(ys)), math.ceil(max(ys))
    x1, y1 = max(x1, x0 + 1), max(y1, y0 + 1)

    def px(x):
        return left + (math.log10(x) - x0) / (x1 - x0) * (width - left - right)

    def py(y):
        return height - bottom - (math.log10(y) - y0) / (y1 - y0) * (height - top - bottom)

    colours = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b", "#e377c2",
               "#7f7f7f", "#bcbd22", "#17becf"]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           'font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{width / 2}" y="20" text-anchor="middle" font-size="14">{title}</text>']
    for e in range(x0, x1 + 1):
        x = px(10 ** e)
        out.append(f'<line x1="{x}" y1="{top}" x2="{x}" y2="{height - bottom}" stroke="#ddd"/>')
        out.append(f'<text x="{x}" y="{height - bottom + 15}" text-anchor="middle">1e{e}</text>')
    for e in range(y0, y1 + 1):
        y = py(10 ** e)
        out.append(f'<line x1="{left}" y1="{y}" x2="{width - right}" y2="{y}" stroke="#ddd"/>')
        out.append(f'<text x="{left - 5}" y="{y + 4}" text-anchor="end">1e{e}</text>')
    out.append(f'<text x="{(left + width - right) / 2}" y="{height - 10}" '
               f'text-anchor="middle">{x_label}</text>')
    out.append(f'<text x="15" y="{height / 2}" text-anchor="middle" '
               f'transform="rotate(-90 15 {height / 2})">{y_label}</text>')
    for i, (name, values) in enumerate(series.items()):
        colour = colours[i % len(colours)]
        path_points = " ".join(f"{px(x):.1f},{py(y):.1f}" for x, y in sorted(values))
        out.append(f'<polyline points="{path_points}" fill="none" stroke="{colour}" '
                   'stroke-width="2"/>')
        legend_y = top + 16 * i
        out.append(f'<line x1="{width - right + 10}" y1="{legend_y}" x2="{width - right + 30}" '
                   f'y2="{legend_y}" stroke="{colour}" stroke-width="2"/>')
        out.append(f'<text x="{width - right + 35}" y="{legend_y + 4}">{name}</text>')
    out.append("</svg>")
    path.write_text("\n".join(out) + "\n")


def main():
    results, charts = Path(sys.argv[1]), Path(sys.argv[2])
    charts.mkdir(parents=True, exist_ok=True)
    sizes = [1000, 10000, 100000, 1000000]

    stack = load(results, "bucketstack")
    print(table("bucket stack push + pop", "allocation floor", ratio_rows(stack, [
        (f"bucketSize {b}, n {n}", f"bucketStackPushPop/bucketSize:{b}/n:{n}",
         f"allocationFloor/bucketSize:{b}/n:{n}") for b in (1, 8, 64, 512) for n in sizes])))
    print()
    print(table("bucket stack push + pop", "std::stack<std::string>", ratio_rows(stack, [
        (f"bucketSize {b}, n {n}", f"bucketStackPushPop/bucketSize:{b}/n:{n}",
         f"stdStackPushPop/bucketSize:0/n:{n}") for b in (8, 512) for n in sizes])))
    series = {f"bucketSize {b}": [(n, stack[f"bucketStackPushPop/bucketSize:{b}/n:{n}"])
                                  for n in sizes] for b in (1, 8, 64, 512)}
    series["floor, bucketSize 8"] = [(n, stack[f"allocationFloor/bucketSize:8/n:{n}"])
                                     for n in sizes]
    series["std::stack"] = [(n, stack[f"stdStackPushPop/bucketSize:0/n:{n}"]) for n in sizes]
    svg_chart(charts / "bucketstack.svg", "Bucket stack: push n, then pop n",
              series, "n", "ns per push or pop")

    queue = load(results, "squeue")
    patterns = {0: "add back, leave front", 1: "add front, leave front",
                2: "add back, leave back"}
    print()
    print(table("squeue ends", "allocation floor", ratio_rows(queue, [
        (f"{patterns[p]}, n {n}", f"squeueEnds/pattern:{p}/n:{n}",
         f"allocationFloor/pattern:{p}/n:{n}") for p in patterns for n in sizes])))
    print()
    print(table("squeue ends", "std::deque<std::string>", ratio_rows(queue, [
        (f"{patterns[p]}, n {n}", f"squeueEnds/pattern:{p}/n:{n}",
         f"dequeEnds/pattern:{p}/n:{n}") for p in patterns for n in sizes])))
    merge_sizes = [16, 64, 256, 1024, 4096, 16384, 65536]
    print()
    print(table("squeue merge cycle", "allocation floor", ratio_rows(queue, [
        (f"{b} bytes", f"squeueMerge/bytes:{b}", f"mergeFloor/bytes:{b}") for b in merge_sizes])))
    print()
    print(table("squeue reverse", "std::reverse of a deque", ratio_rows(queue, [
        (f"n {n}", f"squeueReverse/n:{n}", f"dequeReverse/n:{n}") for n in sizes])))
    series = {patterns[p]: [(n, queue[f"squeueEnds/pattern:{p}/n:{n}"]) for n in sizes]
              for p in patterns}
    series["floor, add back, leave front"] = [(n, queue[f"allocationFloor/pattern:0/n:{n}"])
                                              for n in sizes]
    series["std::deque"] = [(n, queue[f"dequeEnds/pattern:0/n:{n}"]) for n in sizes]
    series["reverse, per node"] = [(n, queue[f"squeueReverse/n:{n}"]) for n in sizes]
    svg_chart(charts / "squeue.svg", "Squeue: n adds, then n removals", series, "n",
              "ns per operation")

    grid = load(results, "wordgrid")
    print()
    print("| grid search | figure |\n|---|---|")
    for diagonal, name in ((0, "rows"), (1, "diagonals")):
        small = grid[f"fillPhase/diagonal:{diagonal}/window:4"]
        large = grid[f"fillPhase/diagonal:{diagonal}/window:512"]
        print(f"| fill phase along {name}, per slot: W = 512 / W = 4 | "
              f"{large:.2f} / {small:.2f} ns = {large / small:.2f} |")
    for words in (1, 100, 1000, 10000):
        mine = grid[f"matchPhase/words:{words}"]
        plain = grid[f"matchPhaseStraightforward/words:{words}"]
        print(f"| match phase per slot, {words} {'word' if words == 1 else 'words'}: "
              f"straightforward / module | {plain:.2f} / {mine:.2f} ns = {speed(plain, mine)} |")
    puzzles = ["300 x 300, 100 words", "1000 x 1000, 1,000 words", "2000 x 2000, 5,000 words",
               "1000 x 1000, 100,000 words", "1000 x 1000, 2 letters, 1,000 words of 12 to 20",
               "1000 x 1000, 2 letters, 10,000 words of 12 to 20",
               "1000 x 1000, 4 letters, 100,000 words of 8 to 15",
               "1000 x 1000, 1 letter, 625 words sharing 30 letters", "4000 x 4000, 1,000 words",
               "500 x 500, 1,000 words", "300 x 300, 1 letter, words of every length to 64"]
    print()
    print("| puzzle | word_puzzle ms | trie ms | Aho-Corasick ms "
          "| word_puzzle / best peer |\n|---|---|---|---|---|")
    for index, label in enumerate(puzzles):
        name = f"/puzzle:{index}/process_time"
        solve, trie, automaton = (grid.get(f"solveWith{peer}{name}")
                                  for peer in ("GridSearch", "Trie", "AhoCorasick"))
        if solve and trie and automaton:
            print(f"| {label} | {solve / 1e6:.1f} | {trie / 1e6:.1f} | {automaton / 1e6:.1f} "
                  f"| {solve / min(trie, automaton):.2f} |")
    small, large = (grid.get(f"solveWithGridSearch/puzzle:{i}/process_time") for i in (9, 8))
    if small and large:
        print(f"\nGrowth of word_puzzle's CPU time from side 500 to 4000 (1,000 words): "
              f"N^{math.log(large / small) / math.log(8):.2f}")
    square = grid.get("solveThinGrid/grid:0/process_time")
    if square:
        print("\n| thin grid, 50 words | word_puzzle CPU us | over 100 x 100 |\n|---|---|---|")
        for index, label in enumerate(("2 x 5000", "5000 x 2", "1 x 5000"), start=1):
            thin = grid.get(f"solveThinGrid/grid:{index}/process_time")
            if thin:
                print(f"| {label} | {thin / 1e3:.0f} | {thin / square:.2f} |")
    svg_chart(charts / "wordgrid.svg", "Grid search: cost per slot", {
        "fill, rows": [(w, grid[f"fillPhase/diagonal:0/window:{w}"]) for w in (4, 16, 64, 512)],
        "fill, diagonals": [(w, grid[f"fillPhase/diagonal:1/window:{w}"])
                            for w in (4, 16, 64, 512)],
        "match (x = words)": [(w, grid[f"matchPhase/words:{w}"]) for w in (1, 100, 1000, 10000)],
        "straightforward match": [(w, grid[f"matchPhaseStraightforward/words:{w}"])
                                  for w in (1, 100, 1000, 10000)],
    }, "window letters (fill) or words (match)", "ns per slot")


if __name__ == "__main__":
    main()
