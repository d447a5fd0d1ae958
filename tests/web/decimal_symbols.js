// The table of decimal symbols that the page reads its language's from at
// start-up (platform/web/decimal_symbols.js), made and checked here.
//
// A browser's first number format takes a while (some 30 ms in Chromium,
// its number data being read for the first time): the page reads its
// language's symbol from the table instead, and asks the browser only where
// the table says to, or does not know the language. The table holds, for
// every language, script and region that Node's locale data name, the symbol
// that Node and each of the three engines give alike; where one of them
// gives another, or does not know the tag (a browser then answers for its
// own default language), the entry says to ask the browser. It lists only
// the tags whose answer differs from the one found by dropping their last
// subtag, the page's own way of looking a tag up.
//
//   node tests/web/decimal_symbols.js write
//     asks Node and the three engines (all three needed), writes the table
//   node tests/web/decimal_symbols.js check ENGINE
//     the test: every tag the table answers for, the engine answers alike
'use strict';
const fs = require('fs');
const path = require('path');
const { engineOrSkip, kEngineNames, launch, newTab, serve } = require('./browser');

const kTableFile = path.join(__dirname, '..', '..', 'platform', 'web', 'decimal_symbols.js');
// The scripts that locale tags name (CLDR's locales use these).
const kScripts = ['Adlm', 'Arab', 'Armn', 'Beng', 'Cans', 'Cher', 'Cyrl', 'Deva', 'Dsrt', 'Ethi', 'Geor', 'Grek',
  'Gujr', 'Guru', 'Hans', 'Hant', 'Hebr', 'Hmnp', 'Java', 'Jpan', 'Khmr', 'Knda', 'Kore', 'Laoo', 'Latn', 'Mlym',
  'Mong', 'Mtei', 'Mymr', 'Nkoo', 'Olck', 'Orya', 'Rohg', 'Shaw', 'Sinh', 'Syrc', 'Taml', 'Telu', 'Tfng', 'Thaa',
  'Thai', 'Tibt', 'Vaii', 'Wcho', 'Yiii'];

// Codes of that length that Node's display names know, of that type.
function namedCodes(type, alphabet, length) {
  const display = new Intl.DisplayNames('en', { type, fallback: 'none' });
  const codes = [];
  const walk = (prefix) => {
    if (prefix.length === length) {
      try {
        if (display.of(prefix)) codes.push(prefix);
      } catch (error) { /* not a code of that type */ }
      return;
    }
    for (const letter of alphabet) walk(prefix + letter);
  };
  walk('');
  return codes;
}

// The tags to ask about, in one list: each language, then its scripts, its
// regions and its scripts' regions, so that a tag comes after the tag
// without its last subtag.
function candidateTags() {
  const lower = 'abcdefghijklmnopqrstuvwxyz', upper = lower.toUpperCase();
  const languages = [...namedCodes('language', lower, 2), ...namedCodes('language', lower, 3)]
    .filter((language) => Intl.NumberFormat.supportedLocalesOf(language).length > 0);
  const regions = [...namedCodes('region', upper, 2), ...namedCodes('region', '0123456789', 3)];
  // A script's regions where Node has a locale of that language in that script.
  const ownLocale = (tag) => new Intl.NumberFormat(tag).resolvedOptions().locale.toLowerCase() === tag.toLowerCase();
  return languages.flatMap((language) => [
    language,
    ...kScripts.map((script) => `${language}-${script}`),
    ...regions.map((region) => `${language}-${region}`),
    ...kScripts.filter((script) => ownLocale(`${language}-${script}`))
      .flatMap((script) => regions.map((region) => `${language}-${script}-${region}`)),
  ]);
}

// Run in the engine (and in Node): each tag's decimal symbol, or null where
// the engine has no locale for it.
function answersFor(tags) {
  return tags.map((tag) => {
    if (Intl.NumberFormat.supportedLocalesOf([tag]).length === 0) return null;
    const decimal = new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal');
    return decimal ? decimal.value : null;
  });
}

// The page's way of looking a tag up (platform/web/page.js), over a table
// of tag -> symbol, null for "ask the browser"; undefined where nothing in
// the table matches.
function lookUp(table, tag) {
  for (let key = tag.toLowerCase(); ; key = key.slice(0, key.lastIndexOf('-'))) {
    if (table.has(key)) return table.get(key);
    if (!key.includes('-')) return undefined;
  }
}

