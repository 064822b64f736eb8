'use strict';
// The computer's search on every core: a pool of workers, each with its own instance of the
// search module (search_worker.cpp), whose bytes the page carries inline as SEARCH_WASM. A
// choice hands them its root poles in order, the next one to whichever worker is free, as the
// desktop's threads take them, so that fast and slow cores share the work as they can. Where
// no worker runs, score() says so and the game searches on the page's own thread.
const searchWorkers = (function () {
  const MAX_WORKERS = 16;  // one per root pole
  const CELLS = 64;
  const RESULT_BYTES = 16;  // a PoleScore: an int32 value, then a uint64 node count at 8

  // A worker: it instantiates the module from the bytes posted first and says 'ready', or
  // 'failed', then answers each pole with its value and nodes.
  function worker() {
    let search = null;
    onmessage = async ({ data }) => {
      if (search === null) {
        try {
          search = (await WebAssembly.instantiate(data)).instance.exports;
          search._initialize?.();
          postMessage('ready');
        } catch {
          postMessage('failed');
        }
        return;
      }
      const { cells, depthLimit, side, pole } = data;
      new Int32Array(search.memory.buffer, search.cube4WorkerBoard(), cells.length).set(cells);
      const value = search.cube4WorkerScore(depthLimit, side, pole);
      postMessage({ value, nodes: search.cube4WorkerNodes() });
    }
  }

  const members = [];  // { worker, state: 'starting' | 'ready' | 'dead', pole: index or -1 }
  let job = null;      // the choice being scored
  const onStarted = [];  // called once no worker is starting any more

  const live = () => members.filter(member => member.state !== 'dead');
  const working = () => members.filter(member => member.pole >= 0).length;

  // Gives free ready workers the next poles, up to the choice's thread count.
  function handOut() {
    for (const member of members) {
      if (job === null || job.todo.length === 0 || working() >= job.threads) return;
      if (member.state !== 'ready' || member.pole >= 0) continue;
      member.pole = job.todo.shift();
      member.worker.postMessage({ cells: job.cells, depthLimit: job.depthLimit,
        side: job.side, pole: job.poles[member.pole] });
    }
  }

  function finish(scored) {
    const { done } = job;
    job = null;
    done(scored);
  }

  function settle() {
    if (members.every(member => member.state !== 'starting')) {
      while (onStarted.length > 0) onStarted.shift()();
    }
  }

  function lose(member) {
    member.state = 'dead';
    settle();
    if (job === null) return;
    if (member.pole >= 0) job.todo.unshift(member.pole);
    member.pole = -1;
    if (live().length === 0) finish(false);
    else handOut();
  }

  function hear(member, data) {
    if (data === 'ready' || data === 'failed') {
      if (data === 'failed') return lose(member);
      member.state = 'ready';
      settle();
      return handOut();
    }
    if (job === null || member.pole < 0) return;
    job.scores[member.pole] = data;
    member.pole = -1;
    if (--job.left === 0) return finish(true);
    handOut();
  }

  return {
    // Starts count workers (1 to 16), as early as the page can, so that the first choice
    // finds them ready.
    start(count) {
      count = Math.min(Math.max(Math.floor(count) || 1, 1), MAX_WORKERS);
      let url;
      try {
        url = URL.createObjectURL(new Blob([`(${worker})()`], { type: 'text/javascript' }));
      } catch {
        return;
      }
      const bytes = Uint8Array.from(atob(SEARCH_WASM), c => c.charCodeAt(0));
      for (let i = 0; i < count; ++i) {
        const member = { worker: null, state: 'starting', pole: -1 };
        try {
          member.worker = new Worker(url);
        } catch {
          continue;  // not allowed here: the page searches itself
        }
        member.worker.onmessage = ({ data }) => hear(member, data);
        member.worker.onerror = () => lose(member);
        member.worker.postMessage(bytes.buffer.slice(0));
        members.push(member);
      }
    },

    // How many workers the page keeps: the default thread count of a choice.
    size: () => members.length,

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
      if (live().length === 0 || count === 0 || job !== null) return false;
      const scores = new Array(count);
      job = {
        cells: HEAP32.slice(board >> 2, (board >> 2) + CELLS), depthLimit, side,
        poles: HEAP32.slice(poles >> 2, (poles >> 2) + count), threads, scores, left: count,
        todo: [...Array(count).keys()],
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
