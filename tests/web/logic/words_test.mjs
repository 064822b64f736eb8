// The page's words: every ending of the real game told in both languages, naming its lines;
// every sentence in both languages, with all that it is given; Japanese as a Japanese reader
// reads it; the page's language; and the rules, written once, where a player looks.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pageTemplate } from '../../../web/make-page.mjs';
import { ROOT } from '../common.mjs';
import { DRAWN_GAME, loadPage, pageWords, press, settle, startGame, WEB } from './harness.mjs';

// Each ending: the moves, the first mover's first, and the answer that chose the order; who
// wins, the lines of four, each its keys and their levels, and in a watched game the last
// move, as [colour, key, level].
const ENDINGS = [
  { moves: 'z1x2c3v', answer: '1', outcome: 'you', lines: [['zxcv', '1111']] },
  { moves: 'z1x2c3v', answer: '2', outcome: 'computer', lines: [['zxcv', '1111']] },
  { moves: 'qzwxec1v', answer: '2', outcome: 'you', lines: [['zxcv', '1111']] },
  { moves: DRAWN_GAME, answer: '2', outcome: 'draw', lines: [] },
  { moves: 'z1x2c3v', answer: '3', outcome: 'first', lines: [['zxcv', '1111']],
    last: ['dark', 'v', 1] },
  { moves: 'qzwxec1v', answer: '3', outcome: 'second', lines: [['zxcv', '1111']],
    last: ['light', 'v', 1] },
  { moves: DRAWN_GAME, answer: '3', outcome: 'draw', lines: [], last: ['light', 'a', 4] },
  // Across the levels, and two lines made by one move.
  { moves: 'zxxcaccvsvdvv', answer: '1', outcome: 'you', lines: [['zxcv', '1234']] },
  { moves: 'zaxscdfqrw4ev', answer: '1', outcome: 'you', lines: [['zxcv', '1111'],
    ['vfr4', '1111']] },
];

test('every ending is told in both languages, naming its lines', async () => {
  for (const language of ['en-US', 'ja-JP']) {
    for (const { moves, answer, outcome, lines, last } of ENDINGS) {
      const human = answer === '3' ? '' : answer === '1' ? 0 : 1;
      const computer = [...moves].filter((_, i) => i % 2 !== human || answer === '3');
      const page = await startGame({ answer, language, replies: computer.join('') });
      for (let move = human; answer !== '3' && move < moves.length; move += 2) {
        press(page, moves[move]);
        press(page, 'Enter');
        await settle(page);
      }
      const { words, document } = page;
      const game = page.game();
      const place = key => game.block.findIndex(([at]) => at === key);
      const expected = words.sentences([words.result(moves.length, words.outcome[outcome]),
        ...lines.map(([keys, levels]) => words.fourInARow(words.cells([...keys],
          [...levels].map(Number)))),
        ...(last ? [words.lastMove(words[last[0]], words.where(last[1], words.place(
          Math.floor(place(last[1]) / 4) + 1, place(last[1]) % 4 + 1), words.level(last[2])))]
          : [])]);
      const status = document.getElementById('news').textContent;
      assert.equal(game.active, 0, moves);
      assert.ok(status.endsWith(expected), `${language}, ${answer}, ${moves}: ${status}`);
    }
  }
});

// Arguments that no sentence says of its own: each must show in what a sentence makes of it.
const SAMPLES = { list: [['Ⓐ', 'Ⓑ']], sentences: [['Ⓐ', 'Ⓑ']], sentence: ['Ⓐ'],
  cells: [['Ⓐ', 'Ⓑ'], [17, 23]], fourInARow: ['Ⓐ'], move: ['Ⓐ', 'Ⓑ'],
  pole: ['Ⓐ', 'Ⓑ'], where: ['Ⓐ', 'Ⓑ', 'Ⓒ'],
  watchedMove: [17, 'Ⓐ', 'Ⓑ'], lastMove: ['Ⓐ', 'Ⓑ'], result: [17, 'Ⓐ'], place: [17, 23],
  row: [17], column: [17], level: [17], isFull: ['Ⓐ'] };

test('every sentence is in both languages, and says all that it is given', () => {
  const { en, ja } = pageWords;
  assert.deepEqual(Object.keys(ja).sort(), Object.keys(en).sort());
  for (const [name, entry] of Object.entries(en)) {
    if (typeof entry !== 'function' || name === 'caption') continue;
    const args = SAMPLES[name];
    assert.ok(args, `${name} has samples`);
    for (const words of [en, ja]) {
      const said = words[name](...args);
      for (const arg of args.flat()) assert.ok(said.includes(String(arg)), `${name}: ${said}`);
    }
  }
  // The captions count the levels from 1 at the bottom.
  for (const words of [en, ja]) {
    [0, 1, 2, 3].forEach(n => assert.ok(words.caption(n).includes(String(n + 1))));
  }
});