// The tags' answers in one engine, in its browser.
async function engineAnswers(engineName, tags) {
  const engine = engineOrSkip(engineName);
  const folder = fs.mkdtempSync('/tmp/convert-test-symbols-');
  fs.writeFileSync(path.join(folder, 'blank.html'), '<!DOCTYPE html><title>Decimal symbols</title>');
  const served = await serve(folder);
  const browser = await launch(engine);
  try {
    const { page, context } = await newTab(browser);
    await page.goto(`${served.address}/blank.html`);
    const answers = [];
    // In parts: a WebDriver script answers within its time limit.
    for (let from = 0; from < tags.length; from += 20000)
      answers.push(...await page.evaluate(answersFor, tags.slice(from, from + 20000)));
    await context.close();
    return { answers, version: await browser.version() };
  } finally {
    await browser.close();
    served.server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The table's text, from the symbol agreed for each candidate tag (null:
// ask), in candidateTags' order.
function tableText(agreed, sources) {
  const table = new Map();
  for (const [tag, answer] of agreed) if (lookUp(table, tag) !== answer) table.set(tag.toLowerCase(), answer);
  const bySymbol = new Map();
  for (const [tag, symbol] of [...table].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) {
    const key = symbol === null ? 'ask' : symbol;
    if (!bySymbol.has(key)) bySymbol.set(key, []);
    bySymbol.get(key).push(tag);
  }
  const escaped = (text) => JSON.stringify(text).replace(/[\u0080-\uffff]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
  const lines = [...bySymbol].filter(([key]) => key !== 'ask')
    .map(([symbol, tags]) => `    ${escaped(symbol)}: ${escaped(tags.join(' '))},`);
  return `// The decimal symbol of each language, script and region, as Node and every
// browser engine the page is tested in give it alike; "ask" lists the tags
// to ask the browser about. Only tags that differ from the tag without their
// last subtag are listed. Made by tests/web/decimal_symbols.js (${sources});
// not edited by hand.
var ctDecimalSymbolTable = {
  ask: ${escaped((bySymbol.get('ask') || []).join(' '))},
  symbols: {
${lines.join('\n')}
  },
};
`;
}

// The table's file as the page has it, and the page's own look-up over it
// (platform/web/page.js).
function pageTable() {
  const source = [path.join(__dirname, '..', '..', 'platform', 'web', 'page.js'), kTableFile]
    .map((file) => fs.readFileSync(file, 'utf8')).join('\n');
  const { page, table } = new Function(`${source}; return { page: ctPage, table: ctDecimalSymbolTable };`)();
  return { table, lookUpInPage: (tag) => page.tableDecimalSymbol(tag) };
}

async function write() {
  const tags = candidateTags();
  const nodeAnswers = answersFor(tags);
  const sources = [`Node ${process.versions.node}, ICU ${process.versions.icu}, CLDR ${process.versions.cldr}`];
  const engines = [];
  for (const name of kEngineNames) {
    const { answers, version } = await engineAnswers(name, tags);
    engines.push(answers);
    sources.push(version);
  }
  const agreed = new Map();
  tags.forEach((tag, i) => {
    const answer = nodeAnswers[i];
    agreed.set(tag, engines.every((answers) => answers[i] === answer) ? answer : null);
  });
  fs.writeFileSync(kTableFile, tableText(agreed, sources.join('; ')));
  const asked = [...agreed.values()].filter((answer) => answer === null).length;
  console.log(`${kTableFile}: ${tags.length} tags asked, ${asked} left to the browser`);
}

// The page's look-up of a few tags, then, for every tag the table lists and
// every candidate tag, where the page takes the table's symbol, the engine
// gives the same.
async function check(engineName) {
  const { table, lookUpInPage } = pageTable();
  const cases = [
    ['de', ','], ['DE-de', ','], ['de-CH', '.'], ['en-US', '.'], ['en-ZA', ','],
    ['de-DE-u-nu-arab', null], ['en-US-x-private', null], ['de_DE', null], ['', null], ['xx', null], ['eu', null],
  ];
  const failures = cases.filter(([tag, symbol]) => lookUpInPage(tag) !== symbol)
    .map(([tag, symbol]) => `the page looks ${JSON.stringify(tag)} up as ${JSON.stringify(lookUpInPage(tag))}, not ${JSON.stringify(symbol)}`);
  const listed = [table.ask, ...Object.values(table.symbols)].flatMap((tags) => tags.split(' '));
  const tags = [...new Set([...listed, ...candidateTags()])];
  const { answers, version } = await engineAnswers(engineName, tags);
  let answered = 0;
  tags.forEach((tag, i) => {
    const symbol = lookUpInPage(tag);
    if (symbol === null) return;
    ++answered;
    if (symbol !== answers[i]) failures.push(`${tag}: the table gives ${JSON.stringify(symbol)}, ${version} ${JSON.stringify(answers[i])}`);
  });
  if (failures.length > 0) {
    console.log(`${failures.length} failures (node tests/web/decimal_symbols.js write makes the table again):\n  `
      + failures.slice(0, 40).join('\n  '));
    process.exit(1);
  }
  console.log(`${answered} tags the table answers for, ${tags.length - answered} left to the browser: ${version} agrees`);
}

const [command, engineName] = process.argv.slice(2);
const run = command === 'write' ? write() : command === 'check' ? check(engineName) : null;
if (!run) {
  console.log('usage: node tests/web/decimal_symbols.js write | check ENGINE');
  process.exit(2);
}
run.catch((error) => {
  console.log(error.stack || String(error));
  process.exit(1);
});
