// The player's input to the game: keys, the pad, the grid, the view button, and the mouse and
// fingers on the board. The game takes one input at a time, as GLUT's event loop does: while
// the computer thinks on the workers, the game's call waits for them, and whatever arrives
// meanwhile (keys, taps, the pad, drags, a new size, the next frame) waits here, to be
// handled in order once the computer has moved.
import { update } from './display.js';
import { answer, canvas, pad, sideView } from './elements.js';
import { choice, choose, keyOf, lastRead, openingView, poleOf, read, SIZE } from './game.js';
import { workerPool } from './worker_pool.js';

// Keys and the pointer reach the game once its window is open: with a WebGL context, or
// null where the browser has none.
export const windowOpen = () => Module.cube4Gl !== undefined;

const waiting = [];
let thinkingNow = false;
const afterThinking = [];
// Runs call, which calls the game, then after with what call returned, once the computer
// has moved if the call set it thinking.
export const toGame = (call, after = () => {}) => {
  if (thinkingNow) {
    waiting.push([call, after]);
    return;
  }
  const value = call();
  if (thinkingNow) afterThinking.push(() => after(value));
  else after(value);
};
const think = on => {
  thinkingNow = on;
  document.body.classList.toggle('thinking', on);
};
// The computer's search, from the game: on the workers, or here where none runs.
export const scoreRootPoles = (...args) => {
  const wakeUp = args.pop();
  think(true);
  const started = workerPool.score(...args, scored => {
    // The game's call goes on from where it waited, to its end, before the inputs.
    think(false);
    wakeUp(scored ? 1 : 0);
    while (!thinkingNow && afterThinking.length > 0) afterThinking.shift()();
    while (!thinkingNow && waiting.length > 0) toGame(...waiting.shift());
  });
  if (!started) {
    think(false);
    wakeUp(0);
  }
};

// GLUT's keyboard callback gets characters: printable ones and a few control keys. Tab is
// left to the browser, to move the focus.
const CONTROL_KEYS = { Escape: '\x1b', Backspace: '\b', Delete: '\x7f' };
const keyCode = key => (key.length === 1 ? key : CONTROL_KEYS[key])?.charCodeAt(0);

// A key to the game: the character code that chooseCode returns when its turn comes, so
// that inputs queued meanwhile keep their meaning, and what came of it to the page. A pole
// key is the player's choice of its pole.
const press = chooseCode => toGame(() => {
  const code = chooseCode();
  const key = String.fromCharCode(code);
  if (poleOf(lastRead(), key) !== undefined) choose(key);
  Module._cube4Key(code);
  return code;
}, code => update(code, !Module.cube4Busy()));

// Enter, as a key or the drop button: it drops where the player chose the selected pole
// since the last move; on a pole selected otherwise, the computer's after its move, it
// chooses that pole, as a first press on it does. Where no human is to move, or no pole is
// selected, the game takes Enter as it will.
const enterCode = () => {
  const game = lastRead();
  const [row, col] = game.selected;
  if (!game.active || game.computer[game.toMove] === 1 || row < 0 || choice() !== null) {
    return game.enter;
  }
  return keyOf(game, row * SIZE + col).charCodeAt(0);
};
const sendKey = key => {
  if (!windowOpen()) return false;
  if (key === 'Enter') {
    press(enterCode);
    return true;
  }
  const code = keyCode(key);
  if (code === undefined || code > 255) return false;
  press(() => code);
  return true;
};
// A press on a pole (a tap on the board, its pad button, Enter or Space on it in the grid):
// it drops a piece where the player chose that pole since the last move, as Enter would,
// and otherwise chooses it, the computer's own pole included.
const activate = key => {
  if (!windowOpen()) return;
  press(() => choice() === key ? lastRead().enter : key.charCodeAt(0));
};

