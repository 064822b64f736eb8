// The browser edition in Debian's chromium, headless, with real key, mouse and touch events:
// the single file from disk on a desktop, on phones and on tablets, and the site from a web
// server, offline and under Lighthouse's audit.
//   node web_test.mjs CUBE4_HTML SITE_FOLDER RECORD_FOLDER BENCH_HTML BENCH POSITIONS
// RECORD_FOLDER holds the Linux build's game: its keys, its console bytes, its final frame from
// the side, turned by a drag and in the page's opening view, and that view in a window the
// size of a phone's board.
// BENCH_HTML, the bench page, must choose as BENCH, this build's cube4-bench, on POSITIONS.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { assertLike, canvasPixels, isReady, KEY_BLOCK, launchChromium, POLE_KEYS,
  QUESTION, readRecord, REPROMPT, settle, shareWithin, toFrame, WATCHED_GAME } from './common.mjs';
import { readPageWords } from '../../web/make-page.mjs';
import { benchLines, serveBench } from './bench.mjs';
import { audit } from './lighthouse.mjs';
import { serve } from './serve.mjs';

const [pagePath, siteFolder, record, benchPage, nativeBench, positions] = process.argv.slice(2);
const ROOT = join(dirname(fileURLToPath(import.meta.url)), '../..');
const PAGE_URL = pathToFileURL(resolve(pagePath)).href;
const linux = readRecord(record);
// The page's words, from its own table.
const { en, ja } = await readPageWords(join(ROOT, 'web'));

let browser;
let profile;
const offline = [];  // every request that would have left the disk

before(async () => {
  profile = mkdtempSync(join(tmpdir(), 'cube4-chromium-'));
  browser = await launchChromium({ defaultViewport: { width: 1024, height: 768 },
    userDataDir: profile });
});

after(async () => {
  await browser?.close();
  rmSync(profile, { recursive: true, force: true });
});

// A new page showing the question, by default the single file on a desktop screen; prepare,
// if given, readies the page before it loads.
async function openGame(screen = undefined, url = PAGE_URL, prepare = undefined) {
  const page = await browser.newPage();
  if (screen) await page.setViewport(screen);
  if (prepare) await prepare(page);
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  page.on('console', message => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('request', request => {
    if (url.startsWith('file:') && !/^(file|data|blob):/.test(request.url())) {
      offline.push(request.url());
    }
  });
  await page.goto(url);
  await page.waitForFunction(isReady, { timeout: 30000 });
  assert.equal(await panel(page), QUESTION);
  page.errors = errors;
  return page;
}

const panel = page => page.$eval('#console', element => element.textContent);

async function answer(page, line) {
  await page.type('#answer', line);
  await page.keyboard.press('Enter');
}


// The game as the page reads it, and the status line's text.
const gameOf = page => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._cube4Game())));
const statusText = page => page.$eval('#status', element => element.innerText.trim());

// The canvas's pixels as RGB, row by row from the top left.
const frame = async page => toFrame(await page.evaluate(canvasPixels));

async function drag(page, button, x0, y0, x1, y1) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.move(box.x + x0, box.y + y0);
  await page.mouse.down({ button });
  for (let step = 1; step <= 10; ++step) {
    await page.mouse.move(box.x + x0 + (x1 - x0) * step / 10, box.y + y0 + (y1 - y0) * step / 10);
  }
  await page.mouse.up({ button });
  await settle(page);
}

// A point on a pole's axis above its top piece, where a tap selects it, from the game's own
// places of its pieces: in CSS pixels of a board size pixels square.
function poleTip(game, key, size) {
  const pole = game.block.find(([at]) => at === key)[1];
  const [[x2, y2], [x3, y3]] = game.places[pole].slice(2);
  return [(x3 + 1.2 * (x3 - x2)) * size, (y3 + 1.2 * (y3 - y2)) * size];
}

// One pixel of the canvas, at device pixel (x, y) from the top left.
const pixel = (page, x, y) => page.evaluate((x, y) => {
  const gl = Module.cube4Gl;
  const rgba = new Uint8Array(4);
  gl.readPixels(x, gl.drawingBufferHeight - 1 - y, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
  return [...rgba];
}, x, y);
// The selected pole's red, which the copper slab's green and blue tell apart.
const isRed = ([r, g, b]) => r > g + 40 && r > b + 40 && Math.abs(g - b) < 20;
// The red pixels of a frame, the selected pole's, as [x, y] row by row.
function redPixels({ width, height, rgb }) {
  const red = [];
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (isRed(rgb.subarray((y * width + x) * 3))) red.push([x, y]);
    }
  }
  return red;
}

const waitForPanel = (page, text, timeout = 5000) => page.waitForFunction(
  expected => document.getElementById('console').textContent === expected, { timeout }, text);

