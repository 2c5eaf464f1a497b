// The play page as people use it: pages written by the real word_puzzle, opened from file://
// in Debian's Chromium and played with a mouse, a finger and a keyboard.
//
//   node play.test.mjs WORD_PUZZLE
//
// Exits with 77 (skipped) when Chromium or the npm packages are missing.
import { execFileSync } from "node:child_process";
import { readFileSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { before, describe, test } from "node:test";
import assert from "node:assert/strict";

import {
  answer,
  examples,
  here,
  browserSession,
  madePuzzle,
  mouseDrag,
  open,
  touchDrag,
  wordsOf,
} from "./driver.mjs";

const wordPuzzle = process.argv[2];
const session = browserSession("play-");

const make = (...args) => madePuzzle(wordPuzzle, session.scratch, ...args);

function assertClean(problems) {
  assert.deepEqual(problems.requests, [], "requests made");
  assert.deepEqual(problems.errors, [], "console errors");
}

const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
const foundWords = (page) =>
  page.$$eval("#words li.found .word", (items) => items.map((item) => item.textContent));

// One cell past a word's last letter, if the grid has one.
function oneTooMany({ start, end }, puzzle) {
  const stepRow = Math.sign(end.row - start.row);
  const stepColumn = Math.sign(end.column - start.column);
  const next = { row: end.row + stepRow, column: end.column + stepColumn };
  const inside = next.row >= 0 && next.row < puzzle.rows && next.column >= 0;
  return inside && next.column < puzzle.columns ? next : null;
}

// The text on the page (found words on their colours, buttons, notes) below WCAG AA
// contrast, 4.5:1, and a focus ring below 3:1: [text, colour, background, ratio].
async function lowContrasts(page) {
  return page.evaluate(() => {
    const channels = (css) =>
      css
        .match(/[\d.]+/g)
        .slice(0, 3)
        .map(Number);
    const luminance = (css) => {
      const [r, g, b] = channels(css).map((value) => {
        const v = value / 255;
        return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const ratio = (a, b) => {
      const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return (light + 0.05) / (dark + 0.05);
    };
    const paper = getComputedStyle(document.documentElement).backgroundColor;
    const pairs = [...document.querySelectorAll("#words li.found, button, .how-to, #done, h1")].map(
      (element) => {
        const style = getComputedStyle(element);
        const transparent = style.backgroundColor === "rgba(0, 0, 0, 0)";
        return [
          element.textContent.trim(),
          style.color,
          transparent ? paper : style.backgroundColor,
          4.5,
        ];
      },
    );
    const probe = document.body.appendChild(document.createElement("span"));
    probe.style.color = "var(--focus)";
    pairs.push(["focus ring", getComputedStyle(probe).color, paper, 3]);
    probe.remove();
    return pairs
      .filter(([, colour, background, least]) => ratio(colour, background) < least)
      .map(([what, colour, background]) => [what, colour, background, ratio(colour, background)]);
  });
}

// Drags over every word, forwards and backwards in turn, and checks each tick; then the
// message, the reload and the print sheet.
async function playEveryWord(puzzle, drag, viewport) {
  const { page, problems } = await open(session.browser, puzzle, viewport);
  const scrolledBefore = await page.evaluate(() => window.scrollY);
  const [wide, screen] = await page.evaluate(() => [
    document.scrollingElement.scrollWidth,
    window.innerWidth,
  ]);
  assert.ok(wide <= screen, `the page is ${wide} px wide on a screen of ${screen}`);
  const total = puzzle.words.length;
  for (const [k, word] of puzzle.words.entries()) {
    const wrongEnd = oneTooMany(word, puzzle);
    if (wrongEnd) await drag(page, word.start, wrongEnd);
    if (word.word.length > 1) await drag(page, word.start, word.start);
    assert.equal(
      await text(page, "#found-count"),
      `${k} of ${total} found`,
      `${word.word}: wrong drags`,
    );
    const backwards = k % 2 === 1;
    await drag(page, backwards ? word.end : word.start, backwards ? word.start : word.end);
    assert.equal(await text(page, "#found-count"), `${k + 1} of ${total} found`, word.word);
  }
  assert.equal(await page.evaluate(() => window.scrollY), scrolledBefore, "the page scrolled");
  assert.match(await text(page, "#done"), new RegExp(`found all ${total} words`));
  await page.reload();
  assert.equal(await text(page, "#found-count"), `${total} of ${total} found`, "after reloading");
  assert.equal(await page.$eval("#done", (element) => element.hidden), false);
  assert.deepEqual(await lowContrasts(page), []);
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  // (The page follows the theme as it changes.)
  await page.waitForFunction(
    () =>
      document.querySelector("#words li.found").style.getPropertyValue("--colour") === "#6b4200",
  );
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor),
    "rgb(18, 18, 18)",
    "the dark theme",
  );
  assert.deepEqual(await lowContrasts(page), [], "in the dark theme");
  assertClean(problems);
  await page.close();
}

describe("a Latin puzzle in every direction", () => {
  let puzzle;
  before(() => {
    puzzle = make("fruit", path.join(examples, "fruit.txt"), "--seed", "2026");
  });

  test("make --play writes the page the solver writes for the same puzzle", () => {
    const direct = path.join(session.scratch, "direct.html");
    execFileSync(wordPuzzle, [
      "make",
      "--seed",
      "2026",
      "--play",
      "-o",
      direct,
      path.join(examples, "fruit.txt"),
    ]);
    assert.equal(readFileSync(direct, "utf8"), readFileSync(puzzle.page, "utf8"));
  });

  test("dragging the mouse over each word ticks it, forwards and backwards", async () => {
    await playEveryWord(puzzle, mouseDrag);
  });

  test("touch drags tick words on a phone, and nothing scrolls", async () => {
    const phone = { width: 360, height: 740, isMobile: true, hasTouch: true };
    await playEveryWord(puzzle, touchDrag, phone);
  });

  test("arrows and Enter alone find a word; Escape cancels", async () => {
    const { page, problems } = await open(session.browser, puzzle);
    await page.keyboard.press("Tab");
    const focused = () => page.evaluate(() => document.activeElement.getAttribute("aria-label"));
    assert.match(await focused(), /, row 1, column 1$/);
    const moveTo = async (from, to) => {
      const keys = [
        [to.row - from.row, "ArrowDown", "ArrowUp"],
        [to.column - from.column, "ArrowRight", "ArrowLeft"],
      ];
      for (const [count, more, less] of keys) {
        for (let k = 0; k < Math.abs(count); k += 1)
          await page.keyboard.press(count > 0 ? more : less);
      }
    };
    const [word] = puzzle.words.filter(
      (w) => w.start.row !== w.end.row && w.start.column !== w.end.column,
    );
    await moveTo({ row: 0, column: 0 }, word.start);
    await page.keyboard.press("Enter");
    await moveTo(word.start, word.end);
    await page.keyboard.press("Escape");
    const selected = () => page.$$eval('[aria-selected="true"]', (cells) => cells.length);
    assert.equal(await selected(), 0, "cancelled");
    await moveTo(word.end, word.start);
    await page.keyboard.press("Enter");
    await moveTo(word.start, word.end);
    assert.equal(await selected(), Math.abs(word.end.row - word.start.row) + 1);
    await page.keyboard.press("Enter");
    assert.deepEqual(await foundWords(page), [word.word]);
    assert.match(await text(page, "#announcer"), new RegExp(`^Found ${word.word}\\. 1 of`));
    assertClean(problems);
    await page.close();
  });

  test("Home, End, Page keys and letters move; Shift+R reads; no drift; repeats are heard", async () => {
    const { page, problems } = await open(session.browser, puzzle);
    const grid = readFileSync(puzzle.file, "utf8").split("\n").slice(0, puzzle.rows);
    const cursor = async () => {
      const label = await page.evaluate(() => document.activeElement.getAttribute("aria-label"));
      const [, row, column] = label.match(/row (\d+), column (\d+)$/).map(Number);
      return { row: row - 1, column: column - 1 };
    };
    await page.keyboard.press("Tab");
    await page.keyboard.press("End");
    assert.deepEqual(await cursor(), { row: 0, column: puzzle.columns - 1 });
    await page.keyboard.press("PageDown");
    assert.deepEqual(await cursor(), { row: 5, column: puzzle.columns - 1 });
    await page.keyboard.down("Control");
    await page.keyboard.press("End");
    await page.keyboard.up("Control");
    assert.deepEqual(await cursor(), { row: puzzle.rows - 1, column: puzzle.columns - 1 });
    await page.keyboard.down("Control");
    await page.keyboard.press("Home");
    await page.keyboard.up("Control");
    assert.deepEqual(await cursor(), { row: 0, column: 0 });
    // A letter typed goes to the next cell that holds it, in reading order.
    const letter = grid[2][3];
    const flat = grid.join("");
    const next = flat.indexOf(letter, 1);
    await page.keyboard.press(letter.toLowerCase());
    assert.deepEqual(await cursor(), {
      row: Math.floor(next / puzzle.columns),
      column: next % puzzle.columns,
    });
    await page.keyboard.press("Home");
    await page.keyboard.down("Shift");
    await page.keyboard.press("R");
    await page.keyboard.up("Shift");
    const row = Math.floor(next / puzzle.columns);
    assert.equal(await text(page, "#announcer"), [...grid[row]].join(" "));
    // A selection runs from its start to the cursor, or is its start alone: never elsewhere.
    await page.keyboard.press("Enter");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    const selected = () =>
      page.$$eval('[aria-selected="true"]', (cells) =>
        cells.map((cell) => cell.getAttribute("aria-label").replace(/^.*?, /, "")),
      );
    assert.deepEqual(await selected(), [`row ${row + 1}, column 1`]);
    await page.keyboard.press("ArrowLeft");
    assert.deepEqual(await selected(), [`row ${row + 1}, column 1`, `row ${row + 2}, column 2`]);
    // The same message twice is numbered, so that it is heard twice.
    await page.keyboard.press("Escape");
    const readRow = async () => {
      await page.keyboard.down("Shift");
      await page.keyboard.press("R");
      await page.keyboard.up("Shift");
      return text(page, "#announcer");
    };
    const once = await readRow();
    assert.equal(await readRow(), `${once} (2)`);
    assert.equal(await page.$$eval("[aria-live], [role=status]", (live) => live.length), 1);
    assertClean(problems);
    await page.close();
  });

  test("screen readers get a named grid of cells and the list's states", async () => {
    const { page } = await open(session.browser, puzzle);
    const [first] = puzzle.words;
    await mouseDrag(page, first.start, first.end);
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const all = [];
    const walk = (node) => {
      all.push(node);
      (node.children ?? []).forEach(walk);
    };
    walk(tree);
    const grid = all.filter((node) => node.role === "grid");
    assert.equal(grid.length, 1);
    assert.equal(grid[0].name, `Letter grid, ${puzzle.rows} rows by ${puzzle.columns} columns`);
    assert.equal(all.filter((node) => node.role === "row").length, puzzle.rows);
    const cells = all.filter((node) => node.role === "gridcell");
    assert.equal(cells.length, puzzle.rows * puzzle.columns);
    const letter = readFileSync(puzzle.file, "utf8")[0];
    assert.equal(cells[0].name, `${letter}, row 1, column 1`);
    const texts = all.filter((node) => node.role === "StaticText").map((node) => node.name);
    const listed = texts.indexOf(first.word);
    assert.equal(texts[listed + 1], ", found");
    assert.equal(texts[texts.indexOf(puzzle.words[1].word) + 1], ", not found yet");
    await page.close();
  });

  test("the controls ask first, and print the blank sheet", async () => {
    const { page, problems } = await open(session.browser, puzzle);
    const questions = [];
    const capsules = () => page.$$eval("#capsules line", (lines) => lines.length);
    await page.click("#show-answers");
    questions.push(await answer(page, "no"));
    assert.equal(await capsules(), 0, "shown although the player said no");
    await page.click("#show-answers");
    questions.push(await answer(page, "yes"));
    assert.equal(await capsules(), puzzle.words.length);
    await page.click("#restart");
    questions.push(await answer(page, "yes"));
    assert.deepEqual(questions, [
      "Show where every word is? The timer stops.",
      "Show where every word is? The timer stops.",
      "Start again? The words found so far are cleared.",
    ]);
    assert.equal(await text(page, "#found-count"), `0 of ${puzzle.words.length} found`);
    assert.equal(await capsules(), 0);
    await page.click("#toggle-timer");
    assert.equal(await page.$eval("#timer", (element) => element.hidden), true);
    await mouseDrag(page, puzzle.words[0].start, puzzle.words[0].end);
    await page.emulateMediaType("print");
    const hidden = await page.$$eval(".controls, #capsules, .progress", (elements) =>
      elements.map((element) => getComputedStyle(element).display),
    );
    assert.ok(hidden.length >= 3);
    assert.ok(
      hidden.every((display) => display === "none"),
      hidden.join(),
    );
    const listed = await page.$eval("#words li.found", (item) => getComputedStyle(item).background);
    assert.match(listed, /^rgba\(0, 0, 0, 0\)/, "a found word is marked on paper");
    assertClean(problems);
    await page.close();
  });
});

test("a one-letter word is found by a click on its cell", async () => {
  const puzzle = make("one", path.join(here, "fixtures", "one_letter.txt"), "--seed", "3");
  const { page, problems } = await open(session.browser, puzzle);
  const [x] = puzzle.words.filter((word) => word.word === "x");
  const [cat] = puzzle.words.filter((word) => word.word === "cat");
  await mouseDrag(page, cat.start, cat.start);
  assert.equal(await text(page, "#found-count"), "0 of 4 found", "a click on c found a word");
  await mouseDrag(page, x.start, x.start);
  assert.deepEqual(await foundWords(page), ["x"]);
  assertClean(problems);
  await page.close();
});

describe("other scripts and shapes", () => {
  test("a heart of right-to-left words plays the same; its holes are empty cells", async () => {
    const puzzle = make(
      "hebrew",
      path.join(here, "fixtures", "hebrew.txt"),
      "--seed",
      "11",
      "--shape",
      "heart",
    );
    await playEveryWord(puzzle, mouseDrag);
    const { page } = await open(session.browser, puzzle);
    const labels = await page.$$eval(".hole", (holes) =>
      holes.map((hole) => hole.getAttribute("aria-label")),
    );
    assert.ok(labels.length > 0);
    assert.ok(labels.every((label) => label.startsWith("no letter, row ")));
    await page.keyboard.press("Tab");
    assert.equal(
      await page.evaluate(() => document.activeElement.classList.contains("hole")),
      false,
      "the first tab stop is a letter",
    );
    assert.equal(
      await page.$eval("#words li .word", (word) => getComputedStyle(word).direction),
      "rtl",
    );
    await page.close();
  });

  test("a Chinese puzzle of wide letters plays the same", async () => {
    const puzzle = make("chinese", path.join(here, "fixtures", "chinese.txt"), "--seed", "5");
    await playEveryWord(puzzle, mouseDrag);
  });
});

describe("grids larger than the screen", () => {
  const cellSizes = (page) =>
    page.$$eval("#grid .cell", (cells) => cells.map((cell) => cell.getBoundingClientRect().width));

  for (const [device, viewport, least] of [
    ["a laptop", { width: 1280, height: 800 }, 16],
    ["a phone", { width: 360, height: 740, isMobile: true, hasTouch: true }, 24],
  ]) {
    test(`on ${device} cells stay ${least} px or more, and the grid scrolls in its frame`, async () => {
      const puzzle = make(
        `large-${least}`,
        path.join(examples, "fruit.txt"),
        "--seed",
        "9",
        "--side",
        "100",
      );
      const { page, problems } = await open(session.browser, puzzle, viewport);
      assert.ok(Math.min(...(await cellSizes(page))) >= least - 0.01);
      const [wide, screen] = await page.evaluate(() => [
        document.scrollingElement.scrollWidth,
        window.innerWidth,
      ]);
      assert.ok(wide <= screen, `the page is ${wide} px wide on a screen of ${screen}`);
      // The word farthest right and down is played after scrolling the frame to it.
      const far = puzzle.words.reduce((a, b) =>
        a.start.row + a.start.column >= b.start.row + b.start.column ? a : b,
      );
      await page.evaluate(({ row, column }) => {
        document.getElementById("grid").children[row].children[column].scrollIntoView({
          block: "center",
          inline: "center",
        });
      }, far.start);
      await (viewport.hasTouch ? touchDrag : mouseDrag)(page, far.start, far.end);
      assert.deepEqual(await foundWords(page), [far.word]);
      assertClean(problems);
      await page.close();
    });
  }
});

describe("the teacher's page, wherever it is put", () => {
  test("in a sandboxed frame the buttons ask and act; a drag leaves the grid focused", async () => {
    const puzzle = make("framed", path.join(examples, "fruit.txt"), "--seed", "4");
    const { page, problems } = await open(session.browser, puzzle);
    // (Learning platforms embed pages so: scripts, but no confirm(), no same origin.)
    await page.evaluate(
      (html) => {
        const frame = document.createElement("iframe");
        frame.sandbox = "allow-scripts";
        frame.style.cssText = "width: 1000px; height: 700px";
        frame.srcdoc = html;
        document.body.replaceChildren(frame);
      },
      readFileSync(puzzle.page, "utf8"),
    );
    const frame = await (await page.waitForSelector("iframe")).contentFrame();
    await frame.waitForSelector("#grid .cell");
    await frame.click("#show-answers");
    assert.equal(await answer(frame, "yes"), "Show where every word is? The timer stops.");
    const shown = await frame.$$eval("#capsules line.shown", (lines) => lines.length);
    assert.equal(shown, puzzle.words.length);
    await frame.click("#restart");
    await answer(frame, "yes");
    assert.equal(await frame.$$eval("#capsules line", (lines) => lines.length), 0);
    const cell = await frame.$("#grid .cell");
    await cell.click();
    assert.equal(
      await frame.evaluate(() => document.activeElement.getAttribute("role")),
      "gridcell",
      "the grid keeps focus after a click",
    );
    assertClean(problems);
    await page.close();
  });

  test("a clue list lists the clues under the teacher's title, each word once found", async () => {
    const list = path.join(session.scratch, "clues-list.txt");
    writeFileSync(list, "apple\tA red fruit\npear\tA green fruit\nplum\n");
    const page = path.join(session.scratch, "clues.html");
    execFileSync(wordPuzzle, [
      "make",
      "--seed",
      "2",
      "--play",
      "--title",
      "Les fruits",
      "-o",
      page,
      list,
    ]);
    const file = path.join(session.scratch, "clues.txt");
    execFileSync(wordPuzzle, ["make", "--seed", "2", "-o", file, list]);
    const words = wordsOf(
      JSON.parse(execFileSync(wordPuzzle, ["--json", file], { encoding: "utf8" })),
    );
    const opened = await open(session.browser, { page, words });
    // Each entry's clue or word, and the word shown after a clue.
    const listed = () =>
      opened.page.$$eval("#words li", (items) =>
        items.map((item) =>
          [".word", ".answer"].map((part) => item.querySelector(part)?.textContent ?? ""),
        ),
      );
    assert.equal(await text(opened.page, "h1"), "Les fruits");
    assert.equal(await opened.page.title(), "Les fruits");
    assert.deepEqual(await listed(), [
      ["A red fruit", ""],
      ["A green fruit", ""],
      ["plum", ""],
    ]);
    const { start, end } = words.find((word) => word.word === "apple");
    await mouseDrag(opened.page, start, end);
    assert.deepEqual(await listed(), [
      ["A red fruit", "apple"],
      ["A green fruit", ""],
      ["plum", ""],
    ]);
    assertClean(opened.problems);
    await opened.page.close();
  });
});

// Not a timed test: the figures are printed for the bench notes.
test("a 50x50 puzzle of 200 words: size and time to playable", async () => {
  let seed = 7;
  const random = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
  const words = new Set();
  while (words.size < 200) {
    const length = 5 + Math.floor(random() * 6);
    words.add(
      Array.from({ length }, () => "abcdefghijklmnopqrstuvwxyz"[Math.floor(random() * 26)]).join(
        "",
      ),
    );
  }
  const list = path.join(session.scratch, "many-words.txt");
  writeFileSync(list, [...words].join("\n") + "\n");
  const puzzle = make("many", list, "--seed", "1", "--side", "50", "--avoid", "none");
  const { page, problems } = await open(session.browser, puzzle);
  const playable = await page.evaluate(() => performance.getEntriesByName("playable")[0].startTime);
  const { ScriptDuration } = await page.metrics();
  const kilobytes = statSync(puzzle.page).size / 1024;
  console.log(
    `play page of a 50x50 puzzle with 200 words: ${kilobytes.toFixed(1)} KB, playable ` +
      `${playable.toFixed(0)} ms after navigation began, script ${(ScriptDuration * 1000).toFixed(0)} ms`,
  );
  assert.equal(await text(page, "#found-count"), "0 of 200 found");
  assertClean(problems);
  await page.close();
});
