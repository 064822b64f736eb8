// The status line, between the console and the pad: what happened, in the page's words. Its
// news is also the live region that screen readers hear, so that they hear each sentence
// once. A watched game shows each move there as it comes, seen but not announced, so that a
// screen reader hears only its start and its result; after the result, a word on a key that
// the game ignored goes to screen readers alone, and the result stays on the line.
import { aside, news, statusLine, watchedMove } from './elements.js';
import { words } from './words.js';

for (const element of [statusLine, aside]) element.lang = words.lang;

// A live region is polite, so that it waits for the screen reader to finish; the same text
// again is made to differ by a space, so that it is announced again.
export const announce = (region, text) => {
  region.textContent = region.textContent === text ? text + '\u00a0' : text;
};

// Shows text and announces it.
export function say(text) {
  watchedMove.hidden = true;
  news.classList.remove('unseen');
  announce(news, text);
}

// Shows text in place of the news, which stays for screen readers, unannounced.
export function show(text) {
  watchedMove.textContent = text;
  watchedMove.hidden = false;
  news.classList.add('unseen');
}

// Announces text without showing it.
export const sayAside = text => announce(aside, text);
