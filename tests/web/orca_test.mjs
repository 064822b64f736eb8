// The single file in Debian's chromium with Debian's Orca listening, in its default settings,
// under a private X server and session bus: the Linux build's game played by real key
// presses, which pass through Orca as a player's do, its moves by turns reached by the arrow
// keys and by the game's own keys, each checked against what Orca spoke.
//   node orca_test.mjs CUBE4_HTML RECORD_FOLDER
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { readPageWords } from '../../web/make-page.mjs';
import { CHROMIUM, CHROMIUM_ARGS, isReady, POLE_KEYS, readRecord, ROOT, sleep, startServer,
  startX } from './common.mjs';

const [pagePath, record] = process.argv.slice(2);
const linux = readRecord(record);
// What the page says, in English, from its own table of words.
const words = (await readPageWords(join(ROOT, 'web'))).en;
const { toDrop } = words;
// A pole's row and column as they are said, from 1 at the top left of the key block.
const placeOf = key => [(POLE_KEYS.indexOf(key) >> 2) + 1, (POLE_KEYS.indexOf(key) & 3) + 1];
const keyAt = (row, col) => POLE_KEYS[(row - 1) * 4 + (col - 1)];

// Everything in a folder of its own: the home, the runtime folder, the profile and the log.
const work = mkdtempSync(join(tmpdir(), 'cube4-orca-'));
const home = join(work, 'home');
const log = join(work, 'orca.log');
mkdirSync(join(home, '.local/share/orca'), { recursive: true });
mkdirSync(join(work, 'run'), { mode: 0o700 });
// Orca's debug log is buffered; line by line, each utterance is there as it is spoken.
writeFileSync(join(home, '.local/share/orca/orca-customizations.py'),
  'import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n');
const env = { PATH: process.env.PATH, HOME: home, XDG_RUNTIME_DIR: join(work, 'run'),
  XDG_DATA_HOME: join(home, '.local/share'), XDG_CONFIG_HOME: join(home, '.config'),
  XDG_CACHE_HOME: join(home, '.cache'), LANG: 'C.UTF-8', LANGUAGE: 'en',
  // No sound device here: a speech server would block Orca, which logs what it says anyway.
  SPEECHD_CMD: '/bin/false' };

const started = [];  // the processes started here, ended in the reverse order
function start(command, args) {
  started.push(spawn(command, args, { env, stdio: 'ignore' }));
}

// The processes with this run's home: those started here and those that they started, the
// accessibility bus and the browser's helpers among them.
function ours() {
  const mark = `HOME=${home}\0`;
  return readdirSync('/proc').filter(pid => /^\d+$/.test(pid) && pid !== String(process.pid))
    .filter(pid => {
      try {
        return readFileSync(`/proc/${pid}/environ`, 'latin1').includes(mark);
      } catch {
        return false;  // gone already
      }
    }).map(Number);
}

after(async () => {
  for (const child of started.reverse()) child.kill();
  await sleep(500);
  for (const pid of ours()) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // ended meanwhile
    }
  }
  // The document portal that the browser may wake mounts a folder of the runtime folder.
  for (const point of readFileSync('/proc/self/mounts', 'utf8').split('\n')
    .map(line => line.split(' ')[1]).filter(point => point?.startsWith(work))) {
    execFileSync('umount', ['-l', point]);
  }
  rmSync(work, { recursive: true, force: true });
});

