// The browser suite: the browser build served on a loopback port and driven in headless Chromium.
//   node tests/web/suite.mjs WEB_FOLDER NATIVE_PROGRAM OUT_FOLDER
// A seeded headless autoplay in the page must give the native program's summary; a reload must
// find the progress it saved; a phone-sized touch page must open on the menu and start a run on a
// tap of PLAY. Screenshots go to OUT_FOLDER. Prints one line per case and "N passed, N failed".
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const [webFolder, nativeProgram, outFolder] = process.argv.slice(2);
const here = new URL(".", import.meta.url).pathname;
const SEED = 7;
const FRAMES = 20000;
// The phone case: enough frames for the logo, the menu, the tutorial and a few steps of play.
const PHONE_FRAMES = 900;
// Fields of the summary that are the machine's, not the game's.
const MACHINE_FIELDS = ["wall_seconds", "peak_rss_kb"];

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [join(here, "../../tools/web/serve.py"), webFolder, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.once("data", (chunk) => resolve({ server, link: String(chunk).trim() }));
    server.once("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

function gameFields(summary) {
  const copy = { ...summary };
  for (const field of MACHINE_FIELDS) delete copy[field];
  return copy;
}

async function waitFor(page, predicate, what, seconds) {
  try {
    await page.waitForFunction(predicate, { timeout: seconds * 1000, polling: 200 });
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify({ failed: window.bladespire && window.bladespire.failed, log: window.bladespire && window.bladespire.log.slice(-8) }));
    throw new Error(`${what} within ${seconds} s: ${state}`);
  }
}

// Waits count the game's frames, not the wall's: a slow machine has fewer of them a second.
const frames = (page, n, what) => waitFor(page, `(Module.bladespireFrames || { ms: [] }).ms.length >= ${n}`, what, 120);
const frameCount = (page) => page.evaluate(() => (Module.bladespireFrames || { ms: [] }).ms.length);
const later = async (page, n, what) => frames(page, (await frameCount(page)) + n, what);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// The age case: time enough for the logo, the form, its taps and the menu after it.
const AGE_FRAMES = 1500;
const MONTH_ROW = 0.55;  // a row of the open month list
const HIDDEN_FRAMES = 900;
const PAD_FRAMES = 600;
// Buttons of the browser's standard pad layout.
const PAD = { a: 0, down: 13 };
const typingShown = (page, shown, what) =>
  waitFor(page, `(getComputedStyle(document.getElementById("typing")).display !== "none") === ${shown}`, what, 30);

// A tap at a point of the canvas given as fractions of its size.
async function tap(page, fx, fy) {
  const box = await (await page.$("#canvas")).boundingBox();
  await page.touchscreen.tap(box.x + box.width * fx, box.y + box.height * fy);
}

const results = [];
// BLADESPIRE_WEB_ONLY=WORDS runs only the cases whose names hold them (while working on one).
const only = process.env.BLADESPIRE_WEB_ONLY;
async function check(name, body) {
  if (only && !name.includes(only)) return;
  const start = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok     ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push(false);
    console.log(`FAILED ${name}: ${e.message}`);
  }
}

