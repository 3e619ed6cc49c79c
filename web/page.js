// The page around the game: checks the browser can run it, shows the loading bar, keeps the data
// folder in the browser's storage (IndexedDB), and starts the program with its arguments.
// `?args=...` (space-separated, as on the command line) adds arguments, for the browser suite.
"use strict";
(function () {
  const cover = document.getElementById("cover");
  const status = document.getElementById("status");
  const fill = document.getElementById("fill");
  const canvas = document.getElementById("canvas");
  const DATA = "/data";

  function fail(text) {
    cover.classList.add("failed");
    cover.style.display = "flex";
    status.textContent = text;
    window.bladespire.failed = text;
  }

  // What the browser suite reads: the game's lines, its exit status, whether the storage is synced.
  window.bladespire = { log: [], exitCode: null, failed: null, synced: 0, started: false };

  function hasWebGL() {
    try {
      const probe = document.createElement("canvas");
      return !!(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== "object") {
    fail("This browser cannot run Bladespire: it has no WebAssembly. Try a current Chrome, Firefox or Safari.");
    return;
  }
  const params = new URLSearchParams(location.search);
  const extra = (params.get("args") || "").split(" ").filter((a) => a.length > 0);
  const headless = extra.includes("--headless");
  if (!headless && !hasWebGL()) {
    fail("This browser cannot run Bladespire: WebGL is switched off or missing. Turn on hardware acceleration, or try another browser.");
    return;
  }

  // The program's end arrives as an ExitStatus thrown out of its last frame: expected, not a fault.
  const isExit = (e) => e && e.name === "ExitStatus";
  window.addEventListener("error", (event) => { if (isExit(event.error)) event.preventDefault(); });
  window.addEventListener("unhandledrejection", (event) => { if (isExit(event.reason)) event.preventDefault(); });

  // Writes to the data folder are copied to IndexedDB once the current burst of them is over.
  let syncing = false;
  let again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("bladespire: cannot keep the progress in this browser", error);
      else window.bladespire.synced++;
      if (again) { again = false; sync(); }
    });
  }

  // Browsers start sound only after a gesture: the first tap or key resumes it.
  function resumeSound() {
    try {
      if (typeof AL === "object" && AL.contexts) {
        for (const ctx of Object.values(AL.contexts)) if (ctx && ctx.audioCtx) ctx.audioCtx.resume();
      }
    } catch (e) { /* no sound yet: the next gesture tries again */ }
  }
  for (const type of ["pointerdown", "touchstart", "keydown"]) document.addEventListener(type, resumeSound, true);

  // A phone's first tap asks for the whole screen (the address bar and the system's bars away). A
  // refusal, or a browser without it (Safari on the iPhone), leaves the game as it is, in the page.
  function askFullscreen(event) {
    if (event.pointerType !== "touch") return;
    document.removeEventListener("pointerup", askFullscreen, true);
    const root = document.documentElement;
    if (document.fullscreenElement || !document.fullscreenEnabled || !root.requestFullscreen) return;
    try {
      Promise.resolve(root.requestFullscreen({ navigationUI: "hide" })).catch(() => {});
    } catch (e) { /* refused at once: the page it is */ }
  }
  document.addEventListener("pointerup", askFullscreen, true);

  // A game field being edited after a touch gets an HTML input laid over it, so the phone opens its
  // own keyboard (platform/ui/ScreenKeyboard). The game reads what is typed there once a frame
  // (takeTyped) and ends the edit on Enter or a lost focus (takeEnded). With a mouse the game reads
  // the keys itself, as on the desktop.
  const typing = document.getElementById("typing");
  let lastPointer = "mouse";
  document.addEventListener("pointerdown", (event) => { lastPointer = event.pointerType; }, true);
  const keyboard = { at: null, typed: null, ended: false };
  function layTyping() {
    if (!keyboard.at) return;
    const box = canvas.getBoundingClientRect();
    const at = keyboard.at;
    typing.style.left = (box.left + box.width * at.x) + "px";
    typing.style.top = (box.top + box.height * at.y) + "px";
    typing.style.width = (box.width * at.w) + "px";
    typing.style.height = (box.height * at.h) + "px";
    typing.style.fontSize = Math.max(16, box.height * at.h * 0.5) + "px";
  }
  function endTyping() {
    if (!keyboard.at) return;
    keyboard.at = null;
    keyboard.ended = true;
    typing.style.display = "none";
    typing.blur();
    canvas.focus();
  }
  window.addEventListener("resize", layTyping);
  typing.addEventListener("input", () => { keyboard.typed = typing.value; });
  typing.addEventListener("blur", endTyping);
  // The keys are the input's alone: SDL listens on the window and would type them a second time.
  for (const type of ["keydown", "keypress", "keyup"]) {
    typing.addEventListener(type, (event) => {
      event.stopPropagation();
      if (type === "keydown" && event.key === "Enter") { event.preventDefault(); endTyping(); }
    });
  }

  window.Module = {
    canvas,
    // The publish build a player gets, as ./play.sh starts it, unless the address asks for another.
    arguments: ["--data-dir", DATA].concat(extra.some((a) => a.startsWith("--build")) ? [] : ["--build", "publish"], extra),
    print: (line) => { window.bladespire.log.push(line); console.log(line); },
    printErr: (line) => { window.bladespire.log.push(line); console.warn(line); },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + "%";
      if (text) status.textContent = text.replace(/\s*\(.*\)/, "…");
    },
    preRun: [() => {
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      addRunDependency("bladespire-data");
      FS.syncfs(true, (error) => {
        if (error) console.warn("bladespire: no stored progress could be read", error);
        removeRunDependency("bladespire-data");
      });
    }],
    onRuntimeInitialized: () => {
      cover.style.display = "none";
      window.bladespire.started = true;
      canvas.focus();
    },
    bladespireFileWritten: sync,
    bladespireKeyboard: {
      open: (at, digits, limit, text) => {
        if (lastPointer !== "touch" && lastPointer !== "pen") return false;
        keyboard.at = at;
        keyboard.typed = null;
        keyboard.ended = false;
        typing.inputMode = digits ? "numeric" : "text";
        typing.pattern = digits ? "[0-9]*" : "";
        if (limit > 0) typing.maxLength = limit; else typing.removeAttribute("maxlength");
        typing.value = text;
        layTyping();
        typing.style.display = "block";
        typing.focus();
        typing.select();
        return true;
      },
      // The game ended the edit itself (a tap elsewhere): nothing to hand back.
      close: () => { endTyping(); keyboard.ended = false; },
      takeTyped: () => { const typed = keyboard.typed; keyboard.typed = null; return typed; },
      takeEnded: () => { const ended = keyboard.ended; keyboard.ended = false; return ended; },
    },
    onExit: (code) => {
      window.bladespire.exitCode = code;
      sync();
    },
    onAbort: (what) => fail("Bladespire stopped: " + what),
  };

  const script = document.createElement("script");
  script.src = "bladespire.js";
  script.onerror = () => fail("Bladespire could not be downloaded. Check the connection and reload.");
  document.body.appendChild(script);
})();
