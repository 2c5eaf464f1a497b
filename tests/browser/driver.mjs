// Driving the play page in Debian's Chromium: puzzles made by the real word_puzzle, pages
// opened from file:// with every other request refused, and drags by mouse and by touch.
// Importing this module exits with 77 (skipped) when Chromium or the npm packages are missing.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before } from "node:test";

const SKIPPED = 77;
export const here = path.dirname(new URL(import.meta.url).pathname);
export const examples = path.join(here, "..", "..", "examples");

const chromium = ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((p) => existsSync(p));
if (!chromium) {
  console.log("skipped: chromium not found (Debian: apt-get install chromium)");
  process.exit(SKIPPED);
}
let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch {
  console.log("skipped: puppeteer-core not installed (run: npm ci --prefix tests/browser)");
  process.exit(SKIPPED);
}

// axe-core's script, for a page to run; exits with 77 (skipped) when it is not installed.
export function axeSource() {
  try {
    return readFileSync(createRequire(import.meta.url).resolve("axe-core"), "utf8");
  } catch {
    console.log("skipped: axe-core not installed (run: npm ci --prefix tests/browser)");
    process.exit(SKIPPED);
  }
}

export function launchBrowser() {
  return puppeteer.launch({ executablePath: chromium, args: ["--no-sandbox"] });
}

// A browser for a test file's tests and a scratch folder (its name beginning with prefix),
// both there from the first test on and gone after the last: { browser, scratch }.
export function browserSession(prefix) {
  const session = {
    browser: undefined,
    scratch: mkdtempSync(path.join(process.env.TMPDIR ?? tmpdir(), prefix)),
  };
  before(async () => {
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    rmSync(session.scratch, { recursive: true, force: true });
  });
  return session;
}

const steps = {
  right: [0, 1],
  left: [0, -1],
  down: [1, 0],
  up: [-1, 0],
  "down-right": [1, 1],
  "up-left": [-1, -1],
  "up-right": [-1, 1],
  "down-left": [1, -1],
};

// A puzzle made by wordPuzzle from a word list into folder, its play page, and where each
// word reads (wordsOf): {file, page, rows, columns, words: [{word, start, end}]}.
export function madePuzzle(wordPuzzle, folder, name, wordList, ...makeOptions) {
  const run = (...args) => execFileSync(wordPuzzle, args, { encoding: "utf8" });
  const file = path.join(folder, `${name}.txt`);
  const page = path.join(folder, `${name}.html`);
  run("make", ...makeOptions, "-o", file, wordList);
  run("--play", "-o", page, file);
  const answers = JSON.parse(run("--json", file));
  return { file, page, rows: answers.rows, columns: answers.columns, words: wordsOf(answers) };
}

// Where each word reads first, from the solver's JSON: [{word, start, end}], cells from 0.
export function wordsOf(answers) {
  return answers.words.map(({ word, letters, occurrences: [place] }) => {
    const [stepRow, stepColumn] = steps[place.direction];
    const start = { row: place.row - 1, column: place.column - 1 };
    const end = {
      row: start.row + (letters - 1) * stepRow,
      column: start.column + (letters - 1) * stepColumn,
    };
    return { word, start, end };
  });
}

// Answers the page's own question (its dialog, open) "yes" or "no"; the question asked.
export async function answer(page, choice) {
  await page.waitForSelector("#confirm[open]");
  const question = await page.$eval("#confirm-text", (element) => element.textContent);
  await page.click(choice === "yes" ? "#confirm-yes" : '#confirm button[value="no"]');
  await page.waitForSelector("#confirm:not([open])");
  return question;
}

// A page opened as a new game (in a browser context of its own: nothing stored), with every
// request but the page's own refused and counted, and console errors collected.
export async function open(browser, puzzle, viewport = { width: 1280, height: 800 }) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.close = () => context.close();
  await page.setViewport(viewport);
  const problems = { requests: [], errors: [] };
  await page.setRequestInterception(true);
  const own = `file://${puzzle.page}`;
  page.on("request", (request) => {
    if (request.url() === own) {
      request.continue();
    } else {
      problems.requests.push(request.url());
      request.abort();
    }
  });
  page.on("console", (message) => {
    if (message.type() === "error") problems.errors.push(message.text());
  });
  page.on("pageerror", (error) => problems.errors.push(error.message));
  await page.goto(own);
  return { page, problems };
}

// The middle of a cell on the screen.
export async function centre(page, cell) {
  return page.evaluate(({ row, column }) => {
    const box = document.getElementById("grid").children[row].children[column];
    const rect = box.getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  }, cell);
}

export async function mouseDrag(page, from, to) {
  const start = await centre(page, from);
  const end = await centre(page, to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 6 });
  await page.mouse.up();
}

export async function touchDrag(page, from, to) {
  const start = await centre(page, from);
  const end = await centre(page, to);
  const session = await page.createCDPSession();
  const touch = (type, points) =>
    session.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await touch("touchStart", [start]);
  for (let k = 1; k <= 6; k += 1) {
    const x = start.x + ((end.x - start.x) * k) / 6;
    const y = start.y + ((end.y - start.y) * k) / 6;
    await touch("touchMove", [{ x, y }]);
  }
  await touch("touchEnd", []);
  await session.detach();
}