const { server, link } = await serve();
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: mkdtempSync(join(tmpdir(), "bladespire-chromium-")),
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--autoplay-policy=no-user-gesture-required"],
});
try {
  const page = await browser.newPage();
  page.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
  await page.setViewport(PHONE);

  await check("a seeded headless autoplay gives the native summary", async () => {
    const dir = mkdtempSync(join(tmpdir(), "bladespire-native-"));
    const args = ["--build", "publish", "--headless", "--autoplay", "--seed", String(SEED), "--frames", String(FRAMES)];
    const nativeStart = Date.now();
    execFileSync(nativeProgram, [...args, "--data-dir", dir, "--summary", join(dir, "summary.json")]);
    const nativeSeconds = (Date.now() - nativeStart) / 1000;
    const native = JSON.parse(readFileSync(join(dir, "summary.json"), "utf8"));
    const query = encodeURIComponent([...args, "--summary", "/tmp/summary.json"].join(" "));
    await page.goto(`${link}?args=${query}`);
    await waitFor(page, () => window.bladespire.exitCode !== null || window.bladespire.failed, "the autoplay ends", 240);
    const code = await page.evaluate(() => window.bladespire.exitCode);
    if (code !== 0) throw new Error(`the page's program ended with ${code}: ${await page.evaluate(() => window.bladespire.log.slice(-8).join("\n"))}`);
    const web = JSON.parse(await page.evaluate(() => FS.readFile("/tmp/summary.json", { encoding: "utf8" })));
    writeFileSync(join(outFolder, "summary-web.json"), JSON.stringify(web, null, 2));
    const a = JSON.stringify(gameFields(native));
    const b = JSON.stringify(gameFields(web));
    if (a !== b) throw new Error(`the summaries differ:\n  native ${a}\n  web    ${b}`);
    console.log(`  ${FRAMES} frames: native ${native.wall_seconds.toFixed(2)} s, web ${web.wall_seconds.toFixed(2)} s (x${(web.wall_seconds / native.wall_seconds).toFixed(2)}); native process ${nativeSeconds.toFixed(2)} s`);
  });

  await check("a reload finds the saved progress", async () => {
    await waitFor(page, () => window.bladespire.synced > 0, "the progress reaches the browser's storage", 30);
    await page.goto(`${link}?args=${encodeURIComponent("--headless --frames 600 --summary /tmp/summary.json")}`);
    await waitFor(page, () => window.bladespire.exitCode !== null || window.bladespire.failed, "the short run ends", 60);
    const summary = JSON.parse(await page.evaluate(() => FS.readFile("/tmp/summary.json", { encoding: "utf8" })));
    const before = JSON.parse(readFileSync(join(outFolder, "summary-web.json"), "utf8"));
    if (summary.high_score !== before.high_score || summary.save.coins !== before.save.coins) {
      throw new Error(`the reload found ${JSON.stringify(summary.save)}, the autoplay left ${JSON.stringify(before.save)}`);
    }
  });

  await check("a phone opens on the menu and a tap on PLAY starts a run", async () => {
    // A frame limit ends the program, so its summary tells what the taps did.
    await page.goto(`${link}?args=${encodeURIComponent(`--frames ${PHONE_FRAMES} --summary /tmp/phone.json`)}`);
    await waitFor(page, () => window.bladespire.started, "the game starts", 60);
    await frames(page, 300, "the logo gives way to the menu");
    await page.screenshot({ path: join(outFolder, "web-menu.png") });
    await tap(page, 0.5, 0.40);  // PLAY
    await frames(page, 420, "the run opens");
    await page.screenshot({ path: join(outFolder, "web-tutorial.png") });
    await tap(page, 0.5, 0.775);  // the tutorial's PLAY, into the room
    await frames(page, 480, "the room opens");
    // A finger down and dragged up and to the right: the stick steers the hero there.
    const box = await (await page.$("#canvas")).boundingBox();
    const x = box.x + box.width * 0.5;
    const y = box.y + box.height * 0.6;
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 20; i++) {
      await page.touchscreen.touchMove(x + 2 * i, y - 3 * i);
      await new Promise((r) => setTimeout(r, 50));
    }
    await frames(page, 660, "the hero walks");
    await page.touchscreen.touchEnd();
    await page.screenshot({ path: join(outFolder, "web-run.png") });
    // The game's own time a frame in this run, for the README (not a check: the machine decides it).
    const ms = (await page.evaluate(() => Module.bladespireFrames.ms)).sort((p, q) => p - q);
    const at = (q) => ms[Math.min(ms.length - 1, Math.floor(q * ms.length))].toFixed(2);
    console.log(`  frame, the game's own time in Chromium: median ${at(0.5)} ms, p95 ${at(0.95)} ms over ${ms.length} frames`);
    // Opened while the first tab plays on (which pauses there, as a window sent away does).
    await check("a second tab on the same progress is refused", async () => {
      const second = await browser.newPage();
      try {
        await second.goto(`${link}?args=${encodeURIComponent("--headless --frames 60")}`);
        await waitFor(second, () => window.bladespire.exitCode !== null || window.bladespire.failed, "the second tab gives up", 60);
        const [code, log] = await second.evaluate(() => [window.bladespire.exitCode, window.bladespire.log.join("\n")]);
        if (code !== 1 || !log.includes("in use by another instance")) throw new Error(`the second tab ended with ${code}: ${log}`);
      } finally {
        await second.close();
        await page.bringToFront();
      }
    });
    await waitFor(page, () => window.bladespire.exitCode !== null || window.bladespire.failed, "the frame limit ends the run", 120);
    const summary = JSON.parse(await page.evaluate(() => FS.readFile("/tmp/phone.json", { encoding: "utf8" })));
    if (summary.screens.Tutorial < 1 || summary.runs.length < 1) {
      throw new Error(`no run started: tutorial opened ${summary.screens.Tutorial} times, ${summary.runs.length} runs`);
    }
  });

  await check("on a phone the age form's fields take the phone's own keyboard", async () => {
    // A fresh profile: the publish build asks for the date of birth first.
    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    try {
      fresh.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
      // The browser refuses the whole screen the first tap asks for: the game goes on in the page.
      await fresh.evaluateOnNewDocument(() => {
        window.fullscreenAsks = 0;
        Element.prototype.requestFullscreen = function () {
          window.fullscreenAsks++;
          return Promise.reject(new TypeError("refused"));
        };
      });
      await fresh.setViewport(PHONE);
      await fresh.goto(`${link}?args=${encodeURIComponent(`--frames ${AGE_FRAMES} --summary /tmp/age.json`)}`);
      await waitFor(fresh, () => window.bladespire.started, "the game starts", 60);
      await frames(fresh, 300, "the age form opens");
      await tap(fresh, 0.5, 0.479);  // Month
      await later(fresh, 30, "the month list opens");
      await fresh.screenshot({ path: join(outFolder, "web-age-months.png") });
      await tap(fresh, 0.5, MONTH_ROW);
      await later(fresh, 30, "the month is picked");
      await tap(fresh, 0.315, 0.578);  // Day
      await typingShown(fresh, true, "an input over the day field");
      await fresh.keyboard.type("15");
      await fresh.keyboard.press("Enter");
      await typingShown(fresh, false, "Enter closes the input");
      await later(fresh, 10, "the day is taken");
      await tap(fresh, 0.685, 0.578);  // Year
      await typingShown(fresh, true, "an input over the year field");
      const mode = await fresh.evaluate(() => document.getElementById("typing").inputMode);
      if (mode !== "numeric") throw new Error(`the year's input asks for the ${mode} keyboard`);
      await fresh.keyboard.type("1990");
      await later(fresh, 30, "the year reaches the field");
      await fresh.screenshot({ path: join(outFolder, "web-age-typing.png") });
      await fresh.keyboard.press("Enter");
      await typingShown(fresh, false, "Enter closes the input");
      await later(fresh, 10, "the year is taken");
      await tap(fresh, 0.5, 0.692);  // SUBMIT, which only a filled form lets through
      await later(fresh, 120, "the menu opens");
      await fresh.screenshot({ path: join(outFolder, "web-age-menu.png") });
      await waitFor(fresh, () => window.bladespire.exitCode !== null || window.bladespire.failed, "the frame limit ends the program", 120);
      const summary = JSON.parse(await fresh.evaluate(() => FS.readFile("/tmp/age.json", { encoding: "utf8" })));
      if (summary.screens.MainMenu < 1) throw new Error(`the form let nobody through: ${JSON.stringify(summary.screens)}`);
      const asks = await fresh.evaluate(() => window.fullscreenAsks);
      if (asks !== 1) throw new Error(`the whole screen was asked for ${asks} times, not once on the first tap`);
    } finally {
      await context.close();
    }
  });

  await check("a tab hidden in play pauses the game as a window sent away does", async () => {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    try {
      tab.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
      await tab.setViewport(PHONE);
      await tab.goto(`${link}?args=${encodeURIComponent(`--autoplay --seed ${SEED} --frames ${HIDDEN_FRAMES} --summary /tmp/hidden.json`)}`);
      await waitFor(tab, () => window.bladespire.started, "the game starts", 60);
      // By then the pilot is in a run (the native program's is from frame 400 on, and pauses never).
      await frames(tab, 600, "the pilot plays");
      // As the browser says it of a tab sent to the background; its frames go on here, so the
      // game's answer can be watched.
      const setHidden = (hidden) => tab.evaluate((h) => {
        Object.defineProperty(document, "hidden", { value: h, configurable: true });
        Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      await setHidden(true);
      await later(tab, 60, "the hidden tab's frames");
      await setHidden(false);
      await later(tab, 30, "the pause screen opens");
      await tab.screenshot({ path: join(outFolder, "web-hidden-pause.png") });
      await waitFor(tab, () => window.bladespire.exitCode !== null || window.bladespire.failed, "the frame limit ends the program", 120);
      const summary = JSON.parse(await tab.evaluate(() => FS.readFile("/tmp/hidden.json", { encoding: "utf8" })));
      if (summary.screens.Game < 1 || summary.screens.Pause < 1) {
        throw new Error(`no pause in play: ${JSON.stringify(summary.screens)}`);
      }
    } finally {
      await context.close();
    }
  });

  await check("a browser's game pad works the menu: the d-pad picks PLAY, A presses it", async () => {
    // Puppeteer plugs no pad: the page's Gamepad API answers with one in the browser's standard
    // layout, as a real pad's is, whose buttons the case presses.
    const context = await browser.createBrowserContext();
    const padPage = await context.newPage();
    try {
      padPage.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
      await padPage.evaluateOnNewDocument(() => {
        const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
        const pad = { id: "Suite Pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 1, axes: [0, 0, 0, 0], buttons };
        Object.defineProperty(navigator, "getGamepads", { value: () => [pad, null, null, null], configurable: true });
        window.suitePad = (button, down) => {
          buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
          pad.timestamp++;
        };
        window.addEventListener("load", () => {
          const connected = new Event("gamepadconnected");
          connected.gamepad = pad;
          window.dispatchEvent(connected);
        });
      });
      await padPage.setViewport(PHONE);
      // The debug build, which has no age form, on a fresh profile: straight to the menu.
      await padPage.goto(`${link}?args=${encodeURIComponent(`--build debug --frames ${PAD_FRAMES} --summary /tmp/pad.json`)}`);
      await waitFor(padPage, () => window.bladespire.started, "the game starts", 60);
      await frames(padPage, 300, "the menu opens");
      const press = async (button, what) => {
        await padPage.evaluate((b) => window.suitePad(b, true), button);
        await later(padPage, 10, what);
        await padPage.evaluate((b) => window.suitePad(b, false), button);
        await later(padPage, 10, what);
      };
      // The first press picks the first button (NO ADS), the second the one below it (PLAY).
      await press(PAD.down, "the d-pad picks a button");
      await press(PAD.down, "the d-pad moves on");
      await padPage.screenshot({ path: join(outFolder, "web-pad-menu.png") });
      await press(PAD.a, "A presses it");
      await later(padPage, 60, "the run opens");
      await padPage.screenshot({ path: join(outFolder, "web-pad-pressed.png") });
      await waitFor(padPage, () => window.bladespire.exitCode !== null || window.bladespire.failed, "the frame limit ends the program", 120);
      const summary = JSON.parse(await padPage.evaluate(() => FS.readFile("/tmp/pad.json", { encoding: "utf8" })));
      if (summary.screens.Tutorial < 1) throw new Error(`the pad's PLAY opened no run: ${JSON.stringify(summary.screens)}`);
    } finally {
      await context.close();
    }
  });
} finally {
  await browser.close();
  server.kill();
}
const passed = results.filter((r) => r).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.length === passed ? 0 : 1);
