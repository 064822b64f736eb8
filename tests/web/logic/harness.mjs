// The page's scripts under Node, loaded as the page loads them: web/page.html as make-page.mjs
// fills it, in jsdom, then each of the page's scripts in its order, with stand-ins for what
// only a browser or the game has: a clock that the test turns, the game's exports, the
// canvas's context and the search's workers.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { createContext, runInContext } from 'node:vm';
import { JSDOM, VirtualConsole } from 'jsdom';
import { PAGE_SCRIPTS, pageTemplate } from '../../../web/make-page.mjs';
import { DRAWN_GAME, KEY_BLOCK, POLE_KEYS, ROOT } from '../common.mjs';

// The mutation tester's record of the code that ran and of the mutant that is on, which the
// page's realms share: they have no process of their own to read the mutant from.
const stryker = globalThis.__stryker__;
if (stryker !== undefined && process.env.__STRYKER_ACTIVE_MUTANT__ !== undefined) {
  stryker.activeMutant ??= process.env.__STRYKER_ACTIVE_MUTANT__;
}

export { DRAWN_GAME, KEY_BLOCK, POLE_KEYS, ROOT };
export const WEB = join(ROOT, 'web');
// The page's words by language, as words.js has them.
export const pageWords = scripts(['words.js'])('pageWords');
export const poleOf = key => KEY_BLOCK.find(([at]) => at === key)[1];
export const ENTER = 13;
const FIRST = 'X', SECOND = 'O';

// A clock for the page's timers and frames: nothing runs until the test turns it.
export function makeClock() {
  let now = 0, next = 0;
  const timers = new Map();  // id: [at, run]
  const add = (at, run) => {
    timers.set(++next, [at, run]);
    return next;
  };
  const clock = {
    now: () => now,
    setTimeout: (run, ms = 0) => add(now + Math.max(0, ms), run),
    clearTimeout: id => timers.delete(id),
    requestAnimationFrame: run => add(Math.floor(now / 16) * 16 + 16, () => run(now)),
    pending: () => timers.size,
    // Runs every timer due within ms, in time order, those that they set included.
    run(ms = 0) {
      const until = now + ms;
      for (;;) {
        const due = [...timers].filter(([, [at]]) => at <= until)
          .sort(([a, [x]], [b, [y]]) => x - y || a - b)[0];
        if (due === undefined) break;
        timers.delete(due[0]);
        now = Math.max(now, due[1][0]);
        due[1][1]();
      }
      now = until;
    },
  };
  return clock;
}

// The 76 lines of the board, each its four cells as [pole, level].
const LINES = (() => {
  const lines = new Map();
  const steps = [-1, 0, 1];
  for (const dr of steps) for (const dc of steps) for (const dl of steps) {
    if (dr === 0 && dc === 0 && dl === 0) continue;
    for (let r = 0; r < 4; ++r) for (let c = 0; c < 4; ++c) for (let l = 0; l < 4; ++l) {
      const cells = [0, 1, 2, 3].map(t => [r + dr * t, c + dc * t, l + dl * t]);
      if (!cells.every(cell => cell.every(v => v >= 0 && v < 4))) continue;
      const line = cells.map(([row, col, level]) => [row * 4 + col, level]);
      lines.set(JSON.stringify([...line].sort()), line);
    }
  }
  return [...lines.values()];
})();

// Where each cell shows, by pole and level: a stand-in, each cell at its own place.
const PLACES = [...Array(16)].map((_, pole) => [0, 1, 2, 3].map(level =>
  [(pole % 4 + 1) / 5, (4 - Math.floor(pole / 4)) / 5 - level / 25]));

// A game as cube4Game reads it, at its start, for the order that answer chose.
export function newGame(answer = '1') {
  return { active: 1, moveCount: 0, toMove: FIRST, winner: '',
    computer: { [FIRST]: answer === '1' ? 0 : 1, [SECOND]: answer === '2' ? 0 : 1 },
    selected: [-1, -1], poles: Array(16).fill(''), block: KEY_BLOCK, enter: ENTER, lines: [],
    viewAngleX: 44, viewAngleY: 120, places: PLACES, pieceRadius: 0.05 };
}

