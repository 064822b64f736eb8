// The board as a screen reader reads it and the keyboard alone walks it: the pad's poles as a
// grid with one Tab stop, walked by the arrow keys, each pole named by its key and its pieces
// (the grid's row and column are its place); and the board as text, the last moves and a
// table for each level.
import { levels as levelsDisclosure, poles as grid } from './elements.js';
import { SIZE } from './game.js';
import { colour, keyNews, lastMoves as lastMovesText, poleName } from './narration.js';
import { blockCells, cells } from './pad.js';
import { words } from './words.js';

grid.setAttribute('aria-label', words.poles);

// The board as text: the last moves, then each level's cells in the key block's layout,
// made once the key block is known.
const levels = document.createElement('div');
levels.lang = words.lang;
levelsDisclosure.append(levels);
const lastMoves = levels.appendChild(document.createElement('p'));
const levelCells = [];  // by level and pole
function makeLevels(game) {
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
    game.block.forEach(([, pole], index) => {
      if (index % SIZE === 0) {
        const th = body.insertRow().appendChild(document.createElement('th'));
        th.scope = 'row';
        th.textContent = words.row(index / SIZE + 1);
      }
      levelCells[level][pole] = body.rows[body.rows.length - 1].insertCell();
    });
  }
}

// One Tab stop, which the arrow keys move as the key block lies and which stops at its
// edges: the focused pole, or from outside the grid the selected pole, or else the pole
// last focused.
let seen = null;  // the game as last shown
let lastFocused = null;
const focusedCell = () => blockCells.find(cell => cell === document.activeElement);
function rove() {
  const [row, col] = seen.selected;
  const stop = focusedCell() ?? (row >= 0 ? cells[row * SIZE + col].element
    : lastFocused ?? blockCells[0]);
  for (const cell of blockCells) cell.tabIndex = cell === stop ? 0 : -1;
}
const STEPS = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
grid.addEventListener('keydown', event => {
  const step = STEPS[event.key];
  const from = blockCells.indexOf(event.target);
  if (step === undefined || from < 0 || event.ctrlKey || event.altKey || event.metaKey) return;
  event.preventDefault();
  const row = Math.floor(from / SIZE) + step[0], col = from % SIZE + step[1];
  if (row >= 0 && row < SIZE && col >= 0 && col < SIZE) {
    blockCells[row * SIZE + col].focus();
  }
});
grid.addEventListener('focusin', event => {
  lastFocused = event.target;
  rove();
});
grid.addEventListener('focusout', () => setTimeout(rove));

// Names the poles and fills the board as text for game, with each side's last piece in
// last; the pad has made the poles' cells. Only words that change are written, so that a
// screen reader hears no change where there is none.
export function show(game, last) {
  if (levelCells.length === 0) makeLevels(game);
  seen = game;
  game.poles.forEach((pieces, pole) => {
    const { name } = cells[pole];
    const text = poleName(game, pole, false);
    if (name.textContent !== text) name.textContent = text;
    for (let level = 0; level < SIZE; ++level) {
      const piece = pieces[level];
      const word = piece === undefined ? words.empty : colour(piece);
      const td = levelCells[level][pole];
      if (td.textContent !== word) td.textContent = word;
    }
  });
  const moves = lastMovesText(game, last);
  if (lastMoves.textContent !== moves) lastMoves.textContent = moves;
  rove();
}

// What a key did, to be said, or null: a word on why the game ignored it, or the pole it
// selected. In the grid, a pole's key takes the focus to its pole, whose name the screen
// reader then reads; on the pole that has the focus already its name is said, without the
// place that the grid tells.
export function keyText(before, game, key) {
  const news = keyNews(before, game, key);
  if (news === null || news.text !== undefined) return news?.text ?? null;
  const focused = focusedCell();
  const cell = cells[news.pole].element;
  if (focused === undefined || focused === cell) {
    return words.sentence(poleName(game, news.pole, focused === undefined));
  }
  cell.focus();
  return null;
}
