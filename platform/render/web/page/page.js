// The page around the game: canvas layout, loading bar, messages, audio unlock, and the checks
// made before anything large is downloaded.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const problems = [];

  function showMessage(title, text) {
    $("loading").hidden = true;
    $("message-title").textContent = title;
    $("message-text").textContent = text;
    $("problems").textContent = problems.join("\n");
    $("message").hidden = false;
  }

  let noticeTimer = 0;
  function notice(text) {
    const n = $("notice");
    n.textContent = text;
    n.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { n.hidden = true; }, 8000);
  }

  // Portrait: the whole viewport on a phone; a centred 9:16 column on a landscape screen.
  function layout() {
    const w = window.innerWidth, h = window.innerHeight;
    const width = w <= h ? w : Math.min(w, Math.round(h * 9 / 16));
    canvas.style.width = width + "px";
    canvas.style.height = h + "px";
    canvas.style.left = Math.round((w - width) / 2) + "px";
    canvas.style.top = "0px";
  }
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  layout();

  // No pinch zoom, double-tap zoom or pull-to-refresh anywhere on the page.
  const stop = (e) => { if (e.cancelable) e.preventDefault(); };
  document.addEventListener("touchmove", stop, {passive: false});
  document.addEventListener("gesturestart", stop, {passive: false});
  document.addEventListener("dblclick", stop, {passive: false});

  // Browsers start sound only after a touch, a click or a key.
  function unlockAudio() {
    const sdl = window.Module && Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state !== "running") context.resume();
    if (context && context.state === "running") {
      for (const type of ["pointerdown", "touchend", "keydown"]) window.removeEventListener(type, unlockAudio, true);
    }
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, unlockAudio, true);

  // A browser without WebGL 2 hears so before it downloads the game.
  const probe = document.createElement("canvas").getContext("webgl2");
  if (!probe) {
    showMessage("Fidget Box needs WebGL 2", "This browser cannot draw with WebGL 2, which the game needs. " +
      "A current Chrome, Firefox, Safari or Edge can; so can this one with hardware acceleration switched on.");
    return;
  }

  // A line that names a file of the content folder ("scenes/Tray1.scene:3: ...").
  const contentFile = /[\w.\/-]+\.(scene|tpl|mat|obj|png|jpe?g|wav|json|sprite|list|pack|ttf)\b/;

  // Nor does one without WebAssembly SIMD, which the physics is compiled with: a module of one
  // function that makes a v128 constant and drops it validates only where it is there.
  const simd = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 23, 1, 21, 0, 253, 12,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 26, 11]);
  if (!(typeof WebAssembly === "object" && WebAssembly.validate(simd))) {
    showMessage("Fidget Box needs a newer browser", "This browser cannot run the game's WebAssembly (it has no " +
      "WebAssembly SIMD). Chrome 91, Firefox 89, Safari 16.4 and later versions can.");
    return;
  }

  function report(text) {
    problems.push(text);
    console.error(text);
  }

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    // The engine's log: "[error]" lines are problems the page shows too (they name the file).
    printErr: (text) => {
      if (text.startsWith("[error]")) {
        report(text);
        // A content file that fails is named on the page too, not only in the console.
        if (contentFile.test(text)) notice(text.replace("[error] ", "Could not load: "));
      }
      else if (text.startsWith("[warning]")) console.warn(text);
      else console.log(text);
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) {
        const done = Number(m[1]), total = Number(m[2]);
        $("fill").style.width = (total > 0 ? Math.min(100, 100 * done / total) : 0) + "%";
        $("progress").textContent = "Loading " + (done / 1048576).toFixed(1) + " of " + (total / 1048576).toFixed(1) + " MB";
      } else if (text) {
        $("progress").textContent = text.replace(/\.\.\.$/, "\u2026");
      }
    },
    fbFirstFrame: () => {
      window.fbFirstFrameMs = performance.now();
      $("loading").hidden = true;
    },
    fbNotice: notice,
    fbFailed: (text) => showMessage("Fidget Box could not start", text),
    fbGameClosed: () => showMessage("Fidget Box has closed", "Reload the page to play again."),
    fbOpenElsewhere: (elsewhere) => {
      if (elsewhere) showMessage("Fidget Box is open in another tab", "Play on there, or close that tab to play here.");
      else { $("message").hidden = true; $("loading").hidden = false; }
      window.fbOpenElsewhereShown = elsewhere;
    },
    onAbort: (what) => {
      report(String(what));
      showMessage("Fidget Box stopped", "Something went wrong while the game ran.");
    },
  };

  window.addEventListener("error", (e) => {
    const text = e.message || (e.target && e.target.src ? "could not load " + e.target.src : "error");
    report(text);
    showMessage("Fidget Box could not start", text);
  }, true);

  const script = document.createElement("script");
  script.src = "game.js";
  script.onerror = () => { report("could not load game.js"); showMessage("Fidget Box could not start", "could not load game.js"); };
  document.body.appendChild(script);
})();
