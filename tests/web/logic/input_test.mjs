// The player's input: a press on a pole selects it unless the player chose it since the last
// move; keys reach the game where they are its own; taps and drags on the board; and whatever
// arrives while the computer thinks waits, in order, for its move.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ENTER, press, settle, startGame } from './harness.mjs';

const code = key => key === 'Enter' ? ENTER : key.charCodeAt(0);
const keysSent = game => game.keys.map(sent =>
  sent === ENTER ? 'Enter' : String.fromCharCode(sent));
const padClick = (page, key) => page.document.querySelector(`#pad [data-key="${key}"]`).click();

// Holds the computer's searches until released, as slow workers would.
function holdSearches(page) {
  const held = [];
  page.get('workerPool').score = (...args) => {
    held.push(args.at(-1));
    return true;
  };
  return () => held.shift()(true);
}

// A pointer event of type on the canvas, at (x, y) in its box, with buttons held; the canvas
// notes in page.captured each pointer that it captures.
function pointer(page, type, x, y, buttons, pointerId = 1) {
  const canvas = page.document.getElementById('canvas');
  canvas.getBoundingClientRect = () => ({ left: 10, top: 20, width: 400, height: 400 });
  page.captured ??= [];
  canvas.setPointerCapture = id => page.captured.push(id);
  const event = new page.window.PointerEvent(type, { clientX: 10 + x, clientY: 20 + y, buttons,
    pointerId, bubbles: true, cancelable: true });
  canvas.dispatchEvent(event);
  return event;
}

test("a press selects a pole first, the computer's too, and drops on the player's choice", () => {
  const page = startGame({ replies: 'vxcz' });
  const { game } = page;
  padClick(page, 's');
  settle(page);
  assert.deepEqual(keysSent(game), ['s']);
  padClick(page, 's');
  settle(page);
  assert.deepEqual(keysSent(game), ['s', 'Enter']);
  assert.equal(game.state.moveCount, 2);
  // The computer's pole, v, is selected: a press selects it, the next drops there.
  padClick(page, 'v');
  settle(page);
  assert.equal(game.state.moveCount, 2);
  padClick(page, 'v');
  settle(page);
  assert.deepEqual(keysSent(game).slice(2), ['v', 'Enter']);
  assert.equal(game.state.moveCount, 4);
  // The player's choice before the move is no longer one: a press on it selects it.
  padClick(page, 'v');
  settle(page);
  assert.deepEqual(keysSent(game).slice(4), ['v']);
  assert.equal(game.state.moveCount, 4);
  padClick(page, 'x');
  settle(page);
  // The drop button, as Enter, drops on the player's choice; on the computer's pole, selected
  // by its move, its first press chooses it.
  padClick(page, 'Enter');
  settle(page);
  assert.equal(game.state.moveCount, 6);
  for (const key of ['Enter', 'Enter']) press(page, key);
  settle(page);
  assert.deepEqual(keysSent(game).slice(-3), ['Enter', 'c', 'Enter']);
  assert.equal(game.state.moveCount, 8);
  press(page, 'd');
  padClick(page, 'd');
  settle(page);
  assert.deepEqual(keysSent(game).slice(-2), ['d', 'Enter']);
  // A choice that another followed is no longer the player's; other keys change nothing.
  press(page, 'q');
  press(page, 'w');
  padClick(page, 'q');
  press(page, 'b');
  padClick(page, 'q');
  settle(page);
  assert.deepEqual(keysSent(game).slice(-5), ['q', 'w', 'q', 'b', 'Enter']);
  // The pad's buttons keep the focus where it was; between them, a click does nothing.
  const down = target => {
    const event = new page.window.MouseEvent('mousedown', { bubbles: true, cancelable: true });
    target.dispatchEvent(event);
    return event.defaultPrevented;
  };
  assert.ok(down(page.document.querySelector('#pad [data-key="r"] .key')));
  assert.ok(!down(page.document.getElementById('poles')));
  const sent = game.keys.length;
  page.document.getElementById('poles').click();
  settle(page);
  assert.equal(game.keys.length, sent);
  assert.deepEqual(page.errors, []);
});

test('Enter and Space on a pole of the grid press it; on a button they are its own', () => {
  const page = startGame({ replies: 'v' });
  const { document, game } = page;
  document.querySelector('#poles [data-key="f"]').focus();
  for (const key of ['Enter', ' ']) press(page, key);
  settle(page);
  assert.deepEqual(keysSent(game), ['f', 'Enter']);
  assert.equal(game.state.moveCount, 2);
  document.getElementById('side-view').focus();
  press(page, 'Enter');
  press(page, ' ');
  document.querySelector('#levels summary').focus();
  press(page, 'Enter');
  settle(page);
  assert.equal(keysSent(game).length, 2);
  // Elsewhere they are the game's: Enter chooses the computer's pole, then drops there.
  document.activeElement.blur();
  press(page, 'Enter');
  press(page, 'Enter');
  assert.deepEqual(keysSent(game).slice(2), ['v', 'Enter']);
  // A click leaves the focus where it was, on the view button and the disclosures as on the
  // pad; elsewhere the browser's own.
  const down = selector => {
    const event = new page.window.MouseEvent('mousedown', { bubbles: true, cancelable: true });
    document.querySelector(selector).dispatchEvent(event);
    return event.defaultPrevented;
  };
  assert.deepEqual(['#side-view', '#help summary', '#pad [data-key="Enter"] .hint', '#poles',
    '#console'].map(down), [true, true, true, false, false]);
});

