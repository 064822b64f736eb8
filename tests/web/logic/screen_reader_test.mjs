// The board as a screen reader reads it and the keyboard alone walks it: one Tab stop in the
// grid, moved by the arrows and the pole keys, each pole named by its pieces; the board as text.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { press, settle, startGame, text } from './harness.mjs';

const cell = (document, key) => document.querySelector(`#poles [data-key="${key}"]`);
// The keys of the grid's cells that Tab stops at.
const stops = document => [...document.querySelectorAll('#poles [data-key]')]
  .filter(element => element.tabIndex >= 0).map(element => element.dataset.key);

test('one Tab stop, which the arrows move as the key block lies, stopping at its edges',
  async () => {
  const page = await startGame({ replies: 'x' });
  const { document, clock } = page;
  assert.deepEqual(stops(document), ['1']);
  cell(document, '1').focus();
  const walk = [['ArrowRight', '2'], ['ArrowDown', 'w'], ['ArrowLeft', 'q'], ['ArrowLeft', 'q'],
    ['ArrowUp', '1'], ['ArrowUp', '1'], ['ArrowDown', 'q'], ['ArrowDown', 'a'], ['ArrowDown', 'z'],
    ['ArrowDown', 'z'], ['ArrowRight', 'x'], ['ArrowRight', 'c'], ['ArrowRight', 'v'],
    ['ArrowRight', 'v'], ['ArrowUp', 'f']];
  const modifiers = [{ altKey: true }, { ctrlKey: true }, { metaKey: true }];
  walk.forEach(([arrow, key], i) => {
    // A modified arrow is the browser's.
    const modified = i % 5 === 0 ? modifiers[i / 5] : null;
    const event = new page.window.KeyboardEvent('keydown', { key: arrow, bubbles: true,
      cancelable: true, ...modified });
    document.activeElement.dispatchEvent(event);
    if (modified !== null) {
      assert.equal(event.defaultPrevented, false);
      press(page, arrow);
    }
    assert.equal(document.activeElement.dataset.key, key, `${arrow} to ${key}`);
    assert.deepEqual(stops(document), [key]);
  });
  // An arrow that is not on a pole is the browser's.
  const stray = new page.window.KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true,
    cancelable: true });
  document.getElementById('poles').dispatchEvent(stray);
  assert.ok(!stray.defaultPrevented);
  assert.equal(document.activeElement.dataset.key, 'f');
  // Leaving the grid, the stop is the pole last focused, until a pole is selected; then it
  // is the selected pole, whichever the focus left.
  document.getElementById('side-view').focus();
  clock.run();
  assert.deepEqual(stops(document), ['f']);
  press(page, 'x');
  press(page, 'Enter');
  await settle(page);
  assert.deepEqual(stops(document), ['x']);
  cell(document, '3').focus();
  assert.deepEqual(stops(document), ['3']);
  document.getElementById('side-view').focus();
  clock.run();
  assert.deepEqual(stops(document), ['x']);
  // Other keys in the grid are the game's.
  cell(document, 'x').focus();
  const enter = new page.window.KeyboardEvent('keydown', { key: 'Home', bubbles: true,
    cancelable: true });
  document.activeElement.dispatchEvent(enter);
  assert.equal(document.activeElement.dataset.key, 'x');
  assert.deepEqual(page.errors, []);
});

test('each pole is named by its pieces, and the board as text shows each level', async () => {
  const page = await startGame({ language: 'ja-JP', replies: 'vvx' });
  const { document } = page;
  for (const key of 'vvs') {
    press(page, key);
    press(page, 'Enter');
    await settle(page);
  }
  const name = key => text(cell(document, key).querySelector('.unseen'));
  assert.equal(name('v'), 'v、黒、白、黒、白、満杯');
  assert.equal(name('s'), 's、黒');
  assert.equal(name('x'), 'x、白、選択中');
  assert.equal(name('z'), 'z、空き');
  const levels = document.getElementById('levels');
  assert.equal(levels.querySelector('div').lang, 'ja');
  assert.equal(text(levels.querySelector('p')),
    '黒が最後に打ったのはs（3行目、2列目）の1段目です。' +
    '白が最後に打ったのはx（4行目、2列目）の1段目です。');
  // A table a level, from the bottom, its columns and rows headed as the places are said.
  const tables = [...levels.querySelectorAll('table')];
  const { words } = page;
  assert.equal(tables.length, 4);
  for (const [level, table] of tables.entries()) {
    assert.ok(table.caption.textContent.includes(words.level(level + 1)));
    const rows = [...table.rows];
    assert.deepEqual([...rows[0].cells].map(c => c.textContent),
      ['', ...[1, 2, 3, 4].map(words.column)]);
    assert.deepEqual([...rows[0].querySelectorAll('th')].map(th => th.scope), Array(4).fill('col'));
    assert.deepEqual(rows.slice(1).map(row => row.cells[0].textContent),
      [1, 2, 3, 4].map(words.row));
    assert.ok(rows.slice(1).every(row => row.cells[0].scope === 'row'));
    // The cells in the key block's layout: each row's keys, each cell its piece at level.
    const expected = page.game().block.map(([key]) => key).join('').match(/..../g)
      .map(keys => [...keys].map(key => key === 'v' ? ['黒', '白', '黒', '白'][level]
        : level > 0 ? '空き' : { s: '黒', x: '白' }[key] ?? '空き'));
    assert.deepEqual(rows.slice(1).map(row => [...row.cells].slice(1).map(c => c.textContent)),
      expected, `level ${level + 1}`);
  }
  // A name or a cell of the board as text changes only when its words do, so that a screen
  // reader hears no change where there is none.
  const changed = new Set();
  new page.window.MutationObserver(records => records.forEach(({ target }) => changed.add(
    target.closest('[data-key]')?.dataset.key ?? target.closest('td')?.tagName ??
      (target.id || target.tagName)))).observe(document.body, { childList: true,
    subtree: true, characterData: true });
  press(page, 'c');
  await settle(page);
  assert.deepEqual([...changed].sort(), ['c', 'marks', 'news', 'x']);
});

test('a pole key in the grid takes the focus to its pole, and on it says its name', async () => {
  const page = await startGame({ replies: 'x' });
  const { document } = page;
  const news = document.getElementById('news');
  cell(document, 'q').focus();
  press(page, 'f');
  await settle(page);
  assert.equal(document.activeElement, cell(document, 'f'));
  assert.equal(text(news), page.words.toDrop, 'the screen reader reads the focused pole');
  press(page, 'f');
  await settle(page);
  assert.equal(text(news), `f, empty, selected. ${page.words.toDrop}`);
  assert.equal(document.getElementById('poles').ariaLabel, 'Poles');
});
