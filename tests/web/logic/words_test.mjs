// The page's words: every ending told in both languages, naming its line; Japanese as a
// Japanese reader reads and hears it; and the rules, written once, where a player looks.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pageTemplate } from '../../../web/make-page.mjs';
import { DRAWN_GAME, pageWords, played, POLE_KEYS, ROOT, scripts, WEB } from './harness.mjs';

const LANGUAGES = { en: 'en-US', ja: 'ja-JP' };

// Each ending: the moves, the answer that chose the order, and the result as each language
// tells it.
const ENDINGS = [
  { name: 'the human, moving first, wins', moves: 'z1x2c3v', answer: '1',
    en: 'Game over after 7 moves: you win. Four in a row: z, x, c, v at level 1.',
    ja: '7手で終局しました。あなたの勝ちです。四つ並んだのはz、x、c、vの1段目です。' },
  { name: 'the computer, moving first, wins', moves: 'z1x2c3v', answer: '2',
    en: 'Game over after 7 moves: the computer wins. Four in a row: z, x, c, v at level 1.',
    ja: '7手で終局しました。コンピュータの勝ちです。四つ並んだのはz、x、c、vの1段目です。' },
  { name: 'the human, moving second, wins', moves: 'qzwxec1v', answer: '2',
    en: 'Game over after 8 moves: you win. Four in a row: z, x, c, v at level 1.',
    ja: '8手で終局しました。あなたの勝ちです。四つ並んだのはz、x、c、vの1段目です。' },
  { name: 'a draw', moves: DRAWN_GAME, answer: '2',
    en: 'Game over after 64 moves: a draw.', ja: '64手で終局しました。引き分けです。' },
  { name: 'a watched game won by the first mover', moves: 'z1x2c3v', answer: '3',
    en: 'Game over after 7 moves: dark, the first mover, wins. Four in a row: z, x, c, v at ' +
      'level 1. Last move of dark: v, row 4, column 4, level 1.',
    ja: '7手で終局しました。先手（黒）の勝ちです。四つ並んだのはz、x、c、vの1段目です。' +
      '黒が最後に打ったのはv、4行目、4列目、1段目です。' },
  { name: 'a watched game won by the second mover', moves: 'qzwxec1v', answer: '3',
    en: 'Game over after 8 moves: light, the second mover, wins. Four in a row: z, x, c, v at ' +
      'level 1. Last move of light: v, row 4, column 4, level 1.',
    ja: '8手で終局しました。後手（白）の勝ちです。四つ並んだのはz、x、c、vの1段目です。' +
      '白が最後に打ったのはv、4行目、4列目、1段目です。' },
  { name: 'a watched draw', moves: DRAWN_GAME, answer: '3',
    en: 'Game over after 64 moves: a draw. Last move of light: a, row 3, column 1, level 4.',
    ja: '64手で終局しました。引き分けです。白が最後に打ったのはa、3行目、1列目、4段目です。' },
  { name: 'a line across the levels', moves: 'zxxcaccvsvdvv', answer: '1',
    en: 'Game over after 13 moves: you win. Four in a row: z at level 1, x at level 2, c at ' +
      'level 3, v at level 4.',
    ja: '13手で終局しました。あなたの勝ちです。四つ並んだのはzの1段目、xの2段目、cの3段目、' +
      'vの4段目です。' },
  { name: 'two lines made by one move', moves: 'zaxscdfqrw4ev', answer: '1',
    en: 'Game over after 13 moves: you win. Four in a row: v, f, r, 4 at level 1; and z, x, ' +
      'c, v at level 1.',
    ja: '13手で終局しました。あなたの勝ちです。四つ並んだのはv、f、r、4の1段目と、z、x、c、v' +
      'の1段目です。' },
];

// Each side's last piece after moves, as the page keeps it.
function lastPieces(moves, answer) {
  const last = {};
  for (let count = 1; count <= moves.length; ++count) {
    const before = played(moves.slice(0, count - 1), answer);
    const after = played(moves.slice(0, count), answer);
    const pole = after.poles.findIndex((pieces, pole) => pieces !== before.poles[pole]);
    last[after.poles[pole].at(-1)] = { pole, level: after.poles[pole].length - 1 };
  }
  return last;
}

