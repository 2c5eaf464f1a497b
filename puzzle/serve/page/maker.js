// The maker page: the form is read into the API's request, the preview is the sheet that
// /api/make draws, and each download is the same request (with the preview's seed) posted to
// its file's address. Every text shown is set with textContent; the sheet is shown as an
// <img> of the SVG, which runs no script and reaches nothing outside it.
"use strict";

const STORAGE_KEY = "word-puzzle-maker";
const DEBOUNCE_MS = 150;
const FIELDS = ["words", "title", "lang", "size", "shape", "paper", "key-style", "seed"];
const CHOICES = ["directions", "case"];

// The field an error message is about, from its first words; null: the whole form.
const ERROR_FIELDS = [
  [/^(words|more than \d+ words|no 'words')/, "words"],
  [/size/, "size"],
  [/shape/, "shape"],
  [/lang/, "lang"],
  [/paper/, "paper"],
  [/seed/, "seed"],
];

const form = document.getElementById("options");
const statusLine = document.getElementById("status");
const formError = document.getElementById("form-error");
const preview = document.getElementById("preview");
const notPlaced = document.getElementById("not-placed");
let latestRequest = 0;
let debounceTimer = null;
let madeSeed = null;

function field(name) {
  return document.getElementById(name);
}

function choice(name) {
  const checked = form.querySelector(`input[name="${name}"]:checked`);
  return checked ? checked.value : "";
}

// A line of the words box as the API's word: "word<TAB>clue" ("word - clue" too).
function wordOfLine(line) {
  const dash = line.indexOf(" - ");
  return !line.includes("\t") && dash > 0
    ? `${line.slice(0, dash)}\t${line.slice(dash + 3)}`
    : line;
}

// The API's request for the form as it stands; null, after showing why, when it cannot be one.
function requestOfForm() {
  const request = {
    words: field("words")
      .value.split("\n")
      .map((line) => line.trim())
      .filter((line) => line !== "")
      .map(wordOfLine),
    directions: choice("directions"),
    case: choice("case"),
    "large-print": field("large-print").checked,
    "key-style": field("key-style").value,
  };
  for (const name of ["title", "lang", "size", "shape", "paper"]) {
    const value = field(name).value.trim();
    if (value !== "") {
      request[name] = value;
    }
  }
  const seed = field("seed").value.trim();
  if (seed !== "") {
    if (!/^\d{1,16}$/.test(seed) || Number(seed) > Number.MAX_SAFE_INTEGER) {
      showError("seed", `The seed is a whole number from 0 to ${Number.MAX_SAFE_INTEGER}.`);
      return null;
    }
    request.seed = Number(seed);
  }
  return request;
}

function clearErrors() {
  for (const element of document.querySelectorAll(".error")) {
    element.textContent = "";
    element.hidden = true;
  }
  for (const name of FIELDS) {
    field(name).removeAttribute("aria-invalid");
  }
}

function showError(name, message) {
  const target = name ? field(`${name}-error`) : formError;
  target.textContent = message;
  target.hidden = false;
  if (name) {
    field(name).setAttribute("aria-invalid", "true");
  }
  statusLine.textContent = message;
}

function fieldOfError(message) {
  const found = ERROR_FIELDS.find(([pattern]) => pattern.test(message));
  return found ? found[1] : null;
}

