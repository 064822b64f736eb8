'use strict';
// The board for a screen reader and for the keyboard alone: the pad's poles as a grid with one
// Tab stop, walked by the arrow keys, each pole named by its key and its pieces (the grid's
// row and column are its place); the board as text, a table for each level; and one live
// region that announces every move, the result and the inputs that the game ignores. The
// words are Japanese where the browser's language is, English otherwise.
const accessibleBoard = (function () {
  const ENGLISH = {
    lang: 'en',
    row: r => `row ${r}`,
    column: c => `column ${c}`,
    place: (r, c) => `row ${r}, column ${c}`,
    level: n => `level ${n}`,
    list: parts => parts.join(', '),
    sentences: texts => texts.join(' '),
    dark: 'dark', light: 'light', empty: 'empty', selected: 'selected', full: 'full',
    poles: 'Poles',
    enter: 'Enter, drop a piece',
    caption: n => ['Level 1, the bottom', 'Level 2', 'Level 3', 'Level 4, the top'][n],
    start: ['You move first, with the dark pieces. Choose a pole.',
      'You move second, with the light pieces; the computer moves first.',
      'The computer plays both sides; the result will be announced.'],
    you: 'You', computer: 'Computer',
    move: (who, where) => `${who}: ${where}.`,
    yourTurn: 'Your turn.',
    outcome: { you: 'you win.', computer: 'the computer wins.',
      first: 'dark, the first mover, wins.', second: 'light, the second mover, wins.',
      draw: 'a draw.' },
    result: (moves, outcome) => `Game over after ${moves} moves: ${outcome}`,
    // A line's cells: its keys at one level, or each key at its own.
    cells: (keys, levels) => new Set(levels).size === 1
      ? `${keys.join(', ')} at level ${levels[0]}`
      : keys.map((key, i) => `${key} at level ${levels[i]}`).join(', '),
    fourInARow: lines => `Four in a row: ${lines.join('; and ')}.`,
    lastMove: (colour, where) => `Last move of ${colour}: ${where}.`,
    noMoves: 'No moves yet.',
    isFull: key => `Pole ${key} is full.`,
    noPole: 'No pole is chosen.',
    over: 'The game is over.',
  };
  const JAPANESE = {
    lang: 'ja',
    row: r => `${r}行`,
    column: c => `${c}列`,
    place: (r, c) => `${r}行${c}列`,
    level: n => `${n}段目`,
    list: parts => parts.join('、'),
    sentences: texts => texts.join(''),
    dark: '黒', light: '白', empty: '空', selected: '選択中', full: '満杯',
    poles: '柱',
    enter: 'Enter、駒を落とす',
    caption: n => ['1段目(一番下)', '2段目', '3段目', '4段目(一番上)'][n],
    start: ['あなたが先手、黒です。柱を選んでください。',
      'あなたが後手、白です。コンピュータが先に打ちます。',
      'コンピュータ同士の対局です。結果をお知らせします。'],
    you: 'あなた', computer: 'コンピュータ',
    move: (who, where) => `${who}: ${where}。`,
    yourTurn: 'あなたの番です。',
    outcome: { you: 'あなたの勝ちです。', computer: 'コンピュータの勝ちです。',
      first: '先手、黒の勝ちです。', second: '後手、白の勝ちです。', draw: '引き分けです。' },
    result: (moves, outcome) => `${moves}手で終局、${outcome}`,
    cells: (keys, levels) => new Set(levels).size === 1
      ? `${keys.join('、')} の${levels[0]}段目`
      : keys.map((key, i) => `${key} の${levels[i]}段目`).join('、'),
    fourInARow: lines => `並んだ四つ: ${lines.join('。そして ')}。`,
    lastMove: (colour, where) => `${colour}の最後の手: ${where}。`,
    noMoves: 'まだ手はありません。',
    isFull: key => `${key} の柱は満杯です。`,
    noPole: '柱が選ばれていません。',
    over: '対局は終わっています。',
  };
  const words = /^ja\b/i.test(navigator.language) ? JAPANESE : ENGLISH;

  // The game as cube4Game reads it: poles in its order, row * 4 + col, each the pieces on it
  // from the bottom up, and each side named by its piece, 'X' the first mover's.
  const SIZE = 4;
  const FIRST = 'X', SECOND = 'O';
  const rowOf = pole => Math.floor(pole / SIZE), colOf = pole => pole % SIZE;
  // The key block's top row is board row 3, its bottom row board row 0.
  const shownRow = pole => SIZE - rowOf(pole);
  const place = pole => words.place(shownRow(pole), colOf(pole) + 1);

  const pad = document.getElementById('pad');
  const region = document.getElementById('spoken');
  const levels = document.createElement('div');
  document.getElementById('levels').append(levels);
  for (const element of [pad, region, levels]) element.lang = words.lang;
  const grid = document.getElementById('poles');
  grid.setAttribute('aria-label', words.poles);
  pad.querySelector('[data-key="Enter"]').setAttribute('aria-label', words.enter);

  // The board as text: the last moves, then each level's cells in the key block's layout.
  const lastMoves = levels.appendChild(document.createElement('p'));
  const levelCells = [];  // by level and pole
  for (let level = 0; level < SIZE; ++level) {
    const table = levels.appendChild(document.createElement('table'));
    table.createCaption().textContent = words.caption(level);
    const header = table.createTHead().insertRow();
    header.appendChild(document.createElement('td'));
    for (let c = 0; c < SIZE; ++c) {
      const th = header.appendChild(document.createElement('th'));
      th.scope = 'col';
      th.textContent = words.column(c + 1);
    }
    const body = table.createTBody();
    levelCells.push([]);
    for (let row = SIZE - 1; row >= 0; --row) {
      const tr = body.insertRow();
      const th = tr.appendChild(document.createElement('th'));
      th.scope = 'row';
      th.textContent = words.row(SIZE - row);
      for (let col = 0; col < SIZE; ++col) levelCells[level][row * SIZE + col] = tr.insertCell();
    }
  }

  const read = () => {
    const json = Module._cube4Game();
    return json === 0 ? null : JSON.parse(Module.UTF8ToString(json));
  };
  const colour = piece => piece === FIRST ? words.dark : words.light;
  const isSelected = (game, pole) => rowOf(pole) === game.selected[0] &&
    colOf(pole) === game.selected[1];
  const isFull = (game, pole) => game.poles[pole].length === SIZE;

  // A pole's name: its key, its place where asked (the grid tells it of its cells), its
  // pieces from the bottom up, and whether it is selected or full.
  const poleName = (game, pole, withPlace) => words.list([game.keys[pole],
    ...(withPlace ? [place(pole)] : []),
    ...(game.poles[pole] === '' ? [words.empty] : [...game.poles[pole]].map(colour)),
    ...(isSelected(game, pole) ? [words.selected] : []),
    ...(isFull(game, pole) ? [words.full] : [])]);

  // Where a piece landed: its pole's key and place, and its level.
  const where = (game, { pole, level }) => words.list([game.keys[pole], place(pole),
    words.level(level + 1)]);

  let seen = null;  // the game as last read
  const last = {};  // each side's last piece, { pole, level }, by its piece
  let movedAt = -Infinity;  // when the last move was seen
  const again = document.getElementById('again');
  again.addEventListener('click', () => location.reload());
  let pending = [];  // what is still to be announced

  // The grid's cells in the key block's order, made once the game's key table is filled:
  // the board seen from above. Each shows the eye its pole's key and its pieces as marks
  // from the bottom up, and its name is its text: a screen reader reads a cell's text, not a
  // label of it.
  const cells = [];  // by pole: its element, its name and its marks by level
  const poleCells = [];  // in the key block's order
  function makeCells(game) {
    for (let shown = 0; shown < SIZE * SIZE; ++shown) {
      const pole = (SIZE - 1 - Math.floor(shown / SIZE)) * SIZE + shown % SIZE;
      const element = document.createElement('div');
      element.role = 'gridcell';
      element.dataset.key = game.keys[pole];
      const map = document.createElement('span');
      map.ariaHidden = 'true';
      map.className = 'map';
      const key = map.appendChild(document.createElement('span'));
      key.className = 'key';
      key.textContent = game.keys[pole];
      const stack = map.appendChild(document.createElement('span'));
      stack.className = 'stack';
      const marks = [...Array(SIZE)].map(() => stack.appendChild(document.createElement('i')));
      const name = document.createElement('span');
      name.className = 'unseen';
      element.replaceChildren(map, name);
      cells[pole] = { element, name, marks };
      poleCells.push(element);
    }
    for (let row = 0; row < SIZE; ++row) {
      const rowElement = grid.appendChild(document.createElement('div'));
      rowElement.role = 'row';
      rowElement.append(...poleCells.slice(row * SIZE, (row + 1) * SIZE));
    }
  }

  // One Tab stop, which the arrow keys move as the key block lies and which stops at its
  // edges: the focused pole, or from outside the grid the selected pole, or else the pole
  // last focused.
  let lastFocused = null;
  const focusedCell = () => poleCells.find(element => element === document.activeElement);
  function rove() {
    const [row, col] = seen === null ? [-1, -1] : seen.selected;
    const stop = focusedCell() ?? (row >= 0 ? cells[row * SIZE + col].element
      : lastFocused ?? poleCells[0]);
    for (const element of poleCells) element.tabIndex = element === stop ? 0 : -1;
  }
  const STEPS = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
  grid.addEventListener('keydown', event => {
    const step = STEPS[event.key];
    const from = poleCells.indexOf(event.target);
    if (step === undefined || from < 0 || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    const row = Math.floor(from / SIZE) + step[0], col = from % SIZE + step[1];
    if (row >= 0 && row < SIZE && col >= 0 && col < SIZE) poleCells[row * SIZE + col].focus();
  });
  grid.addEventListener('focusin', event => {
    if (poleCells.includes(event.target)) lastFocused = event.target;
    rove();
  });
  grid.addEventListener('focusout', () => setTimeout(rove));

  function show(game) {
    if (game.keys === '') return;
    if (cells.length === 0) makeCells(game);
    const won = game.lines.flat();
    game.poles.forEach((pieces, pole) => {
      const { element, name, marks } = cells[pole];
      const text = poleName(game, pole, false);
      if (name.textContent !== text) name.textContent = text;
      element.classList.toggle('selected', isSelected(game, pole));
      element.classList.toggle('full', isFull(game, pole));
      marks.forEach((mark, level) => {
        const piece = pieces[level];
        const isLast = last[piece]?.pole === pole && last[piece].level === level;
        const isWon = won.some(([p, l]) => p === pole && l === level);
        mark.className = [piece === FIRST ? 'dark' : piece === SECOND ? 'light' : '',
          isLast ? 'last' : '', isWon ? 'won' : ''].filter(Boolean).join(' ');
        const text = piece === undefined ? words.empty : colour(piece);
        const td = levelCells[level][pole];
        if (td.textContent !== text) td.textContent = text;
      });
    });
    const moves = [FIRST, SECOND].filter(piece => last[piece] !== undefined)
      .map(piece => words.lastMove(colour(piece), where(game, last[piece])));
    lastMoves.textContent = moves.length > 0 ? words.sentences(moves) : words.noMoves;
    again.hidden = game.active === 1;
    rove();
  }

  // Polite, so that it waits for the screen reader to finish; the same text again is made to
  // differ by a space, so that it is announced again.
  function speak(text) {
    region.textContent = region.textContent === text ? text + '\u00a0' : text;
  }

  function resultText(game, watched) {
    const outcome = game.winner === '' ? words.outcome.draw
      : watched ? words.outcome[game.winner === FIRST ? 'first' : 'second']
        : words.outcome[game.computer[game.winner] ? 'computer' : 'you'];
    const lines = game.lines.map(line => words.cells(line.map(([pole]) => game.keys[pole]),
      line.map(([, level]) => level + 1)));
    const text = words.sentences([words.result(game.moveCount, outcome),
      ...(lines.length > 0 ? [words.fourInARow(lines)] : [])]);
    if (!watched) return text;
    // A watched game is announced only at its end: with the move that ended it.
    const piece = game.moveCount % 2 === 1 ? FIRST : SECOND;
    return words.sentences([text, words.lastMove(colour(piece), where(game, last[piece]))]);
  }

  // What a key did: the pole it selected, or a word on why the game ignored it. In the grid,
  // a pole's key takes the focus to its pole, whose name the screen reader then reads; on the
  // pole that has the focus already, its name is said, without the place that the grid tells.
  function keyText(before, game, key) {
    const pole = game.keys.indexOf(String.fromCharCode(key));
    if (key !== game.enter && pole < 0) return null;
    if (!before.active) return words.over;
    if (key !== game.enter) {
      const focused = focusedCell();
      if (focused === undefined || focused === cells[pole].element) {
        return poleName(game, pole, focused === undefined);
      }
      cells[pole].element.focus();
      return null;
    }
    if (game.moveCount !== before.moveCount) return null;
    const [row, col] = game.selected;
    if (row < 0) return words.noPole;
    return isFull(game, row * SIZE + col) ? words.isFull(game.keys[row * SIZE + col]) : null;
  }

  return {
    // The game has begun: its players are known.
    begin() {
      seen = read();
      const { computer } = seen;
      pending.push(words.start[computer[FIRST] && computer[SECOND] ? 2 : computer[FIRST] ? 1 : 0]);
    },

    // After a key (its character code) or a turn of the event loop (key undefined): reads the
    // game, names the poles anew and announces what happened, once the game is settled
    // (has no move or frame to come), or at once in a watched game.
    update(key, settled) {
      if (seen === null) return;
      const game = read();
      const watched = game.computer[FIRST] === 1 && game.computer[SECOND] === 1;
      const pole = game.poles.findIndex((pieces, pole) => pieces !== seen.poles[pole]);
      if (pole >= 0) {
        const level = game.poles[pole].length - 1;
        const piece = game.poles[pole][level];
        last[piece] = { pole, level };
        movedAt = performance.now();
        const computer = game.computer[piece] === 1;
        if (!watched) pending.push(words.move(computer ? words.computer : words.you,
          where(game, last[piece])));
        if (game.active && computer && game.computer[game.toMove] === 0) {
          pending.push(words.yourTurn);
        }
      }
      if (seen.active && !game.active) pending.push(resultText(game, watched));
      const before = seen;
      seen = game;
      show(game);
      // After the names are new, so that a pole that takes the focus is read as it is now.
      const said = key === undefined ? null : keyText(before, game, key);
      if (said !== null) pending.push(said);
      if (pending.length > 0 && (settled || watched)) {
        speak(words.sentences(pending));
        pending = [];
      }
    },

    // How long a watched game is still to wait, to leave pace between its last move and the
    // next; 0 in a human's game.
    paceLeft(pace) {
      const watched = seen !== null && seen.computer[FIRST] === 1 && seen.computer[SECOND] === 1;
      return watched ? Math.max(0, movedAt + pace - performance.now()) : 0;
    },

    // Whether the pole of key is the selected one, so that activating it drops.
    isSelected(key) {
      const game = read();
      const pole = game === null ? -1 : game.keys.indexOf(key);
      return pole >= 0 && isSelected(game, pole);
    },
  };
})();
