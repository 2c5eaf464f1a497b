// The play page's script: builds the grid and the word list from the puzzle's data, takes
// selections by pointer (mouse, pen, touch) and by keyboard, and checks each against the
// answers, which the page holds only as hashes of the cells a word covers. Every text it shows
// comes from the data, in the page's language.
"use strict";

(() => {
  const data = JSON.parse(document.getElementById("puzzle-data").textContent);
  const rows = data.grid.length;
  const columns = rows === 0 ? 0 : data.grid[0].length;
  const storageKey = `labkit-word-search-${data.id}`;
  const texts = data.texts;
  // The found words' colours, told apart by hue and lightness: light ones under the dark
  // letters of the light theme, dark ones under the light letters of the dark theme (contrast
  // above 7:1 either way).
  const palettes = {
    light: ["#ffd08a", "#a8dcf5", "#b5e6a8", "#f5b8c4", "#d9c2f0", "#f7e98e", "#9fe0d6", "#f2c2a0"],
    dark: ["#6b4200", "#0b4a66", "#285219", "#6e1c37", "#46297a", "#4f4700", "#0c534b", "#6b3311"],
  };
  const darkTheme = window.matchMedia("(prefers-color-scheme: dark)");

  const elements = {
    grid: document.getElementById("grid"),
    capsules: document.getElementById("capsules"),
    words: document.getElementById("words"),
    count: document.getElementById("found-count"),
    timer: document.getElementById("timer"),
    done: document.getElementById("done"),
    announcer: document.getElementById("announcer"),
    toggleTimer: document.getElementById("toggle-timer"),
  };

  // The first cell that holds a letter, in reading order (a shaped grid's first cells are
  // holes): where the keyboard starts.
  function firstLetterCell() {
    for (let row = 0; row < rows; row += 1) {
      const column = data.grid[row].findIndex((letter) => letter !== null);
      if (column >= 0) return { row, column };
    }
    return { row: 0, column: 0 };
  }

  const state = {
    found: new Map(), // word index -> the cell indexes of its ends, as found
    shown: false,
    elapsed: 0, // seconds
    selection: null, // {start, end} cells while selecting
    keyboardSelecting: false,
    cursor: firstLetterCell(),
  };

  // --- answers ----------------------------------------------------------------------------

  // The hash of a selection between two cell indexes, in either order. The program computes
  // the same hash; 53 bits, so a wrong selection matches a word about once in 10^15 tries.
  function selectionKey(first, last) {
    const low = Math.min(first, last);
    const high = Math.max(first, last);
    let h1 = 0xdeadbeef ^ data.salt;
    let h2 = 0x41c6ce57 ^ data.salt;
    for (const value of [low, high]) {
      h1 = Math.imul(h1 ^ value, 2654435761);
      h2 = Math.imul(h2 ^ value, 1597334677);
    }
    h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
    h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
    return 4294967296 * (2097151 & h2) + (h1 >>> 0);
  }

  // Each answer's hash -> the indexes of the words that read there (a word listed twice
  // reads in the same cells twice).
  const wordsByKey = new Map();
  data.words.forEach((word, index) => {
    for (const key of word.keys) {
      if (!wordsByKey.has(key)) wordsByKey.set(key, []);
      wordsByKey.get(key).push(index);
    }
  });

  // --- texts -----------------------------------------------------------------------------

  // A text with each {name} that values names filled in.
  const filled = (text, values) =>
    text.replace(/\{(\w+)\}/g, (placeholder, name) =>
      Object.hasOwn(values, name) ? String(values[name]) : placeholder,
    );

  // The text for a count of words found, in the form the page's language gives that count.
  const counted = (forms, count, values = {}) =>
    filled(forms.forms[forms.of[count]], { ...values, count });

  function showTexts() {
    for (const element of document.querySelectorAll("[data-text]")) {
      element.textContent = texts[element.dataset.text];
    }
    for (const element of document.querySelectorAll("[data-label]")) {
      element.setAttribute("aria-label", texts[element.dataset.label]);
    }
  }

  // --- cells and selections ----------------------------------------------------------------

  const cellIndex = (cell) => cell.row * columns + cell.column;
  const inGrid = (cell) =>
    cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < columns;
  const cellElement = (cell) => elements.grid.children[cell.row].children[cell.column];

  // The cell at a point (fractional cells from the grid's top left) reached from `start`
  // along the nearest of the puzzle's directions, as far as the point goes and the grid
  // allows.
  function snappedEnd(start, point) {
    const dy = point.row - (start.row + 0.5);
    const dx = point.column - (start.column + 0.5);
    if (Math.hypot(dx, dy) < 0.5) return start;
    let best = null;
    for (const [stepRows, stepColumns] of data.directions) {
      const length = Math.hypot(stepRows, stepColumns);
      const along = (dy * stepRows + dx * stepColumns) / length;
      if (best === null || along > best.along) best = { stepRows, stepColumns, length, along };
    }
    let steps = Math.max(0, Math.round(best.along / best.length));
    const at = (k) => ({
      row: start.row + k * best.stepRows,
      column: start.column + k * best.stepColumns,
    });
    while (steps > 0 && !inGrid(at(steps))) steps -= 1;
    return at(steps);
  }

  function selectionCells(selection) {
    const { start, end } = selection;
    const length = Math.max(Math.abs(end.row - start.row), Math.abs(end.column - start.column));
    const stepRows = Math.sign(end.row - start.row);
    const stepColumns = Math.sign(end.column - start.column);
    return Array.from({ length: length + 1 }, (_, k) => ({
      row: start.row + k * stepRows,
      column: start.column + k * stepColumns,
    }));
  }

  // --- drawing ----------------------------------------------------------------------------

  const svgNamespace = "http://www.w3.org/2000/svg";

  function capsule(start, end, className, colour) {
    const line = document.createElementNS(svgNamespace, "line");
    line.setAttribute("x1", start.column + 0.5);
    line.setAttribute("y1", start.row + 0.5);
    line.setAttribute("x2", end.column + 0.5);
    line.setAttribute("y2", end.row + 0.5);
    line.setAttribute("class", className);
    if (colour) line.setAttribute("stroke", colour);
    return line;
  }

  const cellOf = (index) => ({ row: Math.floor(index / columns), column: index % columns });
  function colourOf(wordIndex) {
    const palette = darkTheme.matches ? palettes.dark : palettes.light;
    return palette[wordIndex % palette.length];
  }

  function drawCapsules() {
    const lines = [];
    for (const [wordIndex, ends] of state.found) {
      lines.push(capsule(cellOf(ends[0]), cellOf(ends[1]), "found", colourOf(wordIndex)));
    }
    if (state.shown) lines.push(...shownCapsules());
    if (state.selection) {
      lines.push(capsule(state.selection.start, state.selection.end, "selecting"));
    }
    elements.capsules.replaceChildren(...lines);
    drawSelectedCells();
  }

  function drawSelectedCells() {
    for (const cell of elements.grid.querySelectorAll('[aria-selected="true"]')) {
      cell.setAttribute("aria-selected", "false");
    }
    if (!state.selection) return;
    for (const cell of selectionCells(state.selection)) {
      cellElement(cell).setAttribute("aria-selected", "true");
    }
  }

  // Outlines over every place of each word not yet found: every selection in the puzzle's
  // directions is hashed and looked up.
  function shownCapsules() {
    const lines = [];
    const longest = Math.max(rows, columns);
    for (let first = 0; first < rows * columns; first += 1) {
      const start = cellOf(first);
      for (const [stepRows, stepColumns] of data.directions) {
        for (let k = 0; k < longest; k += 1) {
          const end = { row: start.row + k * stepRows, column: start.column + k * stepColumns };
          if (!inGrid(end)) break;
          if (cellIndex(end) < first) continue; // the same cells, read from the other end
          for (const wordIndex of wordsByKey.get(selectionKey(first, cellIndex(end))) ?? []) {
            if (!state.found.has(wordIndex)) {
              lines.push(capsule(start, end, "shown", colourOf(wordIndex)));
            }
          }
        }
      }
    }
    return lines;
  }

  function drawList() {
    data.words.forEach((word, index) => {
      const item = elements.words.children[index];
      const found = state.found.has(index);
      item.classList.toggle("found", found);
      const answer = item.querySelector(".answer");
      if (answer) answer.textContent = found ? word.text : "";
      item.style.setProperty("--colour", colourOf(index));
      item.querySelector(".status").textContent = found
        ? texts.found
        : state.shown
          ? texts.shown
          : texts.notFound;
    });
    elements.count.textContent = counted(texts.foundCount, state.found.size);
    // (Once the answers were shown, finding the rest earns no praise.)
    const wonFairly = state.found.size === data.words.length && !state.shown;
    elements.done.hidden = !wonFairly;
    elements.done.textContent = wonFairly
      ? filled(texts.wellDone, { time: clockText(state.elapsed) })
      : "";
  }

  function clockText(seconds) {
    const minutes = Math.floor(seconds / 60);
    return `${minutes}:${String(seconds % 60).padStart(2, "0")}`;
  }

  // The page's one live region. A message the same as the last is numbered ("Already found.
  // (2)"), so that a screen reader says it again rather than nothing.
  const announced = { text: "", times: 0 };
  function announce(text) {
    announced.times = text === announced.text ? announced.times + 1 : 1;
    announced.text = text;
    elements.announcer.textContent = announced.times === 1 ? text : `${text} (${announced.times})`;
  }

  // --- finding ----------------------------------------------------------------------------

  // Checks the selection: a word not found yet is kept; anything else is cleared.
  function finishSelection() {
    const { start, end } = state.selection;
    state.selection = null;
    state.keyboardSelecting = false;
    const candidates = wordsByKey.get(selectionKey(cellIndex(start), cellIndex(end))) ?? [];
    const wordIndex = candidates.find((index) => !state.found.has(index));
    if (wordIndex === undefined) {
      announce(candidates.length > 0 ? texts.alreadyFound : texts.notAWord);
      drawCapsules();
      return;
    }
    state.found.set(wordIndex, [cellIndex(start), cellIndex(end)]);
    save();
    drawCapsules();
    drawList();
    // (The last word's news and the praise in one message: neither overwrites the other.)
    const found = counted(texts.foundWord, state.found.size, { word: data.words[wordIndex].text });
    announce(elements.done.hidden ? found : `${found} ${elements.done.textContent}`);
  }

  function cancelSelection() {
    state.selection = null;
    state.keyboardSelecting = false;
    drawCapsules();
  }

  // --- pointer ----------------------------------------------------------------------------

  function pointAt(event) {
    const box = elements.grid.getBoundingClientRect();
    return {
      row: ((event.clientY - box.top) / box.height) * rows,
      column: ((event.clientX - box.left) / box.width) * columns,
    };
  }

  function onPointerDown(event) {
    if (event.button !== 0) return;
    const point = pointAt(event);
    const start = { row: Math.floor(point.row), column: Math.floor(point.column) };
    if (!inGrid(start)) return;
    event.preventDefault();
    elements.grid.setPointerCapture(event.pointerId);
    state.keyboardSelecting = false;
    moveCursor(start); // (so that the keys go on from where the pointer was)
    state.selection = { start, end: start };
    drawCapsules();
  }

  function onPointerMove(event) {
    if (!state.selection || state.keyboardSelecting) return;
    const end = snappedEnd(state.selection.start, pointAt(event));
    if (cellIndex(end) !== cellIndex(state.selection.end)) {
      state.selection.end = end;
      drawCapsules();
    }
  }

  function onPointerUp(event) {
    if (!state.selection || state.keyboardSelecting) return;
    state.selection.end = snappedEnd(state.selection.start, pointAt(event));
    finishSelection();
  }

  // --- keyboard ---------------------------------------------------------------------------

  const arrowSteps = {
    ArrowUp: [-1, 0],
    ArrowDown: [1, 0],
    ArrowLeft: [0, -1],
    ArrowRight: [0, 1],
  };

  function moveCursor(cell) {
    cellElement(state.cursor).tabIndex = -1;
    cellElement(state.cursor).classList.remove("cursor");
    state.cursor = cell;
    const element = cellElement(cell);
    element.tabIndex = 0;
    element.classList.add("cursor");
    element.focus();
    if (state.keyboardSelecting) {
      state.selection.end = onALineFrom(state.selection.start, cell) ? cell : state.selection.start;
      drawCapsules();
    }
  }

  // True when `cell` lies on a line from `start` in one of the puzzle's directions: a
  // keyboard selection runs from its start to the cursor, or holds its start alone.
  function onALineFrom(start, cell) {
    const rowsApart = cell.row - start.row;
    const columnsApart = cell.column - start.column;
    return data.directions.some(
      ([stepRows, stepColumns]) =>
        Math.sign(rowsApart) === stepRows &&
        Math.sign(columnsApart) === stepColumns &&
        (rowsApart === 0 || columnsApart === 0 || Math.abs(rowsApart) === Math.abs(columnsApart)),
    );
  }

  // The cell a navigation key leads to from the cursor (Home and End: the row's ends, with Ctrl
  // the grid's; Page Up and Down: five rows), or null for a key that is none of them.
  function cellAfterKey(event) {
    const { row, column } = state.cursor;
    const step = arrowSteps[event.key];
    if (step) return { row: row + step[0], column: column + step[1] };
    const lastRow = event.ctrlKey ? rows - 1 : row;
    const pageRow = (rowsDown) => Math.min(rows - 1, Math.max(0, row + rowsDown));
    return (
      {
        Home: { row: event.ctrlKey ? 0 : row, column: 0 },
        End: { row: lastRow, column: columns - 1 },
        PageUp: { row: pageRow(-5), column },
        PageDown: { row: pageRow(5), column },
      }[event.key] ?? null
    );
  }

  // The next cell after the cursor, in reading order and round again, that holds `typed`
  // (letter case aside), if any.
  function nextCellHolding(typed) {
    const wanted = typed.toLocaleLowerCase(data.language);
    const from = cellIndex(state.cursor);
    for (let k = 1; k <= rows * columns; k += 1) {
      const cell = cellOf((from + k) % (rows * columns));
      const letter = data.grid[cell.row][cell.column];
      if (letter !== null && letter.toLocaleLowerCase(data.language) === wanted) return cell;
    }
    return null;
  }

  // The letters of the cursor's row (Shift+R) or column (Shift+C), in reading order.
  function lineLetters(key) {
    const letters =
      key === "R"
        ? data.grid[state.cursor.row]
        : data.grid.map((rowLetters) => rowLetters[state.cursor.column]);
    return letters.filter((letter) => letter !== null).join(" ");
  }

  function onKeyDown(event) {
    const next = cellAfterKey(event);
    const typed = event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey;
    if (next) {
      if (inGrid(next)) moveCursor(next);
    } else if (typed && event.shiftKey && (event.key === "R" || event.key === "C")) {
      announce(lineLetters(event.key));
    } else if (typed && event.key !== " ") {
      const cell = nextCellHolding(event.key);
      if (cell) moveCursor(cell);
    } else if (event.key === "Enter" || event.key === " ") {
      if (state.keyboardSelecting) {
        finishSelection();
      } else {
        state.keyboardSelecting = true;
        state.selection = { start: state.cursor, end: state.cursor };
        announce(
          filled(texts.selecting, { row: state.cursor.row + 1, column: state.cursor.column + 1 }),
        );
        drawCapsules();
      }
    } else if (event.key === "Escape" && state.selection) {
      cancelSelection();
      announce(texts.cancelled);
    } else {
      return;
    }
    event.preventDefault();
  }

  // --- time and storage -------------------------------------------------------------------

  function tick() {
    if (state.found.size === data.words.length || state.shown) return;
    state.elapsed += 1;
    elements.timer.textContent = clockText(state.elapsed);
    if (state.elapsed % 10 === 0) save();
  }

  function save() {
    try {
      localStorage.setItem(
        storageKey,
        JSON.stringify({
          found: [...state.found],
          shown: state.shown,
          elapsed: state.elapsed,
        }),
      );
    } catch {
      // Storage off (private windows, some file:// pages): the game goes on without it.
    }
  }

  function restore() {
    try {
      const saved = JSON.parse(localStorage.getItem(storageKey) ?? "null");
      if (!saved) return;
      state.found = new Map(saved.found.filter(([index]) => index < data.words.length));
      state.shown = Boolean(saved.shown);
      state.elapsed = Number(saved.elapsed) || 0;
    } catch {
      // Nothing kept, or nothing readable: a new game.
    }
  }

  // --- the page around the grid -----------------------------------------------------------

  function buildGrid() {
    const board = elements.grid.parentElement;
    board.style.setProperty("--rows", rows);
    board.style.setProperty("--columns", columns);
    elements.capsules.setAttribute("viewBox", `0 0 ${columns} ${rows}`);
    elements.grid.setAttribute("aria-rowcount", rows);
    elements.grid.setAttribute("aria-colcount", columns);
    elements.grid.setAttribute("aria-label", texts.grid);
    const rowElements = data.grid.map((letters, row) => {
      const rowElement = document.createElement("div");
      rowElement.className = "row";
      rowElement.setAttribute("role", "row");
      rowElement.append(...letters.map((letter, column) => cellFor(letter, row, column)));
      return rowElement;
    });
    elements.grid.replaceChildren(...rowElements);
    if (rows > 0) cellElement(state.cursor).tabIndex = 0;
  }

  function cellFor(letter, row, column) {
    const cell = document.createElement("div");
    const where = { letter, row: row + 1, column: column + 1 };
    cell.className = letter === null ? "cell hole" : "cell";
    cell.setAttribute("role", "gridcell");
    cell.setAttribute("aria-label", filled(letter === null ? texts.hole : texts.cell, where));
    cell.lang = data.language;
    cell.setAttribute("aria-selected", "false");
    cell.tabIndex = -1;
    cell.textContent = letter ?? "";
    cell.addEventListener("focus", () => {
      if (state.cursor.row !== row || state.cursor.column !== column) moveCursor({ row, column });
    });
    return cell;
  }

  // A span of text in the puzzle's language, its direction its own.
  function wordSpan(className, text) {
    const span = document.createElement("span");
    span.className = className;
    span.dir = "auto";
    span.lang = data.language;
    span.textContent = text;
    return span;
  }

  // Each listed word, or its clue, after which the word shows once found.
  function buildList() {
    elements.words.replaceChildren(
      ...data.words.map((word) => {
        const item = document.createElement("li");
        item.append(wordSpan("word", word.clue ?? word.text));
        if (word.clue !== undefined) item.append(wordSpan("answer", ""));
        const status = document.createElement("span");
        status.className = "status visually-hidden";
        item.append(status);
        return item;
      }),
    );
  }

  // Asks before a step that cannot be undone, in the page's own dialog (confirm() and form
  // submission do nothing in a sandboxed frame, as learning platforms embed pages), and takes
  // the step if the player agrees; `yes` names it.
  function askThen(question, yes, step) {
    const dialog = document.getElementById("confirm");
    document.getElementById("confirm-text").textContent = question;
    document.getElementById("confirm-yes").textContent = yes;
    dialog.returnValue = "";
    dialog.addEventListener(
      "close",
      () => {
        if (dialog.returnValue === "yes") step();
      },
      { once: true },
    );
    dialog.showModal();
    dialog.querySelector('[value="no"]').focus(); // (Enter does not take the step by chance)
  }

  // The dialog's buttons close it with their value (Escape closes it with none).
  function wireDialog() {
    const dialog = document.getElementById("confirm");
    for (const button of dialog.querySelectorAll("button")) {
      button.addEventListener("click", () => dialog.close(button.value));
    }
  }

  function showAnswers() {
    state.shown = true;
    save();
    drawCapsules();
    drawList();
    announce(texts.shownNote);
  }

  function startAgain() {
    state.found.clear();
    state.shown = false;
    state.elapsed = 0;
    elements.timer.textContent = clockText(0);
    save();
    drawCapsules();
    drawList();
    announce(texts.restarted);
  }

  function wireControls() {
    elements.toggleTimer.addEventListener("click", () => {
      elements.timer.hidden = !elements.timer.hidden;
      elements.toggleTimer.textContent = elements.timer.hidden ? texts.showTimer : texts.hideTimer;
    });
    document.getElementById("show-answers").addEventListener("click", () => {
      askThen(texts.confirmShow, texts.showAnswers, showAnswers);
    });
    document.getElementById("restart").addEventListener("click", () => {
      askThen(texts.confirmRestart, texts.startAgain, startAgain);
    });
    document.getElementById("print").addEventListener("click", () => window.print());
    wireDialog();
  }

  showTexts();
  buildGrid();
  buildList();
  restore();
  elements.timer.textContent = clockText(state.elapsed);
  drawCapsules();
  drawList();
  wireControls();
  elements.grid.addEventListener("pointerdown", onPointerDown);
  elements.grid.addEventListener("pointermove", onPointerMove);
  elements.grid.addEventListener("pointerup", onPointerUp);
  elements.grid.addEventListener("pointercancel", cancelSelection);
  elements.grid.addEventListener("keydown", onKeyDown);
  window.addEventListener("pagehide", save);
  darkTheme.addEventListener("change", () => {
    drawCapsules();
    drawList();
  });
  window.setInterval(tick, 1000);
  performance.mark("playable");
})();
