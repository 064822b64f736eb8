// The player's input, on the real game: a press drops only on a pole that the player chose
// since the last move, and otherwise chooses it; keys reach the game where they are its own;
// the view button; taps and drags on the board; and whatever arrives while the computer
// thinks waits, in order, for its move.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { press, settle, startGame } from './harness.mjs';

const padClick = (page, key) => page.document.querySelector(`#pad [data-key="${key}"]`).click();
const poleKeyAt = (game, [row, col]) => game.block.find(([, pole]) => pole === row * 4 + col)[0];

// The board is 400 CSS pixels square, at (10, 20) in the page: a pointer event of type there,
// at (x, y) on the board, with buttons held. page.captured lists the pointers captured.
function pointer(page, type, x, y, buttons, pointerId = 1) {
  const canvas = page.document.getElementById('canvas');
  canvas.getBoundingClientRect = () => ({ left: 10, top: 20, width: 400, height: 400 });
  page.captured ??= [];
  canvas.setPointerCapture = id => page.captured.push(id);
  canvas.dispatchEvent(new page.window.PointerEvent(type, { clientX: 10 + x, clientY: 20 + y,
    buttons, pointerId, bubbles: true, cancelable: true }));
}

test("a press chooses a pole first, the computer's too, and drops on the player's choice",
  async () => {
  // Replies that make no line, so that the game goes on.
  const page = await startGame({ replies: 'vxqwe' });
  const moves = () => page.game().moveCount;
  // A tap on the pad, twice: one move, and the computer's reply.
  padClick(page, 's');
  await settle(page);
  assert.equal(moves(), 0);
  padClick(page, 's');
  await settle(page);
  assert.equal(moves(), 2);
  // The computer's pole, selected by its move: the first press chooses it, by the pad, by
  // Enter or by the drop button, and the next drops there.
  for (const [first, second] of [['pole', 'pole'], ['Enter', 'Enter'], ['pole', 'drop']]) {
    const reply = poleKeyAt(page.game(), page.game().selected);
    const presses = { pole: () => padClick(page, reply), Enter: () => press(page, 'Enter'),
      drop: () => padClick(page, 'Enter') };
    const before = moves();
    presses[first]();
    await settle(page);
    assert.equal(moves(), before, `${first} on ${reply} chooses it`);
    presses[second]();
    await settle(page);
    assert.equal(moves(), before + 2, `${second} on ${reply} drops`);
  }
  // The player's choice before a move is no longer one; one that another followed neither;
  // keys that are not the game's change nothing.
  const choice = page.game().block.find(([, pole]) => page.game().poles[pole] === '')[0];
  press(page, choice);
  press(page, 'Enter');
  await settle(page);
  const before = moves();
  padClick(page, choice);
  press(page, 'x');
  padClick(page, choice);
  press(page, 'b');
  await settle(page);
  assert.equal(moves(), before);
  padClick(page, choice);
  await settle(page);
  assert.equal(moves(), before + 2);
  // Between the pad's buttons, a click does nothing.
  const sent = page.sent.length;
  page.document.getElementById('poles').click();
  await settle(page);
  assert.equal(page.sent.length, sent);
  assert.deepEqual(page.errors, []);
});

test('Enter and Space on a pole of the grid press it; on a button they are its own',
  async () => {
  const page = await startGame();
  const { document } = page;
  document.querySelector('#poles [data-key="f"]').focus();
  for (const key of ['Enter', ' ']) press(page, key);
  await settle(page);
  assert.deepEqual(page.keys(), ['f', 'Enter']);
  document.getElementById('side-view').focus();
  press(page, 'Enter');
  press(page, ' ');
  document.querySelector('#levels summary').focus();
  press(page, 'Enter');
  await settle(page);
  assert.equal(page.keys().length, 2);
  // Elsewhere they are the game's: Enter chooses the computer's pole, then drops there.
  document.activeElement.blur();
  press(page, 'Enter');
  press(page, 'Enter');
  await settle(page);
  const reply = page.keys()[2];
  assert.deepEqual(page.keys().slice(2), [reply, 'Enter']);
  assert.equal(page.game().moveCount, 4);
  // A click leaves the focus where it was, on the view button and the disclosures as on the
  // pad; elsewhere it is the browser's.
  const down = selector => {
    const event = new page.window.MouseEvent('mousedown', { bubbles: true, cancelable: true });
    document.querySelector(selector).dispatchEvent(event);
    return event.defaultPrevented;
  };
  assert.deepEqual(['#side-view', '#help summary', '#pad [data-key="Enter"] .hint',
    '#pad [data-key="r"] .key', '#poles', '#console'].map(down),
  [true, true, true, true, false, false]);
});