test('every ending is told in both languages, naming its lines', () => {
  for (const [lang, language] of Object.entries(LANGUAGES)) {
    const telling = scripts(['words.js', 'telling.js'], language)('telling');
    for (const ending of ENDINGS) {
      const game = played(ending.moves, ending.answer);
      assert.equal(game.active, 0, ending.name);
      assert.equal(telling.resultText(game, lastPieces(ending.moves, ending.answer)),
        ending[lang], `${lang}: ${ending.name}`);
    }
  }
});

// What the words make of every entry of the table, called with sample places and counts.
function sentences(words) {
  return Object.entries(words).flatMap(([name, entry]) => {
    if (typeof entry === 'string') return [[name, entry]];
    if (Array.isArray(entry)) return entry.map((text, i) => [`${name}[${i}]`, text]);
    if (typeof entry === 'object') return Object.entries(entry).map(([key, text]) => [key, text]);
    const samples = { list: [['a', 'b']], sentences: [['a', 'b']], cells: [['z', 'x'], [1, 2]],
      fourInARow: [['z']], move: ['x', 'y'], watchedMove: [3, 'x', 'y'], lastMove: ['x', 'y'],
      result: [12, 'x'], place: [2, 3], caption: [0] };
    return [[name, entry(...(samples[name] ?? [1]))]];
  });
}

test('both languages have every sentence, and Japanese reads as Japanese', () => {
  const { en, ja } = pageWords;
  assert.deepEqual(Object.keys(ja).sort(), Object.keys(en).sort());
  for (const [name, text] of [...sentences(en), ...sentences(ja)]) {
    assert.ok(typeof text === 'string' && text !== '' && !/undefined|NaN|\[object/.test(text),
      `${name}: ${text}`);
  }
  for (const [name, text] of sentences(ja)) {
    // No ASCII colon or semicolon, and no space beside a Japanese character.
    assert.doesNotMatch(text, /[:;]|[^\x00-\x7f] | [^\x00-\x7f]/, `${name}: ${text}`);
  }
  // Places as the help names them, and an empty pole that is not read as the sky.
  assert.equal(ja.place(3, 1), '3行目、1列目');
  assert.equal(ja.level(2), '2段目');
  assert.equal(ja.empty, '空き');
  // The page's language: Japanese where the browser's is, in any region, English otherwise.
  for (const [language, lang] of [['ja-JP', 'ja'], ['JA', 'ja'], ['ja', 'ja'], ['en-US', 'en'],
    ['jam', 'en'], ['', 'en'], ['fr-JA', 'en']]) {
    assert.equal(scripts(['words.js'], language)('words.lang'), lang, language);
  }
});

test('the rules are said once, in the help and in the READMEs alike', () => {
  const page = pageTemplate(WEB, pageWords);
  const help = page.slice(page.indexOf('<details id="help">'), page.indexOf('</details>'));
  const flat = text => text.replace(/\s+/g, ' ');
  for (const [lang, readme] of [['ja', 'README.ja.md'], ['en', 'README.md']]) {
    const { rules } = pageWords[lang];
    assert.match(rules, /64/);
    assert.ok(help.includes(`>${rules}</p>`), `${lang}: the help`);
    // Japanese stays on one line: a line break between its words would show as a space.
    const text = readFileSync(join(ROOT, readme), 'utf8');
    assert.ok((lang === 'ja' ? text : flat(text)).includes(rules), readme);
  }
  // The help tells the answers and names the key block's rows, as the game's table has them.
  for (const words of Object.values(pageWords)) {
    const help = words.help.join(' ');
    for (const named of ['1', '2', '3', ...POLE_KEYS.match(/..../g)]) {
      assert.ok(help.includes(named), `${words.lang}: ${named}`);
    }
  }
  // Every paragraph of the help, each language's own.
  for (const [lang, words] of Object.entries(pageWords)) {
    for (const paragraph of words.help) {
      assert.ok(help.includes(`${lang === 'en' ? ' lang="en"' : ''}>${paragraph}</p>`),
        paragraph);
    }
  }
});
