// The web version's figures, each beside the desktop's measured in the same run, interleaved:
// what the page loads (raw and gzip), navigation to the first drawn window (the about box)
// against the desktop program's first window, a whole 40x40 redraw in the page against the native one (the
// redraw alone, its copy to the canvas, and a whole resize), and the page's main-thread CPU with traffic running.
// Usage (under an X server for the desktop program, e.g. xvfb-run -a):
//   NODE_PATH=build-web/driver/node_modules node bench/web_bench.js build-web build [ROUNDS [OTHER_WEB_BUILD]]
// With OTHER_WEB_BUILD (another version's web build) the copy of the whole framebuffer to the
// canvas is also timed in both, page by page in turn in the same browser.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { spawn, execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");

const webBuild = path.resolve(process.argv[2] || "build-web");
const nativeBuild = path.resolve(process.argv[3] || "build");
const rounds = Number(process.argv[4] || 11);
const otherBuild = process.argv[5] ? path.resolve(process.argv[5]) : null;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "tc-web-bench-"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => { const s = [...v].sort((a, b) => a - b); const n = s.length; return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2; };
const ms = (v, digits) => v.toFixed(digits === undefined ? 1 : digits) + " ms";

function sizes() {
  console.log("What the page loads:");
  let raw = 0, gz = 0;
  for (const f of ["index.html", "page.css", "page.js", "terracidadela.js", "terracidadela.wasm", "terracidadela.data"]) {
    const b = fs.readFileSync(path.join(webBuild, f));
    const g = zlib.gzipSync(b, { level: 9 }).length;
    raw += b.length;
    gz += g;
    console.log("  " + f.padEnd(20) + String(b.length).padStart(9) + " bytes, gzip " + String(g).padStart(8));
  }
  console.log("  " + "all".padEnd(20) + String(raw).padStart(9) + " bytes, gzip " + String(gz).padStart(8));
}

function serve(build) {
  build = build || webBuild;
  return new Promise((resolve) => {
    const p = spawn(process.execPath, [path.join(build, "serve.js"), build, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    p.stdout.once("data", (d) => resolve({ process: p, url: String(d).trim() }));
  });
}

// Milliseconds from the start of the desktop program to its first window on the X server (the
// about box: the main window is mapped once it is answered), found by asking the server every
// 2 ms.
async function desktopFirstWindow(round) {
  const dir = path.join(work, "desktop-" + round);
  fs.mkdirSync(path.join(dir, "home"), { recursive: true });
  const t0 = process.hrtime.bigint();
  const game = spawn(path.join(nativeBuild, "terracidadela"), ["--dir", path.join(dir, "game")], {
    env: Object.assign({}, process.env, { HOME: path.join(dir, "home"), XDG_STATE_HOME: path.join(dir, "home/state") }),
    stdio: "ignore" });
  let found = null;
  for (let i = 0; i < 1000 && found === null; i++) {
    let info = "";
    try {
      info = execFileSync("xwininfo", ["-name", "About TerraCidadela 2.1 ..."], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    } catch (e) {}
    if (/Map State: IsViewable/.test(info)) found = Number(process.hrtime.bigint() - t0) / 1e6;
    else await sleep(2);
  }
  game.kill("SIGKILL");
  await new Promise((r) => game.once("exit", r));
  return found;
}

async function pageFirstMap(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 757 });
  await page.goto(url);
  await page.waitForFunction(() => window.TC && TC.firstFrameMs !== null, { timeout: 60000, polling: 5 });
  const t = await page.evaluate(() => TC.firstFrameMs);   // from the navigation's start
  await context.close();
  return t;
}

// Until the game has taken every input and sleeps.
async function settle(page) {
  for (let calm = 0, tries = 0; calm < 3 && tries < 2000; tries++) {
    calm = (await page.evaluate(() => TC.settled())) ? calm + 1 : 0;
    await sleep(5);
  }
}

// A whole redraw of the sample city (40x40) at 1920x1080 in the page: the window is resized,
// the game redraws every block and the page shows the new framebuffer.
async function pageRedraws(browser, url, n) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1920, height: 1080 + 57 });
  await page.goto(url);
  await page.waitForSelector('[data-dialog="604"]:not([hidden]) [data-control="1"]');
  await page.click('[data-dialog="604"] [data-control="1"]');
  await sleep(500);
  const times = [];
  for (let i = 0; i < n; i++) {
    const before = await page.evaluate(() => TC.resizedMs);
    await page.setViewport({ width: 1920, height: 1080 + 57 + (i % 2 ? 0 : -1) });
    await page.waitForFunction((b) => TC.resizedMs !== b && TC.wholePresentMs > TC.resizedMs, { polling: 5 }, before);
    times.push(await page.evaluate(() => TC.wholePresentMs - TC.resizedMs));
  }
  // The redraw alone, as BM_WholeMapRedraw40 times it natively (the game's redraw into the
  // framebuffer), and apart from it the copy of the whole framebuffer to the canvas; each a
  // batch of n, called while the game sleeps between inputs.
  await settle(page);
  const redraw = [], copy = [];
  for (let i = 0; i < n; i++) {
    redraw.push(await page.evaluate(() => _tc_bench_map_redraw(10) / 10));
    copy.push(await page.evaluate(() => _tc_bench_map_copy(10) / 10));
  }
  // The main thread's busy time over 10 s with the sample city's traffic running.
  const cdp = await page.target().createCDPSession();
  await cdp.send("Performance.enable");
  const metric = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const a = await metric(), t0 = Date.now();
  await sleep(10000);
  const cpu = (await metric() - a) / ((Date.now() - t0) / 1000);
  await context.close();
  return { times, redraw: median(redraw), copy: median(copy), cpu };
}

