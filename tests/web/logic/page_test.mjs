// The page around the game: the window's title and size, the canvas's backing store, the pace
// of a watched game, a browser without WebGL, and the site's service worker.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { JSDOM } from 'jsdom';
import { bundle, pageTemplate } from '../../../web/make-page.mjs';
import { WATCHED_PACE } from '../../../web/pace.js';
import { DRAWN_GAME, loadPage, pageWords, press, settle, startGame, WEB } from './harness.mjs';

// When each move was seen, by the page's clock.
function moveTimes(page) {
  const times = [];
  let count = 0;
  const { _cube4Step: step } = page.window.Module;
  page.window.Module._cube4Step = () => {
    step();
    const { moveCount } = page.game();
    if (moveCount !== count) times.push(page.clock.now());
    count = moveCount;
  };
  return times;
}

test('a watched game leaves its pace between moves; a human game waits for nothing',
  async () => {
  // The computer's replies, at once or from workers that answer a few milliseconds later.
  for (const think of [false, true]) {
    let times;
    const watched = await startGame({ answer: '3', beforeOpen: page => {
      times = moveTimes(page);
      if (think) {
        const { workerPool } = page.modules;
        workerPool.score = (...args) => {
          page.clock.setTimeout(() => args.at(-1)(false), 7);
          return true;
        };
      }
    } });
    assert.equal(watched.game().active, 0);
    const gaps = times.slice(1).map((time, i) => time - times[i]);
    assert.equal(times.length, watched.game().moveCount);
    assert.ok(gaps.every(gap => gap >= WATCHED_PACE && gap < WATCHED_PACE + 60), `${gaps}`);
    assert.ok(times[0] < 60, `the first move at once: ${times[0]}`);
  }
  // A frame to draw meanwhile is not held back, and the pace goes on after it.
  const page = await startGame({ answer: '3', replies: DRAWN_GAME, hold: true });
  const frames = [];
  const paced = moveTimes(page);
  const { _cube4Step: step } = page.window.Module;
  page.window.Module._cube4Step = () => {
    frames.push(page.clock.now());
    step();
  };
  page.release();
  page.clock.run(20);
  assert.equal(paced.length, 1, 'the first move');
  page.window.Module._cube4TurnView(0, 0);
  page.clock.run(20);
  assert.equal(frames.length, 2, 'a frame does not wait');
  const start = page.clock.now();
  page.clock.run(200);
  assert.equal(frames.length, 2, 'the next move waits');
  page.window.Module._cube4TurnView(44, 120);
  page.clock.run(40);
  assert.equal(frames.length, 3, 'the frame does not');
  assert.ok(frames[2] - start >= 200 && frames[2] - start < 240, `${frames} from ${start}`);
  await settle(page);
  page.release();
  await settle(page);
  assert.ok(paced[1] - paced[0] >= WATCHED_PACE, `${paced}`);
  // Against a human, the computer's reply comes on the next frames, however soon it follows
  // the last.
  const human = await startGame();
  const replies = moveTimes(human);
  for (const key of 'sd') {
    press(human, key);
    press(human, 'Enter');
    const pressed = human.clock.now();
    await settle(human);
    assert.ok(replies.at(-1) - pressed < 50, `${replies} after ${pressed}`);
  }
});

test('the window is the canvas: its title, its size at most, and a pixel per device pixel',
  async () => {
  let scrolled;
  const observers = {};  // by the id of the element observed
  const observed = entries => observers.canvas(entries);
  const ratios = [];  // the pixel ratio that each listener waits to change from
  const page = await startGame({ setup: window => {
    window.devicePixelRatio = 2;
    window.ResizeObserver = class {
      constructor(callback) { this.callback = callback; }
      observe(element) { observers[element.id] = this.callback; }
    };
    window.matchMedia = query => ({ addEventListener: (type, listener, options) => {
      assert.deepEqual([type, options.once], ['change', true]);
      ratios.push([query, listener]);
    } });
    window.HTMLElement.prototype.scrollIntoView = function (options) {
      scrolled = [this.id, options.block];
    };
  }, beforeOpen: () => {
    // A size before the window opens is only noted.
    observed([{ contentRect: { width: 100, height: 100 } }]);
  } });
  const { document, window } = page;
  // The game's title, its program's name, which the host has as argv[0].
  assert.equal(document.title, 'cube4');
  assert.equal(document.documentElement.style.getPropertyValue('--window'), '500px');
  assert.deepEqual(scrolled, ['canvas', 'nearest']);
  assert.ok(document.getElementById('answer').disabled);
  assert.deepEqual(page.reshapes, [], 'a board of no size reshapes nothing');
  const canvas = document.getElementById('canvas');
  observed([{ contentRect: { width: 320.4, height: 320.4 } }]);
  await settle(page);
  assert.deepEqual([canvas.width, canvas.height], [641, 641]);
  assert.deepEqual(page.reshapes, [[641, 641]]);
  // A new pixel ratio, with the size noted, and the next change awaited at the new one.
  assert.deepEqual(ratios.map(([query]) => query), ['(resolution: 2dppx)']);
  window.devicePixelRatio = 1.5;
  ratios[0][1]();
  await settle(page);
  assert.deepEqual(page.reshapes.at(-1), [481, 481]);
  assert.deepEqual(ratios.map(([query]) => query),
    ['(resolution: 2dppx)', '(resolution: 1.5dppx)']);
  for (const [width, height] of [[0, 320], [320, 0]]) {
    observed([{ contentRect: { width, height } }]);
    await settle(page);
  }
  assert.deepEqual(page.reshapes, [[641, 641], [481, 481]], 'a board of no size reshapes nothing');
  // The same size again leaves the backing store, which a new size would clear, alone.
  let cleared = 0;
  const widthOf = Object.getOwnPropertyDescriptor(window.HTMLCanvasElement.prototype, 'width');
  Object.defineProperty(canvas, 'width', { get: () => widthOf.get.call(canvas),
    set: value => { ++cleared; widthOf.set.call(canvas, value); } });
  observed([{ contentRect: { width: 320.4, height: 320.4 } }]);
  await settle(page);
  assert.equal(cleared, 0);
  observed([{ contentRect: { width: 320.4, height: 300 } }]);
  await settle(page);
  assert.deepEqual([canvas.width, canvas.height, cleared], [481, 450, 1]);
  observed([{ contentRect: { width: 300, height: 300 } }]);
  await settle(page);
  assert.deepEqual([canvas.width, canvas.height, cleared], [450, 450, 2]);
  // The window's resize, measured.
  canvas.getBoundingClientRect = () => ({ width: 250, height: 250 });
  window.dispatchEvent(new window.Event('resize'));
  await settle(page);
  assert.deepEqual(page.reshapes.at(-1), [375, 375]);
  assert.deepEqual([canvas.width, canvas.height], [375, 375]);
});

