// The page in Chromium, as on a phone held sideways (844x390 at pixel ratio 2, touch) on the same network, over
// https from the server scripts/web runs, trusting this machine's own authority: the scenario page prints
// what the desktop build prints; the menu is worked with taps; level 1 is played to its clear (by the autopilot,
// through the same inputs a player has); the interstitial its first clear brings shows, is closed by a tap, and
// level 2 follows; rewarded videos pay for a roster mouse; reloads keep the progress; screenshots of the menu, the
// HUD and the ad are checked for what must show. The https server and the page's service worker, install and
// full screen are checked over https (the LAN tests before it).
// Usage: MG_NODE_MODULES=DIR node --test page_test.mjs PAGE_DIR SOURCE_DIR [DESKTOP_GAME] [SHOTS_DIR]
import { test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import os from 'node:os';
import https from 'node:https';
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';

// playwright-core comes from the web build's own node folder (scripts/web installs it there).
const nodeModules = process.env.MG_NODE_MODULES || path.resolve('build-web-deps/node/node_modules');
const { chromium } = createRequire(path.join(nodeModules, 'x.js'))('playwright-core');

const [pageDir, sourceDir, desktopGame = '', shotsDir = path.join(pageDir, '..', 'page-shots')] = process.argv.slice(2);
fs.mkdirSync(shotsDir, { recursive: true });
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.mg': 'text/plain', '.data': 'application/octet-stream' };

// For the scenario page: the page's files (gzipped) and, under /scenarios/, the console scripts. The game itself is
// played from the server scripts/web runs, over https (below).
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const rel = decodeURIComponent(url.pathname);
    const file = rel.startsWith('/scenarios/') ? path.join(sourceDir, 'tests', rel)
                                                 : path.join(pageDir, rel === '/' ? 'index.html' : rel);
    if (!file.startsWith(pageDir) && !file.startsWith(path.join(sourceDir, 'tests', 'scenarios'))) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = zlib.gzipSync(body, { level: 6 });
        headers['Content-Encoding'] = 'gzip';
      }
      res.writeHead(200, headers).end(body);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}`;
const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
process.on('exit', () => server.close());

async function game(page) {
  return {
    console: line => page.evaluate(l => Module.ccall('mg_console', 'number', ['string'], [l]), line),
    frames: () => page.evaluate(() => Module.mgFrames || 0),
    // A tap at a place given as fractions of the screen, as a finger makes it.
    tap: (fx, fy) => page.touchscreen.tap(Math.round(844 * fx), Math.round(390 * fy)),
    // A tap on a shown UI element, found by the end of its path ("Main/Play"), where the layout put it.
    tapOn: async suffix => {
      const found = await page.evaluate(s => Module.ccall('mg_tap_point', 'number', ['string'], [s]), suffix);
      assert.equal(found, 0, `${suffix} shows on the screen`);
      const [fx, fy] = await page.evaluate(() => [Module.mgPointX, Module.mgPointY]);
      await page.touchscreen.tap(Math.round(844 * fx), Math.round(390 * fy));
    },
  };
}

// Runs console lines on the page and collects what they print.
async function ask(page, lines) {
  const printed = [];
  const listener = m => printed.push(m.text());
  page.on('console', listener);
  for (const line of lines) await page.evaluate(l => Module.ccall('mg_console', 'number', ['string'], [l]), line);
  page.off('console', listener);
  return printed.join('\n');
}

async function waitFor(page, what, fn, arg, timeout = 60000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch (e) {
    await page.screenshot({ path: path.join(shotsDir, 'failed.png') });
    throw new Error(`${what} did not happen within ${timeout / 1000} s (failed.png)`);
  }
}

// Mean brightness and colourfulness of a region of a PNG screenshot, read by the page itself.
async function regionStats(page, png, region) {
  return page.evaluate(async ({ data, region }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const [x0, y0, x1, y1] = region.map((f, i) => Math.round(f * (i % 2 ? img.height : img.width)));
    const px = g.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    let sum = 0, colour = 0, n = 0;
    for (let i = 0; i < px.length; i += 4) {
      const r = px[i], gg = px[i + 1], b = px[i + 2];
      sum += (r + gg + b) / 3;
      colour += Math.max(r, gg, b) - Math.min(r, gg, b);
      n++;
    }
    return { brightness: sum / n, colour: colour / n, width: img.width, height: img.height };
  }, { data: png.toString('base64'), region });
}

test('the scenario page prints what the desktop build prints', async () => {
  const page = await browser.newPage(phone);
  for (const name of ['menu_launch', 'promo_draws', 'ads_screen', 'roster_buy']) {
    const script = path.join(sourceDir, 'tests', 'scenarios', name + '.mg');
    if (!fs.existsSync(script)) continue;
    await page.goto(`${base}/index.html?script=/scenarios/${name}.mg`);
    await waitFor(page, `the scenario ${name}`, () => window.mgExitCode !== undefined);
    const code = await page.evaluate(() => window.mgExitCode);
    const printed = await page.evaluate(() => window.mgPrinted.join('\n'));
    assert.equal(code, 0, `${name} in the browser: exit ${code}\n${printed}`);
    if (desktopGame && fs.existsSync(desktopGame)) {
      const desktop = execFileSync(desktopGame, ['--headless', '--script', script, '--store', ':memory:', '--seed', '1'],
                                   { cwd: sourceDir, encoding: 'utf8' }).trimEnd();
      assert.equal(printed.trimEnd(), desktop, `${name}: the browser prints otherwise than the desktop build`);
    }
  }
  await page.close();
});

// The server scripts/web runs for a phone: https with this machine's own certificate authority (made by
// certs.sh, here in a temporary folder) and the authority's certificate on a plain-http port.
function lanAddress() {
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) return a.address;
  return '127.0.0.1';
}

async function startLanServer(tlsDir, address, { dir = pageDir, port = 0, caPort = 0 } = {}) {
  const child = spawn('python3', [path.join(sourceDir, 'scripts', 'web.d', 'serve.py'), dir, tlsDir, '--port', String(port),
                                  '--ca-port', String(caPort), '--address', address, '--quiet'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  const ports = await new Promise((resolve, reject) => {
    child.on('exit', code => reject(new Error(`serve.py ended (${code}): ${out}`)));
    child.stdout.on('data', d => {
      out += d;
      const page = /this machine: https:\/\/localhost:(\d+)\//.exec(out), ca = /page on this machine: http:\/\/localhost:(\d+)\//.exec(out);
      if (page && ca) resolve({ page: Number(page[1]), ca: Number(ca[1]) });
    });
  });
  child.removeAllListeners('exit');
  return { child, ...ports, printed: () => out };
}

// One request, answered as { status, headers, body } (the body as the server sent it, not decoded).
function request(url, { ca, headers = {}, method = 'GET' } = {}) {
  const mod = url.startsWith('https:') ? https : http;
  return new Promise((resolve, reject) => {
    const req = mod.request(url, { ca, headers, method }, res => {
      const chunks = [];
      res.on('data', c => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

// A browser that trusts this machine as a phone's owner makes it trust it: the authority certs.sh made (here in a
// temporary folder) in the browser's own certificate store (a fresh NSS store under a HOME of its own).
function trustThisMachine(address) {
  const tls = fs.mkdtempSync(path.join(os.tmpdir(), 'mg-tls-'));
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'mg-home-'));
  execFileSync(path.join(sourceDir, 'scripts', 'web.d', 'certs.sh'), [tls, address], { encoding: 'utf8' });
  const nss = 'sql:' + path.join(home, '.pki', 'nssdb');
  fs.mkdirSync(path.join(home, '.pki', 'nssdb'), { recursive: true });
  execFileSync('certutil', ['-d', nss, '-N', '--empty-password']);
  execFileSync('certutil', ['-d', nss, '-A', '-t', 'C,,', '-n', 'mousegame test authority', '-i', path.join(tls, 'ca.crt')]);
  return {
    tls, home, env: { ...process.env, HOME: home },
    cleanup: () => { for (const d of [tls, home]) fs.rmSync(d, { recursive: true, force: true }); },
  };
}

test('a phone on the same network gets the page over https: types, gzip, caching, the certificate page', async () => {
  const tls = fs.mkdtempSync(path.join(os.tmpdir(), 'mg-tls-'));
  const address = lanAddress();
  try {
    execFileSync(path.join(sourceDir, 'scripts', 'web.d', 'certs.sh'), [tls, address], { encoding: 'utf8' });
    for (const key of ['ca.key', 'server.key'])
      assert.equal(fs.statSync(path.join(tls, key)).mode & 0o777, 0o600, `${key} is for its owner alone`);
    const ca = fs.readFileSync(path.join(tls, 'ca.crt'));
    const server = await startLanServer(tls, address);
    try {
      const at = p => `https://${address}:${server.page}${p}`;
      const gz = { 'Accept-Encoding': 'gzip, deflate, br' };
      // [path, request headers, status, type, gzipped]
      const cases = [
        ['/', gz, 200, 'text/html; charset=utf-8', true],
        ['/mousegame.wasm', gz, 200, 'application/wasm', true],
        ['/mousegame.wasm', {}, 200, 'application/wasm', false],
        ['/mousegame.data', gz, 200, 'application/octet-stream', true],
        ['/mousegame.js', gz, 200, 'text/javascript; charset=utf-8', true],
        ['/manifest.webmanifest', gz, 200, 'application/manifest+json', false],
        ['/sw.js', gz, 200, 'text/javascript; charset=utf-8', true],
        ['/../../../etc/hostname', gz, 404],
        ['/%2e%2e/%2e%2e/%2e%2e/etc/hostname', gz, 404],
        ['/nothing-here.js', gz, 404],
      ];
      for (const [p, headers, status, type, zipped] of cases) {
        const r = await request(at(p), { ca, headers });
        assert.equal(r.status, status, `${p}: status`);
        if (status !== 200) continue;
        assert.equal(r.headers['content-type'], type, `${p}: type`);
        assert.equal(r.headers['content-encoding'], zipped ? 'gzip' : undefined, `${p}: encoding`);
        assert.equal(r.headers['cache-control'], 'no-cache', `${p}: checked again on each load`);
        const body = zipped ? zlib.gunzipSync(r.body) : r.body;
        const file = path.join(pageDir, p === '/' ? 'index.html' : p);
        assert.ok(body.equals(fs.readFileSync(file)), `${p}: the file itself`);
        // Unchanged since: a 304, no body.
        const again = await request(at(p), { ca, headers: { ...headers, 'If-None-Match': r.headers.etag } });
        assert.equal(again.status, 304, `${p}: unchanged gives 304`);
        assert.equal(again.body.length, 0);
      }
      assert.match(fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8'), /'mousegame-[0-9a-f]{16}'/,
                   'the service worker is named after the build');
      assert.equal((await request(at('/index.html'), { ca, method: 'POST' })).status, 405);

      // The plain-http port: the certificate and how to trust it; nothing else.
      const caAt = p => `http://${address}:${server.ca}${p}`;
      const guide = await request(caAt('/'));
      assert.equal(guide.status, 200);
      const text = guide.body.toString();
      assert.ok(text.includes(`https://${address}:${server.page}/`), 'the guide links to the game over https');
      const finger = /fingerprint \(SHA-256\): ([0-9A-F:]{95})/.exec(server.printed());
      assert.ok(finger && text.includes(finger[1]), 'the guide shows the fingerprint the server printed');
      const cert = await request(caAt('/mousegame-ca.crt'));
      assert.equal(cert.headers['content-type'], 'application/x-x509-ca-cert');
      assert.ok(cert.body.equals(ca), 'the certificate offered is the authority\'s');
      assert.equal((await request(caAt('/mousegame.wasm'))).status, 404, 'the game itself is not on plain http');
      // A phone that does not trust the authority gets no page at all.
      await assert.rejects(request(at('/')), /certificate/);
    } finally {
      server.child.kill();
    }
  } finally {
    fs.rmSync(tls, { recursive: true, force: true });
  }
});

