// cube4-bench.html in headless chromium, served over http beside its positions, as cube4-bench
// runs: its lines on standard output, and status 1 unless it ends with its total.
//   node bench.mjs CUBE4_BENCH_HTML [--threads N] POSITIONS_FILE
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium } from './common.mjs';
import { serve } from './serve.mjs';

// The page and the positions in a folder of their own, served: resolves to the server, with
// url(threads) the page's address for that many threads (by default the page's own count).
export async function serveBench(benchHtml, positionsFile) {
  const folder = mkdtempSync(join(tmpdir(), 'cube4-bench-'));
  copyFileSync(benchHtml, join(folder, 'cube4-bench.html'));
  copyFileSync(positionsFile, join(folder, 'positions.txt'));
  const site = await serve(folder, '/');
  return {
    url: threads => `${site.url}cube4-bench.html?positions=positions.txt` +
      (threads === undefined ? '' : `&threads=${threads}`),
    close: async () => {
      await site.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// The bench's lines in the page at url, once it has ended: with its total or with an error.
export async function benchLines(page, url) {
  await page.goto(url);
  const ended = /^(total:|cube4-bench:|usage:)/m;
  await page.waitForFunction(ended => new RegExp(ended, 'm').test(
    document.getElementById('output').textContent), { polling: 'mutation', timeout: 600000 },
    ended.source);
  return (await page.$eval('#output', output => output.textContent)).split('\n')
    .filter(Boolean);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const [benchHtml] = args.splice(0, 1);
  const threads = args[0] === '--threads' ? args.splice(0, 2)[1] : undefined;
  const bench = await serveBench(benchHtml, args[0]);
  const profile = mkdtempSync(join(tmpdir(), 'cube4-chromium-'));
  const browser = await launchChromium({ userDataDir: profile });
  try {
    // Chromium's own start-up keeps both cores of this machine busy for about a second;
    // the bench is timed after it.
    await new Promise(done => setTimeout(done, 2000));
    const lines = await benchLines(await browser.newPage(), bench.url(threads));
    console.log(lines.join('\n'));
    process.exitCode = lines.at(-1).startsWith('total:') ? 0 : 1;
  } finally {
    await browser.close();
    await bench.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
