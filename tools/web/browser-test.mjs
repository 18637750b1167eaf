// The browser game played by touch in headless Chromium, as a player on a phone would:
//   node tools/web/browser-test.mjs SITE DOCS DRIVER [--update]
// DRIVER is the folder where ./run web installed puppeteer-core (build/web-driver).
// The page is served on loopback; the game plays its loading scene and ad into the home screen,
// a tap starts level 1, a hold on the switch hides the cat through the look, the level is won,
// and a reload (at a tablet's size) finds the progress kept. What the game traces reaches the
// page's console, which is where this test reads it. The pictures of the home screen and of the
// look are compared loosely with the committed ones in DOCS (--update writes them).
// Exits 77 (skipped) with one line where Chromium or the browser build is missing.
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [site, docs, driver] = process.argv.slice(2);
const update = process.argv.includes('--update');
// --verbose: every line of the page's console, trace included.
const verbose = process.argv.includes('--verbose');
const chromium = '/usr/bin/chromium';
const SKIPPED = 77;

if (!existsSync(chromium)) {
  console.log('skipped: Debian\'s chromium is not installed (./run web installs it)');
  process.exit(SKIPPED);
}
if (!site || !existsSync(join(site, 'tiptoe.wasm'))) {
  console.log(`skipped: no browser build in ${site} (./run web makes it)`);
  process.exit(SKIPPED);
}
if (!driver || !existsSync(join(driver, 'node_modules', 'puppeteer-core'))) {
  console.log(`skipped: puppeteer-core is not installed in ${driver} (./run web installs it)`);
  process.exit(SKIPPED);
}
const puppeteer = createRequire(join(resolve(driver), 'package.json'))('puppeteer-core');

// Level 1's first switch: the cat's centre is on it from 13.1 to about 14 road units (the
// headless sim's trace shows the bot stopping there); the hold starts inside it.
const SWITCH_HOLD_FROM = 13.3;
const PHONE = { width: 390, height: 844 };
const TABLET = { width: 768, height: 1024 };
const REFERENCE = { width: 1080, height: 1920 };

const profile = mkdtempSync(join(tmpdir(), 'tiptoe-chromium-'));
const pictures = mkdtempSync(join(tmpdir(), 'tiptoe-pictures-'));
let server, browser;

function fail(why) {
  throw new Error(why);
}

async function serve() {
  server = spawn('python3', [join(here, 'serve.py'), site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const m = String(chunk).match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error(`the loopback server stopped (${code})`)));
  });
}

