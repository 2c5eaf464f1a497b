// The maker page of `word_puzzle serve`, in Debian's Chromium: words in two scripts, a shape
// and a language make a preview that shows every word; the sheet PDF downloaded through the
// page's button reads back with pdftotext; an error is tied to its field; the page fits a
// phone; settings survive a reload; axe-core finds no violation in the first state, with an
// error and with a puzzle. Every request but the server's own is refused and counted.
//
//   node maker.test.mjs WORD_PUZZLE
//
// Exits with 77 (skipped) when Chromium, the npm packages or pdftotext are missing.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";

import { axeSource, launchBrowser } from "./driver.mjs";

const [wordPuzzle] = process.argv.slice(2);
const axe = axeSource();
try {
  execFileSync("pdftotext", ["-v"], { stdio: "ignore" });
} catch {
  console.log("skipped: pdftotext not found (Debian: apt-get install poppler-utils)");
  process.exit(77);
}

const WORDS = ["apple", "cherry", "plum", "кошка", "собака", "лиса"];
const TITLE = "Fruit and beasts";
const scratch = mkdtempSync(path.join(process.env.TMPDIR ?? tmpdir(), "maker-page-"));
let server;
let origin;
let browser;

// word_puzzle serve on a free port of the loopback; its address from its first line.
function startServer() {
  server = spawn(wordPuzzle, ["serve", "--port", "0"], { stdio: ["ignore", "ignore", "pipe"] });
  const lines = createInterface({ input: server.stderr });
  return new Promise((resolve, reject) => {
    lines.once("line", (line) => {
      const match = /^word_puzzle: serving on (http:\/\/127\.0\.0\.1:\d+)\/$/.exec(line);
      if (match) {
        resolve(match[1]);
      } else {
        reject(new Error(`unexpected first line: ${line}`));
      }
    });
    server.once("exit", (code) => reject(new Error(`the server exited with ${code}`)));
  });
}

before(async () => {
  origin = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.kill("SIGTERM");
  rmSync(scratch, { recursive: true, force: true });
});

// The maker page, in a browser context of its own unless one is given.
async function openMaker(viewport = { width: 1280, height: 900 }, context = null) {
  const own = context ?? (await browser.createBrowserContext());
  const page = await own.newPage();
  await page.setViewport(viewport);
  const problems = { requests: [], errors: [] };
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const url = request.url();
    if (url.startsWith(`${origin}/`) || url.startsWith("data:") || url.startsWith("blob:")) {
      request.continue();
    } else {
      problems.requests.push(url);
      request.abort();
    }
  });
  page.on("console", (message) => {
    if (message.type() === "error") problems.errors.push(message.text());
  });
  page.on("pageerror", (error) => problems.errors.push(error.message));
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => document.getElementById("lang").options.length > 1);
  return { page, problems, context: own };
}

async function axeViolations(page) {
  // (Evaluated through the DevTools protocol, which the page's CSP does not govern.)
  await page.evaluate(axe);
  return page.evaluate(async () => {
    const results = await window.axe.run(document);
    return results.violations.map(({ id, nodes }) => `${id}: ${nodes.map((n) => n.target)}`);
  });
}

// The words the preview's sheet lists, read from the SVG inside its data: URL.
const previewWords = (page) =>
  page.$eval("#preview img", (image) => {
    const svg = decodeURIComponent(image.src.slice(image.src.indexOf(",") + 1));
    const sheet = new DOMParser().parseFromString(svg, "image/svg+xml");
    return [...sheet.querySelectorAll("text.word")].map((word) => word.textContent);
  });

async function makePuzzle(page) {
  await page.type("#words", WORDS.join("\n"));
  await page.type("#title", TITLE);
  await page.select("#lang", "ru");
  await page.select("#shape", "diamond");
  await page.waitForSelector("#preview:not([aria-busy])");
  assert.equal(
    await page.$eval("#status", (status) => status.textContent),
    `Made: ${WORDS.length} words placed.`,
  );
}

describe("the maker page", () => {
  test("is accessible before anything is typed", async () => {
    const { page, problems, context } = await openMaker();
    assert.equal(
      await page.$eval("#status", (s) => s.textContent),
      "Type some words to make a puzzle.",
    );
    assert.deepEqual(await axeViolations(page), []);
    assert.deepEqual(problems, { requests: [], errors: [] });
    await context.close();
  });

  test("previews every word in two scripts, in a shape, and downloads its sheet", async () => {
    const downloads = path.join(scratch, "downloads");
    const { page, problems, context } = await openMaker(
      undefined,
      await browser.createBrowserContext({
        downloadBehavior: { policy: "allow", downloadPath: downloads },
      }),
    );
    await makePuzzle(page);
    assert.deepEqual((await previewWords(page)).sort(), [...WORDS].sort());
    assert.match(await page.$eval("#seed", (seed) => seed.value), /^\d+$/);
    assert.deepEqual(await axeViolations(page), []);

    await page.click('[data-file="/api/sheet.pdf"]');
    const pdf = path.join(downloads, `${TITLE}.pdf`);
    for (let wait = 0; wait < 100 && !existsSync(pdf); wait += 1) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.deepEqual(readdirSync(downloads), [`${TITLE}.pdf`]);
    const shown = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" });
    for (const text of [TITLE, ...WORDS]) {
      assert.ok(shown.includes(text), `${text} is not on the downloaded sheet`);
    }
    assert.deepEqual(problems, { requests: [], errors: [] });
    await context.close();
  });

  test("ties an error to its field, announces it, and stays accessible", async () => {
    const { page, problems, context } = await openMaker();
    await page.type("#words", "apple\n--");
    await page.waitForSelector("#preview:not([aria-busy])");
    const tied = await page.evaluate(() => {
      const words = document.getElementById("words");
      return {
        invalid: words.getAttribute("aria-invalid"),
        describedBy: words.getAttribute("aria-describedby"),
        error: document.getElementById("words-error").textContent,
        status: document.getElementById("status").textContent,
      };
    });
    assert.equal(tied.invalid, "true");
    assert.equal(tied.describedBy, "words-error");
    assert.match(tied.error, /no letters/);
    assert.equal(tied.status, tied.error);
    assert.deepEqual(await axeViolations(page), []);
    assert.deepEqual(problems.requests, []);
    await context.close();
  });

  test("fits a phone, and keeps its settings over a reload", async () => {
    const { page, context } = await openMaker({ width: 360, height: 740, isMobile: true });
    await makePuzzle(page);
    const widths = await page.evaluate(() => ({
      page: document.documentElement.scrollWidth,
      preview: document.querySelector("#preview img").getBoundingClientRect().width,
    }));
    assert.ok(widths.page <= 360, `the page is ${widths.page} pixels wide`);
    assert.ok(widths.preview > 200 && widths.preview <= 360, `the preview is ${widths.preview}`);
    const seed = await page.$eval("#seed", (field) => field.value);
    await page.close();
    const again = await openMaker({ width: 360, height: 740, isMobile: true }, context);
    const kept = await again.page.evaluate(() => ({
      words: document.getElementById("words").value,
      shape: document.getElementById("shape").value,
      lang: document.getElementById("lang").value,
      seed: document.getElementById("seed").value,
    }));
    assert.deepEqual(kept, { words: WORDS.join("\n"), shape: "diamond", lang: "ru", seed });
    await context.close();
  });
});
