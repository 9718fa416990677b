// The web version in headless Chromium, driven by real input events only (clicks and keys),
// against the native batch program: a scripted game step by step, the map's pixels, saving,
// reloading, exporting and importing, and a console free of errors.
// Usage: node browser_test.js WEB_BUILD NATIVE_BATCH NATIVE_DATA WORK
// Prints one line per check ("ok NAME" or "FAIL NAME: why") and exits 1 when any failed.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn, execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { readPng } = require("./png.js");

const [webBuild, batchProgram, nativeData, work] = process.argv.slice(2).map((p) => path.resolve(p));
const chromium = process.env.TC_CHROMIUM || "/usr/bin/chromium";
const MENUBAR = 25, BESIDE = 32;   // the page's heights above and below the main window's client area

let failures = 0;
const consoleProblems = [];
function report(name, problem) {
  if (problem) {
    failures++;
    console.log("FAIL " + name + ": " + problem);
  } else {
    console.log("ok " + name);
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the native side ----

// Runs the batch program on LINES in a fresh copy of the game folder; returns its output lines
// and the folder.
let runs = 0;
function batch(lines, extra) {
  const dir = path.join(work, "batch-" + ++runs);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  for (const f of fs.readdirSync(path.join(nativeData, "game")))
    fs.copyFileSync(path.join(nativeData, "game", f), path.join(dir, f));
  for (const f of extra || []) fs.copyFileSync(f, path.join(dir, path.basename(f)));
  const script = path.join(dir, "script.txt");
  fs.writeFileSync(script, lines.join("\n") + "\n");
  let out;
  try {
    out = execFileSync(batchProgram, ["--dir", dir, "--batch", script], { encoding: "utf8" });
  } catch (e) {
    out = (e.stdout || "") + "\n(exit " + e.status + ": " + (e.stderr || "") + ")";
  }
  return { lines: out.split("\n").filter((l) => l !== ""), dir };
}


// ---- the browser side ----

function serve() {
  return new Promise((resolve, reject) => {
    const p = spawn(process.execPath, [path.join(webBuild, "serve.js"), webBuild, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    p.stdout.once("data", (d) => resolve({ process: p, url: String(d).trim() }));
    p.once("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
}

async function launch() {
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + fs.mkdtempSync(path.join(work, "chromium-"))];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromium, headless: true, args });
}

// Opens the page at a client area of W x H and waits for the about box.
// Each page has a browser context of its own: a first visit, with storage of its own.
async function open(browser, url, w, h, query) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: w, height: h + MENUBAR + BESIDE });
  page.on("console", (m) => { if (m.type() === "error") consoleProblems.push("console: " + m.text()); });
  page.on("pageerror", (e) => consoleProblems.push("uncaught: " + e.message));
  await page.goto(url + (query || ""));
  await page.waitForSelector('[data-dialog="604"]:not([hidden]) [data-control="1"]', { timeout: 30000 });
  await settle(page);
  return page;
}

// Waits until the game has taken every input and sleeps.
async function settle(page) {
  for (let calm = 0, tries = 0; calm < 3 && tries < 2000; tries++) {
    calm = (await page.evaluate(() => TC.settled())) ? calm + 1 : 0;
    await sleep(5);
  }
}

// The text of an element as the game wrote it: the mnemonic's '&' back before its letter.
function gameText(el) {
  return el.evaluate((e) => {
    const label = e.querySelector(".tc-label") || e;
    let s = "";
    label.childNodes.forEach((n) => { s += n.nodeName === "U" ? "&" + n.textContent : n.textContent; });
    const acc = e.querySelector(".tc-accel");
    if (acc && acc.textContent) s += "\t" + acc.textContent;
    if (e.tagName === "INPUT" || e.tagName === "TEXTAREA") s = e.value;
    if (e.classList.contains("tc-combo")) s = e.querySelector("input").value;
    return s;
  });
}

function quote(s) {
  return '"' + s.replace(/\\/g, "\\\\").replace(/"/g, '\\"').replace(/\n/g, "\\n").replace(/\t/g, "\\t").replace(/\r/g, "\\r") + '"';
}

// The player's hand and eye on the page, writing beside each action the batch line that does
// the same, and beside each look the line the batch program prints for it.
class player {
  constructor(page, w, h) {
    this.page = page;
    this.w = w;
    this.h = h;
    this.script = [];
    this.seen = [];
    this.side = 0;        // the city's side, to find a block
    this.quarter = -1;    // which quarter of a 40x40 city is shown, -1 the whole city
  }
  async top() {
    return this.page.$('.tc-window.tc-modal:not([hidden])');
  }
  // What opened: message boxes are answered OK (or No), dialogs are noted.
  async after() {
    await settle(this.page);
    for (let guard = 0; guard < 20; guard++) {
      const box = await this.page.$(".tc-box");
      if (!box) break;
      const caption = await box.$eval(".tc-caption", (e) => e.textContent);
      const text = await box.$eval(".tc-box-text", (e) => e.textContent);
      const yesno = !!(await box.$('[data-control="7"]'));
      this.seen.push("message " + quote(caption) + " " + quote(text) + (yesno ? " yesno" : " ok"));
      await box.$eval(yesno ? '[data-control="7"]' : '[data-control="1"]', (e) => e.scrollIntoView());
      await this.page.click(yesno ? '.tc-box [data-control="7"]' : '.tc-box [data-control="1"]');
      if (yesno) this.script.push("answer no");
      this.seen.push("answer " + (yesno ? "no" : "ok"));
      await settle(this.page);
    }
    const dlg = await this.top();
    if (dlg) {
      const res = await dlg.evaluate((e) => e.dataset.dialog);
      if (res !== this.openDialog) {
        this.openDialog = res;
        this.seen.push("dialog " + res + " " + quote(await dlg.$eval(".tc-title", (e) => e.textContent)));
      }
    } else if (this.openDialog) {
      this.seen.push("closed " + this.openDialog);
      this.openDialog = null;
    }
  }
  echo(text) {
    this.script.push("echo " + text);
    this.seen.push(text);
  }
  async menu(id) {
    this.script.push("menu " + id);
    const direct = await this.page.$('.tc-menubar [data-command="' + id + '"]');
    if (direct) {
      await direct.click();
    } else {
      const title = await this.findTitle(id);
      await this.page.click('.tc-menutitle[data-title="' + title + '"]');
      await this.page.click('.tc-popup [data-command="' + id + '"]');
    }
    await this.after();
  }
  // The title of the popup that holds item ID: each is opened and looked into.
  async findTitle(id) {
    const titles = await this.page.$$eval(".tc-menutitle[data-title]", (l) => l.map((e) => e.dataset.title));
    for (const t of titles) {
      await this.page.click('.tc-menutitle[data-title="' + t + '"]');
      const has = await this.page.$('.tc-popup [data-command="' + id + '"]');
      await this.page.keyboard.press("Escape");
      if (has) return t;
    }
    throw new Error("no menu item " + id);
  }
  async menustate(id) {
    this.script.push("menustate " + id);
    let el = await this.page.$('.tc-menubar [data-command="' + id + '"]');
    let opened = false;
    if (!el) {
      const title = await this.findTitle(id);
      await this.page.click('.tc-menutitle[data-title="' + title + '"]');
      el = await this.page.$('.tc-popup [data-command="' + id + '"]');
      opened = true;
    }
    const grayed = await el.evaluate((e) => e.disabled);
    const checked = await el.evaluate((e) => e.getAttribute("aria-checked") === "true");
    const text = id === (await this.statusId()) ? await el.evaluate((e) => e.textContent) : await gameText(el);
    if (opened) await this.page.keyboard.press("Escape");
    this.seen.push("menustate " + id + (grayed ? " grayed" : " enabled") + (checked ? " checked " : " unchecked ") + quote(text));
  }
  async statusId() {
    return this.page.$eval("#status", (e) => +e.dataset.command).catch(() => 0);
  }
  async status() {
    this.script.push("status");
    this.seen.push("status " + quote(await this.page.$eval("#status", (e) => e.textContent)));
  }
  async toolbar(id) {
    this.script.push("toolbar " + id);
    await this.page.click('[data-dialog="608"] [data-control="' + id + '"]');
    await this.after();
  }
  async press(id) {
    this.script.push("press " + id);
    const dlg = await this.top();
    await (await dlg.$('[data-control="' + id + '"]')).click();
    await this.after();
  }
  async text(id) {
    this.script.push("text " + id);
    const dlg = (await this.top()) || (await this.page.$('[data-dialog="608"]'));
    const el = await dlg.$('[data-control="' + id + '"]');
    this.seen.push("text " + id + " " + quote(await gameText(el)));
  }
  // Every text, edit and button of the open dialog, as the batch reads them.
  async texts() {
    const dlg = await this.top();
    const ids = await dlg.$$eval(".tc-text[data-control], .tc-edit[data-control], .tc-button[data-control]",
                                 (l) => l.map((e) => +e.dataset.control));
    for (const id of ids) await this.text(id);
  }
  async set(id, value) {
    this.script.push("set " + id + " " + value);
    const dlg = await this.top();
    const el = await dlg.$('[data-control="' + id + '"] input, input[data-control="' + id + '"]');
    await el.click({ clickCount: 3 });
    await this.page.keyboard.press("Backspace");
    await el.type(value);
    await this.after();
  }
  async key(name, batchName) {
    this.script.push("key " + batchName);
    await this.page.keyboard.press(name);
    await this.after();
  }
  async block(x, y) {
    this.script.push("block " + x + " " + y);
    const per = this.quarter === -1 ? this.side : 20;
    const ox = this.quarter === 2 || this.quarter === 4 ? 20 : 0, oy = this.quarter === 3 || this.quarter === 4 ? 20 : 0;
    const cx = Math.floor(this.w / per), cy = Math.floor(this.h / per);
    const canvas = await this.page.$('canvas[data-window="main"]');
    const r = await canvas.boundingBox();
    const at = [r.x + (x - ox) * cx + Math.floor(cx / 2) + 0.5, r.y + (y - oy) * cy + Math.floor(cy / 2) + 0.5];
    // The batch program reaches a block under another window; a player does not.
    const free = await this.page.evaluate((px, py) => {
      const e = document.elementFromPoint(px, py);
      return !!e && e.matches('canvas[data-window="main"]');
    }, at[0], at[1]);
    if (!free) throw new Error("block " + x + " " + y + " is under another window");
    await this.page.mouse.click(at[0], at[1]);
    await this.after();
  }
  async scroll(x, y) {
    this.script.push("scroll " + x + " " + y);
    const canvas = await this.page.$('canvas[data-window="scroll"]');
    const r = await canvas.boundingBox();
    await this.page.mouse.click(r.x + x + 0.5, r.y + y + 0.5);
    await this.after();
  }
  // The main window's pixels as 0x00RRGGBB.
  async pixels() {
    return this.page.evaluate(() => {
      const c = document.querySelector('canvas[data-window="main"]');
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      const out = new Array(c.width * c.height);
      for (let i = 0; i < out.length; i++) out[i] = (d[i * 4] << 16) | (d[i * 4 + 1] << 8) | d[i * 4 + 2];
      return { w: c.width, h: c.height, px: out };
    });
  }
}

// What the batch printed that a player sees, from the first echo on.
// (The tool bar's opening and closing are not looked at: the page shows it as any window.)
function seenByBatch(lines) {
  const start = lines.indexOf("the game starts");
  return lines.slice(Math.max(0, start)).filter((l) => !/^(sound|dialog 608|closed 608) /.test(l));
}

function compareSteps(name, seen, printed) {
  for (let i = 0; i < Math.max(seen.length, printed.length); i++) {
    if (seen[i] !== printed[i]) {
      const from = Math.max(0, i - 3);
      return report(name, "the page and the batch program part at line " + (i + 1) + ":\n  page:  " +
                    seen.slice(from, i + 2).join("\n         ") + "\n  batch: " + printed.slice(from, i + 2).join("\n         "));
    }
  }
  report(name);
}

// ---- the checks ----

// A new city, a road from the entrance, power lines, a school, a refusal, a year passed with its
// budget, the objectives; step by step the same texts as the batch program's.
async function scriptedGame(browser, url) {
  const W = 1000, H = 700;
  const page = await open(browser, url, W, H, "?seed=1");
  await page.screenshot({ path: path.join(work, "about-box.png") });
  const p = new player(page, W, H);
  await p.press(1);
  p.script.splice(0, 0, "seed 1");
  p.echo("the game starts");
  await p.status();
  await p.menustate(429);
  p.echo("a new city of 10 by 10");
  await p.menu(412);
  p.side = 10;
  await p.status();
  await p.menustate(427);
  await p.menustate(405);
  p.echo("a road from the entrance, and a refusal");
  await p.toolbar(802);
  await p.text(500);
  await p.text(501);
  await p.block(3, 6);
  for (let x = 0; x < 4; x++) await p.block(x, 4);
  await p.status();
  p.echo("power lines along it");
  await p.toolbar(811);
  for (let x = 0; x < 4; x++) await p.block(x, 4);
  await p.status();
  p.echo("a school by the road");
  await p.menu(422);
  await p.block(3, 3);
  await p.status();
  await p.menustate(423);
  p.echo("a water pump by the lake");
  await p.menu(407);
  await p.block(2, 5);
  await p.status();
  p.echo("a year passes");
  await p.menu(405);
  for (let n = 0; p.openDialog && n < 4; n++) {
    await p.texts();
    if (n === 0) await page.screenshot({ path: path.join(work, "city-with-dialog.png") });
    await p.press(1);
  }
  await p.status();
  p.echo("the objectives");
  await p.menu(423);
  if (p.openDialog) {
    await p.texts();
    await p.press(1);
  }
  await p.status();
  await page.close();
  const printed = seenByBatch(batch(p.script).lines);
  compareSteps("a scripted game says what the batch program says, step by step", p.seen, printed);
}

// The map's pixels on the page against the headless framebuffer of the same city and size.
async function samePixels(browser, url) {
  const cases = [
    { name: "the sample city at 1000x700", w: 1000, h: 700, steps: async () => {} },
    { name: "the sample city at 823x611", w: 823, h: 611, steps: async () => {} },
    { name: "a new 16x16 city with the keyboard cursor", w: 900, h: 640, steps: async (p) => {
      await p.menu(413);
      await p.key("ArrowRight", "right");
      await p.key("ArrowDown", "down");
    } },
    { name: "the quarters of a new 40x40 city", w: 1000, h: 700, quarters: true, steps: async (p) => { await p.menu(436); } },
    // The game's memory grows (made to, here) under the page's copies of the canvases, whose
    // views are then taken afresh: the next drawing must still reach the canvas.
    { name: "a new 5x5 city drawn after the game's memory grew", w: 1000, h: 700, steps: async (p) => {
      const grown = await p.page.evaluate(() => {
        const before = HEAPU8.buffer.byteLength;
        _free(_malloc(before * 2));
        return [before, HEAPU8.buffer.byteLength];
      });
      if (grown[1] <= grown[0]) throw new Error("the game's memory did not grow (" + grown[0] + " bytes)");
      await p.menu(414);
    } },
  ];
  for (const c of cases) {
    const page = await open(browser, url, c.w, c.h, "?seed=3");
    const p = new player(page, c.w, c.h);
    await p.press(1);
    await c.steps(p);
    const shots = [];
    const squares = c.quarters ? [null, [34, 33], [33, 34], [34, 34]] : [null];
    for (const sq of squares) {
      if (sq) await p.scroll(sq[0], sq[1]);
      shots.push({ at: sq, page: await p.pixels(), file: path.join(work, "snapshot-" + runs + "-" + shots.length + ".png") });
      p.script.push("snapshot " + shots[shots.length - 1].file);
    }
    await page.close();
    const run = batch(["seed 3", p.script[0], "resize " + c.w + " " + c.h].concat(p.script.slice(1)));
    let problem = null;
    for (const s of shots) {
      if (!fs.existsSync(s.file)) { problem = "the batch program wrote no snapshot: " + run.lines.slice(-3).join(" | "); break; }
      const want = readPng(s.file);
      if (want.w !== s.page.w || want.h !== s.page.h) { problem = "canvas " + s.page.w + "x" + s.page.h + ", framebuffer " + want.w + "x" + want.h; break; }
      let diff = 0, first = -1;
      for (let i = 0; i < want.px.length; i++) if (want.px[i] !== s.page.px[i]) { if (first < 0) first = i; diff++; }
      if (diff) {
        // The page's pixels beside the framebuffer's, for whoever looks into it.
        const ppm = Buffer.alloc(want.w * want.h * 3);
        s.page.px.forEach((v, i) => { ppm[i * 3] = v >> 16; ppm[i * 3 + 1] = (v >> 8) & 255; ppm[i * 3 + 2] = v & 255; });
        fs.writeFileSync(s.file.replace(/\.png$/, "-page.ppm"), Buffer.concat([Buffer.from("P6 " + want.w + " " + want.h + " 255\n"), ppm]));
        problem = diff + " pixels differ" + (s.at ? " in the quarter of square " + s.at.join(",") : "") +
                  ", the first at (" + (first % want.w) + ", " + Math.floor(first / want.w) + "): page " +
                  s.page.px[first].toString(16) + ", framebuffer " + want.px[first].toString(16);
        break;
      }
    }
    report("canvas pixels: " + c.name, problem);
  }
}

// A save, a reload of the page and a load bring the city back; the export is a desktop save's
// bytes; a file that is no city is refused and the city in play stays.
async function files(browser, url) {
  const W = 1000, H = 700;
  let page = await open(browser, url, W, H, "?seed=2");
  let p = new player(page, W, H);
  await p.press(1);
  await p.menu(414);
  p.side = 5;
  await p.toolbar(801);
  for (let x = 0; x < 3; x++) await p.block(x, 3);
  await p.status();
  const before = p.seen[p.seen.length - 1];
  await p.menu(427);
  await page.screenshot({ path: path.join(work, "file-dialog.png") });
  await p.set(500, "mytown");
  await p.press(1);
  // The export, while the city is in play.
  await page.click("#export");
  await page.waitForSelector("#export-link", { timeout: 10000 });
  const exported = Buffer.from(await page.evaluate(async () => {
    const r = await fetch(document.querySelector("#export-link").href);
    return Array.from(new Uint8Array(await r.arrayBuffer()));
  }));
  const saved = batch(["seed 2"].concat(p.script));
  const desktop = path.join(saved.dir, "mytown.cid");
  report("an export gives the bytes of a desktop save of the same city",
         !fs.existsSync(desktop) ? "the batch program saved nothing: " + saved.lines.slice(-3).join(" | ") :
         Buffer.compare(exported, fs.readFileSync(desktop)) !== 0 ? "the " + exported.length + " exported bytes differ from the " +
         fs.statSync(desktop).size + " saved (" + (fs.writeFileSync(path.join(work, "exported.cid"), exported), "exported.cid") + ")" : null);
  // The browser's storage must have the file before the page goes.
  await page.waitForFunction(() => +(document.body.dataset.synced || 0) > 0, { timeout: 10000 });
  await settle(page);
  await sleep(200);
  await page.reload();
  await page.waitForSelector('[data-dialog="604"]:not([hidden]) [data-control="1"]', { timeout: 30000 });
  await settle(page);
  p = new player(page, W, H);
  await p.press(1);
  await p.menu(428);
  const listed = await page.$$eval('[data-control="501"] option', (l) => l.map((o) => o.text));
  let problem = listed.includes("mytown.cid") ? null : "after the reload the file list is " + JSON.stringify(listed);
  if (!problem) {
    // A double click on the file's name, as the batch's "dblclick".
    const option = (await page.$$('[data-control="501"] option'))[listed.indexOf("mytown.cid")];
    await option.click({ clickCount: 2 });
    await p.after();
    await p.status();
    const after = p.seen[p.seen.length - 1];

    if (after !== before) problem = "the loaded city says " + after + ", the saved one said " + before + " (" + p.seen.join(" | ") + ")";
  }
  report("a save, a reload of the page and a load bring the city back", problem);

  // An import of a file that is no city.
  const bad = path.join(work, "not-a-city.cid");
  fs.writeFileSync(bad, "this is no city\r\n".repeat(40));
  p = new player(page, W, H);
  await p.status();
  const playing = p.seen[p.seen.length - 1];
  const input = await page.$("#import-file");
  await input.uploadFile(bad);
  await sleep(100);
  await p.after();
  const box = p.seen.find((l) => l.startsWith("message "));
  await p.status();
  const still = p.seen[p.seen.length - 1];
  const refusal = batch(["press 1", "menu 428", "set 500 " + path.basename(bad), "press 1"], [bad]).lines.find((l) => l.startsWith("message "));
  report("an imported file that is no city gets the game's refusal, and the city stays",
         !box ? "no message box came" : box !== refusal ? "the page said " + box + ", the game says " + refusal :
         still !== playing ? "the city changed: " + still : null);
  await page.close();
}

// A save the browser's storage cannot take (its quota full) gets the game's own save error, and
// the city saved before under that name is what a reload finds.
async function fullQuota(browser, url) {
  const W = 1000, H = 700;
  const page = await open(browser, url, W, H, "?seed=3");
  let p = new player(page, W, H);
  await p.press(1);
  await p.menu(414);
  p.side = 5;
  await p.toolbar(801);
  await p.block(0, 3);
  await p.status();
  const before = p.seen[p.seen.length - 1];
  const saveAs = async () => {
    const synced = await page.evaluate(() => +(document.body.dataset.synced || 0));
    await p.menu(427);
    await p.set(500, "kept");
    await p.press(1);
    await page.waitForFunction((n) => +(document.body.dataset.synced || 0) > n, { timeout: 10000 }, synced);
    await p.after();
  };
  await saveAs();
  const problems = [];
  if (p.seen.some((l) => l.startsWith("message "))) problems.push("the first save said " + p.seen.filter((l) => l.startsWith("message ")).join(" | "));
  for (let x = 1; x < 3; x++) await p.block(x, 3);
  await p.status();
  const changed = p.seen[p.seen.length - 1];
  if (changed === before) problems.push("the roads built after the save changed nothing: " + changed);
  // The origin's quota down to what it uses now: nothing more can be stored.
  const cdp = await page.target().createCDPSession();
  const origin = new URL(url).origin;
  const { usage } = await cdp.send("Storage.getUsageAndQuota", { origin });
  await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: Math.floor(usage) });
  // The browser lets a page go on writing for 30 seconds on the space it last asked its quota
  // for (its IndexedDB caches that answer): only after that does the smaller quota hold.
  await sleep(31000);
  const seenBefore = p.seen.length;
  await saveAs();
  const boxes = p.seen.slice(seenBefore).filter((l) => l.startsWith("message "));
  const refusal = "\"It was not possible to save your city\" ok";
  if (boxes.length !== 1 || !boxes[0].includes(refusal)) problems.push("the save under a full quota said " + JSON.stringify(boxes) + ", not " + refusal);
  await p.status();
  if (p.seen[p.seen.length - 1] !== changed) problems.push("the city in play changed: " + p.seen[p.seen.length - 1]);
  await cdp.send("Storage.overrideQuotaForOrigin", { origin });
  await settle(page);
  await page.reload();
  await page.waitForSelector('[data-dialog="604"]:not([hidden]) [data-control="1"]', { timeout: 30000 });
  await settle(page);
  p = new player(page, W, H);
  await p.press(1);
  await p.menu(428);
  await p.set(500, "kept.cid");
  await p.press(1);
  await p.status();
  const loaded = p.seen[p.seen.length - 1];
  if (loaded !== before) problems.push("after the reload the saved city says " + loaded + ", the one saved before the full quota " + before + " (" + p.seen.join(" | ") + ")");
  await page.close();
  report("a save under a full quota gets the game's save error, and a reload finds the city saved before", problems.join("; ") || null);
}

