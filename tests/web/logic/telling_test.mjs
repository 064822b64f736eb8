// What the page tells of the game, from the game as it reads it: a pole's name, where a piece
// landed, the news of a move, the last moves, and why a key did nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ENTER, plain, played, poleOf, scripts } from './harness.mjs';

const english = scripts(['words.js', 'telling.js'], 'en-US')('telling');
const japanese = scripts(['words.js', 'telling.js'], 'ja-JP')('telling');
const code = key => key.charCodeAt(0);
const same = (actual, expected, message) => assert.deepEqual(plain(actual), expected, message);

test("a pole's name and a piece's place are the key block's", () => {
  // The computer answered s with d, which is selected; v is full.
  const game = played('vvvvsd');
  assert.equal(english.poleName(game, poleOf('s'), false), 's, dark');
  assert.equal(english.poleName(game, poleOf('d'), true), 'd, row 3, column 3, light, selected');
  assert.equal(english.poleName(game, poleOf('v'), true),
    'v, row 4, column 4, dark, light, dark, light, full');
  assert.equal(english.poleName(game, poleOf('1'), true), '1, row 1, column 1, empty');
  assert.equal(japanese.poleName(game, poleOf('a'), false), 'a、空き');
  assert.equal(japanese.poleName(game, poleOf('d'), true), 'd、3行目、3列目、白、選択中');
  assert.equal(english.where(game, { pole: poleOf('4'), level: 2 }), '4, row 1, column 4, level 3');
  assert.equal(japanese.where(game, { pole: poleOf('r'), level: 0 }), 'r、2行目、4列目、1段目');
});

test('a move is told by who made it, and whose turn follows', () => {
  const before = played('s');
  const after = played('sd');
  const moved = english.newPiece(before, after);
  same(moved, { piece: 'O', pole: poleOf('d'), level: 0 });
  assert.equal(english.newPiece(after, after), null);
  same(english.newPiece(after, played('sdz')), { piece: 'X', pole: 0, level: 0 });
  same(english.moveNews(after, moved),
    ['Computer: d, row 3, column 3, level 1.', 'Your turn.']);
  same(japanese.moveNews(after, moved),
    ['コンピュータはd、3行目、3列目、1段目に打ちました。', 'あなたの番です。']);
  // The human's own move, and the computer's last, which ends the game: no turn follows.
  same(english.moveNews(played('sdsdsd'), { piece: 'X', pole: poleOf('s'),
    level: 2 }), ['You: s, row 3, column 2, level 3.']);
  const won = played('z1x2c3v', '2');
  same(english.moveNews(won, { piece: 'X', pole: poleOf('v'), level: 0 }),
    ['Computer: v, row 4, column 4, level 1.']);
  // In a watched game no human's turn follows either.
  same(english.moveNews(played('sd', '3'), moved),
    ['Computer: d, row 3, column 3, level 1.']);
});

test('the last moves are each side\'s, once there are any', () => {
  const game = played('sdd');
  assert.equal(english.lastMoves(game, {}), 'No moves yet.');
  assert.equal(english.lastMoves(game, { O: { pole: poleOf('d'), level: 0 } }),
    'Last move of light: d, row 3, column 3, level 1.');
  assert.equal(japanese.lastMoves(game, { X: { pole: poleOf('d'), level: 1 },
    O: { pole: poleOf('d'), level: 0 } }),
  '黒が最後に打ったのはd、3行目、3列目、2段目です。白が最後に打ったのはd、3行目、3列目、1段目です。');
});

test('a key is told by what it did, or why the game ignored it', () => {
  const start = played('');
  // A pole key that the game took: its pole, whose name is told.
  same(english.keyNews(start, start, code('f')), { pole: poleOf('f') });
  // Enter with no pole selected; on a full pole; a move, which is news of its own.
  same(english.keyNews(start, start, ENTER), { text: 'No pole is chosen.' });
  const full = played('rrrr');
  full.selected = [2, 3];
  same(english.keyNews(full, full, ENTER), { text: 'Pole r is full.' });
  full.selected = [0, 2];
  assert.equal(english.keyNews(full, full, ENTER), null);
  assert.equal(english.keyNews(start, played('s'), ENTER), null);
  // Keys that are not the game's; any of the game's after the end.
  for (const key of ['b', 'S', ' ', '\x1b']) {
    assert.equal(english.keyNews(start, start, code(key)), null);
  }
  const over = played('z1x2c3v');
  for (const key of [ENTER, code('s')]) {
    same(japanese.keyNews(over, over, key), { text: '対局は終わっています。' });
  }
  assert.equal(english.keyNews(over, over, code('b')), null);
});
