// The page in Chromium, as on a phone held sideways (844x390 at pixel ratio 2, touch): the scenario page prints
// what the desktop build prints; the menu is worked with taps; level 1 is played to its clear (by the autopilot,
// through the same inputs a player has); a full-screen ad shows; a roster mouse is bought; a reload keeps the
// progress; screenshots of the menu and the HUD are checked for what must show.
// Usage: MG_NODE_MODULES=DIR node --test page_test.mjs PAGE_DIR SOURCE_DIR [DESKTOP_GAME] [SHOTS_DIR]
import { test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

// playwright-core comes from the web build's own node folder (scripts/web installs it there).
const nodeModules = process.env.MG_NODE_MODULES || path.resolve('build-web-deps/node/node_modules');
const { chromium } = createRequire(path.join(nodeModules, 'x.js'))('playwright-core');

const [pageDir, sourceDir, desktopGame = '', shotsDir = path.join(pageDir, '..', 'page-shots')] = process.argv.slice(2);
fs.mkdirSync(shotsDir, { recursive: true });
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.mg': 'text/plain', '.data': 'application/octet-stream' };

// The page's files, gzipped as a web server sends them; /scenarios/ serves the console scripts.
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
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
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

test('a phone plays: menu by touch, level 1 cleared, an ad, a roster mouse bought, progress kept', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  const opened = Date.now();
  await page.goto(`${base}/index.html?sw=0&fullscreen=0&args=--seed%201`);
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
  // A launch may bring a full-screen ad first: it is closed as a player closes it, once it can be (true once no
  // full-screen ad shows).
  const closeAd = async () => {
    for (let i = 0; i < 150; i++) {
      if ((await value('/AdScreen/AdFullScreen/AdClose.activeInHierarchy')) === 'true') {
        await ask(page, ['click /AdScreen/AdFullScreen/AdClose']);
        return true;
      }
      if ((await value('/AdScreen/AdFullScreen.activeInHierarchy')) !== 'true') return true;  // it is over
      await page.waitForTimeout(200);
    }
    return false;
  };
  await page.waitForTimeout(1500);
  await closeAd();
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
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(shotsDir, 'cleared.png') });
  assert.equal(await value('pref:Score'), '100', 'the clear pays 100 coins');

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
  // The roster (as its buttons do), two mice to the right, and Buy.
  await ask(page, ['call @MenuGui.Menu_functionality 6', 'frames 2', 'click /Canvas/Characters/Right', 'frames 2',
                   'click /Canvas/Characters/Right', 'frames 2']);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shotsDir, 'roster_buy.png') });
  await ask(page, ['click /Canvas/Characters/Price/Buy', 'frames 2']);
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