test('over https, as on a phone that trusts this machine: service worker, install, full screen, offline start, a new build', async () => {
  const address = lanAddress();
  const trust = trustThisMachine(address);
  const tls = trust.tls;
  let server;
  let trusting;
  try {
    server = await startLanServer(tls, address);
    // A profile of its own on disk, as a phone's browser has (installing is not offered in a private window).
    const context = trusting = await chromium.launchPersistentContext(path.join(trust.home, 'profile'), {
      executablePath: '/usr/bin/chromium', args: chromiumArgs, env: trust.env, ...phone,
    });
    const page = context.pages()[0] || await context.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    const url = `https://${address}:${server.page}/`;
    const opened = Date.now();
    await page.goto(url);  // a certificate the browser does not accept fails here
    assert.equal(await page.evaluate(() => window.isSecureContext), true, 'the page is a secure context');
    await waitFor(page, 'the first frame over https', () => (Module.mgFrames || 0) > 0);
    // What the first load cost on the wire (bodies as sent, gzipped), for the notes.
    const wire = await page.evaluate(() => performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
      .reduce((sum, e) => sum + (e.encodedBodySize || 0), 0));
    console.log(`over https: first frame ${((Date.now() - opened) / 1000).toFixed(2)} s after the page opened, ` +
                `${(wire / 1e6).toFixed(2)} MB on the wire`);

    // The service worker takes the page over and holds every file of the game.
    await waitFor(page, 'the service worker', () => navigator.serviceWorker.controller !== null);
    const cached = await page.evaluate(async () => {
      const name = (await caches.keys()).find(k => k.startsWith('mousegame-'));
      const cache = await caches.open(name);
      return (await cache.keys()).map(r => new URL(r.url).pathname).sort();
    });
    assert.deepEqual(cached, ['/', '/icon.png', '/index.html', '/manifest.webmanifest', '/mousegame.data',
                              '/mousegame.js', '/mousegame.wasm']);

    // Installable: the manifest reads without errors and the browser finds nothing missing to install it.
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest reads without errors');
    const installable = await cdp.send('Page.getInstallabilityErrors').catch(() => null);
    assert.ok(installable, 'the browser answers whether the game can be installed');
    assert.deepEqual(installable.installabilityErrors, [], 'nothing keeps the game from installing');

    // The first tap takes the whole screen.
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    await page.touchscreen.tap(422, 330);
    await waitFor(page, 'full screen after the first tap', () => document.fullscreenElement !== null, undefined, 5000);

    // Offline: the server is gone, the game starts again from what the worker holds.
    server.child.kill();
    await new Promise(resolve => server.child.once('exit', resolve));
    const reloaded = Date.now();
    await page.reload();
    await waitFor(page, 'the first frame with no server', () => (Module.mgFrames || 0) > 0);
    console.log(`offline, from the service worker: first frame ${((Date.now() - reloaded) / 1000).toFixed(2)} s after the reload`);
    await page.waitForTimeout(1500);
    const shot = await page.screenshot({ path: path.join(shotsDir, 'offline.png') });
    assert.ok((await regionStats(page, shot, [0, 0, 1, 1])).colour > 30, 'the menu shows offline (offline.png)');

    // A new build on the same address: the next load finds the new worker, which fetches the new set past the
    // browser's cache and drops the old one; the load after it runs the new build (no stale file kept).
    const next = fs.mkdtempSync(path.join(os.tmpdir(), 'mg-page-'));
    try {
      for (const f of fs.readdirSync(pageDir)) if (!f.endsWith('.gz')) fs.copyFileSync(path.join(pageDir, f), path.join(next, f));
      const html = fs.readFileSync(path.join(next, 'index.html'), 'utf8').replace('<head>', '<head><meta name="mg-build" content="next">');
      fs.writeFileSync(path.join(next, 'index.html'), html);
      const worker = fs.readFileSync(path.join(next, 'sw.js'), 'utf8').replace(/'mousegame-[0-9a-f]+'/, "'mousegame-0123456789abcdef'");
      fs.writeFileSync(path.join(next, 'sw.js'), worker);
      server = await startLanServer(tls, address, { dir: next, port: server.page, caPort: server.ca });
      await page.reload();
      const cachesNow = () => page.evaluate(async () => (await caches.keys()).join());
      for (let i = 0; i < 100 && (await cachesNow()) !== 'mousegame-0123456789abcdef'; i++) await page.waitForTimeout(200);
      assert.equal(await cachesNow(), 'mousegame-0123456789abcdef', 'the new build\'s worker replaced the old cache');
      await page.reload();
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="mg-build"]')?.content), 'next',
                   'the load after a new build runs the new build');
      await waitFor(page, 'the first frame of the new build', () => (Module.mgFrames || 0) > 0);
    } finally {
      fs.rmSync(next, { recursive: true, force: true });
    }
    errors.length === 0 || assert.fail(errors.join('\n'));
  } finally {
    if (trusting) await trusting.close();
    if (server) server.child.kill();
    trust.cleanup();
  }
});