// What Orca has spoken so far, utterance by utterance.
const spoken = () => !existsSync(log) ? [] : [...readFileSync(log, 'utf8')
  .matchAll(/ - SPEECH OUTPUT: '([^]*?)' ?\{'established'/g)].map(match => match[1]);

// The page in the browser with this profile, through its DevTools, once it says that it is
// ready: run(fn) runs fn in it, and close() lets it go.
async function connectPage(profile) {
  const portFile = join(profile, 'DevToolsActivePort');
  let port;
  for (let waited = 0; port === undefined; waited += 50) {
    assert.ok(waited < 20000, 'the browser opened no DevTools port');
    await sleep(50);
    port = existsSync(portFile) ? readFileSync(portFile, 'utf8').match(/^(\d+)\n/)?.[1]
      : undefined;
  }
  const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}` });
  const page = (await browser.pages()).find(page => page.url().startsWith('file:'));
  await page.waitForFunction(isReady, { timeout: 20000 });
  return { run: fn => page.evaluate(fn), close: () => browser.disconnect() };
}

// Waits until found(), polled, returns something; returns that.
async function until(found, what) {
  for (let waited = 0; waited < 20000; waited += 50) {
    const value = found();
    if (value !== undefined) return value;
    await sleep(50);
  }
  assert.fail(`Orca did not say ${what}; it said: ${JSON.stringify(spoken().slice(heard))}`);
}

// Waits until Orca says something that matches, after what has been heard; returns it.
let heard = 0;
const hear = (matches, what) => until(() => {
  const said = spoken();
  const at = said.findIndex((text, i) => i >= heard && matches(text));
  if (at < 0) return undefined;
  heard = at + 1;
  return said[at];
}, what);

test("Orca speaks a whole game played by arrows and by the game's keys", async () => {
  const x = await startX();
  started.push(x.server);
  env.DISPLAY = x.display;
  const bus = await startServer('dbus-daemon', ['--session', '--nofork', '--print-address=3'],
    { env });
  started.push(bus.server);
  env.DBUS_SESSION_BUS_ADDRESS = bus.text;
  start('orca', ['--debug-file', log]);
  await hear(text => text === 'Screen reader on.', 'that it is on');
  const profile = join(work, 'profile');
  start(CHROMIUM, [...CHROMIUM_ARGS,
    // No offer to translate the Japanese page, whose bubble would take the keys.
    '--force-renderer-accessibility', '--lang=en-US', '--disable-features=Translate',
    `--user-data-dir=${profile}`,
    '--remote-debugging-port=0', '--window-position=0,0', '--window-size=1200,1000',
    pathToFileURL(resolve(pagePath)).href]);
  const xdotool = (...args) => execFileSync('xdotool', args, { env, encoding: 'utf8' }).trim();
  // The answer field has the focus, and the question is its description. Keys wait for the
  // page to say that it is ready, which the browser's DevTools tell, and for Orca to have
  // taken in its load, which its log tells in Orca 43 and 48 alike: keys pressed before that
  // may be lost.
  await hear(text => text.startsWith('先手か後手かをえらんでね'), 'the question');
  const page = await connectPage(profile);
  await until(() => /OBJECT EVENT:? document:load-complete/i.test(readFileSync(log, 'utf8')) ||
    undefined, 'that the page has loaded');
  const window = xdotool('search', '--onlyvisible', '--class', 'chromium').split('\n')[0];
  const press = key => xdotool('key', key);
  // Keys pressed while Orca and the browser still take in the page's load may be lost on the
  // way: the answer is typed again, into a cleared field, until the game has it.
  for (let tries = 1; ; ++tries) {
    xdotool('windowfocus', '--sync', window);
    press('1');
    press('Return');
    const playing = () => page.run(() => document.body.classList.contains('playing'));
    for (let waited = 0; waited < 3000 && !await playing(); waited += 100) await sleep(100);
    if (await playing()) break;
    assert.ok(tries < 3, 'the answer never reached the page');
    await page.run(() => { document.getElementById('answer').value = ''; });
  }
  page.close();
  await hear(text => text.startsWith(words.start[0]), 'that the game has begun');

  // The board as the names should tell it, what is selected, and a piece's place as the
  // announcements tell it.
  const board = Object.fromEntries([...POLE_KEYS].map(key => [key, []]));
  let selected = '';
  let picked = false;  // whether the player selected it since the last move
  const where = key => words.where(key, words.place(...placeOf(key)),
    words.level(board[key].length));
  const nameOf = key => words.list([key,
    ...(board[key].length > 0 ? board[key] : [words.empty]),
    ...(key === selected ? [words.selected] : []),
    ...(board[key].length === 4 ? [words.full] : [])]);
  // Each pole's names before the last change. Orca 48 keeps what it has read of each object
  // for up to two seconds: it says the old name again when the pole under the focus changes,
  // before the page's own words on the change, and on a pole reached again within that time.
  const before = Object.fromEntries([...POLE_KEYS].map(key => [key, new Set()]));
  const change = changeIt => {
    for (const key of POLE_KEYS) before[key].add(nameOf(key));
    changeIt();
  };
  // Hears the name of the pole of key, which has the focus, as it is now.
  const named = text => text.replace(` ${toDrop}`, '').replace(/\.$/, '');
  const hearPole = async key => {
    const name = named(await hear(text => text.startsWith(`${key}, `) &&
      (named(text) === nameOf(key) || !before[key].has(named(text))), `the pole ${key}`));
    assert.equal(name, nameOf(key));
  };
  // With nothing selected, the first Tab lands on the first pole.
  press('Tab');
  let focus = '1';
  await hearPole(focus);
  for (let move = 0; move < linux.moves.length; move += 2) {
    const key = linux.moves[move];
    const byArrows = move % 4 === 0;
    if (byArrows) {
      // Up to the top row and once more, where it stops; down to the pole's row; left to the
      // first pole and once more; right to the pole. Each step says the pole it reaches.
      let [row, col] = placeOf(focus);
      const steps = { Up: [-1, 0], Down: [1, 0], Left: [0, -1], Right: [0, 1] };
      const [toRow, toCol] = placeOf(key);
      const way = [...Array(row).fill('Up'), ...Array(toRow - 1).fill('Down'),
        ...Array(col).fill('Left'), ...Array(toCol - 1).fill('Right')];
      for (const arrow of way) {
        press(arrow);
        const [r, c] = [row + steps[arrow][0], col + steps[arrow][1]];
        if (r < 1 || r > 4 || c < 1 || c > 4) continue;
        [row, col] = [r, c];
        await hearPole(keyAt(row, col));
      }
    } else {
      press(key);
      change(() => { selected = key; });
      picked = true;
      await hearPole(key);
    }
    // Return on a pole that the player has not selected since the last move selects it,
    // even the computer's last pole.
    if (selected !== key || !picked) {
      press('Return');
      change(() => { selected = key; });
      await hearPole(key);
    }
    press('Return');
    picked = false;
    change(() => board[key].push(words.dark));
    const announced = await hear(text => text.startsWith(words.move(words.you, where(key))),
      `your move on ${key}`);
    const reply = linux.moves[move + 1];
    if (reply !== undefined) {
      change(() => {
        board[reply].push(words.light);
        selected = reply;
      });
      // Said with the move, once the game is settled.
      assert.ok(announced.includes(words.move(words.computer, where(reply))), announced);
    }
    focus = key;
    // A player's pause, after which Orca 48 reads each pole anew.
    await sleep(2100);
    if (move + 2 >= linux.moves.length) {
      const outcome = { '先手の勝ち': 'you', '後手の勝ち': 'computer', '引き分け': 'draw' }[
        linux.panel.match(/(\S+)！\n$/)[1]];
      assert.ok(announced.includes(words.result(linux.moves.length, words.outcome[outcome])),
        announced);
    }
  }

  // The console's lines: the question as the answer field's description, the result as the
  // console's news, each once.
  const resultLine = linux.panel.split('\n').at(-2);
  heard = 0;
  await hear(text => text === resultLine, 'the result line');
  const said = spoken();
  assert.equal(said.filter(text => text.includes('先手か後手かをえらんでね')).length, 1,
    'the question, once');
  assert.equal(said.filter(text => text === resultLine).length, 1, 'the result line, once');
  // Where Orca tells the row or column of a pole after its name, and where an announcement
  // names a pole and its place, they are the key block's.
  let places = 0;
  said.forEach((text, i) => {
    const key = said[i - 1]?.match(/^(\w), /)?.[1];
    const told = text.match(/^(?:row (\d))? ?(?:column (\d))?\.?$/);
    if (key !== undefined && told !== null) {
      for (const part of [1, 2].filter(part => told[part] !== undefined)) {
        assert.equal(Number(told[part]), placeOf(key)[part - 1], `${said[i - 1]} ${text}`);
        ++places;
      }
    }
    for (const [, named, row, col] of text.matchAll(/(\w), row (\d), column (\d)/g)) {
      assert.equal(keyAt(row, col), named, text);
    }
  });
  assert.ok(places > 0, 'Orca told the place of the poles that the arrows reached');
});
