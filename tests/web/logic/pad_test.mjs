// The pad as a sighted player sees it: laid out as the game's key block, each pole's pieces as
// marks, the selection, full poles, each side's last piece, where the player's piece would
// land, the winning line, Play again in the drop button's stead; and the same marks over the
// 3D board, at the places where the game shows the pieces.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DRAWN_GAME, press, settle, startGame } from './harness.mjs';

// The human's keys and Enter for each of keys.
async function play(page, keys) {
  for (const key of keys) {
    press(page, key);
    press(page, 'Enter');
    await settle(page);
  }
}

// Each pole's marks, by key: the classes of its marks from the bottom up, and its own.
const looks = document => Object.fromEntries([...document.querySelectorAll('#poles [data-key]')]
  .map(cell => [cell.dataset.key, { cell: [...cell.classList].sort().join(' '),
    marks: [...cell.querySelectorAll('.stack i')].map(mark => mark.className) }]));
// The marks over the 3D board by kind: each ring's centre and each pointer's tip, and the
// points of each winning line's band. Each ring and band lies over a wider twin under it, a
// winning line's rings around its pieces, and each pointer is a triangle pointing right, at
// the piece beside it.
function boardMarks(page) {
  const layer = page.document.getElementById('marks');
  assert.equal(layer.textContent, '');
  const number = (shape, name) => Number(shape.getAttribute(name));
  const marks = { won: [], band: [], next: [], last: [] };
  const shapes = [...layer.children];
  for (let i = 0; i < shapes.length; ++i) {
    const shape = shapes[i];
    if (shape.tagName === 'path') {
      assert.equal(shape.getAttribute('class'), 'last');
      const [x, y, across, down, height] = shape.getAttribute('d')
        .match(/^M(\S+) (\S+)l(\S+) (\S+)v(\S+)z$/).slice(1).map(Number);
      assert.ok(across < 0 && height > 0 && down === -height / 2, shape.getAttribute('d'));
      marks.last.push([x, y]);
      continue;
    }
    const top = shapes[++i];
    const kind = top.getAttribute('class');
    assert.equal(shape.getAttribute('class'), `${kind} under`);
    assert.equal(shape.tagName, top.tagName);
    if (top.tagName === 'polyline') {
      assert.equal(kind, 'won');
      assert.equal(shape.getAttribute('points'), top.getAttribute('points'));
      marks.band.push(top.getAttribute('points'));
    } else {
      const centre = [number(top, 'cx'), number(top, 'cy')];
      assert.deepEqual([number(shape, 'cx'), number(shape, 'cy')], centre);
      if (kind === 'won') assert.ok(number(top, 'r') > page.game().pieceRadius);
      marks[kind].push(centre);
    }
  }
  return marks;
}

// The keys of the poles whose cell, or one of whose marks, has class.
const keysWith = (document, selector) => [...new Set([...document.querySelectorAll(
  `#poles ${selector}`)].map(element => element.closest('[data-key]').dataset.key))].sort();

test('the pad is the key block, each pole showing its key', async () => {
  const page = await startGame({ language: 'ja-JP' });
  const { document, words } = page;
  const rows = [...document.querySelectorAll('#poles [role="row"]')];
  assert.deepEqual(rows.map(row => [...row.children].map(cell => cell.dataset.key).join('')),
    page.game().block.map(([key]) => key).join('').match(/..../g));
  for (const cell of document.querySelectorAll('#poles [data-key]')) {
    assert.equal(cell.role, 'gridcell');
    assert.equal(cell.querySelector('.map').ariaHidden, 'true');
    assert.equal(cell.querySelector('.key').textContent, cell.dataset.key);
    assert.equal(cell.querySelectorAll('.stack i').length, 4);
  }
  assert.equal(document.getElementById('pad').lang, 'ja');
  // The drop button is named for what it does; its key is a hint for the eye alone.
  const drop = document.querySelector('#pad [data-key="Enter"]');
  assert.equal(drop.firstChild.textContent, words.drop);
  assert.equal(drop.lastChild.ariaHidden, 'true');
  assert.equal(drop.getAttribute('aria-keyshortcuts'), 'Enter');
  // Showing the game again makes no second set of poles.
  press(page, 's');
  await settle(page);
  assert.equal(document.querySelectorAll('#poles [data-key]').length, 16);
});

