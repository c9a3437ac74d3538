'use strict';
// A plain visit keeps the game in progress in the browser's database: a reload finds it.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { Phone } = require('./phone.js');

test('a reload of a plain visit resumes the game in progress', async () => {
  const phone = await Phone.open();
  try {
    await phone.load({ ads: 'offline' });
    for (const control of ['consent-privacy', 'consent-support', 'consent-ads', 'consent-finish']) {
      await phone.tapControl(control);
    }
    let state = await phone.waitUntilStill();
    await phone.tap(Phone.pagePointOfWorld(state, state.stockButton.x, state.stockButton.y));
    await phone.waitFor((s) => s.discardPile.length === 1, 'the draw');
    state = await phone.waitUntilStill();
    // The game is written once its cards have come to rest, a frame or so after they stand still.
    await phone.page.waitForTimeout(300);
    await phone.waitUntilStored();
    await phone.reload();
    const resumed = await phone.waitUntilStill();
    assert.deepEqual(resumed.discardPile, state.discardPile);
    assert.deepEqual(resumed.bottoms, state.bottoms);
  } finally {
    await phone.close();
  }
});