// Screens from a small phone to a desktop, each way up. The board keeps the window's 500
// pixels where that leaves room for the console and pad; phones from 375 x 667 up show the
// question and its answer on the first screen, and every screen then the board, the
// console's last lines, the status and the whole pad with Enter together.
const SCREENS = [
  [320, 568, 2], [568, 320, 2], [375, 667, 2], [667, 375, 2], [390, 844, 3], [844, 390, 3],
  [768, 1024, 2], [1024, 768, 2], [1280, 800, 1], [1920, 1080, 1],
].map(([width, height, deviceScaleFactor]) => {
  const touch = Math.min(width, height) < 800;
  return { width, height, deviceScaleFactor, isMobile: touch, hasTouch: touch };
});
const PHONE = SCREENS[4];
// The still's width and height, from its PNG header.
const STILL_SIZE = readFileSync(join(ROOT, 'web/still.png')).readUInt32BE(16);

// Where the page's parts are, in CSS pixels of the viewport, and the canvas's pixels.
const layout = page => page.evaluate(() => {
  const box = element => {
    const { top, bottom, left, right, width, height } = element.getBoundingClientRect();
    return { top, bottom, left, right, width, height };
  };
  const gl = Module.cube4Gl;
  return {
    width: innerWidth, height: innerHeight, scrollWidth: document.documentElement.scrollWidth,
    ratio: devicePixelRatio, backing: [canvas.width, canvas.height],
    viewport: gl ? [...gl.getParameter(gl.VIEWPORT)] : null,
    canvas: box(canvas),
    shown: ['#console', '#answer', '#answers', '#pad', '#status', '#explain']
      .map(s => box(document.querySelector(s))),
    keys: [...document.querySelectorAll('#pad [data-key]')].map(box),
    again: box(document.getElementById('again')),
    // Every button and disclosure shown, by its text.
    targets: [...document.querySelectorAll('button, summary')].filter(element =>
      element.getClientRects().length > 0).map(element => [element.textContent, box(element)]),
    // The console's last line, and the part of the panel that shows.
    lastLine: (() => {
      const panel = document.getElementById('console');
      const range = document.createRange();
      range.selectNodeContents(panel);
      const { top: lineTop, bottom } = [...range.getClientRects()].filter(line => line.width > 0)
        .at(-1);
      const { top } = panel.getBoundingClientRect();
      return { line: { top: lineTop, bottom, height: bottom - lineTop },
        panel: { top, bottom: top + panel.clientHeight } };
    })(),
  };
});

// Waits until the page has drawn two more frames, after which what its resize observers do
// is done.
const nextFrames = page => page.evaluate(() => new Promise(done =>
  requestAnimationFrame(() => requestAnimationFrame(done))));

const onScreen = (where, box) => box.top >= 0 && box.bottom <= where.height && box.height > 0;

// On a touch screen every button and disclosure is at least 44 CSS pixels each way.
function assertTargets(screen, where, name) {
  if (!screen.hasTouch) return;
  const small = where.targets.filter(([, box]) => box.width < 44 || box.height < 44);
  assert.deepEqual(small, [], `${name}: targets of 44 pixels`);
}

// What the element at selector shows, as a screenshot has it: its RGB rows from the top left,
// a pixel for each device pixel.
async function elementPixels(page, selector) {
  const png = await (await page.$(selector)).screenshot({ encoding: 'base64' });
  return toFrame(await page.evaluate(async png => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(png),
      c => c.charCodeAt(0))], { type: 'image/png' }));
    const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
    // Upside down, as GL's rows run, which toFrame turns over.
    context.scale(1, -1);
    context.drawImage(image, 0, -image.height);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    }
    return [image.width, image.height, btoa(text)];
  }, png));
}

// The share of the pixels of the element at selector that the screenshot of the first screen,
// cut at its place, shows as the element's own screenshot does. An element at a fraction of a
// device pixel is cut where it matches best, a pixel either way.
async function seenOnFirstScreen(page, selector) {
  const screen = await page.screenshot({ encoding: 'base64', captureBeyondViewport: false });
  const own = await (await page.$(selector)).screenshot({ encoding: 'base64' });
  return page.evaluate(async (screen, own, selector) => {
    const decode = png => createImageBitmap(new Blob([Uint8Array.from(atob(png),
      c => c.charCodeAt(0))], { type: 'image/png' }));
    const [first, element] = [await decode(screen), await decode(own)];
    const box = document.querySelector(selector).getBoundingClientRect();
    const scale = first.width / innerWidth;
    const pixels = (image, x, y) => {
      const context = new OffscreenCanvas(element.width, element.height).getContext('2d');
      context.drawImage(image, -x, -y);
      return context.getImageData(0, 0, element.width, element.height).data;
    };
    const whole = pixels(element, 0, 0);
    const share = (x, y) => {
      const cut = pixels(first, x, y);
      let alike = 0;
      for (let i = 0; i < cut.length; i += 4) {
        alike += [0, 1, 2, 3].every(c => Math.abs(cut[i + c] - whole[i + c]) <= 8);
      }
      return alike / (cut.length / 4);
    };
    const [x, y] = [Math.round(box.left * scale), Math.round(box.top * scale)];
    return Math.max(...[-1, 0, 1].flatMap(dx => [-1, 0, 1].map(dy => share(x + dx, y + dy))));
  }, screen, own, selector);
}