// The keyboard as on the desktop: Return takes the default button, Alt and a title's letter
// open its menu and the item's letter chooses it, an accelerator opens its dialog, a modal
// dialog leaves the rest of the page inert, Escape cancels it.
async function keys(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=4");
  const problems = [];
  const open604 = () => page.$('[data-dialog="604"]:not([hidden])');
  await page.keyboard.press("Enter");
  await settle(page);
  if (await open604()) problems.push("Return left the about box open");
  await page.keyboard.down("Alt");
  await page.keyboard.press("KeyG");
  await page.keyboard.up("Alt");
  if (!(await page.$('.tc-popup[data-title="Game"]'))) problems.push("Alt+G opened no Game menu");
  await page.keyboard.press("5");
  await settle(page);
  // A city is in play: the Game menu's Save is enabled now.
  await page.click('.tc-menutitle[data-title="Game"]');
  const saveGrayed = await page.$eval('.tc-popup [data-command="427"]', (e) => e.disabled);
  await page.keyboard.press("Escape");
  if (saveGrayed) problems.push("after Alt+G and 5 no new city is in play (Save is grayed)");
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyS");
  await page.keyboard.up("Control");
  await settle(page);
  const dialog = await page.$('[data-dialog="607"]:not([hidden])');
  if (!dialog) problems.push("Ctrl+S opened no file dialog");
  else {
    const inert = await page.evaluate(() => [document.querySelector(".tc-main").inert, document.querySelector("#beside").inert,
                                            document.querySelector('[data-dialog="607"]').inert]);
    if (!inert[0] || !inert[1] || inert[2]) problems.push("while the file dialog is open, inert: main " + inert[0] + ", beside " + inert[1] + ", dialog " + inert[2]);
    await page.keyboard.press("Escape");
    await settle(page);
    if (await page.$('[data-dialog="607"]:not([hidden])')) problems.push("Escape left the file dialog open");
    const after = await page.evaluate(() => document.querySelector(".tc-main").inert);
    if (after) problems.push("the main window stayed inert after the dialog closed");
  }
  await page.close();
  report("the keyboard: Return, a menu's mnemonics, an accelerator, Escape, and inert pages under a dialog", problems.join("; ") || null);
}

