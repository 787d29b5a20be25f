// The browser build played in Debian's chromium as a phone would: portrait, touch, pixel ratio 2.
//
//   node browser_test.mjs SITE_DIR OUT_DIR [--bench]
//
// Serves SITE_DIR with scripts/web_serve.py, drives the installed browser through puppeteer-core
// (it downloads no browser) and keeps a screenshot of every step in OUT_DIR. Checks:
//  - the page reaches the main menu with no error in the console;
//  - a touch on a game tile opens that game's first level; a touch play wins a popcorn level and
//    the first tray; the coins grow;
//  - a reload, and a closed and reopened browser, keep the coins and the levels (IndexedDB);
//  - a second tab says the game is open elsewhere and never writes; it takes over once the first
//    tab closes, with the first tab's progress;
//  - offline, the menu and the games still open;
//  - a broken content file is named on the page and in the console;
//  - without IndexedDB the game plays, keeps progress for the session and says so once;
//  - each play of plays/ steps the same physics world in the page as on the desktop.
// With --bench it then measures the frame cost of logic and physics in the page for each play of
// plays/ (PC5 while pouring, SC6 while cutting, RC2 with loose bands; FB_PLAYS=word picks those
// whose name has it), beside build/bench/web_play_bench's native figures of the same plays, and
// prints the figures as JSON. Both sides count a play after three uncounted laps of it; the
// page's first play of each level, without them, is measured and printed as well.
// Exits 0 when every check passed; failures are listed.

import {spawn, spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = path.resolve(process.argv[2] || path.join(root, "build-web/site"));
const out = path.resolve(process.argv[3] || path.join(root, "build-web/browser-test"));
const bench = process.argv.includes("--bench") || process.argv.includes("--bench-only");
const benchOnly = process.argv.includes("--bench-only");
fs.mkdirSync(out, {recursive: true});

const failures = [];
const check = (ok, what) => {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
  return ok;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the server ----
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "scripts/web_serve.py"), site, "0"],
                         {env: {...process.env, FB_SERVE_QUIET: "1"}, stdio: ["ignore", "pipe", "inherit"]});
    server.stdout.on("data", (d) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d));
      if (m) resolve({server, url: m[1]});
    });
    server.on("exit", (code) => reject(new Error("server ended with " + code)));
  });
}

// ---- the promotion feed and remote configuration the game asks for, answered here ----
const feedHost = "https://promo.fidgetbox.example.com";
const sampleDir = path.join(root, "tests/ads/data");
function answer(request) {
  const url = new URL(request.url());
  const cors = {"Access-Control-Allow-Origin": "*"};
  if (url.pathname.endsWith(".xml")) {
    const body = fs.readFileSync(path.join(sampleDir, "feed.xml"), "utf8").replaceAll("{{server}}", feedHost);
    return request.respond({status: 200, contentType: "application/xml", headers: cors, body});
  }
  if (url.pathname.startsWith("/sample/") && url.pathname.endsWith(".png")) {
    const body = fs.readFileSync(path.join(sampleDir, path.basename(url.pathname)));
    return request.respond({status: 200, contentType: "image/png", headers: cors, body});
  }
  if (url.pathname.endsWith(".json")) return request.respond({status: 200, contentType: "application/json", headers: cors, body: "{}"});
  return request.respond({status: 404, headers: cors, body: ""});
}

// ---- the browser ----
const userData = fs.mkdtempSync(path.join(os.tmpdir(), "fidgetbox-browser-"));
const asRoot = typeof process.getuid === "function" && process.getuid() === 0;
async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: userData,
    args: [...(asRoot ? ["--no-sandbox"] : []), "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required"],
  });
}

