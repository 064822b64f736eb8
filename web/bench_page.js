// cube4-bench in a page, on the page's own workers:
//   cube4-bench.html?positions=FILE[&threads=N]
// reads FILE, a path relative to the page, as the bench's standard input, and shows the
// bench's lines as the page's text. threads sets the number of workers and the bench's
// --threads; by default there is one worker per logical core, as the game has.
import { workerPool } from './worker_pool.js';

// The lines are shown together at the end, or at an error, so that drawing them takes
// nothing from the timed choices.
const output = document.getElementById('output');
const lines = [];
const say = line => {
  lines.push(line);
  if (!/^(choice=|total:)/.test(line) || line.startsWith('total:')) {
    output.textContent += lines.splice(0).join('\n') + '\n';
  }
};
const params = new URLSearchParams(location.search);
const positions = params.get('positions');
const threads = params.get('threads');
workerPool.start(/^\d+$/.test(threads) ? Number(threads) : navigator.hardwareConcurrency);
let input = [], read = 0;  // the positions as bytes, and how many the bench has read
window.Module = {
  arguments: threads === null ? [] : ['--threads', threads],
  stdin: () => read < input.length ? input[read++] : null,
  print: say,
  printErr: say,
  cube4ScoreRootPoles: (...args) => {
    const wakeUp = args.pop();
    if (!workerPool.score(...args, scored => wakeUp(scored ? 1 : 0))) wakeUp(0);
  },
  cube4SearchWorkers: workerPool.size,
  // The bench starts once it has its positions and every worker has started, so that it
  // times the search alone; without them it says why, and does not start.
  preRun: [() => {
    addRunDependency('positions');
    if (positions === null) {
      say('usage: cube4-bench.html?positions=FILE[&threads=N]');
      return;
    }
    Promise.all([fetch(positions).then(response => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      return response.text();
    }), workerPool.started()]).then(([text]) => {
      input = new TextEncoder().encode(text);
      removeRunDependency('positions');
    }, error => say(`cube4-bench: cannot read ${positions}: ${error.message}`));
  }],
};
