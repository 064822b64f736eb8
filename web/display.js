// The game shown, after every key and every turn of the event loop: the page reads it, has
// the pad, the marks over the board and the screen reader's board show it as it is now, and
// tells on the status line what happened, once the game is settled (has no move or frame to
// come) or, in a watched game, as it happens.
import { begin as beginGame, choice, last, poleOf, readAgain, landing, watched } from './game.js';
import { show as showMarks } from './marks.js';
import { moveNews, resultText, start, watchedMove } from './narration.js';
import { show as showPad } from './pad.js';
import { keyText, show as showBoardAsText } from './screen_reader.js';
import { say, sayAside, show as showOnStatusLine } from './status_line.js';
import { words } from './words.js';

let pending = [];  // what is still to be said

// The game has begun: its players are known.
export function begin() {
  pending.push(start(beginGame()));
}

// After a key (its character code) or a turn of the event loop (key undefined): reads the
// game, shows it, and tells what happened. Returns the piece that moved, as
// { piece, pole, level }, or null.
export function update(key, settled) {
  const { before, game, moved } = readAgain();
  const isWatched = watched(game);
  if (moved !== null) {
    if (!isWatched) pending.push(...moveNews(game, moved));
    else showOnStatusLine(watchedMove(game, moved));
  }
  if (before.active && !game.active) pending.push(resultText(game, last()));
  const next = landing(game, choice());
  showPad(game, last(), next);
  showMarks(game, last(), next);
  showBoardAsText(game, last());
  // After the names are new, so that a pole that takes the focus is read as it is now.
  const said = keyText(before, game, key);
  // A pole key only selects: how to drop there, where the player may.
  const selected = next !== null && poleOf(game, String.fromCharCode(key)) !== undefined;
  // After the result, the result stays on the line.
  if (said !== null && !before.active) sayAside(said);
  else if (said !== null) pending.push(said);
  if (selected) pending.push(words.toDrop);
  if (pending.length > 0 && (settled || isWatched)) {
    say(words.sentences(pending));
    pending = [];
  }
  return moved;
}