// ---- sounds, the read-me, pointers, and the keyboard and the mouse in dialogs ----

// A key pressed in a dialog, and the batch line of the button it stands for (the batch program
// sends no keys to dialogs).
async function inDialog(p, key, batchLine) {
  p.script.push(batchLine);
  await p.page.keyboard.press(key);
  await p.after();
}

// Keys held together (["Alt"], "KeyC"), with the batch line that does the same.
async function chord(p, mods, key, batchName) {
  p.script.push("key " + batchName);
  for (const m of mods) await p.page.keyboard.down(m);
  await p.page.keyboard.press(key);
  for (const m of mods.slice().reverse()) await p.page.keyboard.up(m);
  await p.after();
}

// The game's sounds through Web Audio: nothing before the page's first input, then the game's
// asks in the batch program's order (a refusal, roads, power lines, the switch off and on, the
// about box's stop), each wave decoded once, a sound replaced by the next one, and none started
// after it was cut or replaced.
async function sounds(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=1");
  const problems = [];
  const before = await page.evaluate(() => [TC.soundState(), TC.soundLog.length]);
  if (before[0] !== "locked" || before[1] !== 0) problems.push("before any input the audio is " + before[0] + " with " + before[1] + " sounds noted");
  const p = new player(page, 1000, 700);
  p.script.push("seed 1");
  await p.press(1);
  await p.menu(412);
  p.side = 10;
  await p.toolbar(802);
  await p.block(3, 6);
  for (let x = 0; x < 4; x++) await p.block(x, 4);
  await p.toolbar(811);
  for (let x = 0; x < 4; x++) await p.block(x, 4);
  await p.menu(442);
  await p.toolbar(802);
  await p.block(3, 5);
  await p.menu(442);
  await p.toolbar(801);
  await p.block(2, 5);
  await p.menu(416);
  await p.press(1);
  p.echo("end");      // (the batch program's end stops the sound once more)
  await sleep(300);   // the last decoding has ended
  const log = await page.evaluate(() => TC.soundLog.slice());
  const state = await page.evaluate(() => TC.soundState());
  await page.close();
  if (state !== "running") problems.push("after the first click the audio is " + state);
  const asked = log.filter((l) => /^(play |stop$)/.test(l)).map((l) => l === "stop" ? "sound stop" : "sound " + l.slice(5));
  const lines = batch(p.script).lines;
  const printed = lines.slice(0, lines.lastIndexOf("end")).filter((l) => /^sound /.test(l) && !/^sound muted /.test(l));
  if (asked.join("|") !== printed.join("|")) problems.push("the page was asked for " + JSON.stringify(asked) + ", the batch program plays " + JSON.stringify(printed));
  const files = [...new Set(asked.filter((l) => l !== "sound stop").map((l) => l.slice(6)))];
  for (const f of files) {
    const decoded = log.filter((l) => l === "decode " + f).length, started = log.filter((l) => l === "start " + f).length;
    if (decoded !== 1) problems.push(f + " was decoded " + decoded + " times");
    if (!started) problems.push(f + " never started");
  }
  log.forEach((l, i) => {
    if (!l.startsWith("start ")) return;
    const asks = log.slice(0, i).filter((m) => /^(play |stop$)/.test(m));
    if (asks[asks.length - 1] !== "play " + l.slice(6)) problems.push("a sound started after it was replaced or stopped: " + log.slice(Math.max(0, i - 4), i + 1).join(", "));
  });
  if (!log.includes("cut luz.wav")) problems.push("no power line's sound was cut by the next one: " + log.join(", "));
  report("sounds: unlocked by the first click, asked as the batch program plays them, decoded once, replaced and stopped", problems.join("; ") || null);
}

