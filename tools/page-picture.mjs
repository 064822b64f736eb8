// Makes the README's picture of the browser edition on a phone: the single file in Debian's
// chromium as a 390 x 844 screen, a few moves played on the pad, the page as a player sees it.
//   node tools/page-picture.mjs CUBE4_HTML OUT.png   (after make web and make web-test-tools)
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { isReady, launchChromium, settle } from '../tests/web/common.mjs';

const [page, out] = process.argv.slice(2);
const browser = await launchChromium({ args: ['--lang=en-US'] });
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true,
    hasTouch: true });
  await tab.goto(pathToFileURL(resolve(page)).href);
  await tab.waitForFunction(isReady);
  await tab.tap('button[data-answer="1"]');
  await settle(tab);
  for (const key of ['s', 'd', 'w']) {
    for (const target of [`#poles [data-key="${key}"]`, '#pad [data-key="Enter"]']) {
      await tab.tap(target);
      await settle(tab);
    }
  }
  await tab.screenshot({ path: out });
} finally {
  await browser.close();
}
