// Installs the npm packages of tests/web that its lock file pins, unless they are there
// already: its dependencies, which the page's tests under Node need, or with "all" its
// devDependencies too, for the browser suites and the mutation tester.
//   node tests/web/packages.mjs [all]
// Without npm it says what to install and leaves the packages as they are.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const folder = dirname(fileURLToPath(import.meta.url));
const all = process.argv[2] === 'all';
const wanted = JSON.parse(readFileSync(join(folder, 'package.json'), 'utf8'));
const installedFile = join(folder, 'node_modules/.package-lock.json');
const installed = existsSync(installedFile)
  ? JSON.parse(readFileSync(installedFile, 'utf8')).packages : {};
const packages = { ...wanted.dependencies, ...(all ? wanted.devDependencies : {}) };
if (!Object.entries(packages).every(([name, version]) =>
  installed[`node_modules/${name}`]?.version === version)) {
  try {
    execFileSync('npm', ['ci', '--no-audit', '--no-fund', ...(all ? [] : ['--omit=dev'])],
      { cwd: folder, stdio: 'inherit' });
  } catch (error) {
    if (error.code !== 'ENOENT') throw error;
    console.error('npm is not on the PATH: install npm, or run make node-packages.');
    process.exit(1);
  }
}