// Drops the side to move's piece on pole, if it has room, and ends the game on a line or a
// full board, as the game's rules do.
export function drop(state, pole) {
  if (state.poles[pole].length === 4) return false;
  state.poles[pole] += state.toMove;
  state.toMove = state.toMove === FIRST ? SECOND : FIRST;
  ++state.moveCount;
  state.lines = LINES.filter(line => line.every(([p, l]) => state.poles[p][l] !== undefined &&
    state.poles[p][l] === state.poles[line[0][0]][line[0][1]]));
  const [[first, level] = []] = state.lines[0] ?? [];
  if (first !== undefined) state.winner = state.poles[first][level];
  if (state.lines.length > 0 || state.moveCount === 64) state.active = 0;
  return true;
}

// The game after the moves, each a pole key, from the start that answer chose; a computer's
// move selects its pole.
export function played(moves, answer = '1') {
  const state = newGame(answer);
  for (const key of moves) {
    const mover = state.toMove;
    drop(state, poleOf(key));
    if (state.computer[mover]) state.selected = [Math.floor(poleOf(key) / 4), poleOf(key) % 4];
  }
  return state;
}

// The game, as the page sees it through its exports: a pole key selects, Enter drops for the
// side to move if it is a human's, and each turn of the event loop draws a pending frame or
// else lets a computer to move drop on its next pole of replies, a pole key each. A computer
// thinks first, on the page's search, when think is set: the turn then waits, as the game's
// call does, for the search to wake it up.
export function makeGame(page, { answer = '1', replies = '', think = false } = {}) {
  const state = newGame(answer);
  const { computer } = state;
  const game = { state, keys: [], reshapes: [], mouse: [], replies: [...replies], thinking: 0,
    idle: false, display: false, started: false };
  const Module = page.window.Module;
  const requestStep = () => Module.cube4RequestStep(game.idle && !game.display ? 1 : 0);
  const redisplay = () => {
    game.display = true;
    requestStep();
  };
  // Out of replies, a computer to move waits for ever.
  const computerMoves = () => {
    if (game.replies.length === 0) return;
    const pole = poleOf(game.replies.shift());
    drop(state, pole);
    state.selected = [Math.floor(pole / 4), pole % 4];
  };
  // The computer's move, after its search on the page's workers where it thinks.
  const computerTurn = () => {
    const moved = () => {
      computerMoves();
      scheduleNext();
    };
    if (!think) return moved();
    ++game.thinking;
    Module.cube4ScoreRootPoles(0, 5, 0, 0, 1, 1, 0, () => {
      --game.thinking;
      moved();
    });
  };
  const scheduleNext = () => {
    game.idle = state.active === 1 && computer[state.toMove] === 1 && game.replies.length > 0;
    redisplay();
  };
  Object.assign(Module, {
    UTF8ToString: pointer => pointer === 1 ? JSON.stringify(state) : '',
    _cube4Game: () => game.started ? 1 : 0,
    // Enter asks the side to move to play: the human drops on the selection, the computer
    // on its next reply.
    _cube4Key: code => {
      game.keys.push(code);
      if (!state.active) return;
      const pole = KEY_BLOCK.find(([key]) => key.charCodeAt(0) === code)?.[1];
      if (pole !== undefined) state.selected = [Math.floor(pole / 4), pole % 4];
      if (code === ENTER && computer[state.toMove] === 1) return computerTurn();
      if (code === ENTER && state.selected[0] >= 0) {
        drop(state, state.selected[0] * 4 + state.selected[1]);
      }
      scheduleNext();
    },
    _cube4Step: () => {
      if (game.display) {
        game.display = false;
      } else if (game.idle) {
        return computerTurn();
      }
      if (game.idle || game.display) requestStep();
    },
    _cube4Reshape: (width, height) => game.reshapes.push([width, height]),
    _cube4Mouse: (...args) => game.mouse.push(['mouse', ...args]),
    _cube4Motion: (...args) => game.mouse.push(['motion', ...args]),
    _cube4TapKey: () => game.tapKey ?? 0,
    _cube4TurnView: (x, y) => {
      [state.viewAngleX, state.viewAngleY] = [x, y];
      redisplay();
    },
  });
  // The players exist and the window opens, titled with the program's path, as after the
  // answer.
  game.open = () => {
    game.started = true;
    Module.cube4OpenWindow(Module.thisProgram, 500, 500);
    game.idle = computer[FIRST] === 1 && game.replies.length > 0;
    redisplay();
  };
  return game;
}

