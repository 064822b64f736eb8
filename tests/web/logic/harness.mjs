// The page's scripts under Node, on the real game: web/page.html as make-page.mjs fills it, in
// jsdom, with the page's modules bundled as the page has them, and on the other side of the
// seam the browser edition's own C++, built natively (tests/web/page_host.cpp): its dialogue,
// rules, turns, search and reading of the game. The page's clock is the test's, which turns it;
// standard input and the search's scores reach the game when the page gives them, as Asyncify
// waits for them in the browser.
import { execFileSync, spawn } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, readSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { runInContext } from 'node:vm';
import { JSDOM, VirtualConsole } from 'jsdom';
import { bundle, pageTemplate, readPageWords } from '../../../web/make-page.mjs';
import { DRAWN_GAME, ROOT } from '../common.mjs';

export { DRAWN_GAME };
export const WEB = join(ROOT, 'web');
// The page's words by language, as words.js has them.
export const pageWords = await readPageWords(WEB);

// The game's host, which make test builds.
const HOST = process.env.CUBE4_PAGE_HOST ?? join(ROOT, 'build-test/cube4-page-host');

// The mutation tester's record of the code that ran and of the mutant that is on, which the
// page's realms share: they have no process of their own to read the mutant from.
const stryker = globalThis.__stryker__;
if (stryker !== undefined && process.env.__STRYKER_ACTIVE_MUTANT__ !== undefined) {
  stryker.activeMutant ??= process.env.__STRYKER_ACTIVE_MUTANT__;
}

// The page's modules as the page bundles them, each also named on cube4Modules for the tests.
const SCRIPT = bundle(WEB, `import './page.js';
export * as display from './display.js';
export * as game from './game.js';
export { workerPool } from './worker_pool.js';`, 'cube4Modules');

