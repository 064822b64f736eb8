'use strict';
// The computer's search on every core: a pool of workers, each with its own instance of the
// search module (search_worker.cpp), whose bytes the page carries inline as SEARCH_WASM and
// compiles once for all of them. A choice shares its root poles out among the workers in
// even runs, in order; a worker that runs out at once takes the later half of the poles that
// the busiest one has not reached, so that fast and slow cores end together. Where no worker
// runs, score() says so and the game searches on the page's own thread.
const searchWorkers = (function () {
  const MAX_WORKERS = 16;  // one per root pole
  const CELLS = 64;
  const RESULT_BYTES = 16;  // a PoleScore: an int32 value, then a uint64 node count at 8

  // A worker: it instantiates the module posted first, compiled or as bytes, warms the
  // search up so that the engine has compiled it fully before the first choice, and says
  // 'ready', or 'failed'. Then it searches the poles that it is given, in order, and answers
  // [choice, [[index, value, nodes], ...]] with their scores: once it has none left, and
  // meanwhile every millisecond or so, so that the page knows which poles it has not reached.
  // Between two poles it lets its messages in, so that poles taken back from it are dropped
  // before it reaches them.
  function worker() {
    // Searches of a middle-game pole: the engine tiers the search up after some 300 of them,
    // a tenth of a second here.
    const WARM_UP = 400;
    const ANSWER_MS = 1;
    let search = null;
    let job = null;  // the choice: its number, board, depth limit and side
    let poles = [];  // [index, pole] still to search, in order
    let scores = [];  // [index, value, nodes] not answered yet
    let answered = 0;  // when the worker last answered
    let turning = false;
    const between = new MessageChannel();
    const scoreOne = (cells, depthLimit, side, pole) => {
      new Int32Array(search.memory.buffer, search.cube4WorkerBoard(), cells.length).set(cells);
      const value = search.cube4WorkerScore(depthLimit, side, pole);
      return [value, search.cube4WorkerNodes()];
    };
    // One turn of the worker's loop: the next pole, and an answer when one is due.
    const turn = () => {
      if (poles.length > 0) {
        const [index, pole] = poles.shift();
        scores.push([index, ...scoreOne(job.cells, job.depthLimit, job.side, pole)]);
      }
      if (scores.length > 0 && (poles.length === 0 || performance.now() - answered > ANSWER_MS)) {
        postMessage([job.id, scores]);
        scores = [];
        answered = performance.now();
      }
      turning = poles.length > 0;
      if (turning) between.port2.postMessage(null);
    };
    between.port1.onmessage = turn;
    onmessage = async ({ data }) => {
      if (search === null) {
        try {
          const made = await WebAssembly.instantiate(data);
          search = (made.instance ?? made).exports;
          search._initialize?.();
          const cells = [...'XO..OXOX....OXOXXOX.................XX..OO......O...........X...']
            .map(c => c === 'X' ? 1 : c === 'O' ? 0 : -10);
          const open = [...Array(16).keys()].filter(pole => cells[pole * 4 + 3] < 0);
          for (let i = 0; i < WARM_UP; ++i) scoreOne(cells, 7, 0, open[i % open.length]);
          postMessage('ready');
        } catch {
          postMessage('failed');
        }
      } else if (data.drop !== undefined) {
        if (job?.id === data.id) poles = poles.filter(([index]) => !data.drop.includes(index));
      } else {
        // A new choice: whatever was left of the last one has been searched by others.
        if (job?.id !== data.id) {
          poles = [];
          scores = [];
        }
        job = data;
        poles.push(...data.poles);
        if (!turning) turn();
      }
    };
  }

  // Each worker's state ('starting', 'ready' or 'dead') and the indices of the poles that it
  // holds and has not answered for, in order: the first is the one it is searching.
  const members = [];
  let job = null;  // the choice being scored
  let choices = 0;  // choices begun, which number them
  let size = 0;  // the workers asked for
  let created = false;  // whether they have been made, or failed to be
  const onStarted = [];  // called once no worker is starting any more

  const live = () => members.filter(member => member.state !== 'dead');
  const idle = member => member.state === 'ready' && member.held.length === 0;
  const working = () => members.filter(member => member.held.length > 0).length;

  function give(member, indices) {
    member.held.push(...indices);
    member.worker.postMessage({ id: job.id, cells: job.cells, depthLimit: job.depthLimit,
      side: job.side, poles: indices.map(i => [i, job.poles[i]]) });
  }

  function drop(member, indices) {
    member.held = member.held.filter(i => !indices.includes(i));
    member.worker.postMessage({ id: job.id, drop: indices });
  }

  // Shares the poles that no worker holds among the idle ones, in even runs, up to the
  // choice's thread count of workers at work; then each worker still idle takes the later
  // half of the poles that the worker holding the most has not started.
  function handOut() {
    if (job === null) return;
    const free = members.filter(idle).slice(0, Math.max(0, job.threads - working()));
    for (let k = 0; k < free.length && job.todo.length > 0; ++k) {
      give(free[k], job.todo.splice(0, Math.ceil(job.todo.length / (free.length - k))));
    }
    for (const thief of members.filter(idle)) {
      if (working() >= job.threads) return;
      const victim = members.reduce((most, member) =>
        member.held.length > most.held.length ? member : most);
      if (victim.held.length < 2) return;
      const taken = victim.held.slice(victim.held.length - Math.floor(victim.held.length / 2));
      drop(victim, taken);
      give(thief, taken);
    }
  }

  function create(module, url) {
    for (let i = 0; i < size; ++i) {
      const member = { worker: null, state: 'starting', held: [] };
      try {
        member.worker = new Worker(url);
        member.worker.onmessage = ({ data }) => hear(member, data);
        member.worker.onerror = () => lose(member);
        member.worker.postMessage(module);
      } catch {
        member.worker?.terminate();
        continue;  // not allowed here, or the module cannot travel
      }
      members.push(member);
    }
  }

  function finish(scored) {
    const { done } = job;
    job = null;
    for (const member of members) member.held = [];
    done(scored);
  }

  function settle() {
    if (created && members.every(member => member.state !== 'starting')) {
      while (onStarted.length > 0) onStarted.shift()();
    }
  }

  function lose(member) {
    member.state = 'dead';
    settle();
    if (job === null) return;
    // No other worker holds them: a pole taken from one worker is dropped from its hand.
    job.todo.unshift(...member.held);
    member.held = [];
    if (live().length === 0) finish(false);
    else handOut();
  }

  function hear(member, data) {
    if (data === 'failed') return lose(member);
    if (data === 'ready') {
      member.state = 'ready';
      settle();
    } else if (job !== null && data[0] === job.id) {
      for (const [index, value, nodes] of data[1]) {
        member.held = member.held.filter(i => i !== index);
        // A pole taken back after the worker had begun it is searched twice: the first
        // answer counts, and another worker drops it if it has not begun it.
        if (job.scores[index] !== undefined) continue;
        job.scores[index] = { value, nodes };
        for (const other of members) if (other.held.includes(index)) drop(other, [index]);
        if (--job.left === 0) return finish(true);
      }
    }
    handOut();
  }

  // The module compiled once, for every worker; its bytes where it cannot be.
  async function compile(bytes) {
    try {
      return await WebAssembly.compile(bytes);
    } catch {
      return bytes.buffer;
    }
  }

  return {
    // Starts count workers (1 to 16), once, in a task of their own, so that the first choice
    // finds them ready; size() tells their number at once.
    start(count) {
      if (size > 0) return;
      size = Math.min(Math.max(Math.floor(count) || 1, 1), MAX_WORKERS);
      setTimeout(async () => {
        try {
          const module = await compile(Uint8Array.from(atob(SEARCH_WASM), c => c.charCodeAt(0)));
          create(module, URL.createObjectURL(new Blob([`(${worker})()`],
            { type: 'text/javascript' })));
        } catch {
          // no workers here: the page searches itself
        }
        created = true;
        settle();
        if (job !== null && live().length === 0) finish(false);
      });
    },

    // How many workers the page keeps: the default thread count of a choice.
    size: () => size,

    // Resolves once every worker is ready or has failed.
    started: () => new Promise(resolve => {
      onStarted.push(resolve);
      settle();
    }),

    // Scores the count poles at poles in the game's memory (poles[i] of the board of 64
    // cells at board, for side, leaves at depthLimit) on up to threads workers, writes each
    // one's PoleScore at results, and calls done(true); done(false) if every worker failed
    // on the way. Returns false, having done nothing, where no worker runs.
    score(board, depthLimit, side, poles, count, threads, results, done) {
      if (size === 0 || (created && live().length === 0) || count === 0 || job !== null) {
        return false;
      }
      const scores = new Array(count);
      job = {
        id: ++choices, cells: HEAP32.slice(board >> 2, (board >> 2) + CELLS), depthLimit,
        side, poles: HEAP32.slice(poles >> 2, (poles >> 2) + count), threads, scores,
        left: count, todo: [...Array(count).keys()],
        done: scored => {
          if (scored) {
            scores.forEach(({ value, nodes }, i) => {
              const at = (results + i * RESULT_BYTES) >> 2;
              HEAP32[at] = value;
              HEAPU32[at + 2] = nodes % 2 ** 32;
              HEAPU32[at + 3] = Math.floor(nodes / 2 ** 32);
            });
          }
          done(scored);
        },
      };
      handOut();
      return true;
    },
  };
})();
