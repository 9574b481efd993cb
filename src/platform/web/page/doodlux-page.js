// The page around the program: the canvas's size, input handed to the program, the audio context,
// the drawings kept in the browser's storage, and the bar under the picture.
'use strict';
(function () {
  const folder = '/drawings';
  const canvas = document.getElementById('screen');
  const bar = document.getElementById('bar');
  const message = document.getElementById('message');
  const slot = document.getElementById('slot');
  let running = false;

  const doodlux = {
    resized: true,
    audio: null,
    wakeSleeper: null,
    ended(status) {
      running = false;
      const notice = document.getElementById('notice');
      notice.textContent = status === 0 ? 'DOODLUX has ended. Reload the page to draw again.'
                                        : 'DOODLUX could not go on. Reload the page to start again.';
      notice.hidden = false;
    },
  };

  const Module = window.Module = {
    canvas,
    doodlux,
    preRun: [openDrawings],
    onRuntimeInitialized() {
      running = true;
      canvas.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // Input reaches the program while it sleeps; it wakes once the event has been handed over.
  function wake() {
    if (doodlux.wakeSleeper) Promise.resolve().then(() => doodlux.wakeSleeper && doodlux.wakeSleeper());
  }

  // --- the picture: the largest 4:3 rectangle over the bar, in device pixels ---
  function fit() {
    const width = window.innerWidth;
    const height = Math.max(0, window.innerHeight - bar.offsetHeight);
    const steps = Math.floor(Math.min(width / 4, height / 3));
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = `${steps * 4}px`;
    canvas.style.height = `${steps * 3}px`;
    const deviceSteps = Math.max(1, Math.floor(steps * ratio));
    canvas.width = deviceSteps * 4;
    canvas.height = deviceSteps * 3;
    doodlux.resized = true;
    if (running) {
      Module._doodlux_repaint();
      wake();
    }
  }
  window.addEventListener('resize', fit);
  fit();

  // --- sound: browsers allow it only from a key or a click ---
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!doodlux.audio) doodlux.audio = new Context({ latencyHint: 'interactive' });
    if (doodlux.audio.state === 'suspended') doodlux.audio.resume();
  }

  // --- keys ---
  function inControl(event) {
    return event.target instanceof HTMLElement && event.target.closest('#bar') !== null;
  }
  function writeKey(event) {
    Module.stringToUTF8(event.key, Module._doodlux_key_text(), 64);
    Module.stringToUTF8(event.code || event.key, Module._doodlux_key_code(), 64);
  }
  window.addEventListener('keydown', (event) => {
    if (!running || inControl(event)) return;
    startAudio();
    // AltGr, which some systems report as Ctrl+Alt, types characters.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    writeKey(event);
    const taken = Module._doodlux_key_down(event.ctrlKey && !altGraph ? 1 : 0, event.altKey && !altGraph ? 1 : 0,
                                           event.metaKey ? 1 : 0);
    if (taken === 1) event.preventDefault();
    if (taken !== 0) wake();
  });
  window.addEventListener('keyup', (event) => {
    if (!running) return;
    writeKey(event);
    Module._doodlux_key_up();
    wake();
  });
  window.addEventListener('blur', () => {
    if (!running) return;
    Module._doodlux_release_keys();
    wake();
  });

  // --- the pointer: its motion moves the program's own pointer; buttons as they go ---
  canvas.addEventListener('pointermove', (event) => {
    if (!running) return;
    Module._doodlux_pointer_moved(event.movementX, event.movementY, canvas.clientWidth, canvas.clientHeight);
    wake();
  });
  canvas.addEventListener('mousedown', (event) => {
    event.preventDefault();  // no scrolling by the middle button, no text selection
    canvas.focus();
    if (!running) return;
    startAudio();
    Module._doodlux_pointer_button(event.button, 1);
    wake();
  });
  window.addEventListener('mouseup', (event) => {
    if (!running) return;
    Module._doodlux_pointer_button(event.button, 0);
    wake();
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- drawings: the program's folder lives in IndexedDB; every file put in place is kept at once ---
  let syncing = false;
  let syncAgain = false;
  function keepDrawings() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('DOODLUX: the drawings could not be kept in the browser', error);
      if (syncAgain) {
        syncAgain = false;
        keepDrawings();
      }
    });
  }
  function openDrawings() {
    const FS = Module.FS;
    FS.mkdir(folder);
    FS.mount(FS.filesystems.IDBFS, {}, folder);
    Module.addRunDependency('drawings');
    FS.syncfs(true, (error) => {
      if (error) console.warn('DOODLUX: the drawings kept in the browser could not be read', error);
      // The title drawing that ships with the page plays at start-up.
      FS.writeFile(`${folder}/DOODLUX.DAT`, FS.readFile('/title/DOODLUX.DAT'));
      // A save writes a temporary file and puts it in place: that is when it is kept.
      const rename = FS.rename;
      FS.rename = function (from, to) {
        rename.call(FS, from, to);
        if (to.startsWith(`${folder}/`)) keepDrawings();
      };
      Module.removeRunDependency('drawings');
    });
  }

  // --- leaving the page with steps drawn since the last save: the browser asks first ---
  window.addEventListener('beforeunload', (event) => {
    if (!running || !Module._doodlux_unsaved_steps()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // --- the bar ---
  for (let n = 0; n <= 9; ++n) slot.add(new Option(`DOODLUX${n}.DWG`, String(n)));
  function slotPath() {
    return `${folder}/DOODLUX${slot.value}.DWG`;
  }
  function say(text) {
    message.textContent = text;
  }
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  document.getElementById('download-drawing').addEventListener('click', () => {
    const path = slotPath();
    if (!Module.FS || !Module.FS.analyzePath(path).exists) {
      say(`DOODLUX${slot.value}.DWG holds no drawing yet.`);
    } else {
      download(new Blob([Module.FS.readFile(path)], { type: 'text/plain' }), `DOODLUX${slot.value}.DWG`);
      say('');
    }
    canvas.focus();
  });
  const upload = document.getElementById('upload-file');
  document.getElementById('upload-drawing').addEventListener('click', () => upload.click());
  upload.addEventListener('change', async () => {
    const file = upload.files[0];
    upload.value = '';
    canvas.focus();
    if (!file || !running) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    // Written beside and put in place whole, as the program saves.
    const temporary = `${folder}/.upload.tmp`;
    Module.FS.writeFile(temporary, bytes);
    Module.FS.rename(temporary, slotPath());
    say(`${file.name} is now DOODLUX${slot.value}.DWG: press L and ${slot.value} to load it.`);
  });
  // The screen as the window's PrintScreen saves it: whole, 4:3, the same size whatever the page's.
  document.getElementById('download-screen').addEventListener('click', () => {
    canvas.focus();
    if (!running) return;
    const sizes = Module._malloc(8);
    const pixels = Module._doodlux_screenshot(sizes, sizes + 4);
    const width = Module.HEAP32[sizes >> 2];
    const height = Module.HEAP32[(sizes >> 2) + 1];
    Module._free(sizes);
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, width * height * 4).slice();
    picture.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    picture.toBlob((blob) => blob && download(blob, 'doodlux-screen.png'), 'image/png');
  });
})();
