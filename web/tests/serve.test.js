'use strict';
// The test server hands out files of the site folder and nothing outside it.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { fileFor, serveSite } = require('../serve.js');

function siteWithSecretBeside(t) {
  const parent = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'klondike-serve-')));
  const site = path.join(parent, 'site');
  fs.mkdirSync(path.join(site, 'pages'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<p>game</p>');
  fs.writeFileSync(path.join(site, 'pages', 'privacy.html'), '<p>privacy</p>');
  fs.writeFileSync(path.join(parent, 'secret.txt'), 'secret');
  t.after(() => fs.rmSync(parent, { recursive: true, force: true }));
  return site;
}

test('paths map to the files of the site folder and to nothing outside it', (t) => {
  const site = siteWithSecretBeside(t);
  const cases = [
    ['/', path.join(site, 'index.html')],
    ['/index.html?deck=CA', path.join(site, 'index.html')],
    ['/pages/privacy.html', path.join(site, 'pages', 'privacy.html')],
    ['/pages/%70rivacy.html', path.join(site, 'pages', 'privacy.html')],
    ['/../secret.txt', null],
    ['/%2e%2e/secret.txt', null],
    ['/pages/..%2f..%2fsecret.txt', null],
    ['/index.html%00.png', null],
    ['/%E0%A4%A', null],
    ['/pages', null],
    ['/missing.html', null],
  ];
  for (const [url, expected] of cases) {
    assert.equal(fileFor(site, url), expected, url);
  }
});

test('the server answers on 127.0.0.1 with the file and its type, and 404 otherwise', async (t) => {
  const site = siteWithSecretBeside(t);
  const served = await serveSite(site);
  try {
    assert.match(served.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    const page = await fetch(served.url + 'index.html');
    assert.equal(page.status, 200);
    assert.equal(page.headers.get('content-type'), 'text/html; charset=utf-8');
    assert.equal(await page.text(), '<p>game</p>');
    const outside = await fetch(served.url + '%2e%2e/secret.txt');
    assert.equal(outside.status, 404);
    const posted = await fetch(served.url + 'index.html', { method: 'POST', body: 'x' });
    assert.equal(posted.status, 404);
  } finally {
    await served.close();
  }
});
