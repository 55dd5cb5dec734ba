#!/usr/bin/env node
// The web build's tests, in Debian's Chromium driven headless through playwright-core. The
// build folder is served from 127.0.0.1 by a plain static server that sends no special
// headers, as most web hosts do.
//
//   node tools/web-test/web-test.cjs BUILD_DIR [RECORDING EXPECTED_END_LINE]...
//
// Each recording is replayed in the page and must end the voyage with the line the Linux
// build logged for it.
// The page's console lines go to this log, each test's result after them, and the figures
// measured on the way (time to the title, CPU a frame) at the end.
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const [buildDir, ...replays] = process.argv.slice(2);
if (!buildDir || replays.length % 2 !== 0) {
  console.error('usage: web-test.cjs BUILD_DIR [RECORDING EXPECTED_END_LINE]...');
  process.exit(2);
}

// --- a static file server with no special headers ---------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.rec': 'text/plain', '.svg': 'image/svg+xml' };
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) && file !== root) { response.writeHead(403); response.end(); return; }
    fs.readFile(file, (error, data) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- PNG pixels (the page's screenshots), without a library -----------------------------
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, colourType = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); colourType = data[9]; }
    if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = value & 255;
    }
  }
  return { width, height, channels, pixels };
}

// The share of pixels in a rectangle (fractions of the picture) that `test` accepts.
function shareOf(picture, x0, y0, x1, y1, test) {
  let hits = 0, all = 0;
  for (let y = Math.floor(y0 * picture.height); y < Math.floor(y1 * picture.height); ++y) {
    for (let x = Math.floor(x0 * picture.width); x < Math.floor(x1 * picture.width); ++x) {
      const i = (y * picture.width + x) * picture.channels;
      if (test(picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2])) ++hits;
      ++all;
    }
  }
  return all ? hits / all : 0;
}

function differingShare(first, second) {
  let differing = 0;
  for (let i = 0; i < first.pixels.length; i += first.channels) {
    if (Math.abs(first.pixels[i] - second.pixels[i]) + Math.abs(first.pixels[i + 1] - second.pixels[i + 1]) +
        Math.abs(first.pixels[i + 2] - second.pixels[i + 2]) > 24) ++differing;
  }
  return differing / (first.pixels.length / first.channels);
}

// --- the tests -------------------------------------------------------------------------
const figures = [];
let failures = 0;
function check(condition, text) {
  console.log((condition ? 'ok   ' : 'FAIL ') + text);
  if (!condition) ++failures;
  return condition;
}

async function openPage(browser, url, label) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  page.lines = [];
  page.on('console', (message) => {
    const text = message.text();
    page.lines.push(text);
    console.log('[' + label + '] ' + text);
  });
  page.on('pageerror', (error) => console.log('[' + label + '] page error: ' + error.message));
  await page.goto(url);
  return page;
}

async function waitForLine(page, needle, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const line = page.lines.find((text) => text.includes(needle));
    if (line) return line;
    await page.waitForTimeout(100);
  }
  return null;
}

async function picture(page) {
  return decodePng(await page.screenshot({ type: 'png' }));
}