const phone = {viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
               userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome Mobile Safari/537.36"};
// The headless runner's screen, 540 x 960 pixels, for the frame-cost comparison.
const benchScreen = {...phone, viewport: {...phone.viewport, width: 270, height: 480}};

// A tab of the game with its console watched. Network failures of other origins are the
// browser's own lines, not the game's: the game's own log says what it does about them.
async function openTab(browser, address, {wait = true, device = phone} = {}) {
  const origin = new URL(address).origin + "/";
  const page = await browser.newPage();
  await page.emulate(device);
  const tab = {page, errors: [], log: []};
  page.on("console", (m) => {
    const text = m.text();
    tab.log.push(m.type() + ": " + text);
    if (m.type() !== "error") return;
    const from = (m.location() && m.location().url) || "";
    if (text.startsWith("Failed to load resource") && !from.startsWith(origin)) return;
    // The simulated advertising SDK sometimes has no advert to show; the game logs that as an
    // error on every platform, and plays on.
    if (/advert failed: no fill/.test(text)) return;
    tab.errors.push(text);
  });
  page.on("pageerror", (e) => tab.errors.push("page error: " + e.message));
  await page.setRequestInterception(true);
  page.on("request", (r) => (r.url().startsWith(origin) || r.url().startsWith("data:") ? r.continue() : answer(r)));
  await page.goto(address);
  if (wait) await page.waitForFunction(() => window.fbFirstFrameMs, {timeout: 120000});
  return tab;
}

const scene = (page) => page.evaluate(() => Module.ccall("fb_active_scene", "string", [], []));
const setting = (page, key) => page.evaluate((k) => Module.ccall("fb_setting_int", "number", ["string", "number"], [k, -1]), key);
const objectState = (page, p) => page.evaluate((q) => Module.ccall("fb_object_state", "number", ["string"], [q]), p);

// Where an interface element is on the page, in CSS pixels; null when it is not there.
async function elementAt(page, p) {
  return page.evaluate((q) => {
    const xy = Module._malloc(8);
    const found = Module.ccall("fb_element_center", "number", ["string", "number"], [q, xy]);
    const x = Module.HEAPF32[xy >> 2], y = Module.HEAPF32[(xy >> 2) + 1];
    Module._free(xy);
    if (!found) return null;
    const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
    return {x: r.left + x * r.width / c.width, y: r.top + (c.height - y) * r.height / c.height};
  }, p);
}

async function until(what, seconds, step = 100) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await what()) return true;
    await sleep(step);
  }
  return false;
}

async function tapElement(page, p) {
  const at = await elementAt(page, p);
  if (!at) return false;
  await page.touchscreen.tap(at.x, at.y);
  return true;
}

// Closes the test advert's card where one shows (after a level, the game asks for one).
async function dismissAdverts(page) {
  for (let i = 0; i < 40; ++i) {
    if ((await objectState(page, "TestAdOverlay/Card")) !== 1) return;
    if ((await objectState(page, "TestAdOverlay/Card/Face/Close")) === 1) await tapElement(page, "TestAdOverlay/Card/Face/Close");
    await sleep(250);
  }
}

async function shot(page, name) {
  await page.screenshot({path: path.join(out, name + ".png")});
}

// Holds a finger in the middle of the box and lets go once the three marks show, as the
// headless pour bot does; pours again when a mark stays uncovered after the pile settled. A
// level lost to spilled pieces is retried, as a player would (the pour is timed by the clock, so
// how many pieces fall differs from run to run); what the level showed is printed when no pour won.
async function pourOnce(page, seconds) {
  const v = phone.viewport;
  const at = {x: v.width * 0.5, y: v.height * 0.55};
  const marks = async () => {
    for (const k of [1, 2, 3]) if ((await objectState(page, `Canvas/Ticks/Tick${k}/Covered`)) !== 1) return false;
    return true;
  };
  const ended = async () => (await objectState(page, "Canvas/LevelCompletePanel")) === 1 ||
                            (await objectState(page, "Canvas/LevelFailPanel")) === 1;
  let holding = false, waited = 0;
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end && !(await ended())) {
    if (await marks()) {
      if (holding) { await page.touchscreen.touchEnd(); holding = false; waited = 0; }
    } else if (!holding && waited < 15) {
      ++waited;
    } else if (!holding) {
      await page.touchscreen.touchStart(at.x, at.y);
      holding = true;
    }
    await sleep(100);
  }
  if (holding) await page.touchscreen.touchEnd();
  return (await objectState(page, "Canvas/LevelCompletePanel")) === 1;
}

