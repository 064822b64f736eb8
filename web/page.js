// The page around the game, and the entry of its scripts: the window as the canvas and its
// size, the turns of the event loop and their pace, the service worker where the site has
// one, and Module, what the game's calls into the page reach (web/page.hpp lists them).
import * as consolePanel from './console_panel.js';
import { begin, update } from './display.js';
import { answer, canvas } from './elements.js';
import { lastRead, watched } from './game.js';
import { scoreRootPoles, thinking, toGame, windowOpen } from './input.js';
import { WATCHED_PACE } from './pace.js';
import { pageWords, words } from './words.js';
import { workerPool } from './worker_pool.js';

// The board and the answer field are named in the page's language.
canvas.lang = answer.lang = words.lang;
canvas.setAttribute('aria-label', words.board);
answer.setAttribute('aria-label', words.answerField);

// The canvas's backing store is its size in device pixels, and the game's window: every
// change of either, a resize, a rotation, a zoom or another screen, reaches the game as a
// reshape. Until the window opens, the size is only noted: changing the backing store would
// lay the page out again while it loads, for a canvas with nothing to show.
let cssSize;
const fitCanvas = size => {
  if (size !== undefined) cssSize = size;
  if (!windowOpen()) return;
  // A new backing store is blank: it waits for the game's reshape and redraw.
  toGame(() => {
    const width = Math.round(cssSize[0] * devicePixelRatio);
    const height = Math.round(cssSize[1] * devicePixelRatio);
    if (width === 0 || height === 0) return;
    if (width !== canvas.width || height !== canvas.height) {
      canvas.width = width;
      canvas.height = height;
    }
    Module._cube4Reshape(width, height);
  });
};
const measure = () => {
  const box = canvas.getBoundingClientRect();
  fitCanvas([box.width, box.height]);
};
if (typeof ResizeObserver === 'function') {
  new ResizeObserver(([entry]) => {
    fitCanvas([entry.contentRect.width, entry.contentRect.height]);
  }).observe(canvas);
}
addEventListener('resize', measure);
// A change of the pixel ratio alone, as when the window moves to another screen.
const watchRatio = () => {
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
    fitCanvas();
    watchRatio();
  }, { once: true });
};
watchRatio();

// The site's service worker keeps every file for playing offline. When a new build takes
// over a page that has not started its game, the page reloads into the new build.
const worker = document.documentElement.dataset.serviceWorker;
if (worker && 'serviceWorker' in navigator) {
  const controlled = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (controlled && !windowOpen()) location.reload();
  });
  // After the page's own load, so that the worker's downloads do not slow it.
  addEventListener('load', () => navigator.serviceWorker.register(worker).catch(() => {}));
}

// The game has its answer: from now on keys and taps go to the board.
const startPlaying = () => {
  consolePanel.close();
  document.body.classList.add('playing');
  begin();
};

// The turns of the event loop: each on the browser's next frame, once the inputs before it
// are handled. A watched game leaves WATCHED_PACE milliseconds between two moves, so that it
// can be followed; the frames between them do not wait, and in a human's game the computer
// replies at once.
let stepRequested = false;
let paced = null;  // the timer of an idle turn held back
let movedAt = -Infinity;  // when the last move was seen
const step = () => requestAnimationFrame(() => {
  stepRequested = false;
  toGame(() => Module._cube4Step(), () => {
    if (update(undefined, !Module.cube4Busy()) !== null) movedAt = performance.now();
  });
});
const paceLeft = () => watched(lastRead())
  ? Math.max(0, movedAt + WATCHED_PACE - performance.now()) : 0;

window.Module = {
  thisProgram: 'cube4',
  // Standard input and output, and the window.
  cube4Write: consolePanel.write,
  cube4ReadInput: (buffer, size) => {
    // The search's workers start and warm up while the game waits for its first answer, so
    // that they take nothing from the page's loading and are ready for the first reply.
    workerPool.start(navigator.hardwareConcurrency);
    // The game has asked and waits for its answer: once the page has loaded too, it is
    // ready, as tests and tools that drive it wait to see.
    const ready = () => { document.documentElement.dataset.ready = ''; };
    if (document.readyState === 'complete') ready();
    else addEventListener('load', ready, { once: true });
    return consolePanel.read(buffer, size);
  },
  cube4OpenWindow: (title, width, height) => {
    document.title = title;
    // The window's size is the largest the board is drawn at; the layout may make it less.
    document.documentElement.style.setProperty('--window', width + 'px');
    const gl = canvas.getContext('webgl', {
      alpha: false, antialias: false, depth: true, preserveDrawingBuffer: true });
    Module.cube4Gl = gl;
    // Without WebGL the game still runs, and reports its result, with nothing drawn.
    if (gl === null) consolePanel.show(`${pageWords.ja.noWebGL}\n${pageWords.en.noWebGL}\n`);
    startPlaying();
    if (gl === null) return;
    measure();
    canvas.scrollIntoView({ block: 'nearest' });
  },
  cube4RequestStep: idleOnly => {
    if (paced !== null && !idleOnly) {
      // A frame to draw does not wait for the pace.
      clearTimeout(paced);
      paced = null;
      step();
      return;
    }
    if (stepRequested) return;
    stepRequested = true;
    if (!idleOnly) return step();
    paced = setTimeout(() => {
      paced = null;
      step();
    }, paceLeft());
  },
  // Whether the game has more to do: a computer to move or thinking, a frame to draw, or
  // inputs waiting.
  cube4Busy: () => stepRequested || thinking(),
  // The computer's search.
  cube4ScoreRootPoles: scoreRootPoles,
  cube4SearchWorkers: workerPool.size,
};