// Every trace line of the page, in order, and the waits on them.
const trace = [];
const waiters = [];
function onConsole(message) {
  const text = message.text();
  if (verbose) console.log(`page: ${text}`);
  if (!text.startsWith('trace ')) {
    if (message.type() === 'error' && !verbose) console.log(`page: ${text}`);
    return;
  }
  const event = JSON.parse(text.slice('trace '.length));
  trace.push(event);
  for (const w of [...waiters]) {
    if (w.test(event)) {
      waiters.splice(waiters.indexOf(w), 1);
      w.resolve(event);
    }
  }
}
function waitForEvent(what, test, seconds = 60) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${what} within ${seconds} s`)), seconds * 1000);
    waiters.push({ test, resolve: (e) => { clearTimeout(timer); resolve(e); } });
  });
}
const phase = (name) => (e) => e.ev === 'phase' && e.phase === name;

// A place in the reference frame, in the page's pixels: the frame is fitted into the canvas,
// which fills the page, with bars on the longer side.
function toPage(viewport, x, y) {
  const scale = Math.min(viewport.width / REFERENCE.width, viewport.height / REFERENCE.height);
  return {
    x: (viewport.width - REFERENCE.width * scale) / 2 + x * scale,
    y: (viewport.height - REFERENCE.height * scale) / 2 + y * scale,
  };
}

async function buttonPlace(page, path, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const place = await page.evaluate((p) => Module.ccall('tiptoe_button_place', 'string', ['string'], [p]), path);
    if (place) return place.split(',').map(Number);
    await new Promise((r) => setTimeout(r, 250));
  }
  fail(`no button ${path} within ${seconds} s`);
}

async function tap(page, viewport, path) {
  const [x, y] = await buttonPlace(page, path);
  const at = toPage(viewport, x, y);
  if (verbose) console.log(`tap ${path}: frame ${x}, ${y}, page ${at.x.toFixed(1)}, ${at.y.toFixed(1)}`);
  await page.touchscreen.tap(at.x, at.y);
}

// Some buttons take a tap only after a while (an ad's countdown, the win panel's count of the
// gold): the test taps each second, as an impatient player does, until the game answers.
async function tapUntil(page, viewport, path, what, test, seconds = 40) {
  let answered = false;
  const answer = waitForEvent(what, test, seconds).then((e) => { answered = true; return e; });
  while (!answered) {
    await Promise.race([answer, tap(page, viewport, path).then(() => new Promise((r) => setTimeout(r, 1000)))]);
  }
  return answer;
}

function checkPicture(name, file) {
  const args = [join(here, 'compare-picture.py'), file, join(docs, name)];
  if (update) args.push('--update');
  const run = spawnSync('python3', args, { encoding: 'utf8' });
  process.stdout.write(run.stdout);
  if (run.status !== 0) fail(`${name} differs from the committed picture`);
}

async function shoot(page, name) {
  const file = join(pictures, name);
  await page.screenshot({ path: file });
  checkPicture(name, file);
}

async function startGame(page, viewport, url) {
  await page.setViewport({ ...viewport, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.goto(url, { waitUntil: 'load' });
  // The loading scene ends on a full-screen ad; its close button leads to the home screen.
  await waitForEvent('the loading scene\'s ad', (e) => e.ev === 'ad' && e.op === 'show' && e.format === 'INTER', 90);
  await tapUntil(page, viewport, 'ad/close', 'home screen',
    (e) => e.ev === 'panel' && e.name === 'homeScreenPanel' && e.shown);
}

async function keptRecord(page) {
  return page.evaluate(() => JSON.parse(JSON.parse(FS.readFile('/save/prefs.json', { encoding: 'utf8' })).PlayerData));
}

try {
  const url = (await serve()) + 'index.html?trace';
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  const page = await browser.newPage();
  page.on('console', onConsole);
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));

  await startGame(page, PHONE, url);
  await shoot(page, 'web-phone-home.png');
  const running = waitForEvent('level 1 starting', phase('running'));
  await tap(page, PHONE, 'homeScreenPanel/startBtn');
  await running;

  const onSwitch = await waitForEvent('the cat at the switch', (e) => e.d >= SWITCH_HOLD_FROM);
  const middle = toPage(PHONE, REFERENCE.width / 2, REFERENCE.height * 0.6);
  await page.touchscreen.touchStart(middle.x, middle.y);
  console.log(`holding from ${onSwitch.d.toFixed(2)} road units`);
  await waitForEvent('the look', phase('looking'));
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = () => (performance.now() - start < 2000 ? (frames++, requestAnimationFrame(count))
      : resolve(frames / ((performance.now() - start) / 1000)));
    requestAnimationFrame(count);
  }));
  console.log(`frames per second during the look: ${fps.toFixed(1)}`);
  await shoot(page, 'web-phone-look.png');
  await waitForEvent('the look ending', phase('running'));
  await page.touchscreen.touchEnd();
  await waitForEvent('the win', phase('won'));
  // A first win offers only the bonus claim, without its ad.
  await tapUntil(page, PHONE, 'winPanel/claimBonusBtn', 'the record saved', (e) => e.ev === 'save');
  // The save reaches the browser's storage after the frame that wrote it.
  await page.waitForFunction(() => !Module.saveSyncing, { timeout: 10000 });
  const before = await keptRecord(page);
  if (before.level !== 1) fail(`the won level is not in the record (level ${before.level})`);

  trace.length = 0;
  await startGame(page, TABLET, url);
  const after = await keptRecord(page);
  if (after.level !== 1 || after.gold !== before.gold)
    fail(`the reload lost progress: level ${after.level}, gold ${after.gold} (kept: ${before.level}, ${before.gold})`);
  console.log(`the reload kept level ${after.level} and ${after.gold} gold`);
  await shoot(page, 'web-tablet-home.png');
  console.log('the browser game played level 1 to a win and kept it over a reload');
} catch (e) {
  console.log(`browser test failed: ${e.message}`);
  process.exitCode = 1;
} finally {
  if (browser) await browser.close();
  if (server) server.kill();
  rmSync(profile, { recursive: true, force: true });
  rmSync(pictures, { recursive: true, force: true });
}