// F1 and the notice's button open the read-me in the game's own window, with the text the
// batch program shows; Escape and Return close it.
async function readme(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=1");
  const p = new player(page, 1000, 700);
  p.script.push("viewer off");   // the page has no desktop viewer
  await p.press(1);
  p.echo("the game starts");
  await p.key("F1", "f1");
  await p.text(540);
  await inDialog(p, "Escape", "press 2");
  await p.menu(430);
  await p.press(537);
  await p.text(540);
  await inDialog(p, "Enter", "press 1");
  await p.status();
  await page.close();
  // (The notice closes as the read-me opens: the page's player sees only the dialog on top.)
  compareSteps("the read-me: F1 and the notice's button open the game's read-me window, Escape and Return close it",
               p.seen, seenByBatch(batch(p.script).lines).filter((l) => l !== "closed 609"));
}

// The pointer of each of the eighteen tools is its picture as a CSS cursor, pixel for pixel
// with its transparency, at its hot spot.
async function pointers(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=1");
  const p = new player(page, 1000, 700);
  await p.press(1);
  await p.menu(412);
  // The hot spots: the police's at its corner, the nursery's, city hall's, port's and bus
  // depot's beside the centre, every other at the centre (15, 15).
  const hotSpots = { 827: [0, 0], 829: [16, 15], 830: [16, 15], 831: [17, 15], 832: [16, 15] };
  const problems = [], seen = new Set();
  const map = await (await page.$('canvas[data-window="main"]')).boundingBox();
  for (let id = 801; id <= 818; id++) {
    await p.toolbar(id);
    // The game sets its pointer when the mouse moves over the map.
    await page.mouse.move(map.x + 40 + (id % 2), map.y + 300);
    await settle(page);
    const got = await page.evaluate(async () => {
      const c = document.querySelector('canvas[data-window="main"]');
      const m = /^url\("?(data:image\/png;base64,[^")]+)"?\) (\d+) (\d+), crosshair$/.exec(c.style.cursor);
      if (!m) return { cursor: c.style.cursor };
      const img = new Image();
      img.src = m[1];
      await img.decode();
      const k = document.createElement("canvas");
      k.width = img.width;
      k.height = img.height;
      const ctx = k.getContext("2d");
      ctx.drawImage(img, 0, 0);
      return { resource: +c.dataset.pointer, x: +m[2], y: +m[3], w: img.width, h: img.height,
               rgba: Array.from(ctx.getImageData(0, 0, img.width, img.height).data) };
    });
    if (!got.rgba) { problems.push("tool " + id + ": the pointer is " + got.cursor); continue; }
    seen.add(got.resource);
    const want = readPng(path.join(nativeData, "pictures", got.resource + ".png"));
    const hot = hotSpots[got.resource] || [15, 15];
    let differ = want.w !== got.w || want.h !== got.h ? want.w * want.h : 0;
    for (let i = 0; !differ && i < want.px.length; i++) {
      const a = want.alpha ? want.alpha[i] : 255;
      const rgb = (got.rgba[i * 4] << 16) | (got.rgba[i * 4 + 1] << 8) | got.rgba[i * 4 + 2];
      if ((got.rgba[i * 4 + 3] === 0) !== (a === 0) || (a !== 0 && rgb !== want.px[i])) differ = i + 1;
    }
    if (differ) problems.push("tool " + id + ": the pointer differs from picture " + got.resource + " (pixel " + (differ - 1) + ")");
    if (got.x !== hot[0] || got.y !== hot[1]) problems.push("tool " + id + ": hot spot " + got.x + "," + got.y + ", not " + hot.join(","));
  }
  if (seen.size !== 18 || [...seen].some((r) => r < 815 || r > 832)) problems.push("the tools' pointers are pictures " + [...seen].join(","));
  await page.close();
  report("pointers: each tool's picture as a CSS cursor with its hot spot", problems.join("; ") || null);
}