test('the marks show the pieces, the selection, full poles and each last piece', async () => {
  const page = await startGame({ replies: 'vvx' });
  const { document } = page;
  const empty = looks(document);
  assert.ok(Object.values(empty).every(look => look.cell === '' && look.marks.join('') === ''));
  press(page, 's');
  await settle(page);
  assert.deepEqual(keysWith(document, '.selected'), ['s']);
  assert.deepEqual(looks(document).s.marks, ['next', '', '', '']);
  // Over the board, a dashed ring where the piece would land, and no other mark.
  const { places, pieceRadius } = page.game();
  assert.deepEqual(boardMarks(page), { won: [], band: [], last: [],
    next: [places[5][0]] });
  await play(page, 'vv');
  // v holds dark, light, dark, light: full, and the computer's last piece is its top one.
  const pad = looks(document);
  assert.deepEqual(pad.v.marks, ['dark', 'light', 'dark last', 'light last']);
  assert.deepEqual(keysWith(document, '.full'), ['v']);
  assert.deepEqual(keysWith(document, '.selected'), ['v']);
  assert.deepEqual(keysWith(document, '.last'), ['v']);
  assert.equal(document.querySelectorAll('#poles .last').length, 2);
  // Each side's last piece has a pointer, beside it on its left.
  assert.deepEqual(boardMarks(page).last,
    [[places[3][2][0] - pieceRadius * 1.1, places[3][2][1]],
      [places[3][3][0] - pieceRadius * 1.1, places[3][3][1]]]);
  await play(page, 's');
  assert.deepEqual(looks(document).s.marks, ['dark last', '', '', '']);
  assert.deepEqual(looks(document).x.marks, ['light last', '', '', '']);
  assert.deepEqual(looks(document).v.marks, ['dark', 'light', 'dark', 'light']);
  assert.deepEqual(keysWith(document, '.won'), []);
});

test("at the end the line's pieces are marked, and Play again takes the drop button's place",
  async () => {
  // The computer moves first and completes the line z, x, c, v at levels 1 to 4.
  const page = await startGame({ answer: '2', replies: 'zxacsdv' });
  const { document, errors } = page;
  const enter = document.querySelector('#pad [data-key="Enter"]');
  const again = document.getElementById('again');
  assert.ok(again.hidden && !enter.hidden);
  await play(page, 'xccvv');
  enter.focus();
  press(page, 'v');
  enter.click();
  await settle(page);
  assert.equal(page.game().active, 0);
  const pad = looks(document);
  assert.deepEqual(pad.v.marks, ['light', 'light', 'light last', 'dark last won']);
  assert.deepEqual(pad.x.marks, ['light', 'dark won', '', '']);
  assert.deepEqual(pad.c.marks.map(mark => mark.includes('won')), [false, false, true, false]);
  assert.deepEqual(keysWith(document, '.won'), ['c', 'v', 'x', 'z']);
  // Over the board, rings on the line's pieces, joined by a band.
  const { places } = page.game();
  const line = [[0, 0], [1, 1], [2, 2], [3, 3]].map(([pole, level]) => places[pole][level]);
  assert.deepEqual(boardMarks(page).won, line);
  assert.deepEqual(boardMarks(page).band, [line.join(' ')]);
  assert.deepEqual(boardMarks(page).next, []);
  assert.ok(!again.hidden && enter.hidden);
  assert.equal(document.activeElement, again, 'the focus moves from Drop to Play again');
  // Play again loads the page anew.
  assert.deepEqual(errors, []);
  again.click();
  assert.match(errors.join(), /navigation/i);
});

test('a drawn game ends with Play again and no line marked', async () => {
  // The computer's own replies, moving first, to the human's moves of a drawn game.
  const page = await startGame({ answer: '2' });
  await play(page, [...DRAWN_GAME].filter((_, i) => i % 2 === 1));
  const { document } = page;
  assert.equal(page.game().moveCount, 64);
  assert.deepEqual(keysWith(page.document, '.won'), []);
  assert.equal(keysWith(page.document, '.full').length, 16);
  assert.ok(!document.getElementById('again').hidden);
});
