'use strict';
// The computer's search on every core: a pool of workers, each with its own instance of the
// search module (search_worker.cpp), whose bytes the page carries inline as SEARCH_WASM and
// compiles once for all of them. A choice gives all its root poles to a team of workers, each
// with an even run of them to begin with, and the workers share the rest among themselves:
// each tells the others of a pole before it searches it, and one that has finished its run
// takes the last pole left in the run with the most left. So fast and slow cores end
// together, and the page's thread, which would have to wait for a core while the workers
// search, only hands the choice out and hears each worker once. Where no worker runs, score()
// says so and the game searches on the page's own thread.
const searchWorkers = (function () {
  const MAX_WORKERS = 16;  // one per root pole
  const CELLS = 64;
  const RESULT_BYTES = 16;  // a PoleScore: an int32 value, then a uint64 node count at 8

  // A worker: it takes the module, compiled or as bytes, and a port to each other worker of
  // the pool, warms the search up so that the engine has compiled it fully before the first
  // choice, and says 'ready', or 'failed'. Then, for each round of a choice, it searches poles
  // as long as any is left that no one has taken, and answers [round, [[index, value, nodes],
  // ...]] with their scores. Between two poles it lets its messages in, so that it knows what
  // the others have taken.
  function worker() {
    // Searches of a middle-game pole: the engine tiers the search up after some 300 of them,
    // a tenth of a second here.
    const WARM_UP = 400;
    let search = null;
    let peers = [];  // a port to each other worker, by its number in the pool
    let round = 0;  // the last round begun
    // The round being searched, null once the worker has run out: its number (id), board,
    // depth limit, side, poles ([index, pole]), team (the workers' numbers) and the worker's
    // place in the team, which is that of its first run.
    let job = null;
    let scores = [];  // [index, value, nodes] of this round
    let turning = false;
    // For each round not over, the places in its poles that workers have taken and the team
    // members that have run out, as far as this worker has heard.
    const news = new Map();
    const heard = id => {
      if (!news.has(id)) news.set(id, { taken: new Set(), out: new Set() });
      return news.get(id);
    };
    const between = new MessageChannel();
    const scoreOne = (cells, depthLimit, side, pole) => {
      new Int32Array(search.memory.buffer, search.cube4WorkerBoard(), cells.length).set(cells);
      const value = search.cube4WorkerScore(depthLimit, side, pole);
      return [value, search.cube4WorkerNodes()];
    };
    // The place of the pole to search next: the first one left of the worker's own run, else
    // the last one left of the run with the most left; -1 once every pole is taken.
    const next = taken => {
      const { poles, team } = job;
      const run = k => [k, k + 1].map(end => Math.floor(end * poles.length / team.length));
      const left = k => {
        const [from, to] = run(k);
        let count = 0;
        for (let place = from; place < to; ++place) count += taken.has(place) ? 0 : 1;
        return count;
      };
      let [from, to] = run(job.place);
      for (let place = from; place < to; ++place) if (!taken.has(place)) return place;
      let most = -1;
      for (let k = 0, best = 0; k < team.length; ++k) {
        const count = left(k);
        if (count > best) [most, best] = [k, count];
      }
      if (most < 0) return -1;
      [from, to] = run(most);
      for (let place = to - 1; ; --place) if (!taken.has(place)) return place;
    };
    // One turn of the worker's loop: it takes the next pole and searches it, or answers.
    const turn = () => {
      turning = false;
      if (job === null) return;
      const { taken, out } = heard(job.id);
      const place = next(taken);
      const self = job.team[job.place];
      const others = job.team.filter(member => member !== self && !out.has(member));
      if (place < 0) {
        postMessage([job.id, scores]);
        for (const member of others) peers[member].postMessage({ id: job.id, out: self });
        job = null;
        return;
      }
      taken.add(place);
      for (const member of others) peers[member].postMessage({ id: job.id, take: place });
      const [index, pole] = job.poles[place];
      scores.push([index, ...scoreOne(job.cells, job.depthLimit, job.side, pole)]);
      turning = true;
      between.port2.postMessage(null);
    };
    between.port1.onmessage = turn;
    const hear = ({ data }) => {
      if (data.id < round) return;  // a round over
      if (data.take !== undefined) heard(data.id).taken.add(data.take);
      else heard(data.id).out.add(data.out);
    };
    onmessage = async ({ data }) => {
      if (search === null) {
        try {
          peers = data.peers;
          for (const port of peers) if (port) port.onmessage = hear;
          const made = await WebAssembly.instantiate(data.module);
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
      } else {
        // A new round: whatever was left of the last one has been searched by others.
        round = data.id;
        for (const id of news.keys()) if (id < round) news.delete(id);
        job = data;
        scores = [];
        if (!turning) turn();
      }
    };
  }

  const members = [];  // each worker, and its state: 'starting', 'ready' or 'dead'
  // The choice being scored: its board, poles, scores so far, and its round being searched,
  // with the team members that have not answered.
  let job = null;
  let rounds = 0;  // rounds begun, which number them
  let size = 0;  // the workers asked for
  let created = false;  // whether they have been made, or failed to be
  const onStarted = [];  // called once no worker is starting any more

  const live = () => members.filter(member => member.state !== 'dead');

  // Hands the poles not scored yet to the ready workers, up to the choice's thread count of
  // them; with none ready, the choice waits for one.
  function begin() {
    const team = members.filter(member => member.state === 'ready').slice(0, job.threads);
    const poles = [];
    for (let i = 0; i < job.poles.length; ++i) {
      if (job.scores[i] === undefined) poles.push([i, job.poles[i]]);
    }
    job.round = ++rounds;
    job.waiting = new Set(team);
    const numbers = team.map(member => members.indexOf(member));
    team.forEach((member, place) => member.worker.postMessage({ id: job.round, cells: job.cells,
      depthLimit: job.depthLimit, side: job.side, poles, team: numbers, place }));
  }

  function create(module, url) {
    for (let i = 0; i < size; ++i) {
      try {
        members.push({ worker: new Worker(url), state: 'starting' });
      } catch {
        // not allowed here
      }
    }
    const ports = members.map(() => []);
    for (let i = 0; i < members.length; ++i) {
      for (let j = i + 1; j < members.length; ++j) {
        const channel = new MessageChannel();
        ports[i][j] = channel.port1;
        ports[j][i] = channel.port2;
      }
    }
    members.forEach((member, i) => {
      member.worker.onmessage = ({ data }) => hear(member, data);
      member.worker.onerror = () => lose(member);
      try {
        member.worker.postMessage({ module, peers: ports[i] }, ports[i].filter(Boolean));
      } catch {
        member.worker.terminate();  // the module cannot travel
        member.state = 'dead';
      }
    });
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

  // A round ends once every member of its team has answered or been lost; the poles that a
  // lost worker had taken are then left, and go to the next round.
  function endRound(member) {
    if (job.waiting.delete(member) && job.waiting.size === 0) begin();
  }

  function lose(member) {
    member.worker.terminate();  // a worker that went wrong is not trusted with another pole
    member.state = 'dead';
    settle();
    if (job === null) return;
    if (live().length === 0) finish(false);
    else endRound(member);
  }

  function hear(member, data) {
    if (data === 'failed') return lose(member);
    if (data === 'ready') {
      member.state = 'ready';
      settle();
      if (job !== null && job.waiting.size === 0) begin();
    } else if (job !== null && data[0] === job.round) {
      for (const [index, value, nodes] of data[1]) {
        // A pole that two workers took at once is searched twice: the first answer counts.
        if (job.scores[index] === undefined) {
          job.scores[index] = { value, nodes };
          --job.left;
        }
      }
      if (job.left === 0) finish(true);
      else endRound(member);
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
        cells: HEAP32.slice(board >> 2, (board >> 2) + CELLS), depthLimit, side,
        poles: HEAP32.slice(poles >> 2, (poles >> 2) + count), threads: Math.max(threads, 1),
        scores, left: count, round: 0, waiting: new Set(),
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
      begin();
      return true;
    },
  };
})();