// The keyboard in dialogs and message boxes as on the desktop: Escape is Cancel (the about box
// has no such button), Tab goes round a dialog's controls in the order of its template and
// never leaves it, Return takes the default button wherever the focus is, Escape answers No
// to a question, Alt and a button's letter presses it in the graphs window; a press on a tool
// bar button leaves the keys with the map. Step by step the batch program's texts.
async function dialogKeys(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=1");
  const p = new player(page, 1000, 700);
  const problems = [];
  p.script.push("seed 1");
  await inDialog(p, "Escape", "press 2");   // the about box has no Cancel button: Escape is Cancel
  const audio = await page.evaluate(() => TC.soundState());
  if (audio !== "running") problems.push("after a first key press the audio is " + audio);
  p.echo("the game starts");
  await p.menu(412);
  p.side = 10;
  await p.toolbar(802);
  for (let x = 0; x < 4; x++) await p.block(x, 4);
  // The city file dialog: its Tab order, round and back.
  await chord(p, ["Control"], "KeyS", "ctrl+s");
  const focused = () => page.evaluate(() => {
    const a = document.activeElement;
    const c = a && a.closest("[data-control]");
    return c && a.closest('[data-dialog]:not([hidden])') ? c.dataset.control : "outside: " + (a && a.tagName);
  });
  const order = [await focused()];
  for (let i = 0; i < 5; i++) { await page.keyboard.press("Tab"); order.push(await focused()); }
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  order.push(await focused());
  const want = ["500", "1", "2", "501", "502", "500", "502"];
  if (order.join() !== want.join()) problems.push("the file dialog's Tab order is " + order.join(", ") + ", not " + want.join(", "));
  // Return on the Cancel button still takes the default button (OK: the city is saved).
  await p.set(500, "keys");
  await page.focus('[data-dialog="607"] [data-control="2"]');
  await inDialog(p, "Enter", "press 1");
  await p.status();
  // The city name's combo box: one Tab stop; Down takes the first name of its list, Alt+Down
  // drops the list down, Escape puts it away and then cancels.
  await chord(p, ["Control"], "KeyS", "ctrl+s");
  const first = await page.$eval('[data-dialog="607"] [data-control="500"] option', (o) => o.text).catch(() => null);
  if (first === null) problems.push("the city name's list is empty after a save");
  else {
    p.script.push("set 500 " + first, "select 500 " + first);   // as the desktop's recorder writes a choice
    await page.keyboard.press("ArrowDown");
    await p.after();
    await p.text(500);
    const shown = async () => page.$eval('[data-dialog="607"] [data-control="500"] select', (e) => !e.hidden && e.offsetHeight > 0);
    await page.keyboard.down("Alt");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.up("Alt");
    if (!(await shown())) problems.push("Alt+Down did not drop the city name's list down");
    await page.keyboard.press("Escape");
    await settle(page);
    if (await shown()) problems.push("Escape left the city name's list down");
    if (!(await page.$('[data-dialog="607"]:not([hidden])'))) problems.push("the Escape that put the list away closed the dialog");
  }
  await inDialog(p, "Escape", "press 2");
  // The graphs window (modeless: the batch program does not press its buttons): Alt and a
  // button's letter shows what a click on that button shows.
  await page.click('.tc-menutitle[data-title="View"]');
  await page.click('.tc-popup [data-command="449"]');
  await settle(page);
  const graph = () => page.evaluate(() => {
    const c = document.querySelector('[data-dialog="611"] canvas');
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let h = 0;
    for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) | 0;
    return h + " " + document.querySelector('[data-control="545"]').textContent;
  });
  const clicked = {}, keyed = {};
  for (const [id, key] of [[541, "KeyP"], [542, "KeyC"], [543, "KeyR"]]) {
    await page.click('[data-dialog="611"] [data-control="' + id + '"]');
    await settle(page);
    clicked[id] = await graph();
  }
  for (const [id, key] of [[542, "KeyC"], [541, "KeyP"], [543, "KeyR"]]) {
    await page.keyboard.down("Alt");
    await page.keyboard.press(key);
    await page.keyboard.up("Alt");
    await settle(page);
    keyed[id] = await graph();
    if (keyed[id] !== clicked[id]) problems.push("Alt+" + key.slice(3) + " in the graphs window did not show what its button shows");
  }
  if (clicked[541] === clicked[542]) problems.push("the population and cash graphs look the same: the check sees nothing");
  await page.keyboard.press("Escape");
  await settle(page);
  if (await page.$('[data-dialog="611"]:not([hidden])')) problems.push("Escape left the graphs window open");
  // A tool bar button keeps the keys with the map: Escape leaves the bar open.
  await p.toolbar(801);
  await p.key("Escape", "escape");
  await p.menustate(429);
  // A press on the bar's caption gives it the keys: Escape closes it.
  p.script.push("toolbar frame");
  await page.click('[data-dialog="608"] .tc-caption');
  await p.after();
  await p.key("Escape", "escape");
  await p.menustate(429);
  await p.status();
  await page.close();
  const printed = seenByBatch(batch(p.script).lines);
  if (problems.length) report("dialogs: the keyboard as on the desktop", problems.join("; "));
  // (The page's player does not look at the tool bar's opening and closing: menustate 429 does.)
  else compareSteps("dialogs: the keyboard as on the desktop", p.seen, printed.filter((l) => l !== "closed 608"));
}