test('Japanese reads as Japanese, and the page speaks the browser\'s language', () => {
  const japanese = Object.values(pageWords.ja).flatMap(entry => typeof entry === 'function'
    ? [] : typeof entry === 'object' ? Object.values(entry) : [entry]);
  for (const text of japanese.filter(text => typeof text === 'string')) {
    // No ASCII colon or semicolon, and no space beside a Japanese character.
    assert.doesNotMatch(text, /[:;]|[^\x00-\x7f] | [^\x00-\x7f]/, text);
  }
  // Japanese where the browser's language is, in any region, English otherwise.
  for (const [language, lang] of [['ja-JP', 'ja'], ['JA', 'ja'], ['ja', 'ja'], ['en-US', 'en'],
    ['jam', 'en'], ['', 'en'], ['fr-JA', 'en']]) {
    const { document } = loadPage({ language });
    assert.equal(document.getElementById('status').lang, lang, language);
  }
});

test('the rules are said once, in the help and in the READMEs alike', () => {
  const page = pageTemplate(WEB, pageWords);
  const help = page.slice(page.indexOf('<details id="help">'), page.indexOf('</details>'));
  const flat = text => text.replace(/\s+/g, ' ');
  for (const [lang, readme] of [['ja', 'README.ja.md'], ['en', 'README.md']]) {
    const { rules } = pageWords[lang];
    assert.ok(help.includes(`>${rules}</p>`), `${lang}: the help`);
    // Japanese stays on one line: a line break between its words would show as a space.
    const text = readFileSync(join(ROOT, readme), 'utf8');
    assert.ok((lang === 'ja' ? text : flat(text)).includes(rules), readme);
  }
  // Every paragraph of the help, each language's own.
  for (const [lang, words] of Object.entries(pageWords)) {
    for (const paragraph of words.help) {
      assert.ok(help.includes(`${lang === 'en' ? ' lang="en"' : ''}>${paragraph}</p>`),
        paragraph);
    }
  }
});

// What a Japanese reader found once and could find again unseen: the computer spelt without
// its long vowel in a Japanese text, the console's own bytes aside; a key row spoken as one
// number, which a voice reads as a thousand and more; and an accessible name in two
// languages, the other not marked, which a voice reads in the wrong one.
test('Japanese spells a word one way, keys are spoken one by one, a name speaks its language',
  async () => {
  for (const file of ['README.ja.md', 'docs/browser.ja.md', 'docs/installing.ja.md',
    'docs/playing.ja.md', 'docs/screen-reader.ja.md', 'man/ja/cube4.6', 'desktop/cube4.desktop',
    'windows/README.txt', 'windows/installer.nsi', 'web/page.html', 'web/words.js']) {
    assert.doesNotMatch(readFileSync(join(ROOT, file), 'utf8'), /コンピュータ(?!ー)/, file);
  }
  const spoken = Object.values(pageWords).flatMap(words => Object.entries(words).flatMap(
    ([name, entry]) => typeof entry === 'function' ? [entry(...(SAMPLES[name] ?? [0]))]
      : typeof entry === 'object' ? Object.values(entry) : [entry]));
  for (const text of spoken) assert.doesNotMatch(text, /1234|qwer|asdf|zxcv/i, text);
  for (const language of ['en-US', 'ja-JP']) {
    const { document } = await startGame({ language });
    const check = (text, element) => {
      const lang = element.closest('[lang]').lang;
      if (/[\u3040-\u30ff\u4e00-\u9fff]/.test(text)) assert.equal(lang, 'ja', text);
      if (/[A-Za-z]{2,}/.test(text)) assert.equal(lang, 'en', text);
    };
    for (const element of document.querySelectorAll('button, summary, input, canvas, [role]')) {
      if (element.hasAttribute('aria-label')) {
        check(element.getAttribute('aria-label'), element);
        continue;
      }
      const walker = document.createTreeWalker(element, 4);
      while (walker.nextNode()) {
        const { data, parentElement } = walker.currentNode;
        if (!parentElement.closest('[aria-hidden="true"]')) check(data, parentElement);
      }
    }
  }
});