// Enter and Space on a focused control are that control's, and on a pole of the grid they
// press it; elsewhere they, and every other key, go to the game, except in the answer field.
const CONTROLS = 'button, summary, a[href], input, select, textarea';
document.addEventListener('keydown', event => {
  if (event.target === answer || event.ctrlKey || event.altKey || event.metaKey) return;
  if ((event.key === 'Enter' || event.key === ' ') && event.target instanceof Element) {
    if (event.target.closest(CONTROLS)) return;
    const pole = event.target.closest('#poles [data-key]');
    if (pole !== null) {
      event.preventDefault();
      activate(pole.dataset.key);
      return;
    }
  }
  if (sendKey(event.key)) event.preventDefault();
});
// A click does not take the focus, on the pad, the view button or a disclosure, so that
// Enter on the keyboard still goes to the game afterwards.
document.addEventListener('mousedown', event => {
  if (event.target instanceof Element &&
      event.target.closest('#pad [data-key], #side-view, summary')) {
    event.preventDefault();
  }
});
// A click, a tap or a screen reader's activation: the drop button is Enter.
pad.addEventListener('click', event => {
  const key = event.target.closest('[data-key]')?.dataset.key;
  if (key === 'Enter') sendKey(key);
  else if (key !== undefined) activate(key);
});
// The view button turns the board to the side view, keeping the angles that it had, and
// back to them; or, where the board was dragged to the side view, to the opening view.
let kept = null;
sideView.addEventListener('click', () => {
  if (!windowOpen()) return;
  toGame(() => {
    const { viewAngleX, viewAngleY } = read();
    const side = viewAngleX === 0 && viewAngleY === 0;
    if (!side) kept = [viewAngleX, viewAngleY];
    Module._cube4TurnView(...(side ? kept ?? openingView() : [0, 0]));
  }, () => update(undefined, !Module.cube4Busy()));
});

// The mouse, and a finger, in CSS pixels: GLUT hears each press and release (left 0,
// middle 1, right 2) and the motion while any is held. A left press released within a
// few pixels is a tap, which presses the pole under it; its motion turns nothing. Beyond
// those pixels it is a drag, whose first motion carries all of its way.
const GLUT_BUTTONS = [[1, 0], [4, 1], [2, 2]];
const GLUT_DOWN = 0, GLUT_UP = 1;
const TAP_PIXELS = 8;  // how far a tap may wander, and how near a pole it may land
let held = 0, lastX, lastY, pointerId = null, tap = null;
const pointer = event => {
  const box = canvas.getBoundingClientRect();
  const x = event.clientX - box.left, y = event.clientY - box.top;
  const gx = Math.floor(x), gy = Math.floor(y);
  const buttons = event.type === 'pointercancel' ? 0 : event.buttons;
  if (event.type === 'pointerdown') {
    tap = buttons === 1 ? { x, y, moved: false } : null;
  } else if (event.type === 'pointercancel' || (buttons !== 1 && buttons !== 0)) {
    tap = null;
  }
  if (tap !== null && Math.hypot(x - tap.x, y - tap.y) > TAP_PIXELS) tap.moved = true;
  let changed = false;
  for (const [bit, button] of GLUT_BUTTONS) {
    if ((held & bit) === (buttons & bit)) continue;
    Module._cube4Mouse(button, buttons & bit ? GLUT_DOWN : GLUT_UP, gx, gy);
    changed = true;
  }
  const still = tap !== null && !tap.moved;
  if (!changed && !still && (gx !== lastX || gy !== lastY)) {
    Module._cube4Motion(gx, gy);
  }
  held = buttons;
  lastX = gx;
  lastY = gy;
  if (buttons === 0 && still) {
    const key = Module._cube4TapKey(tap.x, tap.y, box.width, box.height, TAP_PIXELS);
    if (key !== 0) activate(String.fromCharCode(key));
  }
};
let down = 0;  // the buttons held, as the events arrive
for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
  canvas.addEventListener(type, event => {
    if (!windowOpen()) return;
    // One pointer at a time: a second finger neither turns nor taps.
    if (pointerId !== null && event.pointerId !== pointerId) return;
    if (type === 'pointerdown') {
      pointerId = event.pointerId;
      canvas.setPointerCapture(event.pointerId);
    }
    if (type === 'pointerdown' || down !== 0) {
      down = type === 'pointercancel' ? 0 : event.buttons;
      toGame(() => pointer(event));
    }
    if (down === 0) pointerId = null;
  });
}
canvas.addEventListener('contextmenu', event => event.preventDefault());

// Whether the computer is thinking, and inputs wait for it.
export const thinking = () => thinkingNow;
