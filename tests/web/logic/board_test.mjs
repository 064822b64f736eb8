// What the status line shows and screen readers hear as a game goes on: its start, each move
// once the game has settled, a key's news, a watched game's moves seen but not announced, and
// the result, which stays.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DRAWN_GAME, press, settle, startGame, text } from './harness.mjs';

// The status line's parts: what it shows, and what its live regions say.
function status(document) {
  const news = document.getElementById('news');
  const move = document.getElementById('watched-move');
  return { shown: document.getElementById('status').textContent === '' ? '' : news.classList
    .contains('unseen') ? (move.hidden ? '' : text(move)) : text(news), news: text(news),
  aside: text(document.getElementById('aside')) };
}

test('each order of play starts with its own words, in the page\'s language', () => {
  for (const [answer, language] of [['1', 'en-US'], ['2', 'ja-JP'], ['3', 'en-GB']]) {
    const page = startGame({ answer, language, replies: 'z' });
    const { document, words } = page;
    assert.equal(status(document).news.startsWith(words.start[answer - 1]), true, answer);
    assert.equal(document.getElementById('status').lang, words.lang);
    assert.equal(document.getElementById('aside').lang, words.lang);
  }
});

test('a move is told once the computer has replied, and a key by what it did', () => {
  const page = startGame({ replies: 'vx' });
  const { document, window } = page;
  const news = document.getElementById('news');
  const said = new window.MutationObserver(() => {});
  said.observe(news, { childList: true });
  // The same words again are made new, so that they are said again.
  for (const made of ['No pole is chosen.', 'No pole is chosen.\u00a0']) {
    press(page, 'Enter');
    settle(page);
    assert.equal(news.textContent, made);
  }
  // A press that only selects says how to drop.
  press(page, 's');
  settle(page);
  const selected = 's, row 3, column 2, empty, selected. Press Enter or tap it again to drop ' +
    'a piece.';
  assert.equal(status(document).shown, selected);
  press(page, 'Enter');
  // Not before the computer's reply, which comes on the next turns of the event loop.
  assert.equal(status(document).shown, selected);
  settle(page);
  assert.equal(status(document).shown,
    'You: s, row 3, column 2, level 1. Computer: v, row 4, column 4, level 1. Your turn.');
  assert.equal(said.takeRecords().length, 4, 'each said once');
  press(page, 'b');
  settle(page);
  assert.equal(said.takeRecords().length, 0, 'a key that is not the game\'s says nothing');
});

test('a watched game shows each move as it comes and announces only its start and end', () => {
  const moves = [...DRAWN_GAME];
  let said;
  const page = startGame({ answer: '3', language: 'ja-JP', replies: DRAWN_GAME,
    beforeOpen: ({ window, document }) => {
      said = new window.MutationObserver(() => {});
      said.observe(document.getElementById('news'), { childList: true });
    } });
  const { document, words } = page;
  const news = document.getElementById('news');
  const move = document.getElementById('watched-move');
  assert.equal(page.game.state.moveCount, 64);
  assert.equal(said.takeRecords().length, 2, 'the news changes at the start and at the end');
  assert.match(status(document).shown, /^64手で終局しました。引き分けです。白が最後に打ったのはa、/);
  assert.ok(move.hidden && !news.classList.contains('unseen'));
  // Half way through, the line shows the move.
  const half = startGame({ answer: '3', replies: moves.slice(0, 21).join('') });
  assert.equal(status(half.document).shown, 'Move 21, dark: z, row 4, column 1, level 4.');
  assert.equal(status(half.document).news, half.words.start[2]);
  assert.ok(half.document.getElementById('news').classList.contains('unseen'));
  assert.equal(words.lang, 'ja');
});

test('after the result a key is said aside, and the result stays on the line', () => {
  const page = startGame({ answer: '2', replies: 'zxcv' });
  const { document } = page;
  for (const key of '123') {
    press(page, key);
    press(page, 'Enter');
    settle(page);
  }
  const result = status(document).shown;
  assert.match(result,
    /Computer: v, row 4, column 4, level 1\. Game over after 7 moves: the computer wins\./);
  for (const [key, said] of [['Enter', ''], ['s', '\u00a0'], ['Enter', '']]) {
    press(page, key);
    settle(page);
    assert.equal(status(document).shown, result);
    assert.equal(document.getElementById('aside').textContent, `The game is over.${said}`);
  }
  // The turns of the event loop that follow say nothing more.
  document.getElementById('side-view').click();
  settle(page);
  assert.equal(status(document).shown, result);
  assert.equal(document.getElementById('aside').textContent, 'The game is over.');
  assert.deepEqual(page.errors, []);
});
