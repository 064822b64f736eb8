// Mutation testing of the page's scripts (make mutate-web): each mutant of web/*.js and of
// make-page.mjs, which bundles them and paints the page, is run against the files of
// tests/web/logic that reach it, each file a process of its own, on the game's host that make
// test builds. The bench page's script is left to the browser suite, which holds the bench
// page to the native bench. The words' own text is not mutated (words.js says so): a test
// would only repeat it; nor is the part of make-page.mjs that writes the built pages (it says
// so). The project is copied to build-mutate/ without the build folders, and the copy removed
// after. The score that it prints is the figure.
export default {
  testRunner: 'tap',
  // A mutant runs the files that reach it, in this order, until one fails: the quickest
  // first, so that a mutant that a quick file kills costs little.
  tap: { testFiles: ['service_worker', 'worker_pool', 'console_panel', 'screen_reader', 'input',
    'display', 'pad', 'page', 'words'].map(name => `tests/web/logic/${name}_test.mjs`) },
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
