// Plays the page in headless Chromium, as a player would on a desktop with a mouse and on a phone
// with touch: the same moves give the same board as the desktop game's driver, the record and the
// volumes survive a reload, a whole game by touch is recorded, and the page plays on offline.
//
//   node browser_test.mjs --web BUILD-WEB --driver DRIVER [--chromium PATH] [--measure N]
//
// BUILD-WEB is the web build's folder (page/ and bare/ inside); DRIVER the desktop game's
// headless driver. Screenshots go to BUILD-WEB/screenshots. --measure N loads the page and the
// bare SDL2 page N times each in fresh profiles and prints their first-frame times instead.
import {spawn} from "node:child_process";
import {mkdirSync} from "node:fs";
import {dirname, join, resolve} from "node:path";
import {createInterface} from "node:readline";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "..", "..");

function options() {
  const o = {chromium: "/usr/bin/chromium", measure: 0};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    if (!["web", "driver", "chromium", "measure"].includes(key) || argv[i + 1] === undefined) {
      console.error(`browser_test: unknown or incomplete option ${argv[i]}`);
      process.exit(2);
    }
    o[key] = key === "measure" ? Number(argv[i + 1]) : argv[i + 1];
  }
  if (!o.web || (!o.driver && !o.measure)) {
    console.error("usage: browser_test.mjs --web BUILD-WEB --driver DRIVER [--measure N]");
    process.exit(2);
  }
  return o;
}

const opts = options();
const shots = join(opts.web, "screenshots");
mkdirSync(shots, {recursive: true});

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}
function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

// ---------------------------------------------------------------------------------------------
// The page's server and the desktop driver, both as child processes.

async function serve(dir) {
  const server = spawn("python3", [join(repo, "scripts", "serve-web.py"), "--port", "0", "--quiet",
                                   "--dir", dir],
                       {stdio: ["ignore", "pipe", "inherit"]});
  const lines = createInterface({input: server.stdout});
  const first = await new Promise((done) => lines.once("line", done));
  const m = first.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
  if (!m) throw new Error(`the server did not start: ${first}`);
  return {url: m[1], stop: () => server.kill()};
}

class Driver {
  constructor(seed) {
    this.child = spawn(opts.driver, ["--seed", String(seed)], {stdio: ["pipe", "pipe", "inherit"]});
    this.lines = createInterface({input: this.child.stdout});
    this.waiting = [];
    this.lines.on("line", (line) => this.waiting.shift()?.(JSON.parse(line)));
    this.ready = new Promise((done) => this.waiting.push(done));
  }
  send(command) {
    return new Promise((done) => {
      this.waiting.push(done);
      this.child.stdin.write(command + "\n");
    });
  }
  async close() {
    await this.send("quit");
  }
}

// ---------------------------------------------------------------------------------------------
// The running page, through the functions it exports for its tests.

async function state(page) {
  return JSON.parse(await page.evaluate(() =>
      window.Module && Module.calledRun ? Module.ccall("tg_state", "string", [], []) : "null"));
}

async function rect(page, name) {
  return JSON.parse(
      await page.evaluate((n) => Module.ccall("tg_rect", "string", ["string"], [n]), name));
}

