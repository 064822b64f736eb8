// The computer's search on the page's workers: one for each core up to sixteen, a reply's
// poles handed out one at a time to whichever is free, each pole's score where the game reads
// it, and a worker that fails, or none at all, leaving the poles to the others or the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createContext, runInContext } from 'node:vm';
import { bundle } from '../../../web/make-page.mjs';
import { makeClock, WEB } from './harness.mjs';

const POOL = bundle(WEB, "export { workerPool } from './worker_pool.js';", 'cube4Pool');

// A pool in a context of its own: its workers run the page's worker function on a stand-in
// of the search module, whose score of a pole is a sum of what it was given. fail(worker,
// pole) says whether that worker goes wrong on that pole, and each worker answers after
// delay(worker) milliseconds; compiles says whether the module compiles, workers whether the
// browser lets the page make them, instantiates whether they can start, and travels whether
// a compiled module can be posted to them.
function makePool({ fail = () => false, delay = () => 0, compiles = true, workers = true,
  instantiates = true, travels = true } = {}) {
  const clock = makeClock();
  const log = [];  // [worker, pole] as each search starts
  const made = [];
  const sources = new Map();
  class Worker {
    constructor(url) {
      if (!workers) throw new Error('not allowed');
      const id = made.length;
      made.push(this);
      const self = { postMessage: data => clock.setTimeout(() => this.onmessage?.({ data }),
        delay(id)) };
      const memory = { buffer: new ArrayBuffer(1024) };
      const search = {
        memory,
        cube4WorkerBoard: () => 256,
        cube4WorkerWarmUp: count => { self.warmUps = count; },
        cube4WorkerScore: (depthLimit, side, pole) => {
          log.push([id, pole]);
          if (fail(id, pole)) throw new Error('lost');
          const cells = new Int32Array(memory.buffer, 256, 64);
          return cells[pole] * 1000 + depthLimit * 10 + side;
        },
        cube4WorkerNodes: () => 2 ** 33 + id,
      };
      // The module compiled, or its bytes, which the page carries in base64.
      const WebAssembly = { instantiate: async data => {
        if (!instantiates) throw new Error('no');
        if (data === 'module') return { exports: search };
        assert.deepEqual([...new Uint8Array(data)], [0, 97, 115, 109]);
        return { instance: { exports: search } };
      } };
      self.context = createContext({ WebAssembly, postMessage: self.postMessage });
      runInContext(sources.get(url), self.context);
      this.self = self;
      this.terminated = false;
    }

    // What the worker throws reaches the page as its error event.
    postMessage(data) {
      if (!travels && data === 'module') throw new Error('cannot be cloned');
      clock.setTimeout(() => {
        if (this.terminated) return;
        Promise.resolve(runInContext('onmessage', this.self.context)({ data }))
          .catch(() => clock.setTimeout(() => this.onerror?.()));
      });
    }

    terminate() {
      this.terminated = true;
    }
  }
  const heap = new ArrayBuffer(4096);
  const context = createContext({
    setTimeout: clock.setTimeout, Worker, atob,
    Blob: class {
      constructor(parts, { type }) {
        assert.equal(type, 'text/javascript');
        this.text = parts.join('');
      }
    },
    URL: { createObjectURL: blob => {
      sources.set(`blob:${sources.size}`, blob.text);
      return `blob:${sources.size - 1}`;
    } },
    WebAssembly: { compile: async () => {
      if (!compiles) throw new Error('no');
      return 'module';
    } },
    HEAP32: new Int32Array(heap), HEAPU32: new Uint32Array(heap),
    // The module's bytes in base64, as the page carries them.
    document: { getElementById: id => id === 'search-wasm' &&
      { textContent: `\n${Buffer.from('\0asm').toString('base64')}\n` } },
    __stryker__: globalThis.__stryker__,
  });
  runInContext(POOL, context);
  const pool = runInContext('cube4Pool.workerPool', context);
  // Lets the workers and the page's tasks run their course.
  const run = async () => {
    for (let i = 0; i < 50; ++i) {
      clock.run(1);
      await new Promise(resolve => setImmediate(resolve));
    }
  };
  // Scores the poles of a board whose cell i holds i + 1, on threads: resolves to each
  // pole's [value, nodes] as the page left them in the heap, or to false.
  const score = async (poles, threads) => {
    new Int32Array(heap).set(Array.from({ length: 64 }, (_, i) => i + 1), 0);
    new Int32Array(heap).set(poles, 100);
    let result;
    const started = pool.score(0, 7, 1, 400, poles.length, threads, 1024, scored => {
      result = scored;
    });
    if (!started) return null;
    await run();
    if (!result) return result;
    const words = new Uint32Array(heap, 1024, poles.length * 4);
    return poles.map((_, i) => [new Int32Array(heap, 1024)[i * 4],
      words[i * 4 + 2] + words[i * 4 + 3] * 2 ** 32]);
  };
  return { pool, clock, log, made, run, score };
}

