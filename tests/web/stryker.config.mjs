// Mutation testing of the page's scripts (make mutate-web): each mutant of web/*.js and of
// make-page.mjs, which bundles them and paints the page, is run against the files of
// tests/web/logic that reach it, each file a process of its own, on the game's host that make
// test builds. The bench page's script is left to the browser suite, which holds the bench
// page to the native bench. The words' own text is not mutated (words.js says so): a test
// would only repeat it; nor is the part of make-page.mjs that writes the built pages (it says
// so). The project is copied to build-mutate/ without the build folders, and the copy removed
// after. The score that it prints is the figure.
import { readdirSync } from 'node:fs';

// A mutant runs the files that reach it, in order, until one fails: the quickest first, so that
// a mutant that a quick file kills costs little. A file not named here runs last.
const QUICKEST_FIRST = ['service_worker', 'worker_pool', 'console_panel', 'screen_reader',
  'input', 'display', 'pad', 'page', 'words'];
const rank = file => {
  const at = QUICKEST_FIRST.indexOf(file.replace('_test.mjs', ''));
  return at < 0 ? QUICKEST_FIRST.length : at;
};
const testFiles = readdirSync(new URL('logic', import.meta.url)).filter(file => file.endsWith('_test.mjs'))
  .sort((a, b) => rank(a) - rank(b)).map(file => `tests/web/logic/${file}`);

export default {
  testRunner: 'tap',
  tap: { testFiles },
  mutate: ['web/*.js', 'web/make-page.mjs', '!web/bench_page.js'],
  // The Japanese texts in docs/, desktop/, windows/ and man/ stay: a test reads them.
  ignorePatterns: ['/build*', '/dist', '/deb'],
  coverageAnalysis: 'perTest',
  // Fails below 85% of the mutants killed.
  thresholds: { high: 95, low: 85, break: 85 },
  disableTypeChecks: false,
  reporters: ['clear-text', 'progress'],
  clearTextReporter: { allowColor: false, logTests: false },
  tempDirName: 'build-mutate',
  cleanTempDir: 'always',
};