// The copy of the whole 1920x1080 framebuffer of the sample city to its canvas, in batches of
// 10, three batches a page, ROUNDS pages of each build in turn.
async function copyBeside(browser, urls) {
  const times = urls.map(() => []);
  for (let round = 0; round < rounds; round++) {
    for (let b = 0; b < urls.length; b++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1920, height: 1080 + 57 });
      await page.goto(urls[b]);
      await page.waitForSelector('[data-dialog="604"]:not([hidden]) [data-control="1"]');
      await page.click('[data-dialog="604"] [data-control="1"]');
      await sleep(500);
      await settle(page);
      for (let i = 0; i < 3; i++) times[b].push(await page.evaluate(() => _tc_bench_map_copy(10) / 10));
      await context.close();
    }
  }
  return times.map(median);
}

function nativeRedraw() {
  const out = execFileSync(path.join(nativeBuild, "bench/tc_bench"),
    ["--benchmark_filter=^BM_WholeMapRedraw40$", "--benchmark_format=json", "--benchmark_repetitions=3"], { encoding: "utf8" });
  const runs = JSON.parse(out).benchmarks.filter((b) => b.run_type === "iteration");
  return median(runs.map((b) => b.real_time / 1000));   // microseconds to milliseconds
}

(async () => {
  sizes();
  const server = await serve();
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + path.join(work, "chromium")];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: process.env.TC_CHROMIUM || "/usr/bin/chromium", headless: true, args });
  try {
    const page = [], desk = [];
    await pageFirstMap(browser, server.url);   // the browser's own first start is not the page's
    for (let i = 0; i < rounds; i++) {
      page.push(await pageFirstMap(browser, server.url));
      if (process.env.DISPLAY) desk.push(await desktopFirstWindow(i));
    }
    console.log("Navigation to the first drawn window, the about box (headless Chromium): median " + ms(median(page)) + " of " + rounds);
    if (desk.length) {
      console.log("The desktop program's first window (same X server): median " + ms(median(desk)) + " of " + rounds);
      console.log("  ratio page / desktop: " + (median(page) / median(desk)).toFixed(2) + "x");
    }
    const browserRedraw = [], redrawOnly = [], copyOnly = [], native = [];
    let cpu = 0;
    for (let i = 0; i < 3; i++) {
      const r = await pageRedraws(browser, server.url, 11);
      browserRedraw.push(median(r.times));
      redrawOnly.push(r.redraw);
      copyOnly.push(r.copy);
      cpu = r.cpu;
      native.push(nativeRedraw());
    }
    const nat = median(native);
    console.log("Whole 40x40 redraw at 1920x1080, native " + ms(nat, 3) + " (BM_WholeMapRedraw40), in the page:");
    console.log("  the redraw alone into the framebuffer (the same work) " + ms(median(redrawOnly), 3) + "; ratio " +
                (median(redrawOnly) / nat).toFixed(2) + "x");
    console.log("  its copy to the canvas " + ms(median(copyOnly), 2) + "; redraw and copy " + ms(median(redrawOnly) + median(copyOnly), 2) +
                "; ratio " + ((median(redrawOnly) + median(copyOnly)) / nat).toFixed(2) + "x");
    console.log("  a whole resize (resize, redraw, shown) " + ms(median(browserRedraw)) + "; ratio " + (median(browserRedraw) / nat).toFixed(2) + "x");
    console.log("Main thread busy with the sample city's traffic running: " + (cpu * 100).toFixed(1) + "% of one core");
    if (otherBuild) {
      const other = await serve(otherBuild);
      try {
        const [mine, theirs] = await copyBeside(browser, [server.url, other.url]);
        console.log("The whole copy to the canvas, interleaved: " + ms(mine, 2) + " here, " + ms(theirs, 2) + " in " + otherBuild +
                    "; ratio " + (theirs / mine).toFixed(2) + "x");
      } finally {
        other.process.kill();
      }
    }
  } finally {
    await browser.close();
    server.process.kill();
    fs.rmSync(work, { recursive: true, force: true });
  }
})();
