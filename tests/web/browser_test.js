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

(async () => {
  fs.mkdirSync(work, { recursive: true });
  const server = await serve();
  const browser = await launch();
  try {
    // TC_WEB_CHECKS="name,name" runs only those checks (while working on one).
    const only = (process.env.TC_WEB_CHECKS || "").split(",").filter((n) => n);
    for (const check of [scriptedGame, samePixels, files, fullQuota, keys]) {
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
