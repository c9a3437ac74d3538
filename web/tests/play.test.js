'use strict';
// The game on a phone: consent by taps, a draw, a move by two taps, an ace sent home by a
// double tap, a card dragged by touch, and a reload that finds the consent and the draw mode.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { Phone, deckDealing } = require('./phone.js');

const screenshots = process.env.KLONDIKE_SCREENSHOTS || path.join(__dirname, '..', '..', 'build', 'web-screenshots');

// Column 0 is the spade six alone and column 1 ends with the heart five, which goes on it; column
// 2 ends with the club ace; the diamond nine at the end of column 3 goes on the spade ten at the
// end of column 4. The stock gives the heart king first.
const deck = deckDealing([['S6'], ['D2', 'H5'], ['D3', 'D4', 'CA'], ['D9'], ['S10'], [], []], ['HK']);

let phone;
before(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  phone = await Phone.open();
});
after(async () => {
  await phone.close();
});

const shot = (name) => phone.screenshot(path.join(screenshots, name + '.png'));

function column(state, index) {
  return state.bottoms[index];
}

test('a whole visit on a phone, from the consent to a reload', async (t) => {
  // The verbose page writes its start-up timeline to the console with its first frame.
  await phone.load({ deck: deck.join(','), ads: 'offline', verbose: '' });
  const timeline = await phone.consoleLine(/first frame shown/);
  t.diagnostic(timeline.replace(/\n/g, '\n# '));

  await t.test('the consent panel comes first, drawn for the phone\'s pixels', async () => {
    const state = await phone.state();
    assert.equal(state.shown.agreementPanel, true);
    assert.equal(state.consent, false);
    assert.equal(state.screen.width, 390 * 3, 'the canvas has a pixel for each of the screen\'s');
    assert.equal(state.screen.height, 844 * 3);
    // The browser's Web Audio, not the silent stand-in, and its WebGL.
    assert.ok(phone.console.some((line) => /sound device open/.test(line)), 'the sound device was opened');
    assert.ok(phone.console.some((line) => /accelerated renderer/.test(line)), 'WebGL draws the game');
    await shot('consent');
  });

  await t.test('consent is given by taps', async () => {
    await phone.tapControl('consent-privacy');
    await phone.tapControl('consent-support');
    await phone.tapControl('consent-ads');
    await phone.tapControl('consent-finish');
    const state = await phone.waitFor((s) => s.consent === true && !s.shown.agreementPanel, 'the consent');
    assert.equal(state.consent, true);
  });

  // Headless Chromium lets any page play, so the sound is held back here as a phone's browser
  // holds it back until a gesture has ended; the start of a touch is not one.
  await t.test('sound held back starts when a touch ends, not when it begins', async () => {
    await phone.page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await phone.soundState(), 'suspended');
    const table = Phone.pagePointOfWorld(await phone.state(), 0, -4);
    await phone.fingerDown(table);
    assert.equal(await phone.soundState(), 'suspended');
    await phone.fingerUp();
    await phone.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 2000 });
  });

  await t.test('the cards are dealt as the deck says', async () => {
    const state = await phone.waitUntilStill();
    assert.deepEqual(column(state, 0), ['S6']);
    assert.deepEqual(column(state, 2).slice(-1), ['CA']);
    await shot('table');
  });

  await t.test('a tap on the stock draws a card', async () => {
    let state = await phone.state();
    await phone.tap(Phone.pagePointOfWorld(state, state.stockButton.x, state.stockButton.y));
    state = await phone.waitFor((s) => s.discardPile.length === 1, 'the draw');
    assert.deepEqual(state.discardPile, ['HK']);
  });

  await t.test('two taps move a card onto a legal one', async () => {
    let state = await phone.waitUntilStill();
    await phone.tap(Phone.cardPoint(state, 'D9'));
    state = await phone.waitFor((s) => s.selection === 'D9', 'the selection');
    await phone.tap(Phone.cardPoint(state, 'S10'));
    state = await phone.waitFor((s) => column(s, 4).includes('D9'), 'the move');
    assert.deepEqual(column(state, 4).slice(-2), ['S10', 'D9']);
    assert.equal(column(state, 3).includes('D9'), false);
  });

  await t.test('a double tap sends an ace home', async () => {
    let state = await phone.waitUntilStill();
    const ace = Phone.cardPoint(state, 'CA');
    await phone.tap(ace);
    await phone.tap(ace);
    state = await phone.waitFor((s) => s.tops.some((pile) => pile.includes('CA')), 'the ace at home');
    assert.equal(column(state, 2).includes('CA'), false);
  });

  await t.test('a card dragged by touch onto a legal target moves there', async () => {
    let state = await phone.waitUntilStill();
    await phone.drag(Phone.cardPoint(state, 'H5'), Phone.cardPoint(state, 'S6'));
    state = await phone.waitFor((s) => column(s, 0).includes('H5'), 'the dragged card');
    assert.deepEqual(column(state, 0), ['S6', 'H5']);
    assert.deepEqual(column(state, 1), ['D2']);
    await phone.waitUntilStill();
    await shot('played');
  });

  await t.test('draw three is chosen in the menu and stored', async () => {
    await phone.tapControl('menu');
    await phone.waitFor((s) => s.shown.menuPanel, 'the menu');
    await shot('menu');
    await phone.tapControl('draw3');
    // A game in progress is abandoned only when the player says so.
    await phone.waitFor((s) => s.shown.abandonPanel === true, 'the question over the game in progress');
    await phone.tapControl('abandon-confirm');
    await phone.waitFor((s) => s.tripSplitter === 3, 'draw three');
    const storage = await phone.waitUntilStored();
    assert.equal(storage.failed, 0);
  });

  await t.test('a reload finds the consent and the draw mode kept', async () => {
    await phone.reload();
    const state = await phone.waitUntilStill();
    assert.equal(state.consent, true);
    assert.equal(state.shown.agreementPanel, false);
    assert.equal(state.tripSplitter, 3);
    await shot('reloaded');
  });

  await t.test('the privacy page opens from the site in a new tab', async () => {
    await phone.tapControl('menu');
    await phone.waitFor((s) => s.shown.menuPanel, 'the menu');
    await phone.tapControl('privacy');
    await phone.waitFor((s) => s.shown.policyPanel, 'the privacy panel');
    const opened = phone.context.waitForEvent('page');
    await phone.tapControl('privacy-link');
    const tab = await opened;
    await tab.waitForLoadState();
    assert.equal(new URL(tab.url()).pathname, '/privacy.html');
    assert.match(await tab.content(), /[Pp]rivacy/);
    await tab.close();
  });

  // The sound setting is saved only when the game leaves; a hidden page may never come back.
  await t.test('a setting changed just before the page is hidden is kept', async () => {
    await phone.reload();
    await phone.waitUntilStill();
    await phone.tapControl('menu');
    await phone.waitFor((s) => s.shown.menuPanel, 'the menu');
    await phone.tapControl('sound');
    await phone.waitFor((s) => s.volume === false, 'the sound off');
    const savesBefore = await phone.page.evaluate(() => Module.klondikeStorage.requested);
    await phone.hidePage();
    const storage = await phone.waitUntilStored();
    assert.ok(storage.requested > savesBefore, 'hiding the page saved');
    await phone.reload();
    const state = await phone.state();
    assert.equal(state.volume, false);
  });

  await t.test('a phone turned on its side gets a canvas of the new shape', async () => {
    await phone.page.setViewportSize({ width: 844, height: 390 });
    const state = await phone.waitFor((s) => s.screen.width === 844 * 3, 'the turned canvas');
    assert.equal(state.screen.height, 390 * 3);
    await phone.waitUntilStill();
    await shot('landscape');
  });
});
