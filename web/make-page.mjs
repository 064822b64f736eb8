// Makes the browser edition's pages from web/page.html and its scripts, with the notices of
// the code that emscripten (at EMSCRIPTEN_ROOT) compiles into the game, and the search
// workers' module WORKER_WASM inside:
//   node make-page.mjs single WEB_DIR EMSCRIPTEN_ROOT WORKER_WASM SHELL
//       the shell of the one self-contained file, for emcc, the notices in a comment
//   node make-page.mjs site WEB_DIR EMSCRIPTEN_ROOT WORKER_WASM SITE_DIR
//       the site around cube4.js and cube4.wasm, which emcc left in SITE_DIR: index.html, the
//       manifest, the icons, NOTICES.txt and the service worker
//   node make-page.mjs bench WEB_DIR EMSCRIPTEN_ROOT WORKER_WASM SHELL
//       the shell of cube4-bench.html, for emcc
// Each page's scripts are ES modules, from page.js (bench_page.js for the bench), bundled by
// esbuild into one script that runs strict. Imported, this file gives the bundle, the page's
// words and the page before its scripts run, as the tests under Node load them.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// The modules that entry imports, from WEB_DIR, as one classic script that runs strict, and
// what entry exports as the global globalName, if given. The entry is a file there, or the
// text of one. Module paths stay relative to WEB_DIR, so that no build's folder shows.
export const bundle = (web, entry, globalName) => execFileSync('esbuild', [
  ...(entry.endsWith('.js') ? [entry] : ['--sourcefile=entry.js']), '--bundle',
  '--format=iife', '--banner:js="use strict";', '--charset=utf8', '--log-level=warning',
  ...(globalName ? [`--global-name=${globalName}`] : []),
], { cwd: web, encoding: 'utf8', input: entry.endsWith('.js') ? '' : entry });

// The bytes of the game's console text NAME, from its own Shift-JIS texts in flow/ beside
// WEB_DIR.
export function consoleBytes(web, name) {
  const texts = readFileSync(join(web, '../flow/console_texts.hpp'), 'latin1');
  return Buffer.from(
    [...texts.match(new RegExp(`\\b${name} =([^;]*);`))[1].matchAll(/"((?:[^"\\]|\\.)*)"/g)]
      .map(([, literal]) => literal.replace(/\\(x[0-9a-f]{2}|n)/gi, (_, escape) =>
        escape === 'n' ? '\n' : String.fromCharCode(parseInt(escape.slice(1), 16))))
      .join(''), 'latin1');
}
const consoleText = (web, name) => new TextDecoder('shift_jis').decode(consoleBytes(web, name));

// The page's words in every language, by language, as words.js in WEB_DIR has them.
export const readPageWords = async web =>
  (await import(pathToFileURL(join(web, 'words.js')).href)).pageWords;

// The window's first frame in the page's opening view, which the page shows until the window
// opens: a file beside the site's page, inside the single file.
const STILL = 'still.png';

const html = text => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// web/page.html in WEB_DIR as the page shows it before its scripts run: painted with the
// game's question and prompt, with the help in Japanese and English from the page's words,
// by language, and the search workers' module, searchWasm, in base64, as its element.
export function pageTemplate(web, { ja, en }, searchWasm = '', still = STILL) {
  const paragraphs = (words, lang) => [words.rules, ...words.help]
    .map(text => `    <p${lang}>${html(text)}</p>\n`).join('');
  // The page says what it is, and shows its colours, as the site's manifest does.
  const manifest = JSON.parse(readFileSync(join(web, 'manifest.webmanifest'), 'utf8'));
  return readFileSync(join(web, 'page.html'), 'utf8')
    .replace('@DESCRIPTION@', html(manifest.description))
    .replaceAll('@THEME_COLOR@', manifest.theme_color)
    .replace('@BACKGROUND_COLOR@', manifest.background_color)
    .replace('@STILL@', still)
    .replace('<!--QUESTION-->', html(`${consoleText(web, 'QUESTION_TEXT')}\n` +
      `${consoleText(web, 'CHOICES_TEXT')}\n`))
    .replace('<!--PROMPT-->', html(consoleText(web, 'PROMPT_TEXT')))
    .replace('<!--HELP-->\n', paragraphs(ja, '') + paragraphs(en, ' lang="en"'))
    .replace('<!--SEARCH_WASM-->', searchWasmElement(searchWasm));
}

// The workers' module as the page carries it: text that no browser runs.
const searchWasmElement = base64 =>
  `<script type="text/plain" id="search-wasm">${base64}</script>`;

// Stryker disable all: writing the built pages from emscripten's output, which the browser
// suites load, and make web runs; the tests under Node have no such output.
if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  await main(...process.argv.slice(2));
}

