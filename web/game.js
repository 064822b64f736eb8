// The game as the page reads it through cube4Game: poles in the game's order, row * 4 + col,
// each the pieces on it from the bottom up, each side named by its piece, 'X' the first
// mover's, and the key block, which the game's key table lays out. Besides the game as last
// read, the page keeps what the game does not: each side's last piece, the pole that the
// player chose, and the view that the game began with.
export const SIZE = 4;
export const FIRST = 'X', SECOND = 'O';

// The game now; null before its players exist.
export const read = () => JSON.parse(Module.UTF8ToString(Module._cube4Game()));

let seen = null;  // the game as last read, from its start on
let opening = null;  // the view angles that it began with, [x, y]
let chosen = null;  // the pole that the player chose, by its key, and the move count then
const lastPieces = {};  // each side's last piece, { pole, level }, by its piece

// The game as last read; null before it began.
export const lastRead = () => seen;
// The view angles that the game began with, [x, y].
export const openingView = () => opening;
// Each side's last piece, { pole, level }, by its piece.
export const last = () => lastPieces;

// The game has begun: its players exist. Returns it.
export function begin() {
  seen = read();
  opening = [seen.viewAngleX, seen.viewAngleY];
  return seen;
}

// Reads the game anew, noting the piece that came since the last reading: returns the game
// as it was before and as it is now, and the piece that moved, { piece, pole, level }, or
// null.
export function readAgain() {
  const before = seen;
  seen = read();
  const moved = newPiece(before, seen);
  if (moved !== null) lastPieces[moved.piece] = { pole: moved.pole, level: moved.level };
  return { before, game: seen, moved };
}

// The player chose the pole of key, which the game now selects.
export function choose(key) {
  chosen = { key, moveCount: seen.moveCount };
}

// The pole that the player chose since the last move, by its key, or null: a press drops
// only there.
export const choice = () =>
  chosen !== null && chosen.moveCount === seen.moveCount ? chosen.key : null;

export const keyOf = (game, pole) => game.block.find(([, at]) => at === pole)[0];
// The pole of a key (a one-character text), or undefined where it picks none.
export const poleOf = (game, key) => game.block.find(([at]) => at === key)?.[1];
// A pole's place in the key block, from 0 at the top left, row by row.
export const blockIndex = (game, pole) => game.block.findIndex(([, at]) => at === pole);
export const isSelected = (game, pole) => Math.floor(pole / SIZE) === game.selected[0] &&
  pole % SIZE === game.selected[1];
export const isFull = (game, pole) => game.poles[pole].length === SIZE;
export const watched = game => game.computer[FIRST] === 1 && game.computer[SECOND] === 1;

// The piece that game has and before had not, as { piece, pole, level }, or null.
function newPiece(before, game) {
  const pole = game.poles.findIndex((pieces, pole) => pieces !== before.poles[pole]);
  if (pole < 0) return null;
  const level = game.poles[pole].length - 1;
  return { piece: game.poles[pole][level], pole, level };
}

// Where a piece dropped on the pole of key would come to rest, as { pole, level }, while a
// human is to move; null for no key, a full pole or no such move.
export function landing(game, key) {
  if (key === null || !game.active || game.computer[game.toMove] === 1) return null;
  const pole = poleOf(game, key);
  return isFull(game, pole) ? null : { pole, level: game.poles[pole].length };
}
