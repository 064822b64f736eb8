// The computer's search on every core: a pool of workers, each with its own instance of the
// search module (search_worker.cpp), whose bytes the page carries as text, in base64, in its
// element #search-wasm, and compiles once for all of them. The page hands a choice's root
// poles out one at a time, the next to whichever worker is free, as the desktop's threads
// take them (docs/browser.md, "The computer thinks on every core").
export const workerPool = (function () {
  const MAX_WORKERS = 16;  // one per root pole
  const RESULT_BYTES = 16;  // a PoleScore: an int32 value, then a uint64 node count at 8

  // A worker: it takes the module, compiled or as bytes, warms the search up so that the
  // engine has compiled it fully before the first choice, and says 'ready', or 'failed'.
  // Then it answers each [cells, depthLimit, side, pole] with [value, nodes]. It runs as
  // text in a worker of its own, where the mutation tester's switches cannot reach.
  // Stryker disable all
  function worker() {
    const WARM_UP = 400;  // searches of a middle-game pole, a tenth of a second here
    let search = null;
    const score = (cells, depthLimit, side, pole) => {
      new Int32Array(search.memory.buffer, search.cube4WorkerBoard(), cells.length).set(cells);
      const value = search.cube4WorkerScore(depthLimit, side, pole);
      return [value, search.cube4WorkerNodes()];
    };
    onmessage = async ({ data }) => {
      if (search !== null) {
        postMessage(score(...data));
        return;
      }
      try {
        const made = await WebAssembly.instantiate(data);
        search = (made.instance ?? made).exports;
        search._initialize?.();
        search.cube4WorkerWarmUp(WARM_UP);
        postMessage('ready');
      } catch {
        postMessage('failed');
      }
    };
  }
  // Stryker restore all

  // Each worker, its state ('starting', 'ready', 'busy' or 'dead') and, while busy, the
  // place in the choice's poles that it searches.
  const members = [];
  // The choice being scored: its board, poles, thread count, the places not handed out yet,
  // the scores so far and how many are missing, and what to call at its end.
  let job = null;
  let size = 0;  // the workers asked for
  let created = false;  // whether they have been made, or failed to be
  const onStarted = [];  // called once no worker is starting any more

  const live = () => members.filter(member => member.state !== 'dead');
  const inState = state => members.filter(member => member.state === state).length;

  // Hands the next pole to each free worker, up to the choice's thread count busy at once.
  function handOut() {
    for (const member of members) {
      if (job === null || job.queue.length === 0 || inState('busy') >= job.threads) return;
      if (member.state !== 'ready') continue;
      member.state = 'busy';
      member.place = job.queue.shift();
      member.worker.postMessage([job.cells, job.depthLimit, job.side, job.poles[member.place]]);
    }
  }

  function finish(scored) {
    const { done } = job;
    job = null;
    done(scored);
  }

  function settle() {
    if (created && inState('starting') === 0) {
      while (onStarted.length > 0) onStarted.shift()();
    }
  }

  // A worker that went wrong is not trusted with another pole; its pole goes back first.
  function lose(member) {
    member.worker.terminate();
    if (member.state === 'busy') job.queue.unshift(member.place);
    member.state = 'dead';
    settle();
    if (job !== null && live().length === 0) finish(false);
    else handOut();
  }

  function hear(member, data) {
    if (data === 'failed') return lose(member);
    if (data !== 'ready') {
      const [value, nodes] = data;
      job.scores[member.place] = { value, nodes };
      --job.left;
    }
    member.state = 'ready';
    settle();
    if (job !== null && job.left === 0) finish(true);
    else handOut();
  }

  function create(module, url) {
    for (let i = 0; i < size; ++i) {
      try {
        members.push({ worker: new Worker(url), state: 'starting' });
      } catch {
        // not allowed here
      }
    }
    for (const member of members) {
      member.worker.onmessage = ({ data }) => hear(member, data);
      member.worker.onerror = () => lose(member);
      try {
        member.worker.postMessage(module);
      } catch {
        member.worker.terminate();  // the module cannot travel
        member.state = 'dead';
      }
    }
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
          const bytes = atob(document.getElementById('search-wasm').textContent.trim());
          const module = await compile(Uint8Array.from(bytes, c => c.charCodeAt(0)));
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
        cells: HEAP32.slice(board >> 2, (board >> 2) + 64), depthLimit, side,
        poles: HEAP32.slice(poles >> 2, (poles >> 2) + count), threads: Math.max(threads, 1),
        queue: [...scores.keys()], scores, left: count,
        // The scores so far, all of them where scored: the game searches itself otherwise.
        done: scored => {
          scores.forEach(({ value, nodes }, i) => {
            const at = (results + i * RESULT_BYTES) >> 2;
            HEAP32[at] = value;
            HEAPU32[at + 2] = nodes % 2 ** 32;
            HEAPU32[at + 3] = Math.floor(nodes / 2 ** 32);
          });
          done(scored);
        },
      };
      handOut();
      return true;
    },
  };
})();
