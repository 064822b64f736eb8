// What the browser suites and tools share: Chromium as they drive it, the game's key table,
// the console's texts, the Linux build's recorded game, reading and comparing the canvas's
// frames, and a private X server.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

// Debian's chromium, headless, drawing WebGL in software, with none of its calls home, which
// this machine's closed network would refuse.
export const CHROMIUM = process.env.CUBE4_CHROMIUM || '/usr/bin/chromium';
export const CHROMIUM_ARGS = ['--no-sandbox', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// Chromium through puppeteer-core, with options added to those above.
export async function launchChromium(options = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, ...options,
    args: [...CHROMIUM_ARGS, ...(options.args ?? [])] });
}

// Run in the page: whether the game has nothing left to do: its window open, no computer to
// move or thinking, no frame to draw.
export const isSettled = () => Module.cube4Gl !== undefined && !Module.cube4Busy();
// Waits, in a puppeteer page, until the game has settled.
export const settle = page => page.waitForFunction(isSettled, { polling: 'raf', timeout: 60000 });

export const QUESTION = '先手か後手かをえらんでね\n1)先手            2)後手\n> ';
export const REPROMPT = 'ちゃんと選べ！\n> ';
// What a watched game leaves after the question: its answer and one result line.
export const WATCHED_GAME = /^3\n(先手の勝ち|後手の勝ち|引き分け)！\n$/;
// Another renderer draws the same frame: pixels may differ by this much per channel, and
// this share of them must not differ by more.
const LEVELS = 4;
const SHARE_WITHIN = 0.99;

function readPpm(path) {
  const bytes = readFileSync(path);
  const header = bytes.subarray(0, 20).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  assert.ok(header, 'a binary PPM image');
  return { width: +header[1], height: +header[2], rgb: bytes.subarray(header[0].length) };
}

// The Linux build's game in folder: the pole key of every move and the human's keys, the
// first mover's, among them; the panel it leads to (its console, with the answer echoed), its
// final frame in the side view, that frame turned by a drag, in the page's opening view, and
// in that view resized.
export function readRecord(folder) {
  const console = new TextDecoder('shift_jis').decode(readFileSync(join(folder, 'output')));
  assert.ok(console.startsWith(QUESTION), 'the Linux game asked the same question');
  const resized = join(folder, 'page-view-resized.ppm');
  const moves = readFileSync(join(folder, 'moves'), 'latin1').split('\n').filter(Boolean);
  return {
    keys: moves.filter((_, move) => move % 2 === 0),
    moves,
    panel: QUESTION + '1\n' + console.slice(QUESTION.length),
    frame: readPpm(join(folder, 'frame.ppm')),
    turned: readPpm(join(folder, 'turned.ppm')),
    pageView: readPpm(join(folder, 'page-view.ppm')),
    resized: existsSync(resized) ? readPpm(resized) : null,
  };
}

// Run in the page: the canvas's pixels as [width, height, base64 of RGBA rows from the bottom].
export function canvasPixels() {
  const gl = Module.cube4Gl;
  const { drawingBufferWidth: width, drawingBufferHeight: height } = gl;
  const rgba = new Uint8Array(width * height * 4);
  gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
  let text = '';
  for (let i = 0; i < rgba.length; i += 0x8000) {
    text += String.fromCharCode(...rgba.subarray(i, i + 0x8000));
  }
  return [width, height, btoa(text)];
}

// canvasPixels' result as RGB rows from the top left.
export function toFrame([width, height, base64]) {
  const rgba = Buffer.from(base64, 'base64');
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = ((height - 1 - y) * width + x) * 4;  // GL's rows run from the bottom
      rgba.copy(rgb, (y * width + x) * 3, from, from + 3);
    }
  }
  return { width, height, rgb };
}

// The share of pixels whose channels all lie within LEVELS of the other image's.
export function shareWithin(a, b) {
  assert.deepEqual([a.width, a.height], [b.width, b.height]);
  let within = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    within += [0, 1, 2].every(c => Math.abs(a.rgb[i + c] - b.rgb[i + c]) <= LEVELS);
  }
  return within / (a.width * a.height);
}

// A frame from another renderer, or turned there and back, must be the other one but for a
// few levels here and there.
export function assertLike(frame, other, what) {
  const share = shareWithin(frame, other);
  assert.ok(share >= SHARE_WITHIN, `${what}: ${(share * 100).toFixed(2)}% of the pixels alike`);
}

// Run in the page: whether it is ready, its game waiting for the first answer, as the page
// itself says, whatever compiled it.
export const isReady = () => document.documentElement.hasAttribute('data-ready');

export const sleep = ms => new Promise(done => setTimeout(done, ms));

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '../..');
// The game's key table, KEY_BLOCK in view/window.hpp: [key, pole] row by row from the top
// left, pole = row * 4 + col; and its keys in that order.
export const KEY_BLOCK = [...readFileSync(join(ROOT, 'view/window.hpp'), 'utf8')
  .match(/KEY_BLOCK\[POLE_COUNT\] = \{([^;]*)\};/)[1]
  .matchAll(/\{'(.)', (\d), (\d)\}/g)].map(([, key, row, col]) => [key, row * 4 + +col]);
export const POLE_KEYS = KEY_BLOCK.map(([key]) => key).join('');
// A drawn game, the first mover's move first: the game's computer, moving first, against
// moves of the game's own search for the other side after a few random ones.
export const DRAWN_GAME = 'zqvc1x4dd4xvxccxvvzzz2se3qrfefrffqqacdw2sswwrr2e441sdw2e11333aaa';

// Starts a server that writes where it can be reached to its file descriptor 3: resolves to
// its process and that text.
export async function startServer(command, args, options = {}) {
  const server = spawn(command, args,
    { ...options, stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const text = await new Promise((done, fail) => {
    server.once('error', fail);
    server.stdio[3].once('data', data => done(String(data).trim()));
  });
  return { server, text };
}

// A private X server: its process and display name.
export async function startX() {
  const { server, text } = await startServer('Xvfb', ['-displayfd', '3', '-screen', '0',
    '1280x1024x24', '-nolisten', 'tcp']);
  return { server, display: ':' + text };
}
