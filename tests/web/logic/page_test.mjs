// The page around the game: the window's title and size, the canvas's backing store, the pace
// of a watched game, a browser without WebGL, and the site's service worker.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DRAWN_GAME, loadPage, pageWords, plain, press, settle, startGame } from './harness.mjs';

// When each move was seen, by the page's clock.
function moveTimes(page) {
  const times = [];
  let count = page.game.state.moveCount;
  const { _cube4Step: step } = page.window.Module;
  page.window.Module._cube4Step = () => {
    step();
    if (page.game.state.moveCount !== count) times.push(page.clock.now());
    count = page.game.state.moveCount;
  };
  return times;
}

test('a watched game leaves half a second between moves; a human game waits for nothing', () => {
  // Each choice on the workers, which answer a few milliseconds later.
  for (const think of [false, true]) {
    let times;
    const watched = startGame({ answer: '3', replies: DRAWN_GAME.slice(0, 8), think,
      beforeOpen: page => {
        times = moveTimes(page);
        page.get('workerPool').score = (...args) => {
          page.clock.setTimeout(() => args.at(-1)(true), 7);
          return true;
        };
      } });
    assert.equal(watched.game.state.moveCount, 8);
    assert.equal(times.length, 8);
    const gaps = times.slice(1).map((time, i) => time - times[i]);
    assert.ok(gaps.every(gap => gap >= 500 && gap < 560), `${gaps}`);
    assert.ok(times[0] < 60, `the first move at once: ${times[0]}`);
  }
  // A frame to draw meanwhile is not held back, and the pace goes on after it.
  const page = startGame({ answer: '3', replies: 'zxcv' });
  const frames = [];
  const paced = moveTimes(page);
  const { _cube4Step: step } = page.window.Module;
  page.window.Module._cube4Step = () => {
    frames.push(page.clock.now());
    step();
  };
  // Just after the last move, a frame comes on the next frame.
  page.window.Module._cube4TurnView(0, 0);
  page.clock.run(20);
  assert.equal(frames.length, 1, 'a frame does not wait');
  page.game.replies.push('a', 's');
  page.game.idle = true;
  page.window.Module.cube4RequestStep(1);
  const start = page.clock.now();
  page.clock.run(200);
  assert.equal(frames.length, 1, 'the next move waits');
  page.window.Module._cube4TurnView(44, 120);
  page.clock.run(40);
  assert.equal(frames.length, 2, 'the frame does not');
  assert.ok(frames[1] - start >= 200 && frames[1] - start < 240, `${frames} from ${start}`);
  settle(page);
  assert.ok(paced[1] - paced[0] >= 500, `${paced}`);
  // Against a human, the computer's reply comes on the next frames, however soon it follows
  // the last.
  const human = startGame({ replies: 'vx' });
  const replies = moveTimes(human);
  for (const key of 'sd') {
    press(human, key);
    press(human, 'Enter');
    const pressed = human.clock.now();
    settle(human);
    assert.ok(replies.at(-1) - pressed < 50, `${replies} after ${pressed}`);
  }
});

test('the window is the canvas: its title, its size at most, and a pixel per device pixel', () => {
  let scrolled;
  const observers = {};  // by the id of the element observed
  const observed = entries => observers.canvas(entries);
  const ratios = [];  // the pixel ratio that each listener waits to change from
  const page = startGame({ setup: window => {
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
  const { document, window, game } = page;
  assert.equal(document.title, window.Module.thisProgram);
  assert.equal(window.Module.thisProgram, 'cube4');
  assert.equal(document.documentElement.style.getPropertyValue('--window'), '500px');
  assert.deepEqual(scrolled, ['canvas', 'nearest']);
  assert.ok(document.getElementById('answer').disabled);
  assert.deepEqual(plain(window.Module.cube4Gl.args), ['webgl', { alpha: false, antialias: false,
    depth: true, preserveDrawingBuffer: true }]);
  assert.deepEqual(game.reshapes, [], 'a board of no size reshapes nothing');
  const canvas = document.getElementById('canvas');
  observed([{ contentRect: { width: 320.4, height: 320.4 } }]);
  settle(page);
  assert.deepEqual([canvas.width, canvas.height], [641, 641]);
  assert.deepEqual(game.reshapes, [[641, 641]]);
  // A new pixel ratio, with the size noted, and the next change awaited at the new one.
  assert.deepEqual(ratios.map(([query]) => query), ['(resolution: 2dppx)']);
  window.devicePixelRatio = 1.5;
  ratios[0][1]();
  settle(page);
  assert.deepEqual(game.reshapes.at(-1), [481, 481]);
  assert.deepEqual(ratios.map(([query]) => query),
    ['(resolution: 2dppx)', '(resolution: 1.5dppx)']);
  for (const [width, height] of [[0, 320], [320, 0]]) {
    observed([{ contentRect: { width, height } }]);
    settle(page);
  }
  assert.deepEqual(game.reshapes, [[641, 641], [481, 481]], 'a board of no size reshapes nothing');
  // The same size again leaves the backing store, which a new size would clear, alone.
  let cleared = 0;
  const widthOf = Object.getOwnPropertyDescriptor(window.HTMLCanvasElement.prototype, 'width');
  Object.defineProperty(canvas, 'width', { get: () => widthOf.get.call(canvas),
    set: value => { ++cleared; widthOf.set.call(canvas, value); } });
  observed([{ contentRect: { width: 320.4, height: 320.4 } }]);
  settle(page);
  assert.equal(cleared, 0);
  observed([{ contentRect: { width: 320.4, height: 300 } }]);
  settle(page);
  assert.deepEqual([canvas.width, canvas.height, cleared], [481, 450, 1]);
  observed([{ contentRect: { width: 300, height: 300 } }]);
  settle(page);
  assert.deepEqual([canvas.width, canvas.height, cleared], [450, 450, 2]);
  // The window's resize, measured.
  canvas.getBoundingClientRect = () => ({ width: 250, height: 250 });
  window.dispatchEvent(new window.Event('resize'));
  settle(page);
  assert.deepEqual(game.reshapes.at(-1), [375, 375]);
  assert.deepEqual([canvas.width, canvas.height], [375, 375]);
});

test('a turn of the event loop a frame, however often it is asked for', () => {
  const page = startGame();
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

test('without WebGL the page says so in both languages and plays on from the pad', () => {
  const page = startGame({ webgl: false, replies: 'v' });
  const { document, window, game } = page;
  const panel = document.getElementById('console').textContent;
  assert.ok(panel.endsWith(`${pageWords.ja.noWebGL}\n${pageWords.en.noWebGL}\n`));
  assert.equal(window.Module.cube4Gl, null);
  assert.ok(document.body.classList.contains('playing'));
  press(page, 's');
  press(page, 'Enter');
  settle(page);
  assert.equal(game.state.moveCount, 2);
  assert.deepEqual(game.reshapes, []);
});

test('the site keeps its files offline, and a new build reloads a page not yet playing', () => {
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
  const playing = startGame({ setup: serviceWorker({}, []) });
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
