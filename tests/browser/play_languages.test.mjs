// The play page in the puzzle's language: pages written by word_puzzle --lang in French and in
// Arabic (right to left), opened from file:// in Debian's Chromium, played, and checked with
// axe-core.
//
//   node play_languages.test.mjs WORD_PUZZLE
//
// Exits with 77 (skipped) when Chromium or the npm packages are missing.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { before, describe, test } from "node:test";
import assert from "node:assert/strict";

import { answer, axeSource, here, browserSession, madePuzzle, mouseDrag, open } from "./driver.mjs";

const wordPuzzle = process.argv[2];
const axe = axeSource();
const session = browserSession("play-languages-");

// A puzzle made from a fixture, with its play page in `language` written by the library.
function pageIn(language, fixture, seed) {
  const puzzle = madePuzzle(
    wordPuzzle,
    session.scratch,
    language,
    path.join(here, "fixtures", fixture),
    "--seed",
    seed,
  );
  const page = path.join(session.scratch, `${language}-play.html`);
  execFileSync(wordPuzzle, ["--play", "--lang", language, "-o", page, puzzle.file]);
  return { ...puzzle, page };
}

const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
const texts = (page, selector) =>
  page.$$eval(selector, (elements) => elements.map((element) => element.textContent));

// The page's language and direction, and the languages its cells and listed words carry.
const languages = (page) =>
  page.evaluate(() => ({
    lang: document.documentElement.lang,
    dir: document.documentElement.dir,
    cells: [...new Set([...document.querySelectorAll("#grid .cell")].map((cell) => cell.lang))],
    words: [...new Set([...document.querySelectorAll("#words .word")].map((word) => word.lang))],
  }));

function assertClean(problems) {
  assert.deepEqual(problems.requests, [], "requests made");
  assert.deepEqual(problems.errors, [], "console errors");
}

describe("a French page", () => {
  let puzzle;
  before(() => {
    puzzle = pageIn("fr", "french.txt", "2");
  });

  test("says everything in French, counts in French plurals, and marks its letters French", async () => {
    const { page, problems } = await open(session.browser, puzzle);
    const total = puzzle.words.length;
    assert.deepEqual(await languages(page), {
      lang: "fr",
      dir: "ltr",
      cells: ["fr"],
      words: ["fr"],
    });
    assert.equal(await page.title(), "Mots mêlés");
    assert.equal(await text(page, "h1"), "Mots mêlés");
    assert.deepEqual(await texts(page, "section .controls button"), [
      "Masquer le chrono",
      "Voir les solutions",
      "Recommencer",
      "Imprimer",
    ]);
    assert.equal(await text(page, "#words-heading"), "Mots à trouver");
    assert.equal(
      await page.$eval("#timer", (timer) => timer.getAttribute("aria-label")),
      "Temps écoulé",
    );
    assert.equal(
      await page.$eval("#grid", (grid) => grid.getAttribute("aria-label")),
      `Grille de lettres, ${puzzle.rows} lignes sur ${puzzle.columns} colonnes`,
    );
    assert.equal(
      await page.$eval("#grid .cell", (cell) => cell.getAttribute("aria-label")),
      `${readFileSync(puzzle.file, "utf8")[0]}, ligne 1, colonne 1`,
    );
    assert.equal(await text(page, "#found-count"), `0 trouvé sur ${total}`);
    assert.deepEqual(
      new Set(await texts(page, "#words .status")),
      new Set([", pas encore trouvé"]),
    );

    const [first, second] = puzzle.words;
    await mouseDrag(page, first.start, first.end);
    assert.equal(await text(page, "#announcer"), `${first.word} trouvé. 1 sur ${total}.`);
    assert.equal(await text(page, "#found-count"), `1 trouvé sur ${total}`);
    await mouseDrag(page, first.start, first.end);
    assert.equal(await text(page, "#announcer"), "Déjà trouvé.");
    await mouseDrag(page, second.start, second.end);
    assert.equal(await text(page, "#found-count"), `2 trouvés sur ${total}`);

    const dialogs = [];
    await page.click("#toggle-timer");
    assert.equal(await text(page, "#toggle-timer"), "Afficher le chrono");
    await page.click("#show-answers");
    dialogs.push(await answer(page, "yes"));
    assert.equal(
      await text(page, "#announcer"),
      "Les mots non trouvés apparaissent dans une couleur plus pâle.",
    );
    await page.click("#restart");
    dialogs.push(await answer(page, "yes"));
    assert.equal(await text(page, "#announcer"), "Nouvelle partie.");
    assert.deepEqual(dialogs, [
      "Montrer où sont tous les mots\u00a0? Le chrono s’arrête.",
      "Recommencer\u00a0? Les mots trouvés jusqu’ici seront effacés.",
    ]);
    for (const word of puzzle.words) await mouseDrag(page, word.start, word.end);
    assert.match(
      await text(page, "#done"),
      new RegExp(`^Bravo\u00a0: vous avez trouvé les ${total} mots en \\d+:\\d\\d\\.$`),
    );
    assertClean(problems);
    await page.close();
  });
});

describe("an Arabic page", () => {
  let puzzle;
  before(() => {
    puzzle = pageIn("ar", "arabic.txt", "4");
  });

  test("reads right to left around a grid drawn as the puzzle is, and is played in Arabic", async () => {
    const { page, problems } = await open(session.browser, puzzle);
    const total = puzzle.words.length;
    assert.deepEqual(await languages(page), {
      lang: "ar",
      dir: "rtl",
      cells: ["ar"],
      words: ["ar"],
    });
    const layout = await page.evaluate(() => {
      const grid = document.getElementById("grid");
      const [first, second] = grid.children[0].children;
      return {
        dir: grid.getAttribute("dir"),
        direction: getComputedStyle(grid).direction,
        firstColumnLeftOfSecond:
          first.getBoundingClientRect().left < second.getBoundingClientRect().left,
        pageDirection: getComputedStyle(document.body).direction,
      };
    });
    assert.deepEqual(layout, {
      dir: "ltr",
      direction: "ltr",
      firstColumnLeftOfSecond: true,
      pageDirection: "rtl",
    });
    assert.equal(await text(page, "h1"), "البحث عن الكلمات");
    assert.deepEqual(await texts(page, "section .controls button"), [
      "إخفاء المؤقت",
      "إظهار الحلول",
      "البدء من جديد",
      "طباعة",
    ]);
    assert.equal(await text(page, "#found-count"), `عُثر على 0 من ${total}`);
    const [first] = puzzle.words;
    await mouseDrag(page, first.start, first.end);
    assert.equal(await text(page, "#announcer"), `وجدت ${first.word}. 1 من ${total}.`);
    assert.equal(await text(page, "#found-count"), `عُثر على 1 من ${total}`);
    await page.focus("#grid .cell");
    await page.keyboard.press("Enter");
    assert.equal(await text(page, "#announcer"), "التحديد من الصف 1، العمود 1.");
    await page.keyboard.press("Escape");
    assert.equal(await text(page, "#announcer"), "أُلغي التحديد.");
    assertClean(problems);
    await page.close();
  });

  test("axe-core finds no accessibility violation", async () => {
    const { page } = await open(session.browser, puzzle);
    await mouseDrag(page, puzzle.words[0].start, puzzle.words[0].end);
    await page.addScriptTag({ content: axe });
    const violations = await page.evaluate(async () => {
      const results = await window.axe.run(document);
      return results.violations.map(
        ({ id, nodes }) => `${id}: ${nodes.map((n) => n.target).join(" ")}`,
      );
    });
    assert.deepEqual(violations, []);
    await page.close();
  });
});