test('a turn of the event loop a frame, however often it is asked for', async () => {
  const page = await startGame();
  let steps = 0;
  const { _cube4Step: step } = page.window.Module;
  page.window.Module._cube4Step = () => {
    ++steps;
    step();
  };
  for (const idleOnly of [0, 0, 1, 0]) page.window.Module.cube4RequestStep(idleOnly);
  assert.ok(page.window.Module.cube4Busy());
  page.clock.run(16);
  assert.equal(steps, 1);
  assert.ok(!page.window.Module.cube4Busy());
});

test('without WebGL the page says so in both languages and plays on from the pad', async () => {
  const page = await startGame({ webgl: false, replies: 'v' });
  const { document, window } = page;
  const panel = document.getElementById('console').textContent;
  assert.ok(panel.endsWith(`${pageWords.ja.noWebGL}\n${pageWords.en.noWebGL}\n`));
  assert.equal(window.Module.cube4Gl, null);
  assert.ok(document.body.classList.contains('playing'));
  press(page, 's');
  press(page, 'Enter');
  await settle(page);
  assert.equal(page.game().moveCount, 2);
  assert.deepEqual(page.reshapes, []);
});

test('the site keeps its files offline, and a new build reloads a page not yet playing',
  async () => {
  const serviceWorker = (controller, registered) => window => {
    window.document.documentElement.dataset.serviceWorker = 'sw.js';
    Object.defineProperty(window.navigator, 'serviceWorker', { value: { controller,
      listeners: {},
      addEventListener(type, listener) { this.listeners[type] = listener; },
      register(name) {
        registered.push(name);
        return Promise.reject(new Error('offline'));
      } } });
  };
  const registered = [];
  const waiting = loadPage({ setup: serviceWorker({}, registered) });
  assert.deepEqual(registered, [], 'not before the page has loaded');
  waiting.window.dispatchEvent(new waiting.window.Event('load'));
  assert.deepEqual(registered, ['sw.js']);
  waiting.window.navigator.serviceWorker.listeners.controllerchange();
  assert.match(waiting.errors.join(), /navigation/, 'reloaded');
  // A page at play stays, and so does one that no worker controlled before.
  const playing = await startGame({ setup: serviceWorker({}, []) });
  playing.window.navigator.serviceWorker.listeners.controllerchange();
  const fresh = loadPage({ setup: serviceWorker(null, []) });
  fresh.window.navigator.serviceWorker.listeners.controllerchange();
  assert.deepEqual([...playing.errors, ...fresh.errors], []);
  // Without the site's worker, none is registered.
  const single = [];
  loadPage({ setup: window => {
    serviceWorker({}, single)(window);
    delete window.document.documentElement.dataset.serviceWorker;
  } }).window.dispatchEvent(new waiting.window.Event('load'));
  assert.deepEqual(single, []);
});

test('before its scripts the page shows its still, says what it is and carries the search',
  () => {
  const page = pageTemplate(WEB, pageWords, 'c2VhcmNo');
  // Only what the built page's own files fill in is left: its root, its head and its scripts.
  assert.deepEqual(page.match(/@[A-Z_]+@|<!--[A-Z_]+-->/g),
    ['<!--ROOT-->', '<!--HEAD-->', '<!--SCRIPTS-->']);
  const { document } = new JSDOM(page).window;
  const manifest = JSON.parse(readFileSync(join(WEB, 'manifest.webmanifest'), 'utf8'));
  assert.equal(document.querySelector('meta[name="description"]').content, manifest.description);
  const search = document.getElementById('search-wasm');
  assert.equal(search.type, 'text/plain');
  assert.equal(search.textContent, 'c2VhcmNo');
  // The still that stands for the board is a picture beside the page.
  const [, still] = page.match(/#canvas \{ background: url\("([^"]+)"\)/);
  assert.ok(readFileSync(join(WEB, still)).subarray(1, 4).equals(Buffer.from('PNG')), still);
});

test('the page\'s script runs strict and gives the page no name but Module', () => {
  const script = bundle(WEB, 'page.js');
  assert.match(script, /^"use strict";\n/);
  const { window } = new JSDOM(pageTemplate(WEB, pageWords), { runScripts: 'outside-only' });
  // The mutation tester's record, if any, is the page's to share.
  Object.assign(window, { TextDecoder, matchMedia: () => ({ addEventListener() {} }),
    __stryker__: globalThis.__stryker__ });
  const before = new Set(Object.getOwnPropertyNames(window));
  window.eval(script);
  assert.deepEqual(Object.getOwnPropertyNames(window).filter(name => !before.has(name)),
    ['Module']);
});
