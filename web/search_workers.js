'use strict';
// The computer's search on every core: a pool of workers, each with its own instance of the
// search module (search_worker.cpp), whose bytes the page carries inline as SEARCH_WASM. A
// choice shares its root poles out among the workers in order, and a worker that has finished
// its own takes half of those that another has not started yet, so that fast and slow cores
// end together. The page hears from a worker only when it has run out: each message costs it
// a wake-up, which can take longer than a pole. Where no worker runs, score() says so and the
// game searches on the page's own thread.
const searchWorkers = (function () {
  const MAX_WORKERS = 16;  // one per root pole
  const CELLS = 64;
  const RESULT_BYTES = 16;  // a PoleScore: an int32 value, then a uint64 node count at 8

  // A worker: it instantiates the module from the bytes posted first, warms the search up
  // so that the engine has compiled it fully before the first choice, and says 'ready', or
  // 'failed'. Then it searches the poles it is given, in order, and answers with their
  // scores once it has none left; between poles it looks now and then for a request to give
  // some of its poles away.
  function worker() {
    const WARM_UP = 100;  // searches of a middle-game pole: a few tenths of a second
    const LOOK_MS = 0.25;  // at most this long between looks at the messages, but for a pole
    let search = null;
    let work = null;  // the board, and the poles left, as [index, pole]
    let scores = [];  // [index, value, nodes] of each pole searched since the last answer
    let looked = 0;
    const look = new MessageChannel();
    const scoreOne = (cells, depthLimit, side, pole) => {
      new Int32Array(search.memory.buffer, search.cube4WorkerBoard(), cells.length).set(cells);
      const value = search.cube4WorkerScore(depthLimit, side, pole);
      return [value, search.cube4WorkerNodes()];
    };
    const run = () => {
      while (work.poles.length > 0) {
        if (performance.now() - looked > LOOK_MS) {
          look.port2.postMessage(null);
          return;
        }
        const [index, pole] = work.poles.shift();
        scores.push([index, ...scoreOne(work.cells, work.depthLimit, work.side, pole)]);
      }
      postMessage({ scores });
      scores = [];
    };
    look.port1.onmessage = () => {
      looked = performance.now();
      run();
    };
    onmessage = async ({ data }) => {
      if (search === null) {
        try {
          search = (await WebAssembly.instantiate(data)).instance.exports;
          search._initialize?.();
          const cells = [...'XO..OXOX....OXOXXOX.................XX..OO......O...........X...']
            .map(c => c === 'X' ? 1 : c === 'O' ? 0 : -10);
          const open = [...Array(16).keys()].filter(pole => cells[pole * 4 + 3] < 0);
          for (let i = 0; i < WARM_UP; ++i) scoreOne(cells, 7, 0, open[i % open.length]);
          postMessage('ready');
        } catch {
          postMessage('failed');
        }
      } else if (data === 'give') {
        const poles = work === null ? [] : work.poles.splice(Math.floor(work.poles.length / 2));
        postMessage({ given: poles.map(([index]) => index) });
      } else {
        work = data;
        looked = performance.now();
        run();
      }
    };
  }

  // Each worker's state ('starting', 'ready' or 'dead'), the indices of the poles it holds and
  // has not answered for, and who asked it to give some away, for which choice.
  const members = [];
  let job = null;  // the choice being scored
  let size = 0;  // the workers asked for
  let created = false;  // whether they have been made, or failed to be
  const onStarted = [];  // called once no worker is starting any more

  const live = () => members.filter(member => member.state !== 'dead');
  const idle = member => member.state === 'ready' && member.held.length === 0;

  function give(member, indices) {
    member.held.push(...indices);
    member.worker.postMessage({ cells: job.cells, depthLimit: job.depthLimit, side: job.side,
      poles: indices.map(i => [i, job.poles[i]]) });
  }

  // Shares the poles not held by any worker among the idle ones, up to the choice's thread
  // count of workers at work; then finds poles for those left idle in other workers' hands.
  function handOut() {
    if (job === null) return;
    const free = members.filter(idle).slice(0, Math.max(0,
      job.threads - members.filter(member => member.held.length > 0).length));
    for (let k = 0; k < free.length && job.todo.length > 0; ++k) {
      give(free[k], job.todo.splice(0, Math.ceil(job.todo.length / (free.length - k))));
    }
    for (const thief of members.filter(idle)) {
      if (job.thieves.includes(thief)) continue;
      if (members.filter(member => member.held.length > 0).length >= job.threads) return;
      const victim = members.filter(member => member.held.length > 1 && member.asked === null &&
        !job.spent.includes(member)).sort((a, b) => b.held.length - a.held.length)[0];
      if (victim === undefined) return;
      victim.asked = { thief, job };
      job.thieves.push(thief);
      victim.worker.postMessage('give');
    }
  }

  function create(url) {
    const bytes = Uint8Array.from(atob(SEARCH_WASM), c => c.charCodeAt(0));
    for (let i = 0; i < size; ++i) {
      const member = { worker: null, state: 'starting', held: [], asked: null };
      try {
        member.worker = new Worker(url);
      } catch {
        continue;  // not allowed here
      }
      member.worker.onmessage = ({ data }) => hear(member, data);
      member.worker.onerror = () => lose(member);
      member.worker.postMessage(bytes.buffer.slice(0));
      members.push(member);
    }
  }

  function finish(scored) {
    const { done } = job;
    job = null;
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
    job.todo.unshift(...member.held);
    member.held = [];
    if (member.asked?.job === job) job.thieves.splice(job.thieves.indexOf(member.asked.thief), 1);
    member.asked = null;
    if (live().length === 0) finish(false);
    else handOut();
  }

  function hear(member, data) {
    if (data === 'failed') return lose(member);
    if (data === 'ready') {
      member.state = 'ready';
      settle();
    } else if (data.given !== undefined) {
      // Asked after it had answered for its last pole, a worker gives none, and the choice
      // may have ended.
      const { thief, job: of } = member.asked;
      member.asked = null;
      if (of !== job) return;
      job.thieves.splice(job.thieves.indexOf(thief), 1);
      member.held = member.held.filter(i => !data.given.includes(i));
      if (data.given.length === 0) job.spent.push(member);
      else if (thief.state === 'ready') give(thief, data.given);
      else job.todo.unshift(...data.given);
    } else if (job !== null) {
      for (const [index, value, nodes] of data.scores) job.scores[index] = { value, nodes };
      member.held = member.held.filter(i => job.scores[i] === undefined);
      job.left -= data.scores.length;
      if (job.left === 0) return finish(true);
    }
    handOut();
  }

  return {
    // Starts count workers (1 to 16), once, in a task of their own, so that the first choice
    // finds them ready; size() tells their number at once.
    start(count) {
      if (size > 0) return;
      size = Math.min(Math.max(Math.floor(count) || 1, 1), MAX_WORKERS);
      setTimeout(() => {
        try {
          create(URL.createObjectURL(new Blob([`(${worker})()`], { type: 'text/javascript' })));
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
        cells: HEAP32.slice(board >> 2, (board >> 2) + CELLS), depthLimit,
        side, poles: HEAP32.slice(poles >> 2, (poles >> 2) + count), threads, scores,
        left: count, todo: [...Array(count).keys()], thieves: [], spent: [],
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