test("keys go to the game where they are its own, and nowhere before its window", () => {
  const page = startGame({ beforeOpen: page => {
    const key = new page.window.KeyboardEvent('keydown', { key: 's', bubbles: true,
      cancelable: true });
    page.document.body.dispatchEvent(key);
    assert.ok(!key.defaultPrevented);
    padClick(page, 'Enter');
    page.document.getElementById('side-view').click();
    pointer(page, 'pointerdown', 5, 5, 1);
    pointer(page, 'pointerup', 5, 5, 0);
    page.clock.run(100);
    assert.deepEqual([page.game.keys, page.game.mouse, page.game.state.viewAngleX], [[], [], 44],
      'before the window opens');
  } });
  const { document, game, window } = page;
  const send = (key, init = {}) => {
    const event = new window.KeyboardEvent('keydown', { key, bubbles: true, cancelable: true,
      ...init });
    document.body.dispatchEvent(event);
    return event.defaultPrevented;
  };
  assert.equal(send('s'), true);
  assert.equal(send('Escape'), true);
  assert.equal(send('Backspace'), true);
  assert.equal(send('Delete'), true);
  for (const init of [{ ctrlKey: true }, { altKey: true }, { metaKey: true }]) {
    assert.equal(send('d', init), false);
  }
  for (const key of ['Tab', 'ArrowLeft', '\u0100', 'F5']) assert.equal(send(key), false, key);
  assert.equal(send('\u00ff'), true, 'a character of one byte');
  document.getElementById('answer').dispatchEvent(new window.KeyboardEvent('keydown',
    { key: 'd', bubbles: true }));
  settle(page);
  assert.deepEqual(game.keys, [code('s'), 27, 8, 127, 255]);
  assert.deepEqual(page.errors, []);
});

test('the view button turns the board to the side view and back to where it was', () => {
  const page = startGame();
  const { game } = page;
  const button = page.document.getElementById('side-view');
  const news = page.document.getElementById('news');
  const start = news.textContent;
  const view = () => [game.state.viewAngleX, game.state.viewAngleY, button.ariaPressed];
  button.click();
  assert.deepEqual(view(), [0, 0, 'true']);
  // What a key did is still told once the game settles, not at the turn of the view.
  press(page, 's');
  button.click();
  assert.deepEqual(view(), [44, 120, 'false']);
  assert.equal(news.textContent, start);
  settle(page);
  assert.match(news.textContent, /^s, row 3, column 2, empty, selected\./);
  // The angles that a drag reached are kept through the side view.
  game.state.viewAngleX = 10.4;
  game.state.viewAngleY = -3;
  press(page, 'x');
  settle(page);
  button.click();
  assert.deepEqual(view(), [0, 0, 'true']);
  button.click();
  assert.deepEqual(view(), [10.4, -3, 'false']);
  // Dragged to the side view before any press, the button turns the board to the opening
  // view.
  const dragged = startGame();
  Object.assign(dragged.game.state, { viewAngleX: 0, viewAngleY: 0 });
  dragged.document.getElementById('side-view').click();
  assert.deepEqual([dragged.game.state.viewAngleX, dragged.game.state.viewAngleY], [44, 120]);
});

test('without workers the page searches itself, and never seems to think', async () => {
  const page = startGame({ think: true, replies: 'vv' });
  // The pool finds that it can make no worker.
  await new Promise(resolve => setImmediate(resolve));
  press(page, 's');
  press(page, 'Enter');
  settle(page);
  assert.equal(page.game.state.moveCount, 2);
  // Enter while the computer is to move has it move at once.
  press(page, 'd');
  press(page, 'Enter');
  press(page, 'Enter');
  settle(page);
  assert.equal(page.game.state.moveCount, 4);
  assert.ok(!page.document.body.classList.contains('thinking'));
});