async function levelState(page) {
  const state = {scene: await scene(page), ticks: [], fallen: []};
  for (const k of [1, 2, 3]) state.ticks.push(await objectState(page, `Canvas/Ticks/Tick${k}/Covered`));
  for (const k of [1, 2, 3]) state.fallen.push(await objectState(page, `Canvas/FallPopcorn/Slot${k}/Fallen`));
  for (const p of ["Canvas/LevelCompletePanel", "Canvas/LevelFailPanel", "TestAdOverlay/Card"]) state[p] = await objectState(page, p);
  return state;
}

async function pourToWin(page, seconds, tries = 3) {
  const end = Date.now() + seconds * 1000;
  for (let k = 1; k <= tries && Date.now() < end; ++k) {
    await dismissAdverts(page);
    if (await pourOnce(page, (end - Date.now()) / 1000)) return true;
    console.log(`     pour ${k} did not win: ${JSON.stringify(await levelState(page))}`);
    await shot(page, `02-popcorn-pour-${k}-not-won`);
    if ((await objectState(page, "Canvas/LevelFailPanel")) !== 1) break;
    if (!(await tapElement(page, "Canvas/LevelFailPanel/Card/RetryButton"))) break;
    await dismissAdverts(page);
    await until(async () => (await objectState(page, "Canvas/LevelFailPanel")) !== 1, 10);
    await sleep(1000);
  }
  return false;
}

async function backToMenu(page) {
  for (const p of ["Canvas/LevelCompletePanel/Card/HomeButton", "Canvas/Home", "Canvas/Retry"]) {
    if ((await objectState(page, p)) === 1) {
      await tapElement(page, p);
      await dismissAdverts(page);
      if (await until(async () => (await scene(page)) === "MainMenu", 10)) return true;
    }
  }
  await page.keyboard.press("Escape");
  return until(async () => (await scene(page)) === "MainMenu", 10);
}

const progressKeys = ["TotalCoins", "PCnumber", "traynumber", "Score", "NextLevel"];
const progress = async (page) => Object.fromEntries(await Promise.all(progressKeys.map(async (k) => [k, await setting(page, k)])));

// ---- bad input ----
// A content file that does not load: its bytes in the content package are overwritten on their
// way to the page. The first scene stops the start with a message; a game's scene, opened from
// the menu, shows a notice and the menu plays on. Either way the page and the console name it.
async function brokenContent(browser, origin, file, open) {
  const context = await browser.createBrowserContext();
  const gameJs = fs.readFileSync(path.join(site, "game.js"), "utf8");
  const entry = new RegExp(`"filename":"/content/${file}","start":(\\d+),"end":(\\d+)`).exec(gameJs);
  if (!check(entry, `the content package lists ${file}`)) return context.close();
  const data = Buffer.from(fs.readFileSync(path.join(site, "game.data")));
  data.fill("}", Number(entry[1]), Number(entry[2]));
  const page = await context.newPage();
  await page.emulate(phone);
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.setRequestInterception(true);
  page.on("request", (r) => {
    if (r.url().endsWith("/game.data")) return r.respond({status: 200, contentType: "application/octet-stream", body: data});
    return r.url().startsWith(origin) ? r.continue() : answer(r);
  });
  await page.goto(origin);
  const name = path.basename(file);
  const shown = () => page.evaluate(() => {
    const visible = (id) => !document.getElementById(id).hidden && document.getElementById(id).innerText;
    return visible("message") || visible("notice");
  });
  if (open) {
    await until(async () => (await page.evaluate(() => window.fbFirstFrameMs > 0)) && (await scene(page)) === "MainMenu", 60);
    await open(page);
  }
  check(await until(shown, 60), `a broken ${name} is reported on the page`);
  await shot(page, "09-broken-" + name);
  const text = (await shown()) || "";
  check(text.includes(name), `the page names ${name}: ${JSON.stringify(text.slice(0, 160))}`);
  check(errors.some((e) => e.includes(name)), `the console names ${name}`);
  if (open) check((await scene(page)) === "MainMenu", `the menu plays on after ${name} failed`);
  await context.close();
}