// A question as on the desktop: the focus on Yes, Tab goes between Yes and No and stays in the
// box, Return takes the focused button, Escape and the letter N answer No. The sample city
// without two of its parks asks before its year passes.
async function questionKeys(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=1");
  const p = new player(page, 1000, 700);
  const problems = [];
  await p.press(1);
  p.echo("the game starts");
  await p.menu(428);
  await p.set(500, "sample.cid");
  await p.press(1);
  p.side = 40;
  p.quarter = 1;
  await p.menu(411);
  await p.block(17, 4);
  await p.block(10, 8);
  await p.status();
  const focusedButton = () => page.evaluate(() => {
    const a = document.activeElement;
    return a && a.closest(".tc-box") ? a.dataset.control : "outside";
  });
  const ask = async (answerWith) => {
    p.script.push("menu 405");
    await page.click('.tc-menubar [data-command="405"]');
    await settle(page);
    const box = await page.$(".tc-box");
    if (!box) { problems.push("passing the year asked nothing"); return; }
    const text = await box.$eval(".tc-box-text", (e) => e.textContent);
    p.seen.push("message " + quote("TerraCidadela") + " " + quote(text) + " yesno");
    const first = await focusedButton();
    if (first !== "6") problems.push("the question opened with the focus on " + first + ", not Yes");
    await answerWith();
    p.script.push("answer no");
    p.seen.push("answer no");
    await settle(page);
    if (await page.$(".tc-box")) problems.push("the question stayed open");
    await p.after();
    await p.status();
  };
  await ask(async () => { await page.keyboard.press("Escape"); });
  await ask(async () => { await page.keyboard.press("n"); });
  await ask(async () => {
    const round = [];
    for (let i = 0; i < 3; i++) { await page.keyboard.press("Tab"); round.push(await focusedButton()); }
    if (round.join() !== "7,6,7") problems.push("Tab in the question went " + round.join(", ") + ", not 7, 6, 7");
    await page.keyboard.press("Enter");
  });
  await page.close();
  const printed = seenByBatch(batch(p.script).lines);
  if (problems.length) report("questions: the keyboard as on the desktop", problems.join("; "));
  else compareSteps("questions: the keyboard as on the desktop", p.seen, printed);
}

// The page's server answers a path with a broken escape as any unknown one and goes on serving.
async function serverKeepsServing(browser, url) {
  const http = require("http");
  const get = (where) => new Promise((resolve) => {
    http.get(new URL(where, url).href, (res) => { res.resume(); res.on("end", () => resolve(res.statusCode)); })
      .on("error", (e) => resolve("error " + e.code));
  });
  const broken = await get("%E0%A4%A");
  const page = await get("index.html");
  report("the page's server refuses a broken path and goes on serving",
         broken !== 404 || page !== 200 ? "the broken path got " + broken + ", the page then " + page : null);
}

// A modal dialog leaves the rest of the page inert to real clicks and keys: the menu bar, the
// map, the tool bar, the page's own buttons and the accelerators do nothing until it closes;
// then the same click on the map builds.
async function inertPage(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=1");
  const p = new player(page, 1000, 700);
  const problems = [];
  await p.press(1);
  await p.menu(414);
  p.side = 5;
  await p.toolbar(801);
  await p.status();
  const before = p.seen[p.seen.length - 1];
  await chord(p, ["Control"], "KeyS", "ctrl+s");
  if (!(await page.$('[data-dialog="607"]:not([hidden])'))) problems.push("Ctrl+S opened no file dialog");
  // What lies under the dialog is reached by a click at its place on the page.
  const clickAt = async (sel) => {
    const box = await (await page.$(sel)).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await settle(page);
  };
  await clickAt('.tc-menutitle[data-title="Game"]');
  if (await page.$(".tc-popup")) problems.push("a click on the menu bar opened a menu");
  const canvas = await (await page.$('canvas[data-window="main"]')).boundingBox();
  const cell = Math.floor(1000 / 5);
  await page.mouse.click(canvas.x + cell / 2, canvas.y + 3 * Math.floor(700 / 5) + 10);
  await settle(page);
  await clickAt('[data-dialog="608"] [data-control="802"]');
  await clickAt("#export");
  if (await page.$("#export-link")) problems.push("the export button worked under the dialog");
  await chord(p, ["Control"], "KeyO", "ctrl+o");
  const titles = await page.$$eval(".tc-window.tc-modal:not([hidden]) .tc-title", (l) => l.map((e) => e.textContent));
  if (titles.length !== 1) problems.push("modal dialogs open: " + JSON.stringify(titles));
  await p.key("Escape", "escape");
  if (await page.$('.tc-window.tc-modal:not([hidden])')) problems.push("Escape left the file dialog open");
  await p.status();
  if (p.seen[p.seen.length - 1] !== before) problems.push("under the dialog the city changed: " + p.seen[p.seen.length - 1]);
  // The tool chosen before the dialog is still the one, and the map takes clicks again.
  await p.block(0, 3);
  await p.status();
  const built = p.seen[p.seen.length - 1];
  const batchBuilt = batch(["seed 1", "press 1", "menu 414", "toolbar 801", "block 0 3", "status"]).lines.filter((l) => l.startsWith("status ")).pop();
  if (built !== batchBuilt) problems.push("after the dialog a road says " + built + ", the batch program's " + batchBuilt);
  await page.close();
  report("a modal dialog makes the rest of the page inert to clicks and keys", problems.join("; ") || null);
}

