'use strict';
// The page's reading of the game, after every key and every turn of the event loop: it notes
// each side's last piece and the pole that the player chose, has the pad, the marks over the
// board and the screen reader's board show the game as it is now, and tells on the status
// line what happened, once the game is settled (has no move or frame to come) or, in a
// watched game, as it happens.
const board = (function () {
  const { FIRST, SECOND } = telling;
  let seen = null;  // the game as last read, from its start on
  let opening = null;  // the view angles that the game began with
  const last = {};  // each side's last piece, { pole, level }, by its piece
  let pending = [];  // what is still to be said
  let chosen = null;  // the pole that the player chose, by its key, and the move count then

  // The game as cube4Game reads it; the players exist once the window is open.
  const read = () => JSON.parse(Module.UTF8ToString(Module._cube4Game()));

  // The pole that the player chose since the last move, by its key, or null: a press drops
  // only there.
  const choice = () => chosen !== null && chosen.moveCount === seen.moveCount ? chosen.key : null;

  return {
    read,

    // The game as last read, from its start on; null before.
    seen: () => seen,

    choice,

    // The player chose the pole of key, which the game now selects.
    choose(key) {
      chosen = { key, moveCount: seen.moveCount };
    },

    // The view angles that the game began with, [x, y].
    opening: () => opening,

    // The game has begun: its players are known.
    begin() {
      seen = read();
      opening = [seen.viewAngleX, seen.viewAngleY];
      const { computer } = seen;
      pending.push(words.start[computer[FIRST] && computer[SECOND] ? 2 : computer[FIRST] ? 1 : 0]);
    },

    // After a key (its character code) or a turn of the event loop (key undefined): reads
    // the game, shows it, and tells what happened. Returns the piece that moved, as
    // { piece, pole, level }, or null.
    update(key, settled) {
      const game = read();
      const watched = telling.watched(game);
      const moved = telling.newPiece(seen, game);
      if (moved !== null) {
        last[moved.piece] = { pole: moved.pole, level: moved.level };
        if (!watched) {
          pending.push(...telling.moveNews(game, moved));
        } else {
          statusLine.show(words.watchedMove(game.moveCount, telling.colour(moved.piece),
            telling.where(game, moved)));
        }
      }
      if (seen.active && !game.active) pending.push(telling.resultText(game, last));
      const before = seen;
      seen = game;
      const next = telling.landing(game, choice());
      pad.show(game, last, next);
      marks.show(game, last, next);
      screenReader.show(game, last);
      // After the names are new, so that a pole that takes the focus is read as it is now.
      const said = screenReader.keyText(before, game, key);
      // A pole key only selects: how to drop there, where the player may.
      const selected = next !== null && telling.poleOf(game, String.fromCharCode(key)) !== undefined;
      // After the result, the result stays on the line.
      if (said !== null && !before.active) statusLine.aside(said);
      else if (said !== null) pending.push(said);
      if (selected) pending.push(words.toDrop);
      if (pending.length > 0 && (settled || watched)) {
        statusLine.say(words.sentences(pending));
        pending = [];
      }
      return moved;
    },
  };
})();
