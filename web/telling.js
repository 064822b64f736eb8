'use strict';
// What the page tells of the game, in the page's words, from the game as cube4Game reads it:
// poles in the game's order, row * 4 + col, each the pieces on it from the bottom up, and
// each side named by its piece, 'X' the first mover's. Places are the key block's, which
// the game's key table lays out: a pole's key row and column there, from 1 at the top left.
const telling = (function () {
  const SIZE = 4;
  const FIRST = 'X', SECOND = 'O';

  const keyOf = (game, pole) => game.block.find(([, at]) => at === pole)[0];
  // The pole of a key (a one-character text), or undefined where it picks none.
  const poleOf = (game, key) => game.block.find(([at]) => at === key)?.[1];
  const blockIndex = (game, pole) => game.block.findIndex(([, at]) => at === pole);
  const place = (game, pole) => {
    const index = blockIndex(game, pole);
    return words.place(Math.floor(index / SIZE) + 1, index % SIZE + 1);
  };
  const colour = piece => piece === FIRST ? words.dark : words.light;
  const isSelected = (game, pole) => Math.floor(pole / SIZE) === game.selected[0] &&
    pole % SIZE === game.selected[1];
  const isFull = (game, pole) => game.poles[pole].length === SIZE;
  const watched = game => game.computer[FIRST] === 1 && game.computer[SECOND] === 1;

  // A pole's name: its key, its place where asked (a grid tells it of its cells), its pieces
  // from the bottom up, and whether it is selected or full.
  const poleName = (game, pole, withPlace) => words.list([keyOf(game, pole),
    ...(withPlace ? [place(game, pole)] : []),
    ...(game.poles[pole] === '' ? [words.empty] : [...game.poles[pole]].map(colour)),
    ...(isSelected(game, pole) ? [words.selected] : []),
    ...(isFull(game, pole) ? [words.full] : [])]);

  // Where a piece landed: its pole's key and place, and its level.
  const where = (game, { pole, level }) => words.list([keyOf(game, pole), place(game, pole),
    words.level(level + 1)]);

  // The piece that game has and before had not, as { piece, pole, level }, or null.
  function newPiece(before, game) {
    const pole = game.poles.findIndex((pieces, pole) => pieces !== before.poles[pole]);
    if (pole < 0) return null;
    const level = game.poles[pole].length - 1;
    return { piece: game.poles[pole][level], pole, level };
  }

  // Where a piece dropped on the pole of key would come to rest, as { pole, level }, while a
  // human is to move; null for no key, a full pole or no such move.
  function landing(game, key) {
    if (key === null || !game.active || game.computer[game.toMove] === 1) return null;
    const pole = poleOf(game, key);
    return isFull(game, pole) ? null : { pole, level: game.poles[pole].length };
  }

  // The news of a move in a game with a human: who moved where, and whose turn it is now.
  function moveNews(game, moved) {
    const computer = game.computer[moved.piece] === 1;
    return [words.move(computer ? words.computer : words.you, where(game, moved)),
      ...(game.active && computer && game.computer[game.toMove] === 0 ? [words.yourTurn] : [])];
  }

  // The result: after how many moves, who won, and the line or lines of four; in a watched
  // game, whose only other words are its start, the move that ended it too.
  function resultText(game, last) {
    const outcome = game.winner === '' ? words.outcome.draw
      : watched(game) ? words.outcome[game.winner === FIRST ? 'first' : 'second']
        : words.outcome[game.computer[game.winner] ? 'computer' : 'you'];
    const lines = game.lines.map(line => words.cells(line.map(([pole]) => keyOf(game, pole)),
      line.map(([, level]) => level + 1)));
    const text = words.sentences([words.result(game.moveCount, outcome),
      ...(lines.length > 0 ? [words.fourInARow(lines)] : [])]);
    if (!watched(game)) return text;
    const piece = game.moveCount % 2 === 1 ? FIRST : SECOND;
    return words.sentences([text, words.lastMove(colour(piece), where(game, last[piece]))]);
  }

  // The last move of each side that has moved, or that none has.
  function lastMoves(game, last) {
    const moves = [FIRST, SECOND].filter(piece => last[piece] !== undefined)
      .map(piece => words.lastMove(colour(piece), where(game, last[piece])));
    return moves.length > 0 ? words.sentences(moves) : words.noMoves;
  }

  // What a key (a character code, or undefined for none) came to, from the game before it and
  // after: { pole } for a pole key that the game took, whose name is then to be told; { text }
  // for a word on why the game ignored it; null for a move, or a key that is not the game's.
  function keyNews(before, game, key) {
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

  return { SIZE, FIRST, SECOND, keyOf, poleOf, blockIndex, colour, isSelected, isFull, watched,
    poleName, where, newPiece, landing, moveNews, resultText, lastMoves, keyNews };
})();