// ---- the game's folders kept across reloads ----
// The autosave, the settings and the records live in the browser's storage as the game folder
// does: each write is stored before the game goes on, so a reload right after it finds it.

// Reloads the page as the player does, right after the last input: no wait for the storage.
async function reopen(page) {
  await page.reload();
  await page.waitForSelector('[data-dialog="604"]:not([hidden]) [data-control="1"]', { timeout: 30000 });
  await settle(page);
}
function last(p) { return p.seen[p.seen.length - 1]; }
// The mode bits of a file of the page's memory (null when it is not there).
function modeOf(page, file) {
  return page.evaluate((f) => { try { return FS.stat(f).mode & 0o7777; } catch (e) { return null; } }, file);
}
const STATE_DIR = "/home/web_user/.local/state/terracidadela";

// The player of dialogs opened over dialogs (the election's over the year's budget): the dialog
// in front is the last modal one.
class stackedPlayer extends player {
  async top() {
    const all = await this.page.$$('.tc-window.tc-modal:not([hidden])');
    return all.length ? all[all.length - 1] : null;
  }
}

// A year's end keeps the city in the autosave; after a reload the Game menu offers "Continue the
// last city", as the desktop's does, and it brings that city back.
async function autosaveKept(browser, url) {
  const W = 1000, H = 700;
  const page = await open(browser, url, W, H, "?seed=1");
  let p = new player(page, W, H);
  const problems = [];
  await p.press(1);
  await p.menustate(441);
  await p.menu(412);
  p.side = 10;
  await p.toolbar(801);
  for (let x = 0; x < 4; x++) await p.block(x, 4);   // a road from the entrance
  await p.menu(405);   // the year asks for a water pump first, by the lake
  await p.block(2, 5);
  const asked = p.seen.length;
  await p.menu(405);
  for (let n = 0; p.openDialog && n < 4; n++) await p.press(1);
  await p.status();
  const kept = last(p);
  if (!/^status "Year 1 /.test(kept)) problems.push("the year did not pass: " + kept);
  if (p.seen.slice(asked).some((l) => l.startsWith("message "))) problems.push("the year's end said " + p.seen.slice(asked).filter((l) => l.startsWith("message ")).join(" | "));
  await reopen(page);
  const mode = await modeOf(page, STATE_DIR);
  if (mode !== 0o700) problems.push("after the reload the state folder's mode is " + (mode === null ? "missing" : mode.toString(8)) + ", not 700");
  p = new player(page, W, H);
  await p.press(1);
  await p.status();
  const sample = last(p);
  await p.menustate(441);
  if (last(p) !== 'menustate 441 enabled unchecked "Continue the &last city"') problems.push("after the reload the Game menu shows " + last(p));
  await p.menu(441);
  await p.status();
  if (last(p) !== kept) problems.push("the continued city says " + last(p) + ", the autosaved one " + kept + " (the sample " + sample + ")");
  if (sample === kept) problems.push("the sample city and the autosaved one say the same: " + sample);
  await page.screenshot({ path: path.join(work, "continued-after-reload.png") });
  // The page opened with "?continue" starts with that city, as the desktop's --continue does.
  await page.goto(url + "?seed=1&continue");
  await page.waitForSelector('[data-dialog="604"]:not([hidden]) [data-control="1"]', { timeout: 30000 });
  await settle(page);
  p = new player(page, W, H);
  await p.press(1);
  await p.status();
  if (last(p) !== kept) problems.push("the page opened with ?continue says " + last(p) + ", the autosaved city " + kept);
  await page.close();
  report("an autosave, a reload, and the Game menu continues the city, as does a page opened with ?continue", problems.join("; ") || null);
}

// The sound switch and the level, changed in the Options menu, are what a reload starts with.
async function settingsKept(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=6");
  let p = new player(page, 1000, 700);
  await p.press(1);
  const states = async () => {
    for (const id of [442, 438, 440]) await p.menustate(id);
    return p.seen.slice(-3);
  };
  const before = await states();
  await p.menu(442);
  await p.menu(440);
  const changed = await states();
  await reopen(page);
  p = new player(page, 1000, 700);
  await p.press(1);
  const after = await states();
  const file = await page.evaluate(() => { try { return FS.readFile("/home/web_user/.config/terracidadela/settings.ini", { encoding: "utf8" }); } catch (e) { return null; } });
  await page.close();
  report("a changed setting is what a reload starts with",
         changed.join() === before.join() ? "the sound switch and the level changed nothing: " + before.join(" | ") :
         after.join() !== changed.join() ? "after the reload " + after.join(" | ") + ", before it " + changed.join(" | ") :
         file === null ? "no settings file in ~/.config/terracidadela" : null);
}

// The name entered after a lost election is in the top ten after a reload.
async function recordsKept(browser, url) {
  const page = await open(browser, url, 1000, 700, "?seed=1");
  let p = new stackedPlayer(page, 1000, 700);
  const problems = [];
  await p.press(1);
  await p.menu(440);
  await p.menu(412);
  p.side = 10;
  await p.toolbar(801);
  for (let x = 0; x < 4; x++) await p.block(x, 4);
  await p.menu(405);   // the year asks for a water pump first, by the lake
  await p.block(2, 5);
  // Four years and the lost election: every dialog answered OK, the name typed when asked. The
  // page is reloaded as soon as the list shows, the records file written just before.
  for (let year = 0; year < 4 && p.openDialog !== "605"; year++) {
    await p.menu(405);
    for (let n = 0; p.openDialog && p.openDialog !== "605" && n < 6; n++) await p.press(1);
  }
  if (p.openDialog !== "605") problems.push("no name was asked for after four years (" + p.seen.slice(-6).join(" | ") + ")");
  else {
    await p.set(500, "Ana");
    await page.click('[data-dialog="605"] [data-control="1"]');
    await page.waitForSelector('[data-dialog="603"]:not([hidden])', { timeout: 10000 });
  }
  await reopen(page);
  p = new stackedPlayer(page, 1000, 700);
  await p.press(1);
  await p.menu(412);
  await p.menu(417);
  await p.text(511);
  await p.text(521);
  await p.text(512);
  await p.press(1);
  const after = p.seen.filter((l) => /^text 5\d\d /.test(l));
  if (after.join() !== 'text 511 "Ana",text 521 "4",text 512 "NONONO"') problems.push("after the reload the top ten at 10x10 shows " + JSON.stringify(after));
  await page.close();
  report("a records update is in the top ten after a reload", problems.join("; ") || null);
}

// Under a full quota the autosave of a year's end, a records update and a setting get what a full
// disk gives them on a desktop (the autosave's and the records' boxes; the settings say it on the
// console), and a reload finds what was stored before: the city of the year before to continue,
// the setting as it was.
async function fullQuotaKept(browser, url) {
  const W = 1000, H = 700;
  const page = await open(browser, url, W, H, "?seed=7");
  let p = new player(page, W, H);
  const problems = [];
  const boxesSince = (from) => p.seen.slice(from).filter((l) => l.startsWith("message "));
  await p.press(1);
  await p.menu(414);
  await p.menu(405);
  for (let n = 0; p.openDialog && n < 4; n++) await p.press(1);
  await p.status();
  const kept = last(p);
  await p.menustate(442);
  const sound = last(p);
  if (boxesSince(0).length) problems.push("the first year's end said " + boxesSince(0).join(" | "));
  const cdp = await page.target().createCDPSession();
  const origin = new URL(url).origin;
  const { usage } = await cdp.send("Storage.getUsageAndQuota", { origin });
  await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: Math.floor(usage) });
  await sleep(31000);   // until the smaller quota holds (see fullQuota)
  let from = p.seen.length;
  await p.menu(405);
  for (let n = 0; p.openDialog && n < 4; n++) await p.press(1);
  let boxes = boxesSince(from);
  if (boxes.length !== 1 || !/^message "TerraCidadela" "Your city could not be kept for Continue: .*\(No space left on device\)\." ok$/.test(boxes[0]))
    problems.push("the autosave under a full quota said " + JSON.stringify(boxes));
  from = p.seen.length;
  await p.menu(417);
  await p.press(700);
  boxes = boxesSince(from);
  if (boxes.join() !== 'message "TerraCidadela" "It was not possible to save the records file! The list was kept as it was." ok')
    problems.push("clearing the top ten under a full quota said " + JSON.stringify(boxes));
  const warned = [];
  page.on("console", (m) => { if (m.type() === "warn" || m.type() === "warning") warned.push(m.text()); });
  await p.menu(442);
  await settle(page);
  if (!warned.some((t) => t.includes("cannot write the settings to /home/web_user/.config/terracidadela/settings.ini")))
    problems.push("the sound switch under a full quota warned " + JSON.stringify(warned));
  await cdp.send("Storage.overrideQuotaForOrigin", { origin });
  await reopen(page);
  p = new player(page, W, H);
  await p.press(1);
  await p.menustate(442);
  if (last(p) !== sound) problems.push("after the reload " + last(p) + ", the setting stored before the full quota " + sound);
  await p.menu(441);
  await p.status();
  if (last(p) !== kept) problems.push("after the reload the continued city says " + last(p) + ", the one kept before the full quota " + kept);
  await page.close();
  report("under a full quota the autosave, the records and the settings fail as on a full disk, and a reload finds what was kept before", problems.join("; ") || null);
}