test('keys go to the game where they are its own, and nowhere before its window', async () => {
  const page = await startGame({ beforeOpen: page => {
    const key = new page.window.KeyboardEvent('keydown', { key: 's', bubbles: true,
      cancelable: true });
    page.document.body.dispatchEvent(key);
    assert.ok(!key.defaultPrevented);
    padClick(page, 'Enter');
    page.document.getElementById('side-view').click();
    pointer(page, 'pointerdown', 5, 5, 1);
    pointer(page, 'pointermove', 5, 105, 1);
    pointer(page, 'pointerup', 5, 105, 0);
  } });
  const { document, window } = page;
  assert.deepEqual(page.keys(), [], 'none before the window opens');
  assert.equal(page.game().viewAngleX, 44, 'nor any turn');
  const send = (key, init = {}) => {
    const event = new window.KeyboardEvent('keydown', { key, bubbles: true, cancelable: true,
      ...init });
    document.body.dispatchEvent(event);
    return event.defaultPrevented;
  };
  for (const key of ['s', 'Escape', 'Backspace', 'Delete', '\u00ff']) assert.ok(send(key), key);
  for (const init of [{ ctrlKey: true }, { altKey: true }, { metaKey: true }]) {
    assert.equal(send('d', init), false);
  }
  for (const key of ['Tab', 'ArrowLeft', '\u0100', 'F5']) assert.equal(send(key), false, key);
  document.getElementById('answer').dispatchEvent(new window.KeyboardEvent('keydown',
    { key: 'd', bubbles: true }));
  await settle(page);
  assert.deepEqual(page.sent, ['s'.charCodeAt(0), 27, 8, 127, 255]);
  assert.deepEqual(page.game().selected, [1, 1]);
  assert.deepEqual(page.errors, []);
});

test('the view button turns the board to the side view and back to where it was', async () => {
  const page = await startGame();
  const button = page.document.getElementById('side-view');
  const news = page.document.getElementById('news');
  const start = news.textContent;
  const view = () => [page.game().viewAngleX, page.game().viewAngleY, button.ariaPressed];
  button.click();
  assert.deepEqual(view(), [0, 0, 'true']);
  // What a key did is still told once the game settles, not at the turn of the view.
  press(page, 's');
  button.click();
  assert.deepEqual(view(), [44, 120, 'false']);
  assert.equal(news.textContent, start);
  await settle(page);
  assert.ok(news.textContent.startsWith('s, row 3, column 2, empty, selected.'));
  // The angles that a drag reached are kept through the side view: 0.2 degrees a pixel.
  pointer(page, 'pointerdown', 100, 100, 1);
  pointer(page, 'pointermove', 90, 130, 1);
  pointer(page, 'pointerup', 90, 130, 0);
  await settle(page);
  const dragged = view();
  assert.deepEqual(dragged.map(angle => Number(angle).toFixed(6)),
    ['50.000000', '118.000000', 'NaN']);
  button.click();
  assert.deepEqual(view(), [0, 0, 'true']);
  button.click();
  await settle(page);
  assert.deepEqual(view(), dragged);
  // Dragged to the side view before any press, the button turns the board to the opening
  // view.
  const side = await startGame();
  pointer(side, 'pointerdown', 100, 100, 1);
  pointer(side, 'pointermove', 100 - 600, 100 - 220, 1);
  pointer(side, 'pointerup', 100 - 600, 100 - 220, 0);
  await settle(side);
  assert.deepEqual([side.game().viewAngleX, side.game().viewAngleY].map(Math.round), [0, 0]);
  side.document.getElementById('side-view').click();
  await settle(side);
  assert.deepEqual([side.game().viewAngleX, side.game().viewAngleY], [44, 120]);
});