test('a phone plays: menu by touch, level 1 cleared, an ad, a roster mouse bought, progress kept', async t => {
  // As a phone on the same network: over https from the server scripts/web runs, in a browser that trusts it.
  const address = lanAddress();
  const trust = trustThisMachine(address);
  t.after(() => trust.cleanup());
  const server = await startLanServer(trust.tls, address);
  t.after(() => server.child.kill());
  const lanBrowser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs, env: trust.env });
  t.after(() => lanBrowser.close());
  const context = await lanBrowser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  const opened = Date.now();
  await page.goto(`https://${address}:${server.page}/index.html?sw=0&fullscreen=0&args=--seed%201`);
  await waitFor(page, 'the first frame', () => (Module.mgFrames || 0) > 0);
  const firstFrame = (Date.now() - opened) / 1000;
  console.log(`first frame ${firstFrame.toFixed(2)} s after the page opened`);
  const g = await game(page);
  await page.waitForTimeout(1500);

  // The menu: the title and its buttons, drawn at the device's pixel ratio.
  const menuShot = await page.screenshot({ path: path.join(shotsDir, 'menu.png') });
  const menu = await regionStats(page, menuShot, [0, 0, 1, 1]);
  assert.equal(menu.width, 1688, 'the canvas is drawn at the pixel ratio');
  assert.ok(menu.colour > 30, `the menu shows in colour (colourfulness ${menu.colour.toFixed(0)})`);

  // Play, then level 1 in the level grid, by taps.
  const value = async p => (await ask(page, ['get ' + p])).split(' = ').pop().trim();
  assert.equal(await value('scene.name'), '"Menu"', 'the menu is the first scene');
  await g.tapOn('Main/Play');
  await page.waitForTimeout(800);
  await page.screenshot({ path: path.join(shotsDir, 'levels.png') });
  await g.tapOn('Levels/Level1');  // level 1 in the grid, then its Play
  await page.waitForTimeout(500);
  await g.tapOn('Levels/Next');
  await page.waitForTimeout(1500);
  const rosterShot = await page.screenshot({ path: path.join(shotsDir, 'roster3d.png') });
  const roster = await regionStats(page, rosterShot, [0.4, 0.35, 0.6, 0.8]);
  assert.ok(roster.brightness < 200 && roster.colour > 20, 'the roster shows its 3D mouse on its stand');
  await g.tapOn('Characters/Next');  // the roster's Play
  for (let i = 0; i < 100 && (await value('scene.name')) !== '"Level1"'; i++) await page.waitForTimeout(200);
  assert.equal(await value('scene.name'), '"Level1"', 'a tap on level 1 in the grid starts it');
  // A phone's player reads the touch wording: level 1's first hint names no keys (nor do the buttons' hints).
  assert.equal(await value('/HintPanel/Label.Text.text'), '"Drag the stick to walk"', 'the first hint speaks to a finger');
  // A new player's first launch brings no full-screen ad (the grace lasts until level 1 is cleared once).
  const adShows = async () => (await value('/AdScreen/AdFullScreen.activeInHierarchy')) === 'true';
  // A full-screen ad is closed as a player closes it, once it can be (true once no full-screen ad shows).
  const closeAd = async () => {
    for (let i = 0; i < 150; i++) {
      if ((await value('/AdScreen/AdFullScreen/AdClose.activeInHierarchy')) === 'true') {
        await ask(page, ['click /AdScreen/AdFullScreen/AdClose']);
        return true;
      }
      if (!(await adShows())) return true;  // it is over
      await page.waitForTimeout(200);
    }
    return false;
  };
  await page.waitForTimeout(1500);
  assert.equal(await adShows(), false, 'no full-screen ad at a new player\'s first launch');
  await page.waitForTimeout(1500);
  const hudShot = await page.screenshot({ path: path.join(shotsDir, 'hud.png') });
  const hud = await regionStats(page, hudShot, [0, 0, 1, 1]);
  assert.ok(hud.colour > 15, `the level and its HUD show (colourfulness ${hud.colour.toFixed(0)})`);

  // The autopilot plays level 1 in the window, through the stick and the buttons, to its clear.
  assert.equal(await page.evaluate(() => Module.ccall('mg_autoplay', 'number', ['string'], ['expert'])), 0);
  await waitFor(page, 'the end of level 1', () => typeof Module.mgOutcome === 'string', undefined, 240000);
  const outcome = await page.evaluate(() => Module.mgOutcome);
  console.log(outcome);
  assert.match(outcome, /cleared/, 'level 1 is cleared');
  await waitFor(page, 'the clear panel', () => Module.ccall('mg_tap_point', 'number', ['string'], ['Canvas/Clear/Next']) === 0);
  await page.screenshot({ path: path.join(shotsDir, 'cleared.png') });
  assert.equal(await value('pref:Score'), '100', 'the clear pays 100 coins');

  // The first clear is where the grace ends: its panel shows alone, then the interstitial covers it. It is
  // closed by a tap once its close button shows, and the clear panel is there again to go on from.
  let shown = false;
  for (let i = 0; i < 100 && !(shown = await adShows()); i++) await page.waitForTimeout(100);
  assert.ok(shown, 'the interstitial comes after the first clear (cleared.png)');
  assert.equal(await value('/AdScreen/AdFullScreen/Headline.Text.text'), '"Sample video ad"', 'an interstitial, not a rewarded video');
  await page.waitForTimeout(500);
  const adShot = await page.screenshot({ path: path.join(shotsDir, 'interstitial.png') });
  const creative = await regionStats(page, adShot, [0.3, 0.2, 0.7, 0.6]);
  assert.ok(creative.colour > 60, `the ad's picture shows (colourfulness ${creative.colour.toFixed(0)}; interstitial.png)`);
  const edge = await regionStats(page, adShot, [0.02, 0.85, 0.2, 0.98]);
  assert.ok(edge.brightness < 40, `the ad covers the level (brightness ${edge.brightness.toFixed(0)} at its edge)`);
  await waitFor(page, 'the interstitial\'s close button',
                () => Module.ccall('mg_tap_point', 'number', ['string'], ['AdFullScreen/AdClose']) === 0, undefined, 20000);
  await g.tapOn('AdFullScreen/AdClose');
  for (let i = 0; i < 20 && (await adShows()); i++) await page.waitForTimeout(100);
  assert.equal(await adShows(), false, 'a tap on Close ends the interstitial');
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(shotsDir, 'after_ad.png') });
  assert.equal(await value('/Canvas/Clear.activeInHierarchy'), 'true', 'the clear panel is back after the ad');
  // The game goes on: Next level starts level 2 (within the ads' pacing: no other ad on the way).
  await g.tapOn('Canvas/Clear/Next');
  for (let i = 0; i < 100 && (await value('scene.name')) !== '"Level2"'; i++) await page.waitForTimeout(200);
  assert.equal(await value('scene.name'), '"Level2"', 'Next level starts level 2 after the ad');
  assert.equal(await adShows(), false, 'no second ad on the way to level 2');
  await page.waitForTimeout(1500);
  const level2 = await regionStats(page, await page.screenshot({ path: path.join(shotsDir, 'level2.png') }), [0, 0, 1, 1]);
  assert.ok(level2.colour > 15, `level 2 and its HUD show (colourfulness ${level2.colour.toFixed(0)}; level2.png)`);

  // A reload: the clear is read back from the browser's storage; the page starts at the menu again.
  await page.waitForTimeout(1500);  // the copy to IndexedDB after the save
  await page.reload();
  await waitFor(page, 'the first frame after the reload', () => (Module.mgFrames || 0) > 0);
  assert.equal(await value('pref:Score'), '100', 'the coins of the clear are kept');
  assert.equal(await value('/Canvas/Levels/Level2.Button.interactable'), 'true', 'level 2 stays open');

  // In the menu, rewarded videos (full-screen ads, the first by a tap) pay for a roster mouse. The simulated
  // network's videos are made short for the test; each is watched to its end, when its close button shows.
  await ask(page, ['set AdNetworkSettings::videoLength 3', 'set AdNetworkSettings::skippableAfter 3']);
  // The rewarded video is offered once a network has one loaded.
  for (let i = 0; i < 50 && (await value('/Canvas/Main/Video.activeInHierarchy')) !== 'true'; i++) await page.waitForTimeout(200);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(shotsDir, 'menu_after.png') });
  let shownAd = false;
  for (let video = 0; video < 6 && Number(await value('pref:Score')) < 300; video++) {
    if (video === 0) await g.tapOn('Main/Video');
    else await ask(page, ['click /Canvas/Main/Video']);
    for (let i = 0; i < 50 && (await value('/AdScreen/AdFullScreen.activeInHierarchy')) !== 'true'; i++)
      await page.waitForTimeout(100);
    if (!shownAd && (await value('/AdScreen/AdFullScreen.activeInHierarchy')) === 'true') {
      shownAd = true;
      await page.screenshot({ path: path.join(shotsDir, 'ad.png') });
    }
    assert.ok(await closeAd(), `the full-screen ad ends (video ${video + 1}; menu_after.png)`);
    console.log(`video ${video + 1}: coins ${await value('pref:Score')}`);
    await page.waitForTimeout(800);
  }
  assert.ok(shownAd, 'a full-screen ad showed');
  assert.equal(await value('pref:Score'), '300', 'videos paid 50 each on top of the clear');
  // The roster (as its buttons do), two mice to the right, Buy, and Buy again in the question it asks.
  await ask(page, ['call @MenuGui.Menu_functionality 6', 'frames 2', 'click /Canvas/Characters/Right', 'frames 2',
                   'click /Canvas/Characters/Right', 'frames 2']);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shotsDir, 'roster_buy.png') });
  await ask(page, ['click /Canvas/Characters/Price/Buy', 'frames 2', 'click /Canvas/Characters/BuyConfirm/Box/Buy', 'frames 2']);
  assert.equal(await value('pref:unlock_player2'), '1', 'the roster mouse is bought');
  assert.equal(await value('pref:Score'), '0');
  await page.screenshot({ path: path.join(shotsDir, 'roster.png') });

  // A reload: the progress is read back from the browser's storage.
  await page.waitForTimeout(1500);  // the copy to IndexedDB after the save
  await page.reload();
  await waitFor(page, 'the first frame after the reload', () => (Module.mgFrames || 0) > 0);
  await page.waitForTimeout(500);
  assert.equal(await value('pref:unlock_player2'), '1', 'the bought mouse is kept');
  assert.equal(await value('pref:Score'), '0', 'and its price stays paid');
  errors.length === 0 || assert.fail(errors.join('\n'));
  await context.close();
});

test.after(async () => { await browser.close(); server.close(); });