// A city built without a year passed is kept when the page goes away: reloaded, closed (a new
// page of the same browser then opens the game), or reloaded while the store of IndexedDB never
// finishes (the copy the page left behind in localStorage brings it back, and is forgotten once
// stored). Continue the last city finds it as it was built.
async function autosaveOnLeaving(browser, url) {
  const W = 1000, H = 700;
  const problems = [];
  const cases = [
    { name: "reloaded", leave: async (page) => { await reopen(page); return page; } },
    { name: "closed", leave: async (page) => {
      const context = page.browserContext();
      await page.close();
      const again = await context.newPage();
      await again.setViewport({ width: W, height: H + MENUBAR + BESIDE });
      again.on("console", (m) => { if (m.type() === "error") consoleProblems.push("console: " + m.text()); });
      again.on("pageerror", (e) => consoleProblems.push("uncaught: " + e.message));
      await again.goto(url + "?seed=2");
      await again.waitForSelector('[data-dialog="604"]:not([hidden]) [data-control="1"]', { timeout: 30000 });
      await settle(again);
      return again;
    } },
    { name: "reloaded with the store unfinished", leave: async (page) => {
      // What the browser gives when it ends the page before IndexedDB has taken the folders.
      await page.evaluate(() => { IDBFS.syncfs = function () {}; });
      await reopen(page);
      return page;
    } },
  ];
  for (const c of cases) {
    let page = await open(browser, url, W, H, "?seed=2");
    let p = new player(page, W, H);
    await p.press(1);
    await p.menu(412);
    await p.status();
    const fresh = last(p);
    p.side = 10;
    await p.toolbar(801);
    for (let x = 0; x < 5; x++) await p.block(x, 4);   // a road from the entrance
    await p.status();
    const built = last(p);
    if (built === fresh || !/^status "Year 0 /.test(built)) problems.push(c.name + ": the road did not change the status line: " + built);
    page = await c.leave(page);
    const putBack = await page.evaluate(() => document.body.dataset.putBack === "1");
    p = new player(page, W, H);
    await p.press(1);
    await p.menustate(441);
    if (last(p) !== 'menustate 441 enabled unchecked "Continue the &last city"') problems.push(c.name + ": the Game menu shows " + last(p));
    await p.menu(441);
    await p.status();
    if (last(p) !== built) problems.push(c.name + ": the continued city says " + last(p) + ", the one built " + built);
    if (c.name === "reloaded with the store unfinished") {
      if (!putBack) problems.push(c.name + ": the copy left behind was not put back");
      await page.screenshot({ path: path.join(work, "continued-after-leaving.png") });
      // Once stored, the copy is forgotten; the city is still there at the next start.
      const left = await page.waitForFunction(() => localStorage.getItem("terracidadela-left-behind") === null, { timeout: 15000 })
        .then(() => false, () => true);
      await reopen(page);
      p = new player(page, W, H);
      await p.press(1);
      await p.menu(441);
      await p.status();
      if (last(p) !== built) problems.push(c.name + ": after one more reload the continued city says " + last(p));
      if (left) problems.push(c.name + ": the copy left behind is not forgotten once stored");
    }
    await page.close();
  }
  report("a city built without a year passed is continued after the page is reloaded or closed, also when the store never finishes", problems.join("; ") || null);
}

(async () => {
  fs.mkdirSync(work, { recursive: true });
  const server = await serve();
  const browser = await launch();
  try {
    // TC_WEB_CHECKS="name,name" runs only those checks (while working on one).
    const only = (process.env.TC_WEB_CHECKS || "").split(",").filter((n) => n);
    for (const check of [scriptedGame, samePixels, files, fullQuota, keys, sounds, readme, pointers, dialogKeys, questionKeys, inertPage, serverKeepsServing, autosaveKept, autosaveOnLeaving, settingsKept, recordsKept, fullQuotaKept]) {
      if (only.length && !only.includes(check.name)) continue;
      try {
        await check(browser, server.url);
      } catch (e) {
        report(check.name, "stopped: " + (e.stack || e));
      }
    }
  } finally {
    await browser.close();
    server.process.kill();
  }
  report("no console error or uncaught exception on the page", consoleProblems.length ? consoleProblems.slice(0, 5).join("; ") : null);
  process.exit(failures ? 1 : 0);
})();