test('the page asks in Japanese, again after a wrong answer, and takes a tap', async () => {
  const page = await openGame();
  assert.equal(await page.title(), 'cube4');
  assert.equal(await page.evaluate(() => location.protocol), 'file:');
  // The notices of emscripten's runtime and of musl, compiled into the game.
  assert.match(await page.evaluate(() => document.head.innerHTML),
    /<!--[^]*The Emscripten Authors[^]*Rich Felker[^]*-->/);
  await answer(page, 'x');
  await waitForPanel(page, QUESTION + 'x\n' + REPROMPT);
  // An answer button sends its line as typing it would: echoed, and the game starts.
  await page.click('button[data-answer="2"]');
  await settle(page);
  assert.equal(await panel(page), QUESTION + 'x\n' + REPROMPT + '2\n');
  assert.ok(await page.$eval('#answer', input => input.disabled));
  // A click on a pole selects it, as a tap does.
  const box = await (await page.$('#canvas')).boundingBox();
  const [x, y] = poleTip(await gameOf(page), 'v', box.width);
  assert.ok(!isRed(await pixel(page, Math.round(x), Math.round(y))));
  await page.mouse.click(box.x + x, box.y + y);
  await settle(page);
  assert.ok(isRed(await pixel(page, Math.round(x), Math.round(y))), 'the clicked pole is selected');
  assert.deepEqual(page.errors, []);
  await page.close();
});

let keyFrame;
let padPage;