// Storage refused (private mode, IndexedDB switched off): the page has no indexedDB at all. The
// game still plays, says once that progress lasts for this session, and keeps it meanwhile.
async function storageRefused(browser, origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", {value: undefined, configurable: false});
    window.fbNotices = [];
    const watch = setInterval(() => {
      if (!window.Module || window.Module.fbNotice === undefined) return;
      const show = window.Module.fbNotice;
      window.Module.fbNotice = (text) => { window.fbNotices.push(text); show(text); };
      clearInterval(watch);
    }, 0);
  });
  const tab = {page, errors: []};
  await page.emulate(phone);
  page.on("console", (m) => { if (m.type() === "error" && !/advert failed: no fill/.test(m.text())) tab.errors.push(m.text()); });
  await page.setRequestInterception(true);
  page.on("request", (r) => (r.url().startsWith(origin) || r.url().startsWith("data:") ? r.continue() : answer(r)));
  await page.goto(origin);
  check(await until(async () => (await page.evaluate(() => window.fbFirstFrameMs > 0)) && (await scene(page)) === "MainMenu", 60),
        "without IndexedDB the game reaches the main menu");
  const coins0 = await setting(page, "TotalCoins");
  await tapElement(page, "Canvas/Games/Trays");
  await until(async () => (await scene(page)) === "Tray1", 15);
  await sleep(500);
  await tapElement(page, "Canvas/In Game/Drop");
  await until(async () => (await objectState(page, "Canvas/Next")) === 1, 40);
  await tapElement(page, "Canvas/Next");
  await dismissAdverts(page);
  await until(async () => (await scene(page)) === "Tray2", 15);
  await backToMenu(page);
  const coins1 = await setting(page, "TotalCoins");
  check(coins1 > coins0, `without IndexedDB a win still pays and is kept for the session (${coins0} -> ${coins1})`);
  await shot(page, "10-storage-refused");
  const notices = await page.evaluate(() => window.fbNotices);
  check(notices.length === 1 && /kept until the page closes/.test(notices[0]), "the page says once that progress lasts this session: " + JSON.stringify(notices));
  check(tab.errors.length === 0, "no error in the console without IndexedDB" + (tab.errors.length ? ": " + tab.errors.join(" | ") : ""));
  await context.close();
}

