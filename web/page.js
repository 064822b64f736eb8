'use strict';
// The page around the game: the console panel and standard input, keys, the pad, the mouse
// and fingers on the board, the canvas's size, the computer's search on the page's workers,
// and the service worker where the site has one.
(function () {
  const panel = document.getElementById('console');
  const news = document.getElementById('console-news');
  const answer = document.getElementById('answer');
  const canvas = document.getElementById('canvas');
  const decoder = new TextDecoder('shift_jis');

  // What reaches the panel in one turn of the browser's loop is also said alone in the news
  // region, once; the same words again are made to differ by a space, so that they are said.
  // The panel scrolls to its end on the next frame, whose layout there is anyway: reading its
  // height at once would lay the page out in the middle of the game's work.
  let unheard = '';
  let scrolling = false;
  const show = text => {
    panel.append(text);
    if (!scrolling) {
      scrolling = true;
      requestAnimationFrame(() => {
        scrolling = false;
        panel.scrollTop = panel.scrollHeight;
      });
    }
    if (unheard === '') {
      setTimeout(() => {
        news.textContent = news.textContent === unheard ? unheard + '\u00a0' : unheard;
        unheard = '';
      });
    }
    unheard += text;
  };
  // The page is painted with the question already in the panel; the game's first output
  // repeats it and is taken as read.
  let painted = panel.textContent;
  const showOutput = text => {
    if (painted.startsWith(text)) {
      painted = painted.slice(text.length);
      return;
    }
    painted = '';
    show(text);
  };

  // Standard input: the lines answered, as bytes, and a reader waiting.
  const input = [];
  let reader = null;
  const deliver = () => {
    if (reader === null || input.length === 0) return;
    const { buffer, size, resolve } = reader;
    reader = null;
    const count = Math.min(size, input.length);
    HEAPU8.set(input.splice(0, count), buffer);
    resolve(count);
  };
  const sendLine = line => {
    show(line + '\n');
    input.push(...new TextEncoder().encode(line + '\n'));
    deliver();
  };
  answer.addEventListener('keydown', event => {
    if (event.key !== 'Enter' || event.isComposing) return;
    const line = answer.value;
    answer.value = '';
    sendLine(line);
  });
  for (const button of document.querySelectorAll('#answers button')) {
    button.addEventListener('click', () => sendLine(button.dataset.answer));
  }

  // Keys and the pointer reach the game once its window is open: with a WebGL context, or
  // null where the browser has none.
  const windowOpen = () => Module.cube4Gl !== undefined;

  // The game takes one input at a time, as GLUT's event loop does. While the computer thinks
  // on the workers, the game's call waits for them, and whatever arrives meanwhile (keys,
  // taps, the pad, drags, a new size, the next frame) waits here, to be handled in order once
  // the computer has moved.
  const waiting = [];
  let thinking = false;
  const afterThinking = [];
  // Runs call, which calls the game, then after with what call returned, once the computer
  // has moved if the call set it thinking.
  const toGame = (call, after = () => {}) => {
    if (thinking) {
      waiting.push([call, after]);
      return;
    }
    const value = call();
    if (thinking) afterThinking.push(() => after(value));
    else after(value);
  };
  const think = on => {
    thinking = on;
    document.body.classList.toggle('thinking', on);
  };
  // The computer's search, from the game: on the workers, or here where none runs.
  const scoreRootPoles = (...args) => {
    const wakeUp = args.pop();
    think(true);
    const started = workerPool.score(...args, scored => {
      // The game's call goes on from where it waited, to its end, before the inputs.
      think(false);
      wakeUp(scored ? 1 : 0);
      while (!thinking && afterThinking.length > 0) afterThinking.shift()();
      while (!thinking && waiting.length > 0) toGame(...waiting.shift());
    });
    if (!started) {
      think(false);
      wakeUp(0);
    }
  };

  // A key to the game, the character code that chooseCode returns when its turn comes (none
  // for 0), and what came of it to the accessible board.
  const press = chooseCode => toGame(() => {
    const code = chooseCode();
    if (code) Module._cube4Key(code);
    return code;
  }, code => {
    if (code) accessibleBoard.update(code, !Module.cube4Busy());
  });
  // GLUT's keyboard callback gets characters: printable ones and a few control keys. Tab is
  // left to the browser, to move the focus.
  const CONTROL_KEYS = { Enter: '\r', Escape: '\x1b', Backspace: '\b', Delete: '\x7f' };
  const keyCode = key => (key.length === 1 ? key : CONTROL_KEYS[key])?.charCodeAt(0);
  const sendKey = key => {
    const code = keyCode(key);
    if (code === undefined || code > 255 || !windowOpen()) return false;
    press(() => code);
    return true;
  };
  // A pole of the pad, or Enter, as a tap on the board: a pole is selected, or dropped on when
  // it is selected already, as it is when its turn comes.
  const activate = key => {
    if (!windowOpen()) return;
    press(() => keyCode(key !== 'Enter' && accessibleBoard.isSelected(key) ? 'Enter' : key));
  };
  // Enter and Space on a focused control are that control's, and on a pole of the grid they
  // activate it; elsewhere they, and every other key, go to the game, except in the answer
  // field.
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
  const pad = document.getElementById('pad');
  // A click does not take the focus, so that Enter on the keyboard still drops afterwards.
  pad.addEventListener('mousedown', event => {
    if (event.target.closest('[data-key]')) event.preventDefault();
  });
  // A click, a tap or a screen reader's activation.
  pad.addEventListener('click', event => {
    const key = event.target.closest('[data-key]')?.dataset.key;
    if (key !== undefined) activate(key);
  });

  // The canvas's backing store is its size in device pixels, and the game's window: every
  // change of either, a resize, a rotation, a zoom or another screen, reaches the game as a
  // reshape. Until the window opens, the size is only noted: changing the backing store
  // would lay the page out again while it loads, for a canvas with nothing to show.
  let cssSize;
  const fitCanvas = size => {
    if (size !== undefined) cssSize = size;
    if (cssSize === undefined || !windowOpen()) return;
    // A new backing store is blank: it waits for the game's reshape and redraw.
    toGame(() => {
      const width = Math.round(cssSize[0] * devicePixelRatio);
      const height = Math.round(cssSize[1] * devicePixelRatio);
      if (width === 0 || height === 0) return;
      if (width !== canvas.width || height !== canvas.height) {
        canvas.width = width;
        canvas.height = height;
      }
      Module._cube4Reshape(width, height);
    });
  };
  const measure = () => {
    const box = canvas.getBoundingClientRect();
    fitCanvas([box.width, box.height]);
  };
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(([entry]) => {
      fitCanvas([entry.contentRect.width, entry.contentRect.height]);
    }).observe(canvas);
  }
  addEventListener('resize', measure);
  // A change of the pixel ratio alone, as when the window moves to another screen.
  const watchRatio = () => {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
      fitCanvas();
      watchRatio();
    }, { once: true });
  };
  watchRatio();

  // The mouse, and a finger, in CSS pixels: GLUT hears each press and release (left 0,
  // middle 1, right 2) and the motion while any is held. A left press released within a
  // few pixels is a tap, which picks the pole under it as its key would, or drops on the
  // pole already selected, as Enter would; its motion turns nothing. Beyond those pixels
  // it is a drag, whose first motion carries all of its way.
  const GLUT_BUTTONS = [[1, 0], [4, 1], [2, 2]];
  const GLUT_DOWN = 0, GLUT_UP = 1;
  const TAP_PIXELS = 8;  // how far a tap may wander, and how near a pole it may land
  let held = 0, lastX = -1, lastY = -1, pointerId = null, tap = null;
  const pointer = event => {
    const box = canvas.getBoundingClientRect();
    const x = event.clientX - box.left, y = event.clientY - box.top;
    const gx = Math.floor(x), gy = Math.floor(y);
    const buttons = event.type === 'pointercancel' ? 0 : event.buttons;
    if (event.type === 'pointerdown') {
      tap = buttons === 1 && held === 0 ? { x, y, moved: false } : null;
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
    if (!changed && buttons !== 0 && !still && (gx !== lastX || gy !== lastY)) {
      Module._cube4Motion(gx, gy);
    }
    held = buttons;
    lastX = gx;
    lastY = gy;
    if (buttons === 0 && still) {
      const key = Module._cube4TapKey(tap.x, tap.y, box.width, box.height, TAP_PIXELS);
      if (key !== 0) press(() => key);
    }
    if (buttons === 0) tap = null;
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

  // The site's service worker keeps every file for playing offline. When a new build takes
  // over a page that has not started its game, the page reloads into the new build.
  const worker = document.documentElement.dataset.serviceWorker;
  if (worker && 'serviceWorker' in navigator) {
    const controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (controlled && !windowOpen()) location.reload();
    });
    // After the page's own load, so that the worker's downloads do not slow it.
    addEventListener('load', () => navigator.serviceWorker.register(worker).catch(() => {}));
  }

  // The game has its answer: from now on keys and taps go to the board.
  const startPlaying = () => {
    answer.disabled = true;
    answer.blur();
    document.body.classList.add('playing');
    accessibleBoard.begin();
  };

  // A watched game leaves this long between two moves, so that it can be followed; in a
  // human's game the computer replies at once.
  const WATCHED_PACE = 500;
  let stepRequested = false;
  let paced = null;  // the timer of an idle step held back
  const step = () => requestAnimationFrame(() => {
    stepRequested = false;
    toGame(() => Module._cube4Step(),
      () => accessibleBoard.update(undefined, !Module.cube4Busy()));
  });
  // What the calls into the page reach, in the groups of web/page.hpp: standard input and
  // output and the window, then the computer's search.
  window.Module = {
    canvas,
    thisProgram: 'cube4',
    // The game's console bytes, Shift-JIS, decoded as they come.
    cube4Write: bytes => showOutput(decoder.decode(bytes, { stream: true })),
    cube4ReadInput: (buffer, size) => new Promise(resolve => {
      // The search's workers start and warm up while the game waits for its first answer,
      // so that they take nothing from the page's loading and are ready for the first reply.
      workerPool.start(navigator.hardwareConcurrency);
      // The game has asked and waits for its answer: once the page has loaded too, it is
      // ready, as tests and tools that drive it wait to see.
      const ready = () => { document.documentElement.dataset.ready = ''; };
      if (document.readyState === 'complete') ready();
      else addEventListener('load', ready, { once: true });
      reader = { buffer, size, resolve };
      deliver();
    }),
    cube4OpenWindow: (title, width, height) => {
      document.title = title;
      // The window's size is the largest the board is drawn at; the layout may make it less.
      document.documentElement.style.setProperty('--window', width + 'px');
      const gl = canvas.getContext('webgl', {
        alpha: false, antialias: false, depth: true, preserveDrawingBuffer: true });
      if (gl === null) {
        // The game still runs, and reports its result, with nothing drawn.
        show('WebGL が使えないため、盤を描けません(オフか、このブラウザーにありません)。' +
          '下のパッドが盤を上から見せ、対局はそこで続けられます。\n' +
          'This browser cannot draw the board: WebGL is off or unavailable. The pad below ' +
          'shows the board from above, and the game plays on from it.\n');
        Module.cube4Gl = null;
        startPlaying();
        return;
      }
      Module.cube4Gl = gl;
      startPlaying();
      measure();
      canvas.scrollIntoView({ block: 'nearest' });
    },
    cube4RequestStep: idleOnly => {
      if (paced !== null && !idleOnly) {
        // A frame to draw does not wait for the pace.
        clearTimeout(paced);
        paced = null;
        step();
        return;
      }
      if (stepRequested) return;
      stepRequested = true;
      const wait = idleOnly ? accessibleBoard.paceLeft(WATCHED_PACE) : 0;
      if (wait > 0) {
        paced = setTimeout(() => {
          paced = null;
          step();
        }, wait);
      } else {
        step();
      }
    },
    // Whether the game has more to do: a computer to move or thinking, a frame to draw, or
    // inputs waiting.
    cube4Busy: () => stepRequested || thinking || waiting.length > 0,
    cube4ScoreRootPoles: scoreRootPoles,
    cube4SearchWorkers: workerPool.size,
  };
})();
