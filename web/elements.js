// The page's elements that its scripts use, each looked up once, by the id that page.html
// gives it.
const byId = id => document.getElementById(id);

export const canvas = byId('canvas');
export const sideView = byId('side-view');
export const marksLayer = byId('marks');
export const consolePanel = byId('console');
export const consoleNews = byId('console-news');
export const statusLine = byId('status');
export const news = byId('news');
export const watchedMove = byId('watched-move');
export const aside = byId('aside');
export const pad = byId('pad');
export const poles = byId('poles');
export const again = byId('again');
export const drop = pad.querySelector('[data-key="Enter"]');
export const explain = byId('explain');
export const answers = byId('answers');
export const answer = byId('answer');
export const levels = byId('levels');
