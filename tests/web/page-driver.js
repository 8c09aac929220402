// Drives a web release in headless Chromium for the web tests:
//   node page-driver.js frame FOLDER QUERY OUT.png   the page held by ?QUERY, its canvas as PNG
//   node page-driver.js music FOLDER WAIT_MS         the music before and WAIT_MS after Start
//   node page-driver.js whole FOLDER                 the show played to its end
// FOLDER is an unpacked release, served on 127.0.0.1 by this script. Prints one JSON
// object on stdout with what it saw, the console's errors included; exits 2 when the page
// cannot be driven at all. Needs puppeteer-core (NODE_PATH) and CHROMIUM.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.txt': 'text/plain'};

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    fs.readFile(file, (error, bytes) => {
      if (error || !file.startsWith(folder)) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      response.end(bytes);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function open(folder, query, width, height) {
  if (!fs.existsSync(path.join(folder, 'index.html'))) throw new Error('no index.html in ' + folder);
  const server = await serve(path.resolve(folder));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist', '--mute-audio']});
  const page = await browser.newPage();
  await page.setViewport({width: width, height: height});
  const seen = {errors: [], warnings: []};
  page.on('console', m => {
    if (m.type() === 'error') seen.errors.push(m.text());
    if (m.type() === 'warning') seen.warnings.push(m.text());
  });
  page.on('pageerror', e => seen.errors.push('page error: ' + e.message));
  const loadStart = Date.now();
  await page.goto('http://127.0.0.1:' + server.address().port + '/index.html' + (query ? '?' + query : ''));
  return {server, browser, page, seen, loadStart};
}

async function close(session) {
  await session.browser.close();
  session.server.close();
}

const waitFor = (page, states, ms) =>
  page.waitForFunction(s => s.includes(window.veskState), {timeout: ms, polling: 50}, states);

async function frame(folder, query, out) {
  const s = await open(folder, query, 800, 600);
  await waitFor(s.page, ['held', 'failed'], 120000);
  const state = await s.page.evaluate(() => window.veskState);
  const canvas = await s.page.$('#canvas');
  if (state === 'held') await canvas.screenshot({path: out});
  await close(s);
  return {state, errors: s.seen.errors};
}

async function music(folder, waitMs) {
  const s = await open(folder, '', 800, 600);
  await waitFor(s.page, ['ready', 'failed'], 120000);
  const position = () => s.page.evaluate(() => Module._vesk_music_position());
  const before = await position();
  // The page hears the click somewhere between these two moments, and the position is
  // read somewhere between the next two: the music has played at least the shorter
  // and at most the longer of the spans they bound.
  const pressing = Date.now();
  await s.page.click('#start');
  const clicked = Date.now();
  await new Promise(resolve => setTimeout(resolve, waitMs));
  const reading = Date.now();
  const after = await position();
  const read = Date.now();
  const elapsed = (reading - clicked) / 1000;
  const elapsedAtMost = (read - pressing) / 1000;
  const state = await s.page.evaluate(() => window.veskState);
  await close(s);
  return {state, before, after, elapsed, elapsedAtMost, errors: s.seen.errors};
}

async function whole(folder) {
  const s = await open(folder, '', 800, 600);
  await waitFor(s.page, ['ready', 'failed'], 120000);
  const readyMs = Date.now() - s.loadStart;
  await s.page.click('#start');
  const started = Date.now();
  await s.page.waitForFunction(() => Module._vesk_frames_drawn() > 0, {timeout: 60000, polling: 'raf'});
  // Load to first frame, less the time the page waited for the click.
  const firstFrameMs = readyMs + (Date.now() - started);
  await waitFor(s.page, ['ended', 'failed'], 600000);
  const seconds = (Date.now() - started) / 1000;
  const frames = await s.page.evaluate(() => Module._vesk_frames_drawn());
  const state = await s.page.evaluate(() => window.veskState);
  await close(s);
  return {state, readyMs, firstFrameMs, seconds, frames, fps: frames / seconds,
    errors: s.seen.errors};
}

(async () => {
  const [command, folder, a, b] = process.argv.slice(2);
  let result;
  if (command === 'frame') result = await frame(folder, a, b);
  else if (command === 'music') result = await music(folder, Number(a));
  else if (command === 'whole') result = await whole(folder);
  else throw new Error('unknown command ' + command);
  console.log(JSON.stringify(result));
})().catch(error => {
  console.error(String(error && error.stack || error));
  process.exit(2);
});
