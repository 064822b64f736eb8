// The console: standard output shown in its panel, Shift-JIS decoded, and standard input as
// the lines answered in the answer field or by the answer buttons. Beside it, the question
// and a wrong answer explained in the page's language.
import { answer, answers, consoleNews, consolePanel as panel, explain } from './elements.js';
import { announce } from './status_line.js';
import { words } from './words.js';

const decoder = new TextDecoder('shift_jis');
explain.lang = words.lang;
explain.textContent = words.question;

// The panel shows its last lines, also when the layout makes it smaller.
if (typeof ResizeObserver === 'function') {
  new ResizeObserver(() => { panel.scrollTop = panel.scrollHeight; }).observe(panel);
}
// What reaches the panel in one turn of the browser's loop is also said alone in the news
// region, once, as the status line announces.
// The panel scrolls to its end on the next frame, whose layout there is anyway: reading its
// height at once would lay the page out in the middle of the game's work.
let unheard = '';
// Shows text in the panel, as the game's own output is.
export const show = text => {
  panel.append(text);
  requestAnimationFrame(() => { panel.scrollTop = panel.scrollHeight; });
  if (unheard === '') {
    setTimeout(() => {
      announce(consoleNews, unheard);
      unheard = '';
    });
  }
  unheard += text;
};

// The page is painted with the question already in the panel; the game's first output
// repeats it and is taken as read, up to the first text that differs.
let painted = panel.textContent;
// What the game writes after an answer and before its window opens can only be its
// re-prompt: the answer was not one that it takes.
let answered = false;
let windowOpen = false;
// Standard output's bytes, as the game writes them.
export const write = bytes => {
  const text = decoder.decode(bytes, { stream: true });
  if (answered && !windowOpen) explain.textContent = words.reprompt;
  if (painted?.startsWith(text)) {
    painted = painted.slice(text.length);
    return;
  }
  painted = null;
  show(text);
};

// The game has its answer and its window: the answer field takes no more.
export function close() {
  windowOpen = true;
  answer.disabled = true;
  answer.blur();
}

// Standard input: the lines answered, as bytes, and a reader waiting.
const input = [];
let reader = null;
const deliver = () => {
  if (reader === null || input.length === 0) return;
  const { buffer, size, resolve } = reader;
  reader = null;
  const count = Math.min(size, input.length);
  HEAPU8.set(input.splice(0, count), buffer);
  resolve(count);
};
// A line as the game reads it: full-width digits and the other forms that the Unicode
// standard takes as 1, 2 or 3 (as a Japanese keyboard types them) become those digits.
const sendLine = typed => {
  const line = typed.normalize('NFKC');
  answered = true;
  show(line + '\n');
  input.push(...new TextEncoder().encode(line + '\n'));
  deliver();
};
answer.addEventListener('keydown', event => {
  if (event.key !== 'Enter' || event.isComposing) return;
  const line = answer.value;
  answer.value = '';
  sendLine(line);
});
for (const button of answers.querySelectorAll('button')) {
  button.addEventListener('click', () => sendLine(button.dataset.answer));
}

// Resolves to the count of up to size bytes of standard input copied to buffer, once there
// are any.
export const read = (buffer, size) => new Promise(resolve => {
  reader = { buffer, size, resolve };
  deliver();
});
