// Frames per second of a level in the browser build, in headless Chromium drawing with its software rasteriser
// (SwiftShader) in a phone-shaped viewport: 844 x 390 at pixel ratio 2, touch. Loads the served page with
// `--scene LEVEL`, waits for the first frame and four seconds more (first-use shaders, the automatic scale's first
// judgement), then counts frames for ten seconds. Prints the rate, the 3D view's economies at the end, how long the
// game's own frame (the wasm callback of each animation frame) took, and how busy the GPU process's main thread
// was (a Chromium trace: SwiftShader's rasterising shows there, at each swap).
//   node bench/web_fps.mjs URL LEVEL SCALE [SCREENSHOT]   (MG_NODE_MODULES: where playwright-core is installed)
import { createRequire } from 'node:module';
import path from 'node:path';

const modules = process.env.MG_NODE_MODULES || path.resolve('build-web-deps/node/node_modules');
const { chromium } = createRequire(path.join(modules, 'x.js'))('playwright-core');

const [url, level = '13', scale = 'auto', shot] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});
const ctx = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
const page = await ctx.newPage();
await page.addInitScript(() => {
  const raf = window.requestAnimationFrame.bind(window);
  window.benchFrame = [];
  window.requestAnimationFrame = (cb) => raf((ts) => {
    const t0 = performance.now();
    cb(ts);
    window.benchFrame.push(performance.now() - t0);
  });
});
const t0 = Date.now();
await page.goto(`${url}/index.html?sw=0&fullscreen=0&args=--scene%20${level}%20--seed%201&scale=${scale}`);
await page.waitForFunction(() => (Module.mgFrames || 0) > 0, null, { timeout: 60000, polling: 10 });
const first = (Date.now() - t0) / 1000;
await page.waitForTimeout(4000);
await page.evaluate(() => Module.ccall('mg_console', 'number', ['string'], ['set AdNetworkSettings::offline true']));

const cdp = await browser.newBrowserCDPSession();
const events = [];
cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
const traced = new Promise((r) => cdp.on('Tracing.tracingComplete', r));
await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['gpu', 'viz', 'toplevel', '__metadata'] }, transferMode: 'ReportEvents' });
await page.evaluate(() => { window.benchFrame = []; });
const f0 = await page.evaluate(() => Module.mgFrames);
const s0 = Date.now();
await page.waitForTimeout(10000);
const f1 = await page.evaluate(() => Module.mgFrames);
const s1 = Date.now();
await cdp.send('Tracing.end');
await traced;

const names = {};
for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names[`${e.pid}:${e.tid}`] = e.args.name;
const gpu = events.filter((e) => e.ph === 'X' && e.dur && names[`${e.pid}:${e.tid}`] === 'CrGpuMain').sort((a, b) => a.ts - b.ts);
let busy = 0, end = 0;
for (const e of gpu) {
  if (e.ts >= end) { busy += e.dur; end = e.ts + e.dur; } else if (e.ts + e.dur > end) { busy += e.ts + e.dur - end; end = e.ts + e.dur; }
}
const swaps = gpu.filter((e) => e.name === 'SkiaOutputSurfaceImplOnGpu::SwapBuffers').length;
const frame = await page.evaluate(() => window.benchFrame);
const mean = frame.reduce((a, b) => a + b, 0) / Math.max(1, frame.length);
const state = await page.evaluate(() => [Module.mgRenderScale, Module.mgPlainSampling]);
const fps = (f1 - f0) / ((s1 - s0) / 1000);
console.log(`level ${level} scale ${scale}: ${fps.toFixed(1)} fps over ${((s1 - s0) / 1000).toFixed(1)} s (first frame ${first.toFixed(2)} s); ` +
  `now at scale ${state[0]}, plain sampling ${state[1] ? 'on' : 'off'}; game frame ${mean.toFixed(2)} ms; ` +
  `GPU process ${(busy / 10 / (s1 - s0)).toFixed(0)} % busy, ${(busy / 1000 / Math.max(1, swaps)).toFixed(1)} ms a frame`);
if (shot) await page.screenshot({ path: shot });
await browser.close();