// ---- the page's frame cost (--bench) ----
// Each play of plays/ (a scene, an input script and the frames to count) runs in a tab of its own
// with a fixed frame time of 1/60 s and a 540 x 960 canvas, as the headless runner steps and sizes
// it; the page times Engine::frame (logic and physics; drawing is not counted) of the counted
// frames. It draws one frame in 60 only: the software renderer takes 100 to 250 ms a frame here,
// would compete for the processor and cool the caches between the frames counted, and would
// stretch a play of 500 frames to two minutes. bench/web_play_bench runs the same files natively
// right after (paced at 60 frames a second, as the page is), when it is built.
const playsDir = path.join(here, "plays");
// Frames run back to back per browser frame for the warm comparison (as the native loop runs them).
const kBackToBack = 8;
// Laps of a play the page runs headless before the counted one, as bench/web_play_bench does
// (kWarmupLaps there): the browser compiles the game's functions as they first run and optimises
// them only after a while, so a level's first play in a page times the compiler as well.
const kWarmupLaps = 3;
const readPlay = (file) => {
  const text = fs.readFileSync(path.join(playsDir, file), "utf8");
  const [first, count] = /# measure: (\d+) (\d+)/.exec(text).slice(1).map(Number);
  return {name: path.basename(file, ".play"), scene: /# scene: (\S+)/.exec(text)[1], text, first, count};
};

// `batch`: frames run back to back per browser frame (1: paced, one a frame, as a player gets).
// `traceWorld`: also return the physics fingerprint after every counted frame (`trace`).
// `warmup`: laps of the play before the counted one (0: the page's first play of the level).
async function measure(browser, origin, play, batch = 1, traceWorld = false, warmup = kWarmupLaps) {
  const address = `${origin}?scene=${play.scene}&fixedFrame=1&drawEvery=${batch > 1 ? 480 : 60}&framesPerCall=${batch}&measure=${play.first},${play.count}` +
                  `&warmup=${warmup}${traceWorld ? "&traceWorld=1" : ""}&input=${encodeURIComponent(play.text)}`;
  const tab = await openTab(browser, address, {wait: false, device: benchScreen});
  const page = tab.page;
  const frames = () => page.evaluate(() => { try { return Module.ccall("fb_logic_frames", "number", [], []); } catch (e) { return 0; } });
  if (!(await until(async () => (await frames()) >= play.count, 600, 500))) {
    console.log(tab.log.join("\n"));
    throw new Error(play.name + " did not play its frames");
  }
  const result = await page.evaluate(() => ({meanMs: Module.ccall("fb_logic_mean_ms", "number", [], []),
                                             medianMs: Module.ccall("fb_logic_median_ms", "number", [], []),
                                             frames: Module.ccall("fb_logic_frames", "number", [], []),
                                             world: Module.ccall("fb_world_fingerprint", "number", [], [])}));
  if (traceWorld)
    result.trace = await page.evaluate((n) => Array.from({length: n}, (_, i) => Module.ccall("fb_world_trace", "number", ["number"], [i])), play.count);
  if (batch === 1) await shot(page, "bench-" + play.name);
  await page.close();
  return result;
}

// The desktop's side of the comparison: the same plays, natively.
const webPlayBench = process.env.FB_WEB_PLAY_BENCH || path.join(root, "build/bench/web_play_bench");

// `filter`: which of the native runs (a --benchmark_filter pattern); all of them by default.
function nativeFigures(filter = "") {
  if (!fs.existsSync(webPlayBench)) return null;
  const run = spawnSync(webPlayBench, ["--benchmark_format=json", ...(filter ? ["--benchmark_filter=" + filter] : [])],
                        {encoding: "utf8", maxBuffer: 1 << 24});
  if (run.status !== 0) return null;
  const figures = {};
  for (const b of JSON.parse(run.stdout).benchmarks) {
    const [, name, pacing] = b.name.split("/");
    (figures[name] ||= {})[pacing] = {meanMs: b.mean_ms, medianMs: b.median_ms, frames: b.frames, world: b.world,
                                      browserMaths: b.browser_maths === 1, warmupLaps: b.warmup_laps};
  }
  return figures;
}

// Each play steps the same physics world in the page as on the desktop, bit for bit: the
// fingerprints after the last counted frame agree. Needs the desktop's web_play_bench built with
// the browser's maths library (scripts/setup.sh installs its sources before the first build).
async function sameWorlds(browser, origin) {
  const native = nativeFigures("back_to_back");
  const plays = fs.readdirSync(playsDir).filter((f) => f.endsWith(".play")).sort().map(readPlay);
  if (!native || !plays.every((play) => native[play.name]?.back_to_back?.browserMaths)) {
    console.log("skip the same world on both sides: build/bench/web_play_bench is missing or has the desktop's maths");
    return;
  }
  for (const play of plays) {
    const page = await measure(browser, origin, play, kBackToBack);
    const desktop = native[play.name].back_to_back.world;
    if (check(page.world === desktop && page.world !== 0,
              `${play.name}: the page steps the same physics world as the desktop (fingerprints ${page.world} and ${desktop})`))
      continue;
    console.log(`     ${play.name}: the two part after counted frame ${await firstPartingFrame(browser, origin, play)}`);
  }
}

// The first counted frame after which the page's world differs from the desktop's (-1: none).
async function firstPartingFrame(browser, origin, play) {
  const run = spawnSync(webPlayBench, [`--benchmark_filter=${play.name}/back_to_back`], {encoding: "utf8", maxBuffer: 1 << 24,
                                                                                   env: {...process.env, FB_WORLD_TRACE: "1"}});
  const desktop = [];
  for (const line of run.stderr.split("\n")) {
    const m = /^world (\S+) (\d+) (\d+)$/.exec(line);
    if (m && m[1] === play.name) desktop[Number(m[2])] = Number(m[3]);
  }
  const {trace} = await measure(browser, origin, play, kBackToBack, true);
  return trace.findIndex((world, frame) => world !== desktop[frame]);
}

// Rounds of the comparison (FB_BENCH_ROUNDS, 3 by default). A round measures each play in the
// page and right after it natively, so the two sides of a round meet the machine in the same
// state; this machine's speed drifts by a fifth within minutes. Each round's figures are printed,
// and the ratios kept are the medians over the rounds.
const kBenchRounds = Math.max(1, Number(process.env.FB_BENCH_ROUNDS || 3));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

// One round of one play: the page paced, back to back and in its first play, then native.
async function benchRound(browser, origin, play) {
  const m = {page: await measure(browser, origin, play), pageBackToBack: await measure(browser, origin, play, kBackToBack),
             pageFirstPlay: await measure(browser, origin, play, 1, false, 0)};
  const native = nativeFigures(`${play.name}/`);
  if (!native || !native[play.name]) return m;
  const n = m.native = native[play.name], page = m.page, warm = m.pageBackToBack, first = m.pageFirstPlay;
  m.ratio = page.meanMs / n.paced.meanMs;
  m.ratioBackToBack = warm.meanMs / n.back_to_back.meanMs;
  m.ratioFirstPlay = first.meanMs / n.paced.meanMs;
  // The same world on both sides (physics fingerprints after the last counted frame), or the
  // two did not time the same work.
  m.sameWorld = [warm.world, first.world, n.paced.world, n.back_to_back.world].every((w) => w === page.world);
  if (n.paced.warmupLaps !== kWarmupLaps)
    console.log(`     ${play.name}: web_play_bench warms up with ${n.paced.warmupLaps} laps, the page with ${kWarmupLaps}`);
  console.log(`     ${play.name}: paced: page ${page.meanMs.toFixed(3)} ms (median ${page.medianMs.toFixed(3)}), native ${n.paced.meanMs.toFixed(3)} ms ` +
              `(median ${n.paced.medianMs.toFixed(3)}): ${m.ratio.toFixed(2)} x; back to back: page ${warm.meanMs.toFixed(3)} ms, ` +
              `native ${n.back_to_back.meanMs.toFixed(3)} ms: ${m.ratioBackToBack.toFixed(2)} x; ` +
              `first play in the page (no warm-up laps) ${first.meanMs.toFixed(3)} ms: ${m.ratioFirstPlay.toFixed(2)} x paced; ` +
              (m.sameWorld ? "the same world on both sides" : `different worlds (page ${page.world}, native ${n.paced.world})`));
  return m;
}

async function benchmarks(browser, origin) {
  const plays = fs.readdirSync(playsDir).filter((f) => f.endsWith(".play") && f.includes(process.env.FB_PLAYS || "")).sort().map(readPlay);
  const rounds = [];
  for (let r = 0; r < kBenchRounds; ++r) {
    console.log(`     round ${r + 1} of ${kBenchRounds}`);
    const round = {};
    for (const play of plays) round[play.name] = await benchRound(browser, origin, play);
    rounds.push(round);
  }
  const out = {rounds};
  for (const play of plays) {
    const of = (key) => rounds.map((round) => round[play.name][key]).filter(Number.isFinite);
    if (!of("ratio").length) continue;
    out[play.name] = {ratio: median(of("ratio")), ratioBackToBack: median(of("ratioBackToBack")),
                      ratioFirstPlay: median(of("ratioFirstPlay")),
                      sameWorld: rounds.every((round) => round[play.name].sameWorld)};
    const list = (key) => of(key).map((x) => x.toFixed(2)).join(", ");
    console.log(`     ${play.name}, median of ${of("ratio").length} rounds: page / native paced ${out[play.name].ratio.toFixed(2)} (${list("ratio")}); ` +
                `first play ${out[play.name].ratioFirstPlay.toFixed(2)} (${list("ratioFirstPlay")}); ` +
                `back to back ${out[play.name].ratioBackToBack.toFixed(2)} (${list("ratioBackToBack")})` +
                (out[play.name].sameWorld ? "" : "; the worlds differed in a round"));
  }
  return out;
}

// ---- the run ----
const {server, url} = await serve();
const origin = url;
let browser = await launch();
const figures = {};
try {
  if (benchOnly) throw "bench-only";
  // The menu, with nothing wrong in the console.
  const navigated = Date.now();
  let tab = await openTab(browser, origin);
  let page = tab.page;
  figures.firstMenuFrameColdMs = await page.evaluate(() => window.fbFirstFrameMs);
  check(await until(async () => (await scene(page)) === "MainMenu", 30), "the page reaches the main menu");
  await sleep(1500);  // the feed and its pictures arrive through fetch
  await shot(page, "01-menu");
  check(tab.errors.length === 0, "no error in the console on the way to the menu" + (tab.errors.length ? ": " + tab.errors.join(" | ") : ""));
  console.log(`     first menu frame ${figures.firstMenuFrameColdMs.toFixed(0)} ms after navigation (cold; ${Date.now() - navigated} ms in the test)`);
  const coins0 = await setting(page, "TotalCoins");

  // A rotation and back: the drawing buffer follows the canvas's page size at the pixel ratio
  // each time (the taps that follow find their tiles where the canvas now is).
  const bufferFollows = (cssHeight) => () => page.evaluate((cssHeight) => {
    const c = document.querySelector("#canvas"), r = c.getBoundingClientRect();
    return r.height === cssHeight && c.width === Math.round(r.width * devicePixelRatio) &&
           c.height === Math.round(r.height * devicePixelRatio);
  }, cssHeight);
  await page.setViewport({...phone.viewport, width: phone.viewport.height, height: phone.viewport.width, isLandscape: true});
  check(await until(bufferFollows(phone.viewport.width), 5), "the drawing buffer follows a rotation to landscape");
  await page.setViewport(phone.viewport);
  check(await until(bufferFollows(phone.viewport.height), 5), "and back to portrait");

  // Popcorn: the tile opens the first level, a touch pour wins it.
  check(await tapElement(page, "Canvas/Games/Popcorn"), "the popcorn tile is on the menu");
  check(await until(async () => (await scene(page)) === "PC1", 15), "a touch on the popcorn tile opens PC1");
  await sleep(500);
  await shot(page, "02-popcorn-level");
  check(await pourToWin(page, 120), "a touch pour wins PC1");
  await sleep(1200);
  await shot(page, "03-popcorn-won");
  const coins1 = await setting(page, "TotalCoins");
  check(coins1 > coins0, `the win pays coins (${coins0} -> ${coins1})`);
  check(await backToMenu(page), "Home goes back to the main menu");

  // Trays: the first tray is won by dropping the ball and taking Next.
  check(await tapElement(page, "Canvas/Games/Trays"), "the trays tile is on the menu");
  check(await until(async () => (await scene(page)) === "Tray1", 15), "a touch on the trays tile opens Tray1");
  await sleep(500);
  check(await tapElement(page, "Canvas/In Game/Drop"), "Drop is on Tray1");
  await shot(page, "04-tray-playing");
  check(await until(async () => (await objectState(page, "Canvas/Next")) === 1, 40), "Next shows once the tray is done");
  await tapElement(page, "Canvas/Next");
  await dismissAdverts(page);
  check(await until(async () => (await scene(page)) === "Tray2", 15), "Next opens Tray2");
  const coins2 = await setting(page, "TotalCoins");
  check(coins2 > coins1, `the tray pays coins (${coins1} -> ${coins2})`);
  check(await backToMenu(page), "back to the main menu from the trays");
  await sleep(800);
  await shot(page, "05-menu-after-wins");
  const kept = await progress(page);
  // Changes while playing (the first copy is the new store's, made while the game starts).
  const storage = await page.evaluate(() => {
    const S = Module.fbStorage, played = S.copyLog.filter((c) => c.changedAt > window.fbFirstFrameMs);
    return {copies: S.copies, played: played.length, longest: Math.max(0, ...played.map((c) => c.ms)),
            startup: S.copyLog.length ? S.copyLog[0].ms : 0, pending: S.dirty || S.copying,
            log: S.copyLog.map((c) => Math.round(c.changedAt) + ":" + Math.round(c.ms)).join(" ")};
  });
  figures.storage = storage;
  // How fast is a figure for docs/settings-store.md (printed below), not a check.
  check(storage.played > 0 && !storage.pending, `every change while playing is in IndexedDB (${storage.played} copies)`);
  check(tab.errors.length === 0, "no error in the console while playing" + (tab.errors.length ? ": " + tab.errors.join(" | ") : ""));

  // A reload keeps everything.
  await page.reload();
  await page.waitForFunction(() => window.fbFirstFrameMs, {timeout: 60000});
  figures.firstMenuFrameWarmMs = await page.evaluate(() => window.fbFirstFrameMs);
  await until(async () => (await scene(page)) === "MainMenu", 20);
  const afterReload = await progress(page);
  check(JSON.stringify(afterReload) === JSON.stringify(kept), `a reload keeps coins and levels ${JSON.stringify(afterReload)}`);
  await shot(page, "06-after-reload");

  // So does a closed and reopened browser.
  await browser.close();
  browser = await launch();
  tab = await openTab(browser, origin);
  page = tab.page;
  await until(async () => (await scene(page)) === "MainMenu", 20);
  const afterReopen = await progress(page);
  check(JSON.stringify(afterReopen) === JSON.stringify(kept), `a closed and reopened page keeps them ${JSON.stringify(afterReopen)}`);

  // A second tab waits; it never writes the first one's store.
  const second = await openTab(browser, origin, {wait: false});
  check(await until(() => second.page.evaluate(() => window.fbOpenElsewhereShown === true), 20), "a second tab says the game is open elsewhere");
  await shot(second.page, "07-second-tab");
  check((await second.page.evaluate(() => Module.ccall("fb_active_scene", "string", [], []))) === "", "the second tab has not started the game");
  await page.bringToFront();  // a hidden tab draws no frames
  await tapElement(page, "Canvas/Games/Trays");
  await until(async () => (await scene(page)) === "Tray2", 15);
  await backToMenu(page);
  await sleep(400);
  const firstTabNow = await progress(page);
  await page.close({runBeforeUnload: false});
  await second.page.bringToFront();
  check(await until(() => second.page.evaluate(() => window.fbFirstFrameMs > 0), 60), "the second tab starts once the first closes");
  await until(async () => (await scene(second.page)) === "MainMenu", 20);
  const secondSees = await progress(second.page);
  check(JSON.stringify(secondSees) === JSON.stringify(firstTabNow), `it starts from the first tab's progress ${JSON.stringify(secondSees)}`);
  page = second.page;
  tab = second;

  // Offline: the menu and the games still open.
  await page.setOfflineMode(true);
  await page.evaluate(() => window.dispatchEvent(new Event("offline")));
  check(await tapElement(page, "Canvas/Games/Rope Unroll"), "offline: the rope tile is on the menu");
  check(await until(async () => (await scene(page)).startsWith("ROP"), 15), "offline: a game opens");
  await sleep(800);
  await shot(page, "08-offline-game");
  check(await backToMenu(page), "offline: back to the menu");
  check(await tapElement(page, "Canvas/Games/Popcorn"), "offline: the popcorn tile is on the menu");
  check(await until(async () => (await scene(page)).startsWith("PC"), 15), "offline: popcorn opens");
  check(tab.errors.length === 0, "no error in the console offline" + (tab.errors.length ? ": " + tab.errors.join(" | ") : ""));
  await page.setOfflineMode(false);

  await brokenContent(browser, origin, "scenes/Boot.scene");
  await brokenContent(browser, origin, "scenes/toys/Tray1.scene", (page) => tapElement(page, "Canvas/Games/Trays"));
  await storageRefused(browser, origin);

  await page.close();  // it holds the store: each tab below needs it in turn
  await sameWorlds(browser, origin);
  if (bench) figures.bench = await benchmarks(browser, origin);
} catch (e) {
  if (e === "bench-only") figures.bench = await benchmarks(browser, origin);
  else check(false, "the run went through: " + (e && e.stack || e));
} finally {
  await browser.close().catch(() => {});
  server.kill();
  fs.rmSync(userData, {recursive: true, force: true});
}

console.log("figures " + JSON.stringify(figures));
if (failures.length) {
  console.log(`${failures.length} check(s) failed; screenshots in ${out}`);
  process.exit(1);
}
console.log(`browser test passed; screenshots in ${out}`);