// A clock for the page's timers and frames: nothing runs until the test turns it.
export function makeClock() {
  let now = 0, next = 0;
  const timers = new Map();  // id: [at, run]
  const add = (at, run) => {
    timers.set(++next, [at, run]);
    return next;
  };
  return {
    now: () => now,
    setTimeout: (run, ms = 0) => add(now + Math.max(0, ms), run),
    clearTimeout: id => timers.delete(id),
    requestAnimationFrame: run => add(Math.floor(now / 16) * 16 + 16, () => run(now)),
    pending: () => timers.size,
    // How long until the next timer is due; Infinity where none waits.
    untilNext: () => Math.max(0, Math.min(...[...timers.values()].map(([at]) => at)) - now),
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
}

const HEAP_SIZE = 1 << 16;
// Where the page's side of the seam finds what the game hands it in memory.
const INPUT = 0, BOARD = 1024, POLES = 2048, RESULTS = 4096, GAME_TEXT = 8192;

// The game's host for the page in window: its lines, and the page's calls into the game. A
// call that the game makes into the page and that the page answers later (standard input,
// the scores) leaves the game waiting, as Asyncify does: the page's call into the game that
// was running returns at once, and the game goes on when the page answers.
function startHost(window) {
  const folder = mkdtempSync(join(tmpdir(), 'cube4-host-'));
  const fifos = ['in', 'out'].map(name => join(folder, name));
  execFileSync('mkfifo', fifos);
  // Each end opened while the other side is open already, so that no open waits; then the
  // host alone holds the end that it reads and the end that it writes, so that each side sees
  // the other's end: the host when this process ends, this process when the game does.
  const toHost = openSync(fifos[0], 'r+');
  const opening = openSync(fifos[1], 'r+');
  const hostEnds = [openSync(fifos[0], 'r'), openSync(fifos[1], 'w')];
  const child = spawn(HOST, [], { argv0: window.Module.thisProgram,
    stdio: ['ignore', 'inherit', 'inherit', ...hostEnds] });
  const fromHost = openSync(fifos[1], 'r');
  for (const fd of [...hostEnds, opening]) closeSync(fd);
  rmSync(folder, { recursive: true, force: true });
  child.unref();
  let buffered = '';
  const receive = () => {
    for (;;) {
      const end = buffered.indexOf('\n');
      if (end >= 0) {
        const line = buffered.slice(0, end);
        buffered = buffered.slice(end + 1);
        return line;
      }
      const chunk = Buffer.alloc(65536);
      const count = readSync(fromHost, chunk);
      if (count === 0) throw new Error('the game has ended');
      buffered += chunk.toString('latin1', 0, count);
    }
  };
  const send = line => writeSync(toHost, line + '\n');
  const hex = bytes => Buffer.from(bytes).toString('hex');
  const { Module } = window;
  let waiting = false;  // whether the game waits for the page's answer
  let thinking = false;  // whether it waits for the search's scores

  // Runs what the game asks of the page until the game finishes the call that the page made,
  // reaches its event loop, or waits; returns that call's result, or undefined.
  const run = () => {
    for (;;) {
      const [kind, ...args] = receive().split(' ');
      if (kind === 'done') return args.join(' ');
      if (kind === 'events') return undefined;
      if (kind === 'write') {
        Module.cube4Write(Uint8Array.from(Buffer.from(args[0], 'hex')));
        send('ok');
      } else if (kind === 'open') {
        Module.cube4OpenWindow(Buffer.from(args[2], 'hex').toString(), +args[0], +args[1]);
        send('ok');
      } else if (kind === 'step') {
        Module.cube4RequestStep(+args[0]);
        send('ok');
      } else if (kind === 'workers') send(`workers ${Module.cube4SearchWorkers()}`);
      else if (kind === 'read') {
        waiting = true;
        Module.cube4ReadInput(INPUT, +args[0]).then(count => answer(
          `input ${hex(window.HEAPU8.subarray(INPUT, INPUT + count))}`));
        return undefined;
      } else if (kind === 'score') {
        const [depthLimit, side, threads, ...numbers] = args.map(Number);
        window.HEAP32.set(numbers.slice(0, 64), BOARD >> 2);
        const poles = numbers.slice(64);
        window.HEAP32.set(poles, POLES >> 2);
        waiting = thinking = true;
        let now = true;  // whether the page answers within its call
        let line = null;
        Module.cube4ScoreRootPoles(BOARD, depthLimit, side, POLES, poles.length, threads,
          RESULTS, woke => {
            const results = poles.map((_, i) => {
              const at = (RESULTS + 16 * i) >> 2;
              const nodes = window.HEAPU32[at + 2] + window.HEAPU32[at + 3] * 2 ** 32;
              return ` ${window.HEAP32[at]} ${nodes}`;
            });
            line = `scored ${woke ? 1 : 0}${woke ? results.join('') : ''}`;
            if (!now) answer(line);
          });
        now = false;
        if (line === null) return undefined;
        send(line);
        waiting = thinking = false;
      }
    }
  };
  // The page's answer to the game's wait; the game goes on to its next wait or to the end of
  // the call that waited.
  const answer = line => {
    send(line);
    waiting = thinking = false;
    run();
  };
  // The page's call into the game: its result, or undefined where the game waits. While the
  // computer thinks, the page holds its calls back.
  const call = (line, { byTest = false } = {}) => {
    if (thinking && !byTest) throw new Error(`the page called ${line} while the computer thinks`);
    send(line);
    return run();
  };
  run();  // main, up to its first wait
  return { call, waiting: () => waiting,
    end: () => {
      child.kill();
      for (const fd of [toHost, fromHost]) closeSync(fd);
    } };
}

// The page in jsdom at its question, in language, its scripts run and the game started; the
// page's workers are not there. setup(window), if given, adds what the scripts need before
// they run. Returns the window, the clock, the page's words, its modules, the errors that the
// page met, as the browser's console would show them, and the keys sent to the game.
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
  window.HEAPU8 = new Uint8Array(HEAP_SIZE);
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
  const context = dom.getInternalVMContext();
  runInContext(SCRIPT, context);
  const modules = window.cube4Modules;
  // No workers here: the game searches itself, unless a test has the page answer.
  modules.workerPool.score = () => false;
  const { Module } = window;
  const host = startHost(window);
  const sent = [];  // the keys sent to the game, as codes
  const reshapes = [];  // the sizes that the game was told, as [width, height]
  // The game's exports, as emscripten makes them, each a call into the host; the game as
  // JSON is read from the memory where its call leaves it.
  let text = '';
  Object.assign(Module, {
    UTF8ToString: pointer => pointer === GAME_TEXT ? text : '',
    _cube4Game: () => {
      const result = host.call('game');
      if (result === 'null') return 0;
      text = result;
      return GAME_TEXT;
    },
    _cube4Step: () => host.call('step'),
    _cube4Key: code => {
      sent.push(code);
      return host.call(`key ${code}`);
    },
    _cube4Reshape: (width, height) => {
      reshapes.push([width, height]);
      return host.call(`reshape ${width} ${height}`);
    },
    _cube4Mouse: (...args) => host.call(`mouse ${args.join(' ')}`),
    _cube4Motion: (...args) => host.call(`motion ${args.join(' ')}`),
    _cube4TapKey: (...args) => Number(host.call(`tap ${args.join(' ')}`)),
    _cube4TurnView: (x, y) => host.call(`turn ${x} ${y}`),
  });
  const words = language.startsWith('ja') ? pageWords.ja : pageWords.en;
  const page = { window, document: window.document, clock, words, errors, modules, host, sent,
    reshapes,
    // The game as it is now, as cube4Game reads it; null before its players exist.
    game: () => JSON.parse(host.call('game', { byTest: true })),
    // The keys sent to the game, as the page's keys name them.
    keys: () => sent.map(code => code === 13 ? 'Enter' : String.fromCharCode(code)),
  };
  return page;
}