function showPuzzle(answer, request) {
  const image = document.createElement("img");
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(answer.svg)}`;
  const rows = answer.grid.length;
  const columns = rows > 0 ? [...answer.grid[0]].length : 0;
  image.alt = `The puzzle: ${request.words.length} words in ${rows} rows and ${columns} columns`;
  preview.replaceChildren(image);
  notPlaced.replaceChildren();
  madeSeed = answer.seed;
  field("seed").value = String(answer.seed);
  saveSettings();
  statusLine.textContent = `Made: ${request.words.length} words placed.`;
}

function showRefusal(status, answer) {
  const message = answer && answer.error ? answer.error : `The server answered ${status}.`;
  preview.replaceChildren();
  madeSeed = null;
  if (status === 422) {
    const item = document.createElement("li");
    item.textContent = message;
    notPlaced.replaceChildren(item);
    statusLine.textContent = `Could not place the words: ${message}`;
    return;
  }
  notPlaced.replaceChildren();
  showError(fieldOfError(message), message);
}

// Makes the puzzle of the form and shows it; the preview is busy until the answer is shown.
async function refresh() {
  clearErrors();
  const number = ++latestRequest;
  const request = requestOfForm();
  if (!request || request.words.length === 0) {
    if (request) {
      preview.replaceChildren();
      notPlaced.replaceChildren();
      statusLine.textContent = "Type some words to make a puzzle.";
    }
    preview.removeAttribute("aria-busy");
    return;
  }
  try {
    const response = await fetch("/api/make", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(request),
    });
    const answer = await response.json();
    if (number !== latestRequest) {
      return;
    }
    if (response.ok) {
      showPuzzle(answer, request);
    } else {
      showRefusal(response.status, answer);
    }
  } catch (error) {
    if (number === latestRequest) {
      showError(null, `The server could not be reached (${error.message}).`);
    }
  }
  if (number === latestRequest) {
    preview.removeAttribute("aria-busy");
  }
}

function refreshSoon() {
  saveSettings();
  preview.setAttribute("aria-busy", "true");
  clearTimeout(debounceTimer);
  debounceTimer = setTimeout(refresh, DEBOUNCE_MS);
}

// The name that the server's Content-Disposition gives (the title itself where it has one
// in UTF-8), or the fallback.
function fileNameOf(response, fallback) {
  const header = response.headers.get("Content-Disposition") || "";
  const encoded = /filename\*=UTF-8''([^;]+)/.exec(header);
  const plain = /filename="([^"]+)"/.exec(header);
  return encoded ? decodeURIComponent(encoded[1]) : plain ? plain[1] : fallback;
}

async function download(path) {
  const request = requestOfForm();
  if (!request || madeSeed === null) {
    statusLine.textContent = "Make a puzzle first.";
    return;
  }
  request.seed = madeSeed;
  const response = await fetch(path, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(request),
  });
  if (!response.ok) {
    const answer = await response.json().catch(() => null);
    showRefusal(response.status, answer);
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(await response.blob());
  link.download = fileNameOf(response, path.split("/").pop());
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  statusLine.textContent = `Downloaded ${link.download}.`;
}

function saveSettings() {
  const settings = { "large-print": field("large-print").checked };
  for (const name of FIELDS) {
    settings[name] = field(name).value;
  }
  for (const name of CHOICES) {
    settings[name] = choice(name);
  }
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(settings));
  } catch {
    // (Storage may be full or refused: the page works without it.)
  }
}

function restoreSettings() {
  let settings = null;
  try {
    settings = JSON.parse(localStorage.getItem(STORAGE_KEY));
  } catch {
    settings = null;
  }
  if (!settings || typeof settings !== "object") {
    return;
  }
  for (const name of FIELDS) {
    if (typeof settings[name] === "string") {
      field(name).value = settings[name];
    }
  }
  for (const name of CHOICES) {
    const input = form.querySelector(
      `input[name="${name}"][value="${CSS.escape(String(settings[name]))}"]`,
    );
    if (input) {
      input.checked = true;
    }
  }
  field("large-print").checked = settings["large-print"] === true;
}

function addOptions(select, items) {
  for (const [value, text] of items) {
    const option = document.createElement("option");
    option.value = value;
    option.textContent = text;
    select.append(option);
  }
}

async function start() {
  const response = await fetch("/api/options");
  const options = await response.json();
  addOptions(
    field("lang"),
    options.languages.map((language) => [language.code, language.name]),
  );
  addOptions(
    field("shape"),
    options.shapes.map((shape) => [shape, shape[0].toUpperCase() + shape.slice(1)]),
  );
  addOptions(
    field("paper"),
    options.papers.map((paper) => [paper, paper]),
  );
  restoreSettings();
  form.addEventListener("input", refreshSoon);
  form.addEventListener("submit", (event) => event.preventDefault());
  field("new-puzzle").addEventListener("click", () => {
    field("seed").value = "";
    refreshSoon();
  });
  for (const button of document.querySelectorAll("[data-file]")) {
    button.addEventListener("click", () => download(button.dataset.file));
  }
  field("print").addEventListener("click", () => window.print());
  refresh();
}

start();