test('what arrives while the computer thinks waits, and comes in order after its move', () => {
  const page = startGame({ replies: 'vd', think: true });
  const { document, game } = page;
  const release = holdSearches(page);
  press(page, 's');
  press(page, 'Enter');
  page.clock.run(100);
  assert.ok(document.body.classList.contains('thinking'));
  assert.ok(page.window.Module.cube4Busy());
  // The player presses Enter twice, taps the pole that the computer is about to take, and
  // turns the view.
  press(page, 'Enter');
  press(page, 'Enter');
  padClick(page, 'v');
  document.getElementById('side-view').click();
  page.clock.run(100);
  assert.deepEqual(keysSent(game), ['s', 'Enter']);
  assert.equal(game.state.viewAngleX, 44);
  release();
  page.clock.run(100);
  // The first Enter chose the computer's pole, the second dropped there: one move. The tap
  // and the view came before the computer's next reply, as in GLUT's queue, and the tap only
  // chose, the computer being to move.
  assert.deepEqual(keysSent(game), ['s', 'Enter', 'v', 'Enter', 'v']);
  assert.equal(game.state.poles[3], 'OX');
  assert.equal(game.state.viewAngleX, 0);
  assert.ok(document.body.classList.contains('thinking'));
  release();
  settle(page);
  assert.deepEqual([game.state.moveCount, game.state.selected], [4, [1, 2]]);
  assert.ok(!page.window.Module.cube4Busy());
  assert.ok(!document.body.classList.contains('thinking'));
});

test('a tap presses the pole under it; a drag turns the board; a second finger does nothing',
  () => {
  const page = startGame({ replies: 'v' });
  const { game } = page;
  game.tapKey = code('d');
  pointer(page, 'pointerdown', 100.5, 50.25, 1);
  pointer(page, 'pointermove', 105, 55, 1);
  pointer(page, 'pointerdown', 300, 300, 1, 2);
  pointer(page, 'pointerup', 108.5, 50.25, 0);
  settle(page);
  assert.deepEqual(game.mouse, [['mouse', 0, 0, 100, 50], ['mouse', 0, 1, 108, 50]]);
  assert.deepEqual(keysSent(game), ['d']);
  assert.deepEqual(page.captured, [1]);
  // A pointer that moves with no button held presses nothing again.
  pointer(page, 'pointermove', 108.5, 50.25, 0);
  settle(page);
  assert.deepEqual(keysSent(game), ['d']);
  // Another finger, once the first has lifted.
  pointer(page, 'pointerdown', 100, 50, 1, 3);
  pointer(page, 'pointerup', 100, 50, 0, 3);
  settle(page);
  assert.deepEqual(keysSent(game), ['d', 'Enter']);
  assert.deepEqual(page.captured, [1, 3]);
  // A drag: its first motion carries all of its way, and it presses nothing.
  game.mouse.length = 0;
  pointer(page, 'pointerdown', 10, 10, 1);
  pointer(page, 'pointermove', 15, 12, 1);
  pointer(page, 'pointermove', 30, 10, 1);
  pointer(page, 'pointermove', 30.5, 10.5, 1);
  pointer(page, 'pointermove', 31.5, 10, 1);
  pointer(page, 'pointermove', 31, 40, 1);
  pointer(page, 'pointerup', 31, 40, 0);
  settle(page);
  assert.deepEqual(game.mouse, [['mouse', 0, 0, 10, 10], ['motion', 30, 10], ['motion', 31, 10],
    ['motion', 31, 40], ['mouse', 0, 1, 31, 40]]);
  assert.equal(game.keys.length, 2);
  // The right button and the middle one: heard, never a tap; a cancelled press lets go, and
  // another finger may press.
  game.mouse.length = 0;
  pointer(page, 'pointerdown', 10, 10, 2);
  pointer(page, 'pointerup', 10, 10, 0);
  pointer(page, 'pointerdown', 10, 10, 2);
  pointer(page, 'pointermove', 11, 10, 6);
  pointer(page, 'pointercancel', 11, 10, 6);
  pointer(page, 'pointerdown', 20, 20, 1, 4);
  pointer(page, 'pointermove', 20, 20, 3, 4);
  pointer(page, 'pointerup', 20, 20, 0, 4);
  pointer(page, 'pointerdown', 30, 30, 1);
  pointer(page, 'pointercancel', 30, 30, 1);
  settle(page);
  assert.deepEqual(game.mouse, [['mouse', 2, 0, 10, 10], ['mouse', 2, 1, 10, 10],
    ['mouse', 2, 0, 10, 10], ['mouse', 1, 0, 11, 10], ['mouse', 1, 1, 11, 10],
    ['mouse', 2, 1, 11, 10], ['mouse', 0, 0, 20, 20], ['mouse', 2, 0, 20, 20],
    ['mouse', 0, 1, 20, 20], ['mouse', 2, 1, 20, 20], ['mouse', 0, 0, 30, 30],
    ['mouse', 0, 1, 30, 30]]);
  assert.equal(game.keys.length, 2);
  // A tap that finds no pole presses nothing; the board keeps its context menu to itself.
  game.tapKey = 0;
  pointer(page, 'pointerdown', 1, 1, 1);
  pointer(page, 'pointerup', 1, 1, 0);
  settle(page);
  assert.equal(game.keys.length, 2);
  const menu = new page.window.MouseEvent('contextmenu', { cancelable: true });
  page.document.getElementById('canvas').dispatchEvent(menu);
  assert.ok(menu.defaultPrevented);
  assert.deepEqual(page.errors, []);
});