// Has the page answer the game's search with the poles of replies, a key each, in turn: the
// pole of the next reply scores best. With hold, each answer waits until the test calls the
// function returned, as slow workers would.
export function scriptReplies(page, replies, { hold = false } = {}) {
  const { window, modules } = page;
  const next = [...replies];
  const held = [];
  modules.workerPool.score = (board, depthLimit, side, poles, count, threads, results, done) => {
    const reply = modules.game.poleOf(modules.game.lastRead(), next.shift());
    for (let i = 0; i < count; ++i) {
      window.HEAP32[(results + 16 * i) >> 2] = window.HEAP32[(poles >> 2) + i] === reply ? 1 : 0;
    }
    if (hold) held.push(() => done(true));
    else done(true);
    return true;
  };
  return () => held.shift()();
}

// Lets the page and the game do all that they can: the page's timers and frames, and the
// promises through which standard input reaches the game; a search held by the test waits.
export async function settle(page) {
  for (let turns = 0; ; ++turns) {
    if (turns === 5000) throw new Error('the page never settles');
    await new Promise(resolve => setImmediate(resolve));
    if (page.clock.pending() === 0) return;
    // Straight to the next timer that is due: nothing happens in between.
    page.clock.run(page.clock.untilNext());
  }
}

// The page with a game started by answer, its window open and the game settled: the answer
// button pressed, as a player does. replies and hold script the computer's replies, as
// scriptReplies does; beforeOpen(page), if given, runs just before the answer.
export async function startGame({ answer = '1', replies, hold, beforeOpen, ...options } = {}) {
  const page = loadPage(options);
  page.release = replies === undefined ? undefined : scriptReplies(page, replies, { hold });
  await beforeOpen?.(page);
  page.document.querySelector(`[data-answer="${answer}"]`).click();
  await settle(page);
  return page;
}

// A key pressed on the page, where it has the focus.
export function press({ window, document }, key, target = document.activeElement ?? document.body) {
  target.dispatchEvent(new window.KeyboardEvent('keydown',
    { key, bubbles: true, cancelable: true }));
}

// The words of a sentence as the status line or a region shows them, without the space that
// makes a repeated one new.
export const text = element => element.textContent.replace(/\u00a0$/, '');
