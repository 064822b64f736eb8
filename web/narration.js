// What the page tells of the game, in the page's words: a pole's name, where a piece landed,
// a move's news, the result and the last moves, and what a key came to. Places are counted
// as the key block lies: key row 1 at the top, column 1 at the left, level 1 at the bottom.
import { blockIndex, FIRST, isFull, isSelected, keyOf, poleOf, SECOND, SIZE, watched }
  from './game.js';
import { words } from './words.js';

const place = (game, pole) => {
  const index = blockIndex(game, pole);
  return words.place(Math.floor(index / SIZE) + 1, index % SIZE + 1);
};
export const colour = piece => piece === FIRST ? words.dark : words.light;

// A pole's name: its key, with its place where asked (a grid tells it of its cells), its
// pieces from the bottom up, and whether it is selected or full.
export const poleName = (game, pole, withPlace) => words.list([
  withPlace ? words.pole(keyOf(game, pole), place(game, pole)) : keyOf(game, pole),
  ...(game.poles[pole] === '' ? [words.empty] : [...game.poles[pole]].map(colour)),
  ...(isSelected(game, pole) ? [words.selected] : []),
  ...(isFull(game, pole) ? [words.full] : [])]);

// Where a piece landed: its pole's key and place, and its level, as one place.
export const where = (game, { pole, level }) =>
  words.where(keyOf(game, pole), place(game, pole), words.level(level + 1));

// The words that a game begins with, by who plays which side.
export const start = ({ computer }) =>
  words.start[computer[FIRST] && computer[SECOND] ? 2 : computer[FIRST] ? 1 : 0];

// The news of a move in a game with a human: who moved where, and whose turn it is now.
export function moveNews(game, moved) {
  const computer = game.computer[moved.piece] === 1;
  return [words.move(computer ? words.computer : words.you, where(game, moved)),
    ...(game.active && computer && game.computer[game.toMove] === 0 ? [words.yourTurn] : [])];
}

// A watched game's move, as the status line shows it.
export const watchedMove = (game, moved) =>
  words.watchedMove(game.moveCount, colour(moved.piece), where(game, moved));

// The result: after how many moves, who won, and the line or lines of four; in a watched
// game, whose only other words are its start, the move that ended it too.
export function resultText(game, last) {
  const outcome = game.winner === '' ? words.outcome.draw
    : watched(game) ? words.outcome[game.winner === FIRST ? 'first' : 'second']
      : words.outcome[game.computer[game.winner] ? 'computer' : 'you'];
  // A sentence for each line, so that it is heard where one ends.
  const lines = game.lines.map(line => words.fourInARow(words.cells(
    line.map(([pole]) => keyOf(game, pole)), line.map(([, level]) => level + 1))));
  const text = words.sentences([words.result(game.moveCount, outcome), ...lines]);
  if (!watched(game)) return text;
  const piece = game.moveCount % 2 === 1 ? FIRST : SECOND;
  return words.sentences([text, words.lastMove(colour(piece), where(game, last[piece]))]);
}

// The last move of each side that has moved, or that none has.
export function lastMoves(game, last) {
  const moves = [FIRST, SECOND].filter(piece => last[piece] !== undefined)
    .map(piece => words.lastMove(colour(piece), where(game, last[piece])));
  return moves.length > 0 ? words.sentences(moves) : words.noMoves;
}

// What a key (a character code, or undefined for none) came to, from the game before it and
// after: { pole } for a pole key that the game took, whose name is then to be told; { text }
// for a word on why the game ignored it; null for a move, or a key that is not the game's.
export function keyNews(before, game, key) {
  const pole = poleOf(game, String.fromCharCode(key));
  if (key !== game.enter && pole === undefined) return null;
  if (!before.active) return { text: words.over };
  if (key !== game.enter) return { pole };
  if (game.moveCount !== before.moveCount) return null;
  const [row, col] = game.selected;
  if (row < 0) return { text: words.noPole };
  const selected = row * SIZE + col;
  return isFull(game, selected) ? { text: words.isFull(keyOf(game, selected)) } : null;
}
