// The console, on the real game: its Shift-JIS output in the panel, its new lines said once,
// the lines answered as standard input, and the question and a wrong answer explained in the
// page's language.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { consoleBytes } from '../../../web/make-page.mjs';
import { QUESTION } from '../common.mjs';
import { loadPage, settle, text, WEB } from './harness.mjs';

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
  // The page is painted with the question, which the game has written: taken as read.
  const { Module } = window;
  clock.run(100);
  assert.equal(painted, QUESTION);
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

test('answers are standard input, typed or tapped, and the game reads them; beside the ' +
  'console, the question and a wrong answer explained in the page\'s language', async () => {
  for (const language of ['en-US', 'ja-JP']) {
    const page = loadPage({ language });
    const { document, window, words } = page;
    const panel = document.getElementById('console');
    const explain = document.getElementById('explain');
    // The game asked: its question and prompt, painted already, are taken as read.
    const painted = panel.textContent;
    assert.deepEqual([explain.textContent, explain.lang], [words.question, words.lang]);
    const answer = document.getElementById('answer');
    const type = (key, init = {}) => answer.dispatchEvent(new window.KeyboardEvent('keydown',
      { key, bubbles: true, ...init }));
    // Only Enter sends, and not while composing; full-width digits, as a Japanese keyboard
    // types them, are the game's digits.
    answer.value = 'x３';
    type('Enter', { isComposing: true });
    type('a');
    assert.equal(answer.value, 'x３');
    type('Enter');
    assert.equal(answer.value, '');
    await settle(page);
    const reprompt = new TextDecoder('shift_jis').decode(bytes('REPROMPT_TEXT'));
    assert.equal(panel.textContent, `${painted}x3\n${reprompt}`);
    assert.equal(explain.textContent, words.reprompt);
    // A circled digit and a full-width space.
    answer.value = '\u3000②';
    type('Enter');
    await settle(page);
    assert.equal(page.game().computer.X, 1, 'the game read 2: it moves first');
    assert.equal(panel.textContent, `${painted}x3\n${reprompt} 2\n`);
    assert.ok(answer.disabled);
    assert.equal(document.documentElement.dataset.ready, '', 'ready once it waits, and loaded');
    assert.deepEqual(page.errors, []);
  }
});

test('the page is ready once the game waits for its answer and the page has loaded', () => {
  const page = loadPage({ setup: window => {
    Object.defineProperty(window.document, 'readyState', { get: () => 'interactive' });
  } });
  const { document, window } = page;
  assert.equal(document.documentElement.dataset.ready, undefined);
  window.dispatchEvent(new window.Event('load'));
  assert.equal(document.documentElement.dataset.ready, '');
  // Once: a later load changes nothing.
  delete document.documentElement.dataset.ready;
  window.dispatchEvent(new window.Event('load'));
  assert.equal(document.documentElement.dataset.ready, undefined);
});