// The page in jsdom at its question, in language, its scripts run; the game's exports and
// the page's workers are stand-ins, and setup(window), if given, adds others before the
// scripts run. Returns the window, the clock, the page's words and the errors that the page
// met, as the browser's console would show them.
export function loadPage({ language = 'en-US', webgl = true, setup } = {}) {
  const virtualConsole = new VirtualConsole();
  const errors = [];
  virtualConsole.on('jsdomError', error => errors.push(error.message));
  const dom = new JSDOM(pageTemplate(WEB, pageWords).replace('<!--SCRIPTS-->', ''),
    { runScripts: 'outside-only', url: 'file:///cube4.html', virtualConsole });
  const { window } = dom;
  const clock = makeClock();
  Object.defineProperty(window.navigator, 'language', { value: language });
  Object.defineProperty(window.navigator, 'hardwareConcurrency', { value: 2 });
  for (const name of ['setTimeout', 'clearTimeout', 'requestAnimationFrame']) {
    window[name] = clock[name];
  }
  window.performance.now = clock.now;
  window.matchMedia = () => ({ addEventListener() {} });
  window.HTMLCanvasElement.prototype.getContext = (...args) => (webgl ? { args } : null);
  window.HTMLElement.prototype.scrollIntoView = () => {};
  window.Element.prototype.setPointerCapture = () => {};
  window.HEAPU8 = new Uint8Array(64);
  window.HEAP32 = new Int32Array(window.HEAPU8.buffer);
  window.HEAPU32 = new Uint32Array(window.HEAPU8.buffer);
  Object.assign(window, { TextDecoder, TextEncoder });
  window.PointerEvent = class extends window.MouseEvent {
    constructor(type, init = {}) {
      super(type, init);
      this.pointerId = init.pointerId ?? 1;
    }
  };
  window.__stryker__ = stryker;
  setup?.(window);
  // As one script of the page: its top-level names are the page's globals.
  const context = dom.getInternalVMContext();
  runInContext(`const SEARCH_WASM = '';\n` + PAGE_SCRIPTS
    .map(name => readFileSync(join(WEB, name), 'utf8')).join('\n'), context);
  const words = language.startsWith('ja') ? pageWords.ja : pageWords.en;
  // get('pad') is the page's pad, and so on for each script's own name.
  return { window, document: window.document, clock, words, errors,
    get: name => runInContext(name, context) };
}

// The page with a game started by answer: its window open, the clock run until it settles;
// beforeOpen(page), if given, runs just before the window opens.
export function startGame(options = {}) {
  const page = loadPage(options);
  const game = makeGame(page, options);
  page.window.Module.cube4ReadInput(0, 16);
  options.beforeOpen?.({ ...page, game });
  game.open();
  settle(page);
  return { ...page, game };
}

// Turns the clock until the game has nothing left to do, as a player waits.
export function settle({ window, clock }) {
  for (let turns = 0; window.Module.cube4Busy() || clock.pending() > 0; ++turns) {
    if (turns === 100000) throw new Error('the page never settles');
    clock.run(16);
  }
}

// A key pressed on the page, where it has the focus.
export function press({ window, document }, key, target = document.activeElement ?? document.body) {
  target.dispatchEvent(new window.KeyboardEvent('keydown',
    { key, bubbles: true, cancelable: true }));
}

// The words of a sentence as the status line or a region shows them, without the space that
// makes a repeated one new.
export const text = element => element.textContent.replace(/\u00a0$/, '');

// The page's scripts that need no document, run in a bare context for a language: get('telling')
// is the page's telling, and so on.
export function scripts(names, language = 'en-US') {
  const context = createContext({ navigator: { language }, __stryker__: stryker });
  runInContext(names.map(name => readFileSync(join(WEB, name), 'utf8')).join('\n'), context);
  return name => runInContext(name, context);
}

// A value from the page's realm as one of this realm, to compare with deepEqual.
export const plain = value => value === undefined ? value : JSON.parse(JSON.stringify(value));
