'use strict';
// A phone for the web tests: Debian's headless Chromium with a phone's viewport, touch and pixel
// ratio, the site served on 127.0.0.1, fingers put down through the browser's own touch events,
// and the game's state read from what it writes to the console when asked.
const path = require('node:path');
const { chromium } = require('playwright-core');
const { serveSite } = require('../serve.js');

const chromiumPath = process.env.KLONDIKE_CHROMIUM || '/usr/bin/chromium';
const siteFolder = process.env.KLONDIKE_SITE || path.join(__dirname, '..', '..', 'build', 'site');
const phoneViewport = { width: 390, height: 844 };
const pixelRatio = 3;
const kSuits = ['C', 'D', 'H', 'S'];
const kValues = ['A', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K'];

// The deal order that lays out these columns (each deepest card first, every column of its own
// length) and this stock (first drawn first); the cards named nowhere fill the places left, in
// canonical order, at the deep end of each column and then at the end of the stock.
function deckDealing(columns, stock = []) {
  const named = new Set([...stock, ...columns.flat()]);
  const filler = [];
  kSuits.forEach((suit) => kValues.forEach((value) => {
    if (!named.has(suit + value)) {
      filler.push(suit + value);
    }
  }));
  const dealt = columns.map((column, index) => [...filler.splice(0, index + 1 - column.length), ...column]);
  const order = [...stock, ...filler];
  // The deal takes the last name of the list for each column in turn, pass after pass.
  const tail = [];
  for (let pass = 0; pass < 7; ++pass) {
    for (let column = pass; column < 7; ++column) {
      tail.unshift(dealt[column][pass]);
    }
  }
  return [...order, ...tail];
}

class Phone {
  static async open() {
    const phone = new Phone();
    phone.server = await serveSite(siteFolder);
    phone.browser = await chromium.launch({
      executablePath: chromiumPath,
      // A phone's browser starts sound only after a gesture.
      args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required'],
    });
    phone.context = await phone.browser.newContext({
      viewport: phoneViewport, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true,
    });
    phone.page = await phone.context.newPage();
    phone.console = [];
    phone.page.on('console', (message) => phone.console.push(message.text()));
    phone.page.on('pageerror', (error) => phone.console.push('page error: ' + error.message));
    phone.touch = await phone.context.newCDPSession(phone.page);
    return phone;
  }

  async close() {
    await this.browser.close();
    await this.server.close();
  }

  // Opens the game with these command-line options (deck, ads, ...) and waits for its first frame.
  async load(options = {}) {
    const query = new URLSearchParams(options).toString();
    this.console.length = 0;
    const started = Date.now();
    await this.page.goto(this.server.url + 'index.html' + (query ? '?' + query : ''));
    await this.waitFor((state) => state.frame > 2);
    return Date.now() - started;
  }

  async reload() {
    this.console.length = 0;
    await this.page.reload();
    await this.waitFor((state) => state.frame > 2);
  }

  // The first console line since the page was loaded that matches `pattern`, waited for.
  async consoleLine(pattern, timeoutMilliseconds = 5000) {
    const deadline = Date.now() + timeoutMilliseconds;
    while (Date.now() < deadline) {
      const line = this.console.find((text) => pattern.test(text));
      if (line !== undefined) {
        return line;
      }
      await this.page.waitForTimeout(50);
    }
    throw new Error(`no console line matches ${pattern}`);
  }

  // The state JSON the game writes to the console now.
  async state() {
    const line = this.page.waitForEvent('console', {
      predicate: (message) => message.text().startsWith('klondike-state '), timeout: 5000,
    });
    await this.page.evaluate(() => Module.klondikeWriteState());
    return JSON.parse((await line).text().slice('klondike-state '.length));
  }

  async waitFor(test, what = 'the game', timeoutMilliseconds = 15000) {
    const deadline = Date.now() + timeoutMilliseconds;
    let state = null;
    while (Date.now() < deadline) {
      const ready = await this.page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true);
      if (ready) {
        state = await this.state();
        if (test(state)) {
          return state;
        }
      }
      await this.page.waitForTimeout(100);
    }
    throw new Error(`timed out waiting for ${what}; console:\n${this.console.slice(-20).join('\n')}`);
  }

  // Waits until the cards have stood still for a few frames: the deal or a move has ended.
  async waitUntilStill() {
    let before = await this.state();
    for (let tries = 0; tries < 60; ++tries) {
      await this.page.waitForTimeout(150);
      const now = await this.state();
      if (now.frame > before.frame && JSON.stringify(now.cards) === JSON.stringify(before.cards)) {
        return now;
      }
      before = now;
    }
    throw new Error('the cards never stood still');
  }

  // The page point (CSS pixels) of a world point, by the camera the state describes.
  static pagePointOfWorld(state, x, y) {
    const { origin, unitX, unitY } = state.screen;
    return Phone.pagePointOfScreen([origin[0] + x * unitX[0] + y * unitY[0], origin[1] + x * unitX[1] + y * unitY[1]]);
  }

  static pagePointOfScreen(point) {
    return { x: point[0] / pixelRatio, y: point[1] / pixelRatio };
  }

  static cardPoint(state, name) {
    const card = state.cards.find((candidate) => candidate.name === name);
    if (card === undefined) {
      throw new Error(`no card ${name} on the table`);
    }
    return Phone.pagePointOfWorld(state, card.x, card.y);
  }

  static controlPoint(state, control) {
    const point = state.screen.controls[control];
    if (point === undefined) {
      throw new Error(`no control ${control} a tap reaches; there are ${Object.keys(state.screen.controls)}`);
    }
    return Phone.pagePointOfScreen(point);
  }

  async fingerDown(point) { await this.sendTouch('touchStart', [point]); }
  async fingerMove(point) { await this.sendTouch('touchMove', [point]); }
  async fingerUp() { await this.sendTouch('touchEnd', []); }

  async sendTouch(type, points) {
    await this.touch.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y })) });
    // A frame or two for the game to see it.
    await this.page.waitForTimeout(50);
  }

  async tap(point) {
    await this.fingerDown(point);
    await this.fingerUp();
  }

  async tapControl(control) { await this.tap(Phone.controlPoint(await this.state(), control)); }

  async drag(from, to, steps = 8) {
    await this.fingerDown(from);
    for (let step = 1; step <= steps; ++step) {
      await this.fingerMove({ x: from.x + ((to.x - from.x) * step) / steps, y: from.y + ((to.y - from.y) * step) / steps });
    }
    await this.fingerUp();
  }

  async soundState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  }

  // Waits until every save the game asked to be stored in the browser's database is there.
  async waitUntilStored() {
    await this.page.waitForFunction(() => Module.klondikeStorage.requested > 0 &&
      Module.klondikeStorage.stored === Module.klondikeStorage.requested && !Module.klondikeStorage.writing);
    return this.page.evaluate(() => ({ ...Module.klondikeStorage }));
  }

  // Tells the page it is hidden, as a browser does when its tab goes to the background.
  async hidePage() {
    await this.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file });
  }
}

module.exports = { Phone, deckDealing, phoneViewport, pixelRatio };