async function main(mode, web, emscripten, workerWasm, out) {
  const read = name => readFileSync(join(web, name));
  const wasm = readFileSync(workerWasm).toString('base64');
  const template = pageTemplate(web, await readPageWords(web), wasm, mode === 'single'
    ? `data:image/png;base64,${read(STILL).toString('base64')}` : STILL);
  const script = bundle(web, 'page.js');
  const style = template.match(/<style>([^]*?)<\/style>/)[1];

  const page = (root, head, scripts) => template.replace('<!--ROOT-->', root)
    .replace('<!--HEAD-->', head).replace('<!--SCRIPTS-->', scripts);
  const sha256 = bytes => createHash('sha256').update(bytes).digest();

  // Emscripten's copyright lines from Debian's copyright file of the package, and musl's own
  // notice from emscripten's copy of it.
  const DEBIAN_COPYRIGHT = '/usr/share/doc/emscripten/copyright';
  const copyright = (existsSync(DEBIAN_COPYRIGHT) ? readFileSync(DEBIAN_COPYRIGHT, 'utf8') : '')
    .match(/^Files:\n \*\nCopyright:\n((?: .*\n)+?)(?=\S)/m);
  const notices = read('NOTICES.in').toString()
    .replace('@EMSCRIPTEN_COPYRIGHT@',
      copyright ? copyright[1].trim().replace(/ +/g, ' ') : 'the Emscripten Authors')
    .replace('@MUSL_COPYRIGHT@', readFileSync(join(emscripten, 'system/lib/libc/musl/COPYRIGHT'),
      'utf8').trim());

  if (mode === 'single') {
    const favicon = read('icons/icon-32.png').toString('base64');
    writeFileSync(out, page('', [`<!--\n${notices}\n-->`,
      `<link rel="icon" type="image/png" href="data:image/png;base64,${favicon}">`].join('\n'),
      `<script>${script}</script>\n{{{ SCRIPT }}}`));
  } else if (mode === 'site') {
    const ICONS = ['icon-32.png', 'icon-192.png', 'icon-512.png'];
    for (const icon of ICONS) copyFileSync(join(web, 'icons', icon), join(out, icon));
    copyFileSync(join(web, STILL), join(out, STILL));
    copyFileSync(join(web, 'manifest.webmanifest'), join(out, 'manifest.webmanifest'));
    writeFileSync(join(out, 'NOTICES.txt'), notices);
    const hash = text => `'sha256-${sha256(text).toString('base64')}'`;
    // Only the site's own files, the page's own script and style, compiling WebAssembly, and
    // the service worker and the search workers, which the page makes from its own script.
    const policy = [`default-src 'self'`, `script-src 'self' ${hash(script)} 'wasm-unsafe-eval'`,
      `worker-src 'self' blob:`, `style-src 'self' ${hash(style)}`, `base-uri 'none'`,
      `object-src 'none'`, `form-action 'none'`].join('; ');
    writeFileSync(join(out, 'index.html'), page(' data-service-worker="sw.js"', [
      `<meta http-equiv="Content-Security-Policy" content="${policy}">`,
      '<link rel="manifest" href="manifest.webmanifest">',
      '<link rel="icon" type="image/png" href="icon-32.png">',
      '<link rel="apple-touch-icon" href="icon-192.png">',
      '<link rel="license" href="NOTICES.txt">',
    ].join('\n'), `<script>${script}</script>\n<script async src="cube4.js"></script>`));
    // The worker's version is the hash of every other file: a new build is a new worker.
    const FILES = ['index.html', 'cube4.js', 'cube4.wasm', 'manifest.webmanifest', 'NOTICES.txt',
      STILL, ...ICONS];
    const version = sha256(Buffer.concat(FILES.map(file => sha256(readFileSync(join(out, file))))))
      .toString('hex').slice(0, 16);
    writeFileSync(join(out, 'sw.js'), read('service-worker.js').toString()
      .replace('@VERSION@', version).replace('@FILES@', ['./', ...FILES].join(' ')));
  } else if (mode === 'bench') {
    writeFileSync(out, ['<!doctype html>', '<html lang="en">', '<head>', '<meta charset="utf-8">',
      '<title>cube4-bench</title>', `<!--\n${notices}\n-->`, '</head>', '<body>',
      '<pre id="output"></pre>', searchWasmElement(wasm),
      `<script>${bundle(web, 'bench_page.js')}</script>`,
      '{{{ SCRIPT }}}', '</body>', '</html>', ''].join('\n'));
  } else {
    console.error('usage: node make-page.mjs single|site|bench WEB_DIR EMSCRIPTEN_ROOT ' +
      'WORKER_WASM OUT');
    process.exit(2);
  }
}
// Stryker restore all