async function until(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s && test(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s)}`);
    await new Promise((r) => setTimeout(r, 30));
  }
}

// The data folder's files as the game sees them (the record, the volumes, the tigers' level), null
// for a missing one.
async function files(page) {
  return page.evaluate(() => Object.fromEntries(["Score.txt", "MovesStore.txt", "audio.txt", "TigerLevel.txt"].map(
      (name) => [name, FS.analyzePath("/data/" + name).exists ?
                           FS.readFile("/data/" + name, {encoding: "utf8"}) : null])));
}

const settled = (scene) => (s) => s.scene === scene && !s.transition;
const goatsToMove = (s) => settled("GamePlayMain")(s) && s.TurnFor === "Goat" && s.Playable;

// Presses a shown object: a mouse click on a desktop, a tap on a phone.
async function press(page, name, touch) {
  const r = await rect(page, name);
  if (!r) throw new Error(`nothing named ${name} is shown`);
  const x = r.x + r.w / 2, y = r.y + r.h / 2;
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

const pointName = (row, col) => String(row * 5 + col + 1);

async function openGame(page, url, tigers, touch) {
  await page.goto(url);
  await until(page, "the menu", settled("MenuScreen"));
  await press(page, "Start", touch);
  await until(page, "the tiger choice", (s) => settled("MenuScreen")(s) &&
                                                s.panels.TigerSelectionScreen);
  await press(page, String(tigers), touch);
  return until(page, "the goats' first turn", goatsToMove);
}

// One goat move by taps: the goat on (row, col), then the first point it may go to.
async function moveGoat(page, row, col, touch) {
  await press(page, pointName(row, col), touch);
  const s = await until(page, "a selected goat", (s) => s.selected !== null);
  if (s.TempGoatCells.length === 0) return null;
  const [r, c] = s.TempGoatCells[0];
  await press(page, pointName(r, c), touch);
  await until(page, "the move accepted", (t) => !t.Playable);
  return [r, c];
}

// ---------------------------------------------------------------------------------------------

const desktop = {width: 1280, height: 800, deviceScaleFactor: 1};
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

async function launch() {
  return puppeteer.launch({
    executablePath: opts.chromium,
    headless: true,
    // No GPU here: WebGL through SwiftShader. Root cannot keep chromium's sandbox.
    args: ["--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader",
           "--autoplay-policy=no-user-gesture-required",
           ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
}

async function newPage(context, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") page.errors.push(m.text());
  });
  return page;
}

// The same three goat moves on the page and in the driver give the same boards, by mouse on a
// desktop and by touch on a phone.
async function gameMatchesTheDriver(browser, url, device, viewport, touch) {
  const seed = 4242;
  const context = await browser.createBrowserContext();
  const page = await newPage(context, viewport);
  const driver = new Driver(seed);
  await driver.ready;
  try {
    await openGame(page, `${url}?seed=${seed}&time-scale=4`, 3, touch);
    await page.screenshot({path: join(shots, `${device}-game.png`)});
    await driver.send("run 8");
    await driver.send("click Start");
    await driver.send("run 2");
    await driver.send("click 3");
    await driver.send("run 3");
    let agree = true;
    for (const [row, col] of [[1, 1], [3, 3], [1, 3]]) {
      const to = await moveGoat(page, row, col, touch);
      const after = await until(page, "the goats' next turn", goatsToMove);
      await driver.send(`tap ${row} ${col}`);
      await driver.send(`tap ${to[0]} ${to[1]}`);
      await driver.send("run 8");
      const expected = await driver.send("state");
      if (!same(after.board, expected.board) || !same(after.Informations, expected.Informations) ||
          after.GameOver !== expected.GameOver) {
        agree = false;
        console.log(`  page ${JSON.stringify(after.board)}\n  driver ${JSON.stringify(expected.board)}`);
      }
    }
    check(agree, `${device}: three goat moves by ${touch ? "touch" : "mouse"} give the ` +
                     "driver's boards, the tigers' replies and all");
    await page.screenshot({path: join(shots, `${device}-after-moves.png`)});
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const want = [viewport.width * viewport.deviceScaleFactor,
                  viewport.height * viewport.deviceScaleFactor];
    check(same(size, want), `${device}: the canvas fills the window at its pixel ratio (${size})`);
    check(page.errors.length === 0, `${device}: no errors on the page ${page.errors.join("; ")}`);
  } finally {
    await driver.close();
    await context.close();
  }
}

// Volumes set by touch and a whole game played by touch survive a reload; the page works offline.
async function phoneKeepsItsRecordAndPlaysOffline(browser, url, server) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context, phone);
  try {
    await page.goto(url + "?time-scale=20");
    await until(page, "the menu", settled("MenuScreen"));
    const scroll = await page.evaluate(() => [document.documentElement.scrollWidth,
                                               document.documentElement.scrollHeight]);
    check(same(scroll, [390, 844]), `phone: nothing scrolls (${scroll})`);
    await page.screenshot({path: join(shots, "phone-menu.png")});
    check((await rect(page, "Quit")) === null, "phone: Quit is not offered in a browser");
    // Turned on its side and back: the canvas follows, every device pixel each way.
    const canvas = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    await page.setViewport({...phone, width: phone.height, height: phone.width});
    await page.waitForFunction(() => Module.canvas.width > Module.canvas.height);
    check(same(await canvas(), [2532, 1170]), "phone: the canvas follows a turn to landscape");
    await page.screenshot({path: join(shots, "phone-landscape.png")});
    // Laid out side by side there, taps land where the landscape screen draws its buttons.
    await press(page, "Start", true);
    await until(page, "the tiger choice in landscape", (s) => s.panels.TigerSelectionScreen);
    await page.screenshot({path: join(shots, "phone-landscape-tiger-choice.png")});
    await press(page, "TigerHome", true);
    await until(page, "the menu in landscape", (s) => s.panels.MenuScreen &&
                                                       !s.panels.TigerSelectionScreen);
    await page.setViewport(phone);
    await page.waitForFunction(() => Module.canvas.width < Module.canvas.height);
    check(same(await canvas(), [1170, 2532]), "phone: and back to portrait");

    // The music slider dragged by touch to a quarter.
    await press(page, "Sound", true);
    await until(page, "the sound panel", (s) => s.panels.SoundPanel === true);
    const track = await rect(page, "MusicSlider");
    const y = track.y + track.h / 2;
    await page.touchscreen.touchStart(track.x + track.w - track.h / 2, y);
    await page.touchscreen.touchMove(track.x + track.w / 2, y);
    await page.touchscreen.touchMove(track.x + track.h / 2 + (track.w - track.h) / 4, y);
    await page.touchscreen.touchEnd();
    const tuned = await until(page, "the new volume", (s) => s.audio.sliders[0] < 0.5);
    await page.screenshot({path: join(shots, "phone-sound.png")});
    await press(page, "SoundClose", true);
    await until(page, "the sound panel closed", (s) => s.panels.SoundPanel === false);

    // A whole game by touch, 5 tigers, the first goat that can move each turn.
    await press(page, "Start", true);
    await until(page, "the tiger choice", (s) => s.panels.TigerSelectionScreen);
    await press(page, "LevelMaster", true);  // the strongest tigers, searching in the page
    await until(page, "the level chosen", (s) => s.level === "Master");
    await page.screenshot({path: join(shots, "phone-tiger-choice.png")});
    await press(page, "5", true);
    let s = await until(page, "the goats' first turn", goatsToMove);
    await page.screenshot({path: join(shots, "phone-five-tigers.png")});
    const persisted = await page.evaluate(() => Module.tgPersistCount);
    for (let moves = 0; !s.GameOver && moves < 300; moves++) {
      const goats = s.pieces.filter((p) => p.tag === "Goat");
      let moved = false;
      for (const goat of goats) {
        await press(page, pointName(goat.row, goat.col), true);
        const chosen = await until(page, "a selected goat", (t) => t.selected !== null);
        // A tap on a point where pieces stand reaches the top piece: only empty points here.
        const to = chosen.TempGoatCells.find(([r, c]) => same(chosen.board[r][c], [0, 0]));
        if (to) {
          const [r, c] = to;
          await press(page, pointName(r, c), true);
          await until(page, "the move accepted", (t) => !t.Playable);
          moved = true;
          break;
        }
      }
      if (!moved) break;
      s = await until(page, "the goats' turn or the end", (t) => t.GameOver || goatsToMove(t),
                      60);
    }
    check(s.GameOver === true, `phone: a whole game by touch ends (${s.Informations})`);
    s = await until(page, "the game-over card", (t) => t.gameOverPanel[0], 30);
    await page.screenshot({path: join(shots, "phone-game-over.png")});
    await page.waitForFunction((n) => Module.tgPersistCount > n && !Module.tgPersistBusy, {},
                               persisted);
    const record = await files(page);
    const attempts = record["Score.txt"]?.split(",")[1];
    check(attempts === "1", `phone: the game is recorded once (${record["Score.txt"]?.trim()})`);
    check(record["TigerLevel.txt"] === "Master\n", "phone: the tigers' level is kept");

    await page.reload();
    const back = await until(page, "the menu after a reload", settled("MenuScreen"));
    check(same(back.audio.sliders, tuned.audio.sliders),
          `phone: the volumes survive a reload (${back.audio.sliders})`);
    check(same(await files(page), record), "phone: the record's files survive a reload");

    // Offline: the worker has kept every file; with the server gone the page still starts.
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.stop();
    await new Promise((r) => setTimeout(r, 300));
    await page.reload();
    await until(page, "the menu offline", settled("MenuScreen"));
    check(same(await files(page), record), "phone: the page starts offline with its record");
    await page.screenshot({path: join(shots, "phone-offline.png")});
    check(page.errors.length === 0, `phone: no errors on the page ${page.errors.join("; ")}`);
  } finally {
    await context.close();
  }
}

// Milliseconds from navigation to the first frame, median of n loads in fresh profiles.
async function firstFrame(browser, url, n) {
  const times = [];
  for (let i = 0; i < n; i++) {
    const context = await browser.createBrowserContext();
    const page = await newPage(context, desktop);
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0,
                               {timeout: 30000});
    times.push(await page.evaluate(() => performance.getEntriesByName("first-frame")[0].startTime));
    await context.close();
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

const browser = await launch();
const site = await serve(opts.web);
try {
  if (opts.measure) {
    const bare = await firstFrame(browser, site.url + "bare/", opts.measure);
    const game = await firstFrame(browser, site.url + "page/", opts.measure);
    console.log(`first frame, median of ${opts.measure}: bare SDL2 page ${bare.toFixed(0)} ms, ` +
                `game ${game.toFixed(0)} ms, ${(game / bare).toFixed(2)}x`);
  } else {
    await gameMatchesTheDriver(browser, site.url + "page/", "desktop", desktop, false);
    await gameMatchesTheDriver(browser, site.url + "page/", "phone", phone, true);
    await phoneKeepsItsRecordAndPlaysOffline(browser, site.url + "page/", site);
  }
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  site.stop();
  await browser.close();
}
if (failures) console.log(`${failures} check(s) failed`);
process.exit(failures ? 1 : 0);
