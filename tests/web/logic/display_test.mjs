// What the status line shows and screen readers hear as a game goes on, played on the real
// game: its start, each move once the game has settled, a press that only chooses a pole, a
// key that the game ignores, a watched game's moves seen but not announced, and the result,
// which stays.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DRAWN_GAME, press, settle, startGame, text } from './harness.mjs';

// Counts the changes of the news, which a screen reader hears.
function countNews(window, document) {
  const count = { changes: 0 };
  new window.MutationObserver(records => { count.changes += records.length; })
    .observe(document.getElementById('news'), { childList: true });
  return count;
}

// The status line's parts: what it shows, the news or a watched move but never both, and
// what its live regions say.
function status(document) {
  const news = document.getElementById('news');
  const move = document.getElementById('watched-move');
  assert.equal(move.hidden, !news.classList.contains('unseen'), 'one of them shows');
  return { shown: news.classList.contains('unseen') ? text(move) : text(news), news: text(news),
    aside: text(document.getElementById('aside')) };
}

test('each order of play starts with its own words, in the page\'s language', async () => {
  for (const [answer, language] of [['1', 'en-US'], ['2', 'ja-JP'], ['3', 'en-GB']]) {
    // A watched game's first move waits, which would end the game.
    const { document, words } = await startGame({ answer, language, replies: '',
      hold: answer === '3' });
    assert.ok(status(document).news.startsWith(words.start[answer - 1]), answer);
    assert.equal(document.getElementById('status').lang, words.lang);
    assert.equal(document.getElementById('aside').lang, words.lang);
  }
});

test('a move is told once the computer has replied, a choice with how to drop', async () => {
  const page = await startGame();
  const { document, window, words } = page;
  const said = countNews(window, document);
  // Enter with no pole: the same words twice, made new, so that they are said again.
  for (const made of [words.noPole, `${words.noPole}\u00a0`]) {
    press(page, 'Enter');
    await settle(page);
    assert.equal(document.getElementById('news').textContent, made);
  }
  press(page, 's');
  await settle(page);
  const chosen = status(document).shown;
  assert.ok(chosen.startsWith('s, ') && chosen.endsWith(words.toDrop), chosen);
  press(page, 'Enter');
  // Not before the computer's reply, which comes on the next turns of the event loop.
  assert.equal(status(document).shown, chosen);
  await settle(page);
  const reply = page.game().selected;
  const told = status(document).shown;
  assert.ok(told.startsWith(words.move(words.you, words.where('s', words.place(3, 2),
    words.level(1)))) &&
    told.endsWith(words.yourTurn), told);
  assert.ok(told.includes(`row ${4 - reply[0]}, column ${reply[1] + 1}, level 1`), told);
  assert.equal(said.changes, 4, 'each said once');
  press(page, 'b');
  await settle(page);
  assert.equal(said.changes, 4, 'a key that is not the game\'s says nothing');
});

test('a watched game shows each move as it comes and announces only its start and end',
  async () => {
  let said;
  const page = await startGame({ answer: '3', language: 'ja-JP', replies: DRAWN_GAME,
    beforeOpen: ({ window, document }) => { said = countNews(window, document); } });
  const { document, words } = page;
  assert.equal(page.game().moveCount, 64);
  assert.equal(said.changes, 2, 'the news changes at the start and at the end');
  assert.ok(status(document).shown.startsWith(words.result(64, words.outcome.draw)));
  // Half way through, the line shows the move and the news keeps the start.
  const half = await startGame({ answer: '3', replies: DRAWN_GAME, hold: true });
  for (let move = 0; move < 21; ++move) {
    half.release();
    await settle(half);
  }
  assert.equal(half.game().moveCount, 21);
  assert.equal(status(half.document).shown,
    half.words.watchedMove(21, half.words.dark, half.words.where('z', half.words.place(4, 1),
      half.words.level(4))));
  assert.equal(status(half.document).news, half.words.start[2]);
});

test('after the result a key is said aside, and the result stays on the line', async () => {
  // The computer, moving first, completes z, x, c, v while the human plays 1, 2, 3.
  const page = await startGame({ answer: '2', replies: 'zxcv' });
  const { document, words } = page;
  for (const key of '123') {
    press(page, key);
    press(page, 'Enter');
    await settle(page);
  }
  const result = status(document).shown;
  assert.ok(result.endsWith(words.sentences([words.result(7, words.outcome.computer),
    words.fourInARow(words.cells(['z', 'x', 'c', 'v'], [1, 1, 1, 1]))])), result);
  for (const [key, repeated] of [['Enter', ''], ['s', '\u00a0'], ['Enter', '']]) {
    press(page, key);
    await settle(page);
    assert.equal(status(document).shown, result);
    assert.equal(document.getElementById('aside').textContent, words.over + repeated);
  }
  // The turns of the event loop that follow say nothing more.
  document.getElementById('side-view').click();
  await settle(page);
  assert.deepEqual([status(document).shown, status(document).aside], [result, words.over]);
  assert.deepEqual(page.errors, []);
});

test('a key that the game ignores is told why: no pole chosen, a full pole', async () => {
  // The computer answers each piece on r with one of its own there.
  const page = await startGame({ replies: 'rr' });
  const { document, words } = page;
  for (let move = 0; move < 2; ++move) {
    press(page, 'r');
    press(page, 'Enter');
    await settle(page);
  }
  press(page, 'r');
  await settle(page);
  const name = status(document).shown;
  assert.ok(name.includes(words.full) && !name.includes(words.toDrop), name);
  press(page, 'Enter');
  await settle(page);
  assert.equal(status(document).shown, words.isFull('r'));
  assert.equal(page.game().moveCount, 4);
});
