// Takes the README's pictures of the play page from the real program's output: a laptop and a
// phone, each part-way through a game.
//
//   node screenshots.mjs WORD_PUZZLE OUTPUT_FOLDER
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { examples, launchBrowser, madePuzzle, mouseDrag, open, touchDrag } from "./driver.mjs";

const [wordPuzzle, output] = process.argv.slice(2);
const scratch = mkdtempSync(path.join(tmpdir(), "play-pictures-"));
const puzzle = madePuzzle(
  wordPuzzle,
  scratch,
  "fruit",
  path.join(examples, "fruit.txt"),
  "--seed",
  "2026",
);
const browser = await launchBrowser();
const screens = [
  { name: "play_laptop.png", viewport: { width: 1100, height: 720 }, drag: mouseDrag },
  {
    name: "play_phone.png",
    viewport: { width: 360, height: 760, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
    drag: touchDrag,
  },
];
for (const { name, viewport, drag } of screens) {
  const { page } = await open(browser, puzzle, viewport);
  for (const word of puzzle.words.slice(0, 6)) await drag(page, word.start, word.end);
  await page.screenshot({ path: path.join(output, name) });
  await page.close();
}
await browser.close();
rmSync(scratch, { recursive: true, force: true });
