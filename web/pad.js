// The pad as a sighted player sees and taps it: the board seen from above, one cell for each
// pole laid out as the game's key block, showing its key and its pieces as marks from the
// bottom up. The selected pole is framed and a full one hatched; each side's last piece has a
// pointer, the place where the player's piece would land a dashed slot and, once the game is
// won, the winning line's pieces are long squares. Under the poles, the drop button, Enter's,
// whose place Play again takes after the result; over the board, the button that turns it to
// the side view and back.
import { again, drop, pad, poles, sideView } from './elements.js';
import { FIRST, isFull, isSelected, SECOND, SIZE } from './game.js';
import { words } from './words.js';

pad.lang = sideView.lang = words.lang;
// Named for what it does, with its key as a hint.
const hint = document.createElement('span');
hint.className = 'hint';
hint.ariaHidden = 'true';
hint.textContent = 'Enter';
drop.replaceChildren(words.drop, hint);
drop.setAttribute('aria-keyshortcuts', 'Enter');
sideView.textContent = words.sideView;
// After the result: a new game is a new run, as a new process is on the desktop.
again.addEventListener('click', () => location.reload());

// Each pole's cell: a gridcell whose text, hidden from the eye, is its name for screen
// readers, and whose marks, hidden from screen readers, show the eye its key and pieces.
export const cells = [];  // by pole: its element, its name and its marks by level
export const blockCells = [];  // the cells' elements in the key block's order
function make(game) {
  for (const [key, pole] of game.block) {
    const cell = document.createElement('div');
    cell.role = 'gridcell';
    cell.dataset.key = key;
    const map = document.createElement('span');
    map.ariaHidden = 'true';
    map.className = 'map';
    const label = map.appendChild(document.createElement('span'));
    label.className = 'key';
    label.textContent = key;
    const stack = map.appendChild(document.createElement('span'));
    stack.className = 'stack';
    const marks = [...Array(SIZE)].map(() => stack.appendChild(document.createElement('i')));
    const name = document.createElement('span');
    name.className = 'unseen';
    cell.replaceChildren(map, name);
    cells[pole] = { element: cell, name, marks };
    blockCells.push(cell);
  }
  for (let row = 0; row < SIZE; ++row) {
    const rowElement = poles.appendChild(document.createElement('div'));
    rowElement.role = 'row';
    rowElement.append(...blockCells.slice(row * SIZE, (row + 1) * SIZE));
  }
}

// Draws game, with each side's last piece in last, by its piece, and the place where the
// player's piece would land, next, each as { pole, level } or null.
export function show(game, last, next) {
  if (cells.length === 0) make(game);
  const won = game.lines.flat();
  game.poles.forEach((pieces, pole) => {
    const { element, marks } = cells[pole];
    element.classList.toggle('selected', isSelected(game, pole));
    element.classList.toggle('full', isFull(game, pole));
    marks.forEach((mark, level) => {
      const piece = pieces[level];
      const isLast = last[piece]?.pole === pole && last[piece].level === level;
      const isWon = won.some(([p, l]) => p === pole && l === level);
      const isNext = next?.pole === pole && next.level === level;
      mark.className = [piece === FIRST ? 'dark' : piece === SECOND ? 'light' : '',
        isLast ? 'last' : '', isWon ? 'won' : '', isNext ? 'next' : ''].filter(Boolean)
        .join(' ');
    });
  });
  const over = game.active === 0;
  again.hidden = !over;
  if (over && document.activeElement === drop) again.focus();
  drop.hidden = over;
  sideView.setAttribute('aria-pressed', String(game.viewAngleX === 0 && game.viewAngleY === 0));
}
