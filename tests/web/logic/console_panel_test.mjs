// The console: the game's Shift-JIS output in the panel, its new lines said once, the lines
// answered as standard input, and the question and a wrong answer explained in the page's
// language.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { consoleBytes } from '../../../web/make-page.mjs';
import { loadPage, text, WEB } from './harness.mjs';

const bytes = name => new Uint8Array(consoleBytes(WEB, name));

test('the game\'s output shows once, decoded, and its new lines are said once', () => {
  const page = loadPage();
  const { document, window, clock } = page;
  const panel = document.getElementById('console');
  const news = document.getElementById('console-news');
  const painted = panel.textContent;
  let scrolled = 0;
  Object.defineProperty(panel, 'scrollHeight', { get: () => 480 });
  Object.defineProperty(panel, 'scrollTop', { set: value => { scrolled = value; } });
  // The page is painted with the question, which the game then writes: taken as read.
  const { Module } = window;
  const newline = new Uint8Array([10]);
  for (const written of [bytes('QUESTION_TEXT'), newline, bytes('CHOICES_TEXT'), newline,
    bytes('PROMPT_TEXT')]) Module.cube4Write(written);
  clock.run(100);
  assert.equal(panel.textContent, painted);
  assert.equal(news.textContent, '');
  // A result line, its last character split between two writes.
  const line = bytes('DRAW_TEXT');
  Module.cube4Write(line.subarray(0, line.length - 1));
  Module.cube4Write(line.subarray(line.length - 1));
  Module.cube4Write(new Uint8Array([10]));
  assert.equal(news.textContent, '', 'said on the next turn of the loop');
  clock.run(0);
  assert.equal(news.textContent, '引き分け\n');
  assert.equal(panel.textContent, painted + '引き分け\n');
  assert.equal(scrolled, 0, 'scrolled on the next frame');
  clock.run(16);
  assert.equal(scrolled, 480);
  scrolled = 0;
  Module.cube4Write(line);
  Module.cube4Write(new Uint8Array([10]));
  clock.run(16);
  assert.equal(news.textContent, '引き分け\n\u00a0', 'the same words again, made new');
  assert.equal(scrolled, 480, 'scrolled again');
  Module.cube4Write(new Uint8Array([0x21, 10]));
  clock.run(16);
  assert.equal(text(news), '!\n');
});

test('answers are standard input: typed or tapped, shown, and read as they come', async () => {
  const page = loadPage();
  const { document, window, clock } = page;
  const { Module } = window;
  const panel = document.getElementById('console');
  const painted = panel.textContent;
  const answer = document.getElementById('answer');
  const type = (key, init = {}) => answer.dispatchEvent(new window.KeyboardEvent('keydown',
    { key, bubbles: true, ...init }));
  // Typed before the game reads: kept until it does, a few bytes at a time; full-width
  // digits, as a Japanese keyboard types them, are the game's digits.
  answer.value = 'x３';
  type('Enter', { isComposing: true });
  type('a');
  assert.equal(answer.value, 'x３', 'only Enter sends, and not while composing');
  type('Enter');
  assert.equal(answer.value, '');
  let count = await Module.cube4ReadInput(8, 2);
  assert.equal(count, 2);
  assert.deepEqual([...window.HEAPU8.subarray(8, 10)], [0x78, 0x33]);
  count = await Module.cube4ReadInput(20, 16);
  assert.equal(count, 1);
  assert.equal(window.HEAPU8[20], 10);
  // Waiting: the next answer, by its button.
  const read = Module.cube4ReadInput(30, 16);
  document.querySelector('[data-answer="2"]').click();
  assert.equal(await read, 2);
  assert.deepEqual([...window.HEAPU8.subarray(30, 32)], [0x32, 10]);
  assert.equal(panel.textContent, painted + 'x3\n2\n');
  // A circled digit and a full-width space, typed.
  answer.value = '\u3000②';
  type('Enter');
  assert.equal(await Module.cube4ReadInput(40, 16), 3);
  assert.deepEqual([...window.HEAPU8.subarray(40, 43)], [0x20, 0x32, 10]);
  clock.run(16);
  assert.equal(document.documentElement.dataset.ready, '', 'ready once it waits, and loaded');
  assert.deepEqual(page.errors, []);
});

test('the page is ready once the game waits for its answer and the page has loaded', () => {
  const page = loadPage({ setup: window => {
    Object.defineProperty(window.document, 'readyState', { get: () => 'interactive' });
  } });
  const { document, window } = page;
  window.Module.cube4ReadInput(0, 4);
  assert.equal(document.documentElement.dataset.ready, undefined);
  window.dispatchEvent(new window.Event('load'));
  assert.equal(document.documentElement.dataset.ready, '');
  // Once: a later load changes nothing.
  delete document.documentElement.dataset.ready;
  window.dispatchEvent(new window.Event('load'));
  assert.equal(document.documentElement.dataset.ready, undefined);
});

test('beside the console, the question explained in the page\'s language, and a wrong answer',
  () => {
  for (const language of ['en-US', 'ja-JP']) {
    const { document, window, words } = loadPage({ language });
    const explain = document.getElementById('explain');
    assert.deepEqual([explain.textContent, explain.lang], [words.question, words.lang]);
    // The game's output before an answer is the question; after one, and before the window
    // opens, its re-prompt.
    window.Module.cube4Write(bytes('PROMPT_TEXT'));
    assert.equal(explain.textContent, words.question);
    const answer = document.getElementById('answer');
    answer.value = 'x';
    answer.dispatchEvent(new window.KeyboardEvent('keydown', { key: 'Enter' }));
    window.Module.cube4Write(bytes('REPROMPT_TEXT'));
    assert.equal(explain.textContent, words.reprompt);
  }
});
