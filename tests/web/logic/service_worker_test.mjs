// The site's service worker: every file kept on the first visit, a build's own cache, the old
// builds' caches of this site dropped, and files served from the cache before the network.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { createContext, runInContext } from 'node:vm';
import { WEB } from './harness.mjs';

// The worker as make-page.mjs fills it in, in a context with stand-ins for its caches.
function loadWorker() {
  const listeners = {};
  const caches = new Map([['cube4 http://127.0.0.1/a/ old', new Map()],
    ['other http://127.0.0.1/a/ old', new Map()], ['cube4 http://127.0.0.1/b/ old', new Map()]]);
  const calls = [];
  const self = {
    registration: { scope: 'http://127.0.0.1/a/' },
    addEventListener: (type, listener) => { listeners[type] = listener; },
    skipWaiting: () => calls.push('skipWaiting'),
    clients: { claim: () => calls.push('claim') },
  };
  const context = createContext({ self, Request: class {
    constructor(url, init) { Object.assign(this, { url, ...init }); }
  },
  caches: {
    open: async name => {
      if (!caches.has(name)) caches.set(name, new Map());
      const cache = caches.get(name);
      return {
        addAll: async requests => requests.forEach(request => cache.set(request.url, request)),
        match: async (request, options) => {
          calls.push(options);
          return cache.get(request.url.split('?')[0]);
        },
      };
    },
    keys: async () => [...caches.keys()],
    delete: async name => caches.delete(name),
  },
  fetch: async request => `network ${request.url}`, __stryker__: globalThis.__stryker__ });
  const source = readFileSync(join(WEB, 'service-worker.js'), 'utf8')
    .replace('@VERSION@', 'new').replace('@FILES@', './ cube4.js cube4.wasm');
  runInContext(source, context);
  // Runs the worker's listener for an event, and resolves to what it waited for or answered.
  const fire = (type, request) => new Promise(resolve => listeners[type]({ request,
    waitUntil: resolve, respondWith: resolve }));
  return { caches, calls, fire, listeners };
}

test("the worker keeps every file of its build, and drops only its site's old builds",
  async () => {
  const { caches, calls, fire } = loadWorker();
  await fire('install');
  const kept = caches.get('cube4 http://127.0.0.1/a/ new');
  assert.deepEqual([...kept.keys()], ['./', 'cube4.js', 'cube4.wasm']);
  assert.ok([...kept.values()].every(request => request.cache === 'reload'), 'not from a cache');
  await fire('activate');
  assert.deepEqual([...caches.keys()].sort(), ['cube4 http://127.0.0.1/a/ new',
    'cube4 http://127.0.0.1/b/ old', 'other http://127.0.0.1/a/ old']);
  assert.deepEqual(calls, ['skipWaiting', 'claim']);
});

test('a file comes from the cache, whatever its query, or else from the network', async () => {
  const { fire, calls } = loadWorker();
  await fire('install');
  assert.equal((await fire('fetch', { method: 'GET', url: 'cube4.js?v=2' })).url, 'cube4.js');
  assert.equal(calls.at(-1).ignoreSearch, true);
  assert.equal(await fire('fetch', { method: 'GET', url: 'other.png' }), 'network other.png');
  let answered = false;
  const post = loadWorker();
  post.listeners.fetch({ request: { method: 'POST', url: 'cube4.js' },
    respondWith: () => { answered = true; } });
  assert.equal(answered, false, 'the network has what is not a GET');
});