test('one worker for each core up to sixteen, each warmed up before the first reply', async () => {
  for (const [cores, size] of [[undefined, 1], [0, 1], [2.5, 2], [16, 16], [64, 16]]) {
    const { pool, made, run } = makePool();
    pool.start(cores);
    assert.equal(pool.size(), size, `${cores} cores`);
    pool.start(8);
    assert.equal(pool.size(), size, 'started once');
    assert.equal(made.length, 0, 'in a task of their own');
    let started = false;
    pool.started().then(() => { started = true; });
    await run();
    assert.ok(started);
    assert.equal(made.length, size);
    assert.ok(made.every(worker => worker.self.warmUps > 0), 'each warmed up');
  }
});

test("a reply's poles go one at a time to whichever worker is free, up to its threads",
  async () => {
  const { pool, log, run, score } = makePool();
  assert.equal(await score([0], 1), null, 'nothing before the workers start');
  pool.start(3);
  await run();
  // Pole p of the board holds p + 1: its value tells that the worker had the board.
  const poles = [3, 0, 12, 15, 7];
  assert.deepEqual(await score(poles, 2), poles.map(p => [(p + 1) * 1000 + 71, null])
    .map(([value], i) => [value, 2 ** 33 + log.find(([, pole]) => pole === poles[i])[0]]));
  assert.deepEqual(log.map(([, pole]) => pole), poles, 'in order');
  assert.ok(log.every(([worker]) => worker < 2), 'no more workers than threads');
  assert.equal(await score([], 2), null, 'no poles, no work');
});

test('a worker that fails gives its pole to the others; with none left the page searches',
  async () => {
  const lost = makePool({ fail: (worker, pole) => worker === 0 && pole === 5,
    delay: worker => 3 * worker });
  lost.pool.start(2);
  await lost.run();
  const scores = await lost.score([5, 6, 9, 10], 4);
  assert.deepEqual(scores.map(([value]) => value), [6071, 7071, 10071, 11071]);
  // The lost pole goes back to the front of those not yet handed out, and worker 0 is never
  // trusted again.
  assert.deepEqual(lost.log, [[0, 5], [1, 6], [1, 5], [1, 9], [1, 10]]);
  assert.ok(lost.made[0].terminated);
  // Every worker lost on the way: the choice is scored by the page.
  const gone = makePool({ fail: () => true });
  gone.pool.start(2);
  await gone.run();
  assert.equal(await gone.score([1, 2], 2), false);
  assert.equal(await gone.score([1], 2), null, 'and not handed out again');
  // Workers that the page may not make, or that cannot start.
  for (const options of [{ workers: false }, { instantiates: false }]) {
    const none = makePool(options);
    none.pool.start(4);
    let started = false;
    none.pool.started().then(() => { started = true; });
    await none.run();
    assert.ok(started, JSON.stringify(options));
    assert.equal(await none.score([1], 1), null, JSON.stringify(options));
  }
});

test("a module that does not compile here travels to the workers as bytes", async () => {
  const { pool, run, score, made } = makePool({ compiles: false });
  pool.start(1);
  await run();
  assert.equal(made.length, 1);
  assert.deepEqual((await score([2], 1)).map(([value]) => value), [3071]);
  // A compiled module that cannot travel leaves its workers out.
  const stuck = makePool({ travels: false });
  stuck.pool.start(2);
  await stuck.run();
  assert.ok(stuck.made.every(worker => worker.terminated));
  assert.equal(await stuck.score([1], 1), null);
});

test('the first reply may come before the workers are made, and waits for them', async () => {
  const early = makePool({ delay: worker => 20 * worker });
  early.pool.start(2);
  let started = false;
  early.pool.started().then(() => { started = true; });
  const scores = early.score([4, 8], 2);
  // Not twice at once.
  assert.equal(early.pool.score(0, 7, 1, 400, 1, 1, 1024, () => {}), false);
  await new Promise(resolve => setImmediate(resolve));
  early.clock.run(5);
  await new Promise(resolve => setImmediate(resolve));
  assert.equal(started, false, 'not while a worker is still starting');
  assert.deepEqual((await scores).map(([value]) => value), [5071, 9071]);
  assert.ok(started);
  // Where none can be made, the page searches.
  const none = makePool({ workers: false });
  none.pool.start(2);
  assert.equal(await none.score([4], 2), false);
});