// CPU the page's main thread spent (scripts, layout, painting: Chromium's TaskDuration) over
// `seconds`, and the frames the game drew meanwhile (its own count, logged on each change of
// state and at the end of the loop).
// Also the CPU of the whole browser (every process under the one playwright started: the
// page's renderer, the GPU process that rasterises in software, the audio service), read
// from /proc, to set beside the desktop game's process CPU.
// Every process's parent, name and CPU ticks, from /proc.
function processTable() {
  const table = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const [head, rest] = fs.readFileSync('/proc/' + entry + '/stat', 'utf8').split(') ');
      const fields = rest.split(' ');
      table.set(Number(entry), { name: head.slice(head.indexOf('(') + 1), parent: Number(fields[1]),
                                 ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (e) { /* gone meanwhile */ }
  }
  return table;
}

function browserCpuSeconds(rootPid) {
  const table = processTable();
  let ticks = 0;
  for (const [pid] of table) {
    for (let p = pid; p > 1 && table.has(p); p = table.get(p).parent) {
      if (p === rootPid) { ticks += table.get(pid).ticks; break; }
    }
  }
  return ticks / 100;
}

async function cpuOver(page, client, seconds, rootPid) {
  const metric = async () => (await client.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const frames = () => page.evaluate(() => window.saltmarrowFrames || 0);
  const [t0, f0, b0] = [await metric(), await frames(), browserCpuSeconds(rootPid)];
  await page.waitForTimeout(seconds * 1000);
  const [t1, f1, b1] = [await metric(), await frames(), browserCpuSeconds(rootPid)];
  return { seconds: t1 - t0, frames: f1 - f0, browser: b1 - b0 };
}

function perFrame(measured) {
  const frames = Math.max(1, measured.frames);
  return (measured.seconds * 1000 / frames).toFixed(2) + ' ms main thread, ' +
         (measured.browser * 1000 / frames).toFixed(2) + ' ms whole browser (' + measured.frames + ' frames in 4 s)';
}

async function countFrames(page) {
  // Each animation frame the page shows is one turn of the game's loop.
  await page.evaluate(() => {
    window.saltmarrowFrames = 0;
    const tick = () => { ++window.saltmarrowFrames; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
}

(async () => {
  const root = path.resolve(buildDir);
  const server = await serve(root);
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const context = await browser.newContext({ acceptDownloads: true });
  // The browser's own process: playwright's launch starts it as a child of this one.
  const browserPid = (() => {
    for (const [pid, process_] of processTable())
      if (process_.parent === process.pid && /chrom/.test(process_.name)) return pid;
    return -1;
  })();
  try {
    // (a) The title, reached from a click, checked by its pixels.
    const started = Date.now();
    const page = await openPage(context, base + '?debug=1', 'title');
    const client = await context.newCDPSession(page);
    await client.send('Performance.enable');
    await page.waitForSelector('#start:not([hidden])', { timeout: 120000 });
    const readyAfter = (Date.now() - started) / 1000;
    await page.click('#start');
    check(await waitForLine(page, 'New state created: TitleScreen', 120), 'the title screen is reached');
    // The title fades in from black: it counts as shown once the sea fills the lower half
    // and the golden name stands across the sky (the name comes up last).
    const seaShown = (picture) => shareOf(picture, 0, 0.5, 1, 1, (r, g, b) => b > r + 40 && b > 90) > 0.5;
    const nameShown = (picture) =>
      shareOf(picture, 0.15, 0.08, 0.85, 0.38, (r, g, b) => r > 200 && g > 170 && b < 190) > 0.05;
    let title = await picture(page);
    for (let i = 0; i < 300 && !(seaShown(title) && nameShown(title)); ++i) {
      await page.waitForTimeout(100);
      title = await picture(page);
    }
    figures.push(['navigation to the faded-in title (incl. the click at ' + readyAfter.toFixed(1) + ' s)',
                  ((Date.now() - started) / 1000).toFixed(1) + ' s']);
    fs.writeFileSync(path.join(root, 'web-title.png'), await page.screenshot({ type: 'png' }));
    check(seaShown(title), 'the title is drawn: the blue sea fills the lower half');
    check(shareOf(title, 0, 0, 1, 0.2, (r, g, b) => r + g + b < 60) > 0.4, 'the night sky over it');
    check(nameShown(title), 'the golden name across the sky');
    check(page.lines.some((l) => l.includes('OpenGL ES 2.0') || l.includes('WebGL')), 'drawn through WebGL');
    check(page.lines.some((l) => l.includes('Using SDL2.0AudioDevice')), 'sound through SDL');
    check(!page.lines.some((l) => l.includes('Could not start the thread')), 'no thread was asked for');
    check(!page.lines.some((l) => l.includes('Failed to load resource')), 'every file the page asks for is there');

    await countFrames(page);
    figures.push(['title: CPU a frame', perFrame(await cpuOver(page, client, 4, browserPid))]);

    // The Picture button (F12, which a browser may keep for itself) offers the frame as a
    // download.
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }).catch(() => null),
                                          page.click('#picture')]);
    check(download && /\.png$/.test(download.suggestedFilename()), 'the Picture button offers a PNG download');

    // (b) A key sets sail; the voyage opens on the journal's first page, which Escape
    // shuts; then the arrows sail.
    await page.keyboard.press('Space');
    check(await waitForLine(page, 'New state created: GamePlayState', 30), 'Space sets sail');
    await page.waitForTimeout(1500);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1000);
    const sailing = await picture(page);
    await page.keyboard.down('ArrowRight');
    await page.keyboard.press('ArrowUp');
    await page.waitForTimeout(2500);
    const later = await picture(page);
    await page.keyboard.up('ArrowRight');
    fs.writeFileSync(path.join(root, 'web-voyage.png'), await page.screenshot({ type: 'png' }));
    check(differingShare(sailing, later) > 0.02, 'the sea moves on as the ship sails');
    check(await page.evaluate(() => window.scrollY === 0 && document.scrollingElement.scrollTop === 0),
          'the arrow keys and Space never scroll the page');
    figures.push(['voyage, sailing: CPU a frame', perFrame(await cpuOver(page, client, 4, browserPid))]);
    // Escape leaves the voyage, and Escape at the title ends the game: the page says so.
    // At sea Escape first asks; a second one leaves.
    page.lines.length = 0;
    await page.keyboard.press('Escape');
    await page.waitForTimeout(500);
    await page.keyboard.press('Escape');
    check(await waitForLine(page, 'New state created: TitleScreen', 30), 'Escape, twice, leaves the voyage');
    await page.waitForTimeout(1500);
    await page.keyboard.press('Escape');
    check(await waitForLine(page, 'the game ended with code 0', 30), 'Escape at the title ends the game');
    check(await page.isVisible('text=The voyage is over'), 'the page says the voyage is over');
    // The game writes its settings as it ends; the page is closed once they are kept.
    check(await page.waitForFunction(() => window.Module && Module.saltmarrowSettingsKept === true, null,
                                     { timeout: 30000 }).then(() => true, () => false),
          'the settings are kept before the page goes');
    await page.close();

    // (d) The settings the first visit wrote are there after a reload.
    const again = await openPage(context, base, 'reload');
    await again.waitForSelector('#start:not([hidden])', { timeout: 120000 });
    const kept = await again.evaluate(() => {
      const folder = '/home/web_user/.config/Saltmarrow/';
      const read = (name) => { try { return Module.FS.readFile(folder + name, { encoding: 'utf8' }); } catch (e) { return ''; } };
      return { config: read('config.txt'), keys: read('keyconfig.txt') };
    });
    check(kept.config.includes('-w '), 'config.txt survives the reload');
    check(kept.keys.length > 0, 'keyconfig.txt survives the reload');
    await again.close();

    // Without WebGL the page says so instead of staying blank.
    const blind = await context.newPage();
    await blind.addInitScript(() => { HTMLCanvasElement.prototype.getContext = () => null; });
    await blind.goto(base);
    check(await blind.isVisible('text=needs WebGL'), 'without WebGL the page says what is missing');
    await blind.close();

    // (c) Recordings made on Linux replay to the same end as the Linux build gives.
    for (let i = 0; i < replays.length; i += 2) {
      const [recording, expectedEnd] = [replays[i], replays[i + 1]];
      const name = 'test-recording-' + i / 2 + '.rec';
      fs.copyFileSync(recording, path.join(root, name));
      const replay = await openPage(context, base + '?debug=1&speed=8&replay=' + name, 'replay ' + i / 2);
      const end = await waitForLine(replay, 'GamePlayState: Voyage ended: ', 900);
      const endLine = end ? end.slice(end.indexOf('GamePlayState: Voyage ended: ')).split('\n')[0] : '(none)';
      console.log('web end:   ' + endLine);
      console.log('linux end: ' + expectedEnd);
      check(endLine === expectedEnd, path.basename(recording) + ' replays to the same end as on Linux');
      check(!replay.lines.some((l) => l.includes('The replay has gone its own way')),
            path.basename(recording) + ' keeps to its recording');
      await replay.close();
      fs.unlinkSync(path.join(root, name));
    }
  } catch (error) {
    check(false, 'the tests ran to their end: ' + (error && error.stack || error));
  } finally {
    await browser.close();
    server.close();
  }
  console.log('== Figures');
  for (const [name, value] of figures) console.log(name.padEnd(64) + value);
  console.log(failures ? failures + ' check(s) failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
})();