test('what arrives while the computer thinks waits, and comes in order after its move',
  async () => {
  const page = await startGame({ replies: 'vd', hold: true });
  const { document } = page;
  press(page, 's');
  press(page, 'Enter');
  await settle(page);
  assert.ok(document.body.classList.contains('thinking'));
  assert.ok(page.window.Module.cube4Busy());
  // The player presses Enter twice, taps the pole that the computer is about to take, and
  // turns the view.
  press(page, 'Enter');
  press(page, 'Enter');
  padClick(page, 'v');
  document.getElementById('side-view').click();
  await settle(page);
  assert.deepEqual(page.keys(), ['s', 'Enter']);
  assert.equal(page.game().viewAngleX, 44);
  page.release();
  await settle(page);
  // The first Enter chose the computer's pole, the second dropped there: one move. The tap
  // and the view came before the computer's next reply, as in GLUT's queue, and the tap only
  // chose, the computer being to move.
  assert.deepEqual(page.keys(), ['s', 'Enter', 'v', 'Enter', 'v']);
  assert.equal(page.game().poles[3], 'OX');
  assert.equal(page.game().viewAngleX, 0);
  assert.ok(document.body.classList.contains('thinking'));
  page.release();
  await settle(page);
  assert.deepEqual([page.game().moveCount, page.game().selected], [4, [1, 2]]);
  assert.ok(!page.window.Module.cube4Busy());
  assert.ok(!document.body.classList.contains('thinking'));
});

test('a tap presses the pole drawn under it; a drag turns the board; a second finger does not',
  async () => {
  const page = await startGame();
  // A tap on the place where s's bottom piece would be, on its pole, which wanders less
  // than a tap may: s is chosen.
  const [x, y] = page.game().places[5][0].map(at => at * 400);
  pointer(page, 'pointerdown', x, y, 1);
  pointer(page, 'pointermove', x + 4, y + 4, 1);
  pointer(page, 'pointerdown', 300, 300, 1, 2);
  pointer(page, 'pointerup', x + 6, y, 0);
  await settle(page);
  assert.deepEqual(page.keys(), ['s']);
  assert.deepEqual(page.captured, [1]);
  assert.equal(page.game().viewAngleX, 44, 'a tap turns nothing');
  // A pointer that moves with no button held presses nothing again; another finger, once the
  // first has lifted, taps again, and drops.
  pointer(page, 'pointermove', x, y, 0);
  pointer(page, 'pointerdown', x, y, 1, 3);
  pointer(page, 'pointerup', x, y, 0, 3);
  await settle(page);
  assert.deepEqual(page.keys().slice(0, 2), ['s', 'Enter']);
  assert.deepEqual(page.captured, [1, 3]);
  // A drag turns the board from its first motion, and presses nothing.
  const sent = page.sent.length;
  pointer(page, 'pointerdown', 10, 10, 1);
  pointer(page, 'pointermove', 15, 12, 1);
  pointer(page, 'pointermove', 30, 10, 1);
  pointer(page, 'pointerup', 31, 40, 0);
  await settle(page);
  assert.deepEqual([page.game().viewAngleX, page.game().viewAngleY].map(a => a.toFixed(6)),
    ['44.000000', '124.000000']);
  // The right button and the middle one turn nothing and tap nothing.
  for (const buttons of [2, 4]) {
    pointer(page, 'pointerdown', 10, 10, buttons);
    pointer(page, 'pointermove', 60, 90, buttons);
    pointer(page, 'pointerup', 60, 90, 0);
  }
  await settle(page);
  assert.deepEqual([page.game().viewAngleX, page.game().viewAngleY].map(a => a.toFixed(6)),
    ['44.000000', '124.000000']);
  assert.equal(page.sent.length, sent);
  // A cancelled press taps nothing and lets go: another finger taps, and a third drags from
  // where it comes down.
  pointer(page, 'pointerdown', x, y, 1);
  pointer(page, 'pointercancel', x, y, 1);
  await settle(page);
  assert.equal(page.sent.length, sent);
  pointer(page, 'pointerdown', x, y, 1, 4);
  pointer(page, 'pointerup', x, y, 0, 4);
  pointer(page, 'pointerdown', 20, 20, 1, 5);
  pointer(page, 'pointermove', 40, 20, 1, 5);
  pointer(page, 'pointerup', 40, 20, 0, 5);
  await settle(page);
  assert.deepEqual(page.keys().slice(-1), ['s']);
  assert.deepEqual([page.game().viewAngleX, page.game().viewAngleY].map(a => a.toFixed(6)),
    ['44.000000', '128.000000']);
  // The board keeps its context menu to itself.
  const menu = new page.window.MouseEvent('contextmenu', { cancelable: true });
  page.document.getElementById('canvas').dispatchEvent(menu);
  assert.ok(menu.defaultPrevented);
  assert.deepEqual(page.errors, []);
});