test('a whole game by keys ends as on Linux, on the same frame', async () => {
  const page = await openGame();
  await answer(page, '1');
  await settle(page);
  for (const key of linux.keys) {
    await page.keyboard.press(key);
    await page.keyboard.press('Enter');
    await settle(page);
  }
  assert.equal(await panel(page), linux.panel);
  keyFrame = await frame(page);
  assertLike(keyFrame, linux.pageView, 'the final frame, in the opening view');
  // The view button turns it to the side view, as the window opens.
  await page.click('#side-view');
  await settle(page);
  assertLike(await frame(page), linux.frame, 'the final frame, from the side');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('in the opening view every pole shows its selection apart, and a tap on it selects it',
  async () => {
  for (const screen of [undefined, PHONE]) {
    const name = screen ? 'phone' : 'desktop';
    const page = await openGame(screen);
    await answer(page, '1');
    await settle(page);
    for (const key of linux.keys.slice(0, 3)) {
      await page.keyboard.press(key);
      await page.keyboard.press('Enter');
      await settle(page);
    }
    const red = {};
    for (const key of POLE_KEYS) {
      await page.keyboard.press(key);
      await settle(page);
      red[key] = redPixels(await frame(page));
    }
    // Each pole shows a length of red, and where it shows lies apart from every other's.
    const ratio = screen?.deviceScaleFactor ?? 1;
    const centre = pixels => [0, 1].map(k => pixels.reduce((sum, p) => sum + p[k], 0) /
      pixels.length);
    for (const key of POLE_KEYS) {
      assert.ok(red[key].length > 100 * ratio * ratio, `${name}: ${key} shows red`);
      for (const other of POLE_KEYS.slice(POLE_KEYS.indexOf(key) + 1)) {
        const [a, b] = [centre(red[key]), centre(red[other])];
        assert.ok(Math.hypot(a[0] - b[0], a[1] - b[1]) > 12 * ratio, `${name}: ${key}, ${other}`);
      }
    }
    // A tap or a click on the middle of what shows of a pole selects it, after another pole's
    // key.
    const box = await (await page.$('#canvas')).boundingBox();
    const moves = (await gameOf(page)).moveCount;
    for (const [i, key] of [...POLE_KEYS].entries()) {
      await page.keyboard.press(POLE_KEYS[(i + 1) % POLE_KEYS.length]);
      const [x, y] = red[key][red[key].length >> 1];
      const at = [box.x + (x + 0.5) / ratio, box.y + (y + 0.5) / ratio];
      await (screen ? page.touchscreen.tap(...at) : page.mouse.click(...at));
      await settle(page);
      const game = await gameOf(page);
      assert.equal(game.block[i][1], game.selected[0] * 4 + game.selected[1], `${name}: ${key}`);
      assert.equal(game.moveCount, moves);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

// How the pad's poles look, as screenshots: by key, each pole's picture, and the share of its
// pixels that are dark, as its key's and its pieces' are.
async function poleLooks(page) {
  const looks = {};
  for (const key of POLE_KEYS) {
    const pole = await page.$(`#poles [data-key="${key}"]`);
    const png = await pole.screenshot({ encoding: 'base64' });
    const dark = await page.evaluate(async png => {
      const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(png),
        c => c.charCodeAt(0))], { type: 'image/png' }));
      const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
      let count = 0;
      for (let i = 0; i < data.length; i += 4) count += data[i] + data[i + 1] + data[i + 2] < 300;
      return count / (data.length / 4);
    }, png);
    looks[key] = { png, dark };
  }
  return looks;
}
const changed = (before, after) => POLE_KEYS.split('').filter(key =>
  before[key].png !== after[key].png);

test('the on-screen pad plays the same game to the same end, and shows it', async () => {
  padPage = await openGame();
  await answer(padPage, '1');
  await settle(padPage);
  // Each pole shows its key: sixteen poles, sixteen looks, each with dark pixels.
  let looks = await poleLooks(padPage);
  assert.equal(new Set(Object.values(looks).map(look => look.png)).size, 16, 'sixteen looks');
  for (const key of POLE_KEYS) assert.ok(looks[key].dark > 0.005, `${key} shows its key`);
  for (const [move, key] of linux.keys.entries()) {
    // A click on a pole selects it, even the computer's last pole, which is selected
    // already; the next click on it, or Enter's button on every other move, drops there.
    const pole = `#pad [data-key="${key}"]`;
    const before = await gameOf(padPage);
    await padPage.click(pole);
    await settle(padPage);
    assert.equal((await gameOf(padPage)).moveCount, before.moveCount, `a click selects ${key}`);
    assert.match(await statusText(padPage), new RegExp(`^${key}, row \\d, column \\d, .*selected`));
    // Selecting a pole changes its look alone; the piece and the computer's reply change
    // the looks of their poles alone.
    const picked = move === 0 ? await poleLooks(padPage) : null;
    if (move === 0) assert.deepEqual(changed(looks, picked), [key], 'a selected pole looks so');
    await padPage.click(move % 2 === 0 ? pole : '#pad [data-key="Enter"]');
    await settle(padPage);
    assert.equal((await gameOf(padPage)).moveCount, Math.min(before.moveCount + 2,
      linux.moves.length), `one move on ${key}, and the reply`);
    if (move === 0) {
      const reply = linux.moves[1];
      assert.deepEqual(changed(picked, await poleLooks(padPage)).sort(), [key, reply].sort(),
        'the move and reply');
    }
  }
  // The pad shows the end as the help says, and the winning line's pieces are marked: each of
  // its poles looks otherwise without the marks, and the status under the console names the
  // line.
  await assertPadMeans(padPage, linux.moves);
  const won = await padPage.$$eval('#poles i.won', marks =>
    [...new Set(marks.map(mark => mark.closest('[data-key]').dataset.key))]);
  assert.ok(won.length > 0, 'the Linux game ends with a line');
  looks = await poleLooks(padPage);
  await padPage.$$eval('#poles i.won', marks =>
    marks.forEach(mark => mark.classList.remove('won')));
  assert.deepEqual(changed(looks, await poleLooks(padPage)).sort(), [...won].sort());
  const status = await padPage.$eval('#status', element => {
    const { width, height, bottom } = element.getBoundingClientRect();
    return { text: element.innerText, shown: width > 0 && height > 0 && bottom <= innerHeight };
  });
  assert.ok(status.shown, 'the status is on the screen');
  const line = status.text.split('Four in a row: ')[1] ?? '';
  assert.deepEqual(won.filter(key => !line.split(/\W+/).includes(key)), [], status.text);
  assert.equal(await panel(padPage), linux.panel);
  assert.equal(shareWithin(await frame(padPage), keyFrame), 1);
  // A key that the game ignores now is said aside, and the result stays on the line.
  for (const key of ['Enter', 'x']) {
    await padPage.keyboard.press(key);
    await settle(padPage);
    assert.equal(await statusText(padPage), status.text.trim());
    assert.equal((await padPage.$eval('#aside', element => element.textContent)).trim(),
      en.over);
  }
  assert.deepEqual(padPage.errors, []);
});

// How the pad shows each pole, told apart without colour as the help tells them: whether it
// is framed thickly or hatched, whether its marks stand from the bottom up, the first level
// lowest, and each mark from the bottom up: a light piece is edged, a dark one filled; a
// winning piece long and square; a side's last piece has a pointer.
const padMeaning = page => page.$$eval('#poles [data-key]', cells => Object.fromEntries(
  cells.map(cell => {
    const style = getComputedStyle(cell);
    const tops = [...cell.querySelectorAll('.stack i')].map(mark =>
      mark.getBoundingClientRect().top);
    return [cell.dataset.key, {
      framed: parseFloat(style.borderTopWidth) >= 3,
      hatched: style.backgroundImage.startsWith('repeating-linear-gradient'),
      bottomUp: tops.every((top, level) => level === 0 || top < tops[level - 1]),
      marks: [...cell.querySelectorAll('.stack i')].map(mark => {
        const own = getComputedStyle(mark);
        const pointer = getComputedStyle(mark, '::before');
        const piece = parseFloat(own.borderTopWidth) > 0 ? 'light'
          : own.backgroundColor !== 'rgba(0, 0, 0, 0)' ? 'dark' : '';
        const { width, height } = mark.getBoundingClientRect();
        return [piece, width > height * 3 && own.borderRadius === '0px' ? 'won' : '',
          pointer.content !== 'none' && parseFloat(pointer.borderLeftWidth) > 0 ? 'last' : '']
          .filter(Boolean).join(' ');
      }),
    }];
  })));

// What the pad should show after moves, the pole key of each, from the first: each pole's
// pieces, each side's last, the winning lines' cells, the selected pole and the full ones.
async function assertPadMeans(page, moves) {
  const game = await gameOf(page);
  const last = {};
  const heights = {};
  moves.forEach((key, move) => {
    heights[key] = (heights[key] ?? 0) + 1;
    last[move % 2] = [key, heights[key] - 1];
  });
  const won = game.lines.flat().map(([pole, level]) => [game.block.find(([, at]) => at === pole)[0],
    level]);
  const expected = Object.fromEntries(game.block.map(([key, pole]) => [key, {
    framed: pole === game.selected[0] * 4 + game.selected[1],
    hatched: heights[key] === 4,
    bottomUp: true,
    marks: [0, 1, 2, 3].map(level => [
      { X: 'dark', O: 'light' }[game.poles[pole][level]] ?? '',
      won.some(cell => cell[0] === key && cell[1] === level) ? 'won' : '',
      Object.values(last).some(cell => cell[0] === key && cell[1] === level) ? 'last' : '',
    ].filter(Boolean).join(' ')),
  }]));
  assert.deepEqual(await padMeaning(page), expected);
}

test('dragging turns the finished board; other buttons do not; the view button keeps the turn',
  async () => {
  // The view button turns the board to the side view, as the window opens, and it says so.
  const button = await padPage.$('#side-view');
  assert.equal(await button.evaluate(element => element.textContent), en.sideView);
  await button.click();
  await settle(padPage);
  assert.equal(await button.evaluate(element => element.ariaPressed), 'true');
  const side = await frame(padPage);
  assertLike(side, linux.frame, 'the side view');
  await drag(padPage, 'right', 250, 150, 250, 300);
  assert.equal(shareWithin(await frame(padPage), side), 1, 'the right button turns nothing');
  // Down by 150 pixels: 30 degrees, so that the board is seen from above.
  await drag(padPage, 'left', 250, 150, 250, 300);
  const turned = await frame(padPage);
  assert.ok(shareWithin(turned, side) < 0.9, 'the view turned');
  assertLike(turned, linux.turned, 'the turned frame');
  assert.equal(await button.evaluate(element => element.ariaPressed), 'false');
  // The turn is kept through the side view, and the button keeps no hold of Enter.
  await button.click();
  await settle(padPage);
  assert.equal(shareWithin(await frame(padPage), side), 1, 'the side view again');
  await button.click();
  await settle(padPage);
  assert.equal(shareWithin(await frame(padPage), turned), 1, 'back to the turn');
  assert.notEqual(await padPage.evaluate(() => document.activeElement.id), 'side-view');
  await drag(padPage, 'left', 250, 300, 250, 150);
  assertLike(await frame(padPage), side, 'turned back again');
  assert.equal(await panel(padPage), linux.panel, 'the console is unchanged');
  // After the result, Play again takes Enter's place, on the first screen of every screen.
  for (const screen of SCREENS) {
    const name = `${screen.width} x ${screen.height}`;
    await padPage.setViewport({ ...screen, isMobile: false, hasTouch: false });
    await settle(padPage);
    await nextFrames(padPage);
    const where = await layout(padPage);
    assert.ok(onScreen(where, where.again), `${name}: Play again on the first screen`);
    const seen = await seenOnFirstScreen(padPage, '#again');
    assert.ok(seen > 0.95, `${name}: Play again seen (${seen})`);
    // The console's last line, the result, whole in the panel and on the first screen.
    const { line, panel: shown } = where.lastLine;
    assert.ok(line.top >= shown.top && line.bottom <= shown.bottom && onScreen(where, line),
      `${name}: the result line in sight, ${JSON.stringify(where.lastLine)}`);
  }
  assert.ok(await padPage.$eval('#pad [data-key="Enter"]', enter => enter.hidden));
  // Play again starts anew at the question.
  await Promise.all([padPage.waitForNavigation(), padPage.click('#again')]);
  await padPage.waitForFunction(isReady, { timeout: 30000 });
  assert.equal(await panel(padPage), QUESTION);
  assert.deepEqual(padPage.errors, []);
  await padPage.close();
});

// What a screen reader meets, in Japanese: the words that the poles' names and the
// announcements are made of, from the page's table: the separator of a list, the pieces, the
// selection, the computer's move on a pole, and the result.
const wordsOf = words => ({ list: words.list(['', '']), dark: words.dark, light: words.light,
  selected: words.selected, computerMoved: key => words.move(words.computer, key).split(key)[0] +
    key, over: words.result(99, '').split('99')[1] });
const JAPANESE = { acceptLanguage: 'ja-JP', ...wordsOf(ja) };
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core'), 'utf8');

// The accessibility tree's nodes in a screen reader's reading order.
async function readTree(page) {
  const nodes = [];
  const walk = node => {
    nodes.push(node);
    for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot());
  return nodes;
}

// What the page's live region announces now, as the accessibility tree has it.
async function announced(page) {
  const texts = [];
  const walk = node => {
    if (node.role === 'StaticText') texts.push(node.name);
    else for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot({ root: await page.$('#news'),
    interestingOnly: false }));
  return texts.join('');
}

// The poles of the tree by key, and the board that their names tell: each pole's pieces
// from the bottom up.
function readPoles(nodes, words) {
  const poles = {};
  for (const node of nodes) {
    const parts = node.role === 'gridcell' ? node.name.split(words.list) : [];
    if (!POLE_KEYS.includes(parts[0])) continue;
    poles[parts[0]] = { node, pieces: parts.filter(w => w === words.dark || w === words.light),
      selected: parts.includes(words.selected) };
  }
  return poles;
}
const boardOf = poles => Object.fromEntries([...POLE_KEYS].map(key => [key, poles[key]?.pieces]));

// WCAG 2.0 to 2.2, levels A and AA, as axe-core checks them.
async function assertNoViolations(page, when) {
  if (!await page.evaluate(() => typeof axe === 'object')) {
    await page.addScriptTag({ content: axeSource });
  }
  const violations = await page.evaluate(async () => (await axe.run({
    runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] })).violations
    .map(v => `${v.id}: ${v.nodes.map(node => node.target).join(' ')}`));
  assert.deepEqual(violations, [], when);
}

// In Japanese; in English Orca plays it (orca_test.mjs).
test('a whole game through the accessibility tree alone, in Japanese', async () => {
  const words = JAPANESE;
  const page = await openGame(undefined, PAGE_URL, async page => {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setUserAgentOverride',
      { userAgent: await browser.userAgent(), acceptLanguage: words.acceptLanguage });
  });
  await assertNoViolations(page, 'the question');
  let nodes = await readTree(page);
  await (await nodes.find(n => n.role === 'button' && n.name === '1 先手 first')
    .elementHandle()).click();
  await settle(page);
  const expected = Object.fromEntries([...POLE_KEYS].map(key => [key, []]));
  const ways = ['click', 'Enter', ' '];
  for (let move = 0; move < linux.moves.length; move += 2) {
    const key = linux.moves[move];
    // Each pole is activated by a click, by Enter or by Space in turn, twice: the first
    // selects it, even the computer's last pole, which is selected already, and the second
    // drops on it. One activation does one thing.
    const way = ways[(move / 2) % ways.length];
    const activate = async () => {
      const pole = await readPoles(await readTree(page), words)[key].node.elementHandle();
      if (way === 'click') return pole.click();
      await pole.focus();
      await page.keyboard.press(way);
    };
    await activate();
    await settle(page);
    const picked = readPoles(await readTree(page), words);
    assert.ok(picked[key].selected, `${way} selects ${key}`);
    assert.deepEqual(boardOf(picked), expected, `${way} on ${key} only selects it`);
    await activate();
    await settle(page);
    expected[key].push(words.dark);
    const reply = linux.moves[move + 1];
    if (reply !== undefined) expected[reply].push(words.light);
    nodes = await readTree(page);
    const poles = readPoles(nodes, words);
    assert.deepEqual(boardOf(poles), expected, `the board after move ${move + 1}`);
    const spoken = await announced(page);
    if (reply !== undefined) {
      assert.ok(spoken.includes(words.computerMoved(reply)), spoken);
    }
    if (way !== 'click') {
      assert.ok(poles[key].node.focused, `the focus stays on ${key}`);
    }
    if (move === 0) await assertNoViolations(page, 'the game');
  }
  assert.equal(await panel(page), linux.panel);
  assert.ok((await announced(page)).includes(words.over));
  await assertNoViolations(page, 'the result');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The computer's search runs on one worker for each logical core that the page is told of.
const setCores = async (page, cores) => (await page.createCDPSession())
  .send('Emulation.setHardwareConcurrencyOverride', { hardwareConcurrency: cores });

// Runs in the page before it loads: the first worker handed a pole dies in its search.
function loseAWorker() {
  const Original = Worker;
  let lost = false;
  window.Worker = class extends Original {
    postMessage(data) {
      super.postMessage(data);
      if (lost || !Array.isArray(data)) return;
      lost = true;
      this.terminate();
      this.dispatchEvent(new ErrorEvent('error'));
    }
  };
}

test('the workers choose as the native search, node for node, however many they are, ' +
  'with one lost or with none', async () => {
  const kept = text => execFileSync(join(ROOT, 'bench/compare'), ['--kept', '-'],
    { input: text, encoding: 'utf8' });
  const native = kept(execFileSync(nativeBench, ['--threads', '1', positions],
    { encoding: 'utf8' }));
  const bench = await serveBench(benchPage, positions);
  try {
    for (const [cores, prepare, what] of [[1], [2], [16],
      [2, page => page.evaluateOnNewDocument(loseAWorker), 'a worker lost in its search'],
      [2, page => page.evaluateOnNewDocument(() => { delete window.Worker; }), 'no Worker']]) {
      const page = await browser.newPage();
      await setCores(page, cores);
      await prepare?.(page);
      const lines = await benchLines(page, bench.url());
      assert.equal(kept(lines.join('\n') + '\n'), native, what ?? `${cores} workers`);
      assert.match(lines.at(-1), new RegExp(` threads=${cores} `));
      await page.close();
    }
  } finally {
    await bench.close();
  }
});

// Runs in the page before it loads: the spans of time while the computer thinks, the main
// thread's tasks over 50 ms, each as [start, end], and when each move of a watched game
// showed.
function watchThinking() {
  window.cube4Thinking = [];
  window.cube4LongTasks = [];
  window.cube4Moves = [];
  addEventListener('DOMContentLoaded', () => new MutationObserver(() => {
    cube4Moves.push(performance.now());
  }).observe(document.getElementById('watched-move'), { childList: true }));
  new PerformanceObserver(list => cube4LongTasks.push(...list.getEntries()
    .map(task => [task.startTime, task.startTime + task.duration]))).observe({ type: 'longtask' });
  addEventListener('DOMContentLoaded', () => new MutationObserver(() => {
    const spans = cube4Thinking;
    const thinking = document.body.classList.contains('thinking');
    if (thinking && (spans.length === 0 || spans.at(-1).length === 2)) {
      spans.push([performance.now()]);
    } else if (!thinking && spans.at(-1)?.length === 1) {
      spans.at(-1).push(performance.now());
    }
  }).observe(document.body, { attributes: true, attributeFilter: ['class'] }));
}

test("the page answers at once while the computer thinks, on a phone's slower core", async () => {
  const page = await openGame(undefined, PAGE_URL, async page => {
    await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.evaluateOnNewDocument(watchThinking);
  });
  await answer(page, '3');
  await page.waitForFunction(() => document.getElementById('console').textContent.endsWith('！\n'),
    { timeout: 300000 });
  const { spans, tasks, moves } = await page.evaluate(() =>
    ({ spans: cube4Thinking, tasks: cube4LongTasks, moves: cube4Moves }));
  assert.ok(spans.length > 0 && spans.every(span => span.length === 2), 'the workers thought');
  const long = tasks.filter(([start, end]) => spans.some(span => start < span[1] && end > span[0]));
  assert.deepEqual(long, [], 'tasks over 50 ms while the computer thought');
  // Half a second a move, or more, that the game can be followed.
  const gaps = moves.slice(1).map((time, i) => Math.round(time - moves[i]));
  assert.ok(moves.length > 10 && gaps.every(gap => gap >= 490), `${gaps}`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The backing store is the canvas's size in device pixels, and the game's viewport covers it.
function assertCrisp(where, name) {
  const { canvas, ratio, backing, viewport } = where;
  assert.ok(Math.abs(backing[0] - canvas.width * ratio) <= 1, `${name}: ${backing} pixels`);
  assert.ok(Math.abs(backing[1] - canvas.height * ratio) <= 1, `${name}: ${backing} pixels`);
  assert.deepEqual(viewport, [0, 0, ...backing], `${name}: the game was reshaped`);
}

test('the page fits every screen, each way up, and draws at its device pixels', async () => {
  let stills = 0;  // the screens whose board has the still's size
  for (const screen of SCREENS) {
    const name = `${screen.width} x ${screen.height} at ${screen.deviceScaleFactor}`;
    const page = await openGame(screen);
    const phone = Math.min(screen.width, screen.height) >= 375 &&
      Math.max(screen.width, screen.height) >= 667;
    let where = await layout(page);
    assert.ok(where.scrollWidth <= where.width, `${name}: no sideways scrolling`);
    const [panelBox, answerBox, answersBox, , , explainBox] = where.shown;
    if (phone) {
      assert.ok([panelBox, answerBox, answersBox, explainBox].every(box => onScreen(where, box)),
        `${name}: the question, what it asks and its answer on the first screen`);
    }
    assertTargets(screen, where, name);
    // The board's place shows the window's first frame: the board as it opens.
    const still = await elementPixels(page, '#canvas');
    await page.click('button[data-answer="1"]');
    await settle(page);
    const opened = await frame(page);
    // Where the board has as many device pixels as the still, they must match.
    if (still.width === STILL_SIZE && opened.width === STILL_SIZE) {
      assertLike(still, opened, `${name}: the still`);
      ++stills;
    }
    assert.ok(shareWithin(still, { ...still, rgb: still.rgb.map((_, i) => [230, 230, 230][i % 3]) })
      < 0.8, `${name}: a board shows`);
    where = await layout(page);
    assertTargets(screen, where, name);
    const { canvas } = where;
    assert.equal(canvas.width, canvas.height, `${name}: a square board`);
    if (Math.min(screen.width, screen.height) >= 768) {
      assert.equal(canvas.width, 500, `${name}: the window's size`);
    } else {
      assert.ok(canvas.width >= 0.6 * Math.min(screen.width, screen.height),
        `${name}: board ${canvas.width}`);
    }
    assert.ok(canvas.left >= 0 && canvas.right <= where.width, `${name}: the board in view`);
    assert.ok(where.keys.every(key => key.width >= 44 && key.height >= 44), `${name}: keys`);
    assert.ok([canvas, where.shown[0], where.shown[3], where.shown[4], ...where.keys]
      .every(box => onScreen(where, box)),
      `${name}: board, console, status, pad and Enter on one screen`);
    // As a player sees it: the picture of the first screen shows the pad, Enter included, as
    // the pad's own picture does.
    assert.ok(await seenOnFirstScreen(page, '#pad') > 0.95, `${name}: the pad seen at once`);
    assertCrisp(where, name);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  assert.ok(stills > 0, 'a screen compared the still');
});

test('turning the phone and zooming reshape the game', async () => {
  const page = await openGame(SCREENS[2]);
  await page.click('button[data-answer="3"]');
  await settle(page);
  let before = await layout(page);
  // Zooming in by half shrinks the page's CSS pixels and raises their ratio alike.
  const zoomed = { ...SCREENS[3], width: 445, height: 250, deviceScaleFactor: 3 };
  for (const screen of [SCREENS[3], zoomed]) {
    await page.setViewport(screen);
    await page.waitForFunction(ratio => devicePixelRatio === ratio, {}, screen.deviceScaleFactor);
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(resolve)));
    await settle(page);
    const after = await layout(page);
    assert.notDeepEqual(after.backing, before.backing);
    assertCrisp(after, `${screen.width} x ${screen.height} at ${screen.deviceScaleFactor}`);
    before = after;
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a whole game on a phone by taps alone ends as on Linux, on the same frame', async () => {
  const page = await openGame(PHONE);
  const answerBox = await (await page.$('button[data-answer="1"]')).boundingBox();
  await page.touchscreen.tap(answerBox.x + answerBox.width / 2, answerBox.y + answerBox.height / 2);
  await settle(page);
  const box = await (await page.$('#canvas')).boundingBox();
  const ratio = PHONE.deviceScaleFactor;
  // A finger drag down by 150 CSS pixels and up again: 30 degrees there, and back, as the
  // Linux window's drag by 150 pixels.
  const opening = await frame(page);
  const x0 = box.x + box.width / 2, y0 = box.y + 60;
  for (const way of [1, -1]) {
    await page.touchscreen.touchStart(x0, y0 + (way < 0) * 150);
    for (let step = 1; step <= 10; ++step) {
      await page.touchscreen.touchMove(x0, y0 + (way < 0) * 150 + way * 15 * step);
    }
    await page.touchscreen.touchEnd();
    await settle(page);
    assert.equal(Math.round((await gameOf(page)).viewAngleX), way > 0 ? 74 : 44, 'turned');
  }
  assert.equal(shareWithin(await frame(page), opening), 1);
  for (const key of linux.keys) {
    const [x, y] = poleTip(await gameOf(page), key, box.width);
    const device = [Math.round(x * ratio), Math.round(y * ratio)];
    // A tap selects the pole, even the computer's last one, and the next tap drops there.
    const before = await gameOf(page);
    await page.touchscreen.tap(box.x + x, box.y + y);
    await settle(page);
    assert.ok(isRed(await pixel(page, ...device)), `a tap selects the pole of ${key}`);
    assert.equal((await gameOf(page)).moveCount, before.moveCount, `a tap on ${key} only selects`);
    await page.touchscreen.tap(box.x + x, box.y + y);
    await settle(page);
  }
  assert.equal(await panel(page), linux.panel);
  const phoneFrame = await frame(page);
  assert.deepEqual([phoneFrame.width, phoneFrame.height],
    [linux.resized.width, linux.resized.height],
    "the board's device pixels, as the Linux window was sized");
  assertLike(phoneFrame, linux.resized, "the phone's final frame");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The site as a new build of it: another title, and the worker's version that comes with it.
function newBuild() {
  const folder = mkdtempSync(join(tmpdir(), 'cube4-site-'));
  cpSync(siteFolder, folder, { recursive: true });
  const patch = (file, from, to) => writeFileSync(join(folder, file),
    readFileSync(join(folder, file), 'utf8').replace(from, to));
  patch('index.html', '<title>cube4</title>', '<title>cube4 new</title>');
  patch('sw.js', /const VERSION = '[^']*'/, "const VERSION = 'new'");
  return folder;
}

test('the site installs, runs under its worker, plays offline and takes a new build', async () => {
  const PREFIX = '/games/cube4/';
  let site = await serve(siteFolder, PREFIX);
  const port = Number(new URL(site.url).port);
  let page;
  try {
    page = await openGame(PHONE, site.url);
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
      { timeout: 30000 });
    assert.ok(site.requests.includes(PREFIX + 'cube4.wasm'), 'the wasm beside the page');
    assert.ok(site.requests.every(path => path.startsWith(PREFIX)), site.requests.join(' '));
  } finally {
    await site.close();
  }
  // No server from here on: the worker has every file.
  await page.reload();
  await page.waitForFunction(isReady, { timeout: 30000 });
  assert.equal(await panel(page), QUESTION);
  await page.click('button[data-answer="3"]');
  await page.waitForFunction(() => document.getElementById('console').textContent.endsWith('！\n'),
    { timeout: 120000 });
  assert.match((await panel(page)).slice(QUESTION.length), WATCHED_GAME);
  // A new build at the same address: the next visit takes it, and the old build's files go.
  const build = newBuild();
  site = await serve(build, PREFIX, port);
  try {
    await page.goto(site.url);
    await page.waitForFunction(() => document.title === 'cube4 new', { timeout: 30000 });
    assert.equal((await page.evaluate(() => caches.keys())).length, 1);
  } finally {
    await site.close();
    rmSync(build, { recursive: true, force: true });
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Lighthouse finds the site fast, accessible, sound and findable', async () => {
  const { scores, failed, all } = await audit(siteFolder, 5);
  const report = `${JSON.stringify(scores)}\n${failed.join('\n')}`;
  console.log(`Lighthouse, median of ${JSON.stringify(all)}: ${report}`);
  // Its runs here vary by a few points: 95 is the aim, 90 the floor of the median of five.
  assert.ok(scores.performance >= 90, report);
  for (const category of ['accessibility', 'best-practices', 'seo']) {
    assert.equal(scores[category], 100, report);
  }
});

test('nothing was fetched from the network', () => {
  assert.deepEqual(offline, []);
});
