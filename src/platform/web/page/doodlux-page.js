// The page around the program: the layout and the canvas's size, input handed to the program
// (keys, the mouse, touch and the key pad), the audio context, the drawings and the journal of
// unsaved steps kept in the browser's storage, the bar under the picture with its messages and
// offers, and what the page says when the program cannot start.
'use strict';
(function () {
  const folder = '/drawings';
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const bar = document.getElementById('bar');
  const pad = document.getElementById('pad');
  const message = document.getElementById('message');
  const slot = document.getElementById('slot');
  let running = false;

  // --- the bar's messages: one line, the latest wins; trouble shows in another colour ---
  function say(text) {
    message.textContent = text;
    message.classList.remove('trouble');
  }
  function sayTrouble(text) {
    message.textContent = text;
    message.classList.add('trouble');
  }
  // The line for newcomers stays until the first key, click or tap.
  let welcoming = true;
  function welcomeOver() {
    if (!welcoming) return;
    welcoming = false;
    say('');
  }

  // --- over the picture: the program ended, or could not start ---
  function showNotice(text, offerReload) {
    document.getElementById('notice-text').textContent = text;
    document.getElementById('reload').hidden = !offerReload;
    document.getElementById('notice').hidden = false;
  }
  document.getElementById('reload').addEventListener('click', () => window.location.reload());
  let failed = false;
  function notStarted(why) {
    if (failed || running) return;
    failed = true;
    showNotice(`DOODLUX could not start: ${why}. Check the connection and reload the page.`, true);
  }
  // doodlux.js itself did not load (its script element calls this).
  window.doodluxNotLoaded = () => notStarted('the program (doodlux.js) did not load');

  const doodlux = {
    resized: true,
    audio: null,
    wakeSleeper: null,
    ended(status) {
      running = false;
      showNotice(status === 0 ? 'DOODLUX has ended. Reload the page to draw again.'
                              : 'DOODLUX could not go on. Reload the page to start again.', true);
    },
    // The screen as the window's PrintScreen saves it, from the program (see the bar).
    screenshot: null,
    // The program's notices (a dropped file refused while it is busy).
    say: (text) => say(text),
    // The drawing a share link carried, for the program to open in place of the title.
    sharedDrawing: null,
  };

  // --- share links: the drawing's text, deflated and in base64url, in the link's fragment, which
  // no server sees (read and written alike by the program: src/platform/share_link/) ---
  const shareStart = '#drawing=';
  const longestShare = 32000;  // characters of the fragment
  const longestSharedText = 1 << 20;
  async function deflated(text) {
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  function base64url(bytes) {
    let binary = '';
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  // The drawing's text, or throws with what is wrong with the link.
  async function sharedText(fragment) {
    const data = fragment.slice(shareStart.length);
    if (!/^[A-Za-z0-9_-]+$/.test(data) || data.length % 4 === 1) throw new Error('it is damaged or cut short');
    const binary = atob(data.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const parts = [];
    let length = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        length += value.length;
        if (length > longestSharedText) throw new Error('it unpacks to more than any drawing holds');
        parts.push(value);
      }
    } catch (error) {
      throw error.message.startsWith('it ') ? error : new Error('it is damaged or cut short');
    }
    const text = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      text.set(part, at);
      at += part.length;
    }
    if (!readsAsDrawing(text)) throw new Error('it holds no drawing');
    return new TextDecoder('latin1').decode(text);
  }
  // Read before the program starts, which then replays it in place of the title drawing.
  const linkRead = (async () => {
    const fragment = window.location.hash;
    if (!fragment.startsWith(shareStart)) return true;
    if (fragment.length > longestShare) {
      sayTrouble('This link is longer than a drawing\'s link can be: an empty drawing starts instead.');
      return false;
    }
    try {
      doodlux.sharedDrawing = await sharedText(fragment);
      say('The drawing from the link replays: tap or press a key to hear it.');
      return true;
    } catch (error) {
      sayTrouble(`This link's drawing cannot be read (${error.message}): an empty drawing starts instead.`);
      return false;
    }
  })();

  const Module = window.Module = {
    canvas,
    doodlux,
    preRun: [openDrawings],
    onRuntimeInitialized() {
      running = true;
      canvas.focus();
      offerLeftJournals();
    },
    // A program file that is missing, damaged or refused by the browser ends here.
    onAbort(what) {
      if (!running) notStarted(`its program file (doodlux.wasm) did not load or start (${what})`);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // Input reaches the program while it sleeps; it wakes once the event has been handed over.
  function wake() {
    if (doodlux.wakeSleeper) Promise.resolve().then(() => doodlux.wakeSleeper && doodlux.wakeSleeper());
  }

  // --- the layout: the largest 4:3 picture in the space the bar and the pad leave ---
  const ring = 5;  // room for the focus ring around the picture, in CSS pixels
  const button = 44;  // the pad's smallest button, and the gap between buttons
  const gap = 3;
  document.body.style.setProperty('--ring', `${ring}px`);
  function viewSize() {
    const view = window.visualViewport;
    return view ? [view.width, view.height] : [document.documentElement.clientWidth, window.innerHeight];
  }
  // Columns for each side's panel: the fewest in which both fit the height.
  function sideColumns(height) {
    const moves = document.getElementById('pad-move').children.length;
    const keys = document.getElementById('pad-keys').children.length;
    for (let columns = 3; columns <= 6; ++columns) {
      const moveRows = 3 + Math.ceil(Math.max(0, moves - 9 - 3 * (columns - 3)) / columns);
      const rows = Math.max(moveRows, Math.ceil(keys / columns));
      if (rows * (button + gap) + 8 <= height) return columns;
    }
    return 6;
  }
  function layout() {
    const [width, height] = viewSize();
    const body = document.body;
    body.style.setProperty('--view-width', `${width}px`);
    body.style.setProperty('--view-height', `${height}px`);
    const mode = pad.hidden ? 'plain' : width > height ? 'sides' : 'below';
    body.dataset.layout = mode;
    if (mode === 'below') {
      // With the picture given everything, the pad's box is empty and shows what its buttons need.
      body.style.setProperty('--stage-height', `${height}px`);
      const padNeeds = pad.scrollHeight;
      const across = (width - 2 * ring) * 3 / 4 + 2 * ring;
      // On the smallest screens the pad scrolls rather than the picture shrinking to nothing.
      const stageHeight = Math.max(Math.min(across, height - bar.offsetHeight - padNeeds),
                                   Math.min(across, height * 0.4));
      body.style.setProperty('--stage-height', `${Math.floor(stageHeight)}px`);
    } else if (mode === 'sides') {
      const high = height - bar.offsetHeight;
      const columns = sideColumns(high);
      const least = columns * button + (columns - 1) * gap + 8;
      const picture = ((high - 2 * ring) * 4) / 3 + 2 * ring;
      body.style.setProperty('--side-columns', String(columns));
      body.style.setProperty('--side-width', `${Math.floor(Math.max(least, (width - picture) / 2))}px`);
    }
    // Where the pad holds more than it shows, a finger slides it along (see padButton).
    pad.classList.toggle('scrolls', [pad, ...pad.children].some((part) => part.scrollHeight > part.clientHeight));
    fit();
  }
  // The canvas: 4:3 in the stage, in device pixels for crisp scaling.
  function fit() {
    const width = Math.max(0, stage.clientWidth - 2 * ring);
    const height = Math.max(0, stage.clientHeight - 2 * ring);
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
  window.addEventListener('resize', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  // A message that wraps the bar onto another line leaves the picture less room, and back.
  let barHeight = 0;
  new ResizeObserver(() => {
    if (bar.offsetHeight === barHeight) return;
    barHeight = bar.offsetHeight;
    layout();
  }).observe(bar);

  // --- sound: browsers allow it only from a key, a click or a tap ---
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!doodlux.audio) doodlux.audio = new Context({ latencyHint: 'interactive' });
    if (doodlux.audio.state === 'suspended') doodlux.audio.resume();
  }

  // --- keys: the keyboard's and the pad's, by the browser's key names ---
  // Returns what the host says: 0 not the program's key, 1 the program's, 2 the browser's too.
  function keyDown(key, code, event) {
    Module.stringToUTF8(key, Module._doodlux_key_text(), 64);
    Module.stringToUTF8(code, Module._doodlux_key_code(), 64);
    // AltGr, which some systems report as Ctrl+Alt, types characters.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const taken = Module._doodlux_key_down(event.ctrlKey && !altGraph ? 1 : 0, event.altKey && !altGraph ? 1 : 0,
                                           event.metaKey ? 1 : 0, event.shiftKey ? 1 : 0);
    if (taken !== 0) wake();
    return taken;
  }
  function keyUp(code) {
    Module.stringToUTF8(code, Module._doodlux_key_code(), 64);
    Module._doodlux_key_up();
    wake();
  }
  // Keys go to the program unless a control of the bar or the pad has the keyboard.
  function forTheProgram(event) {
    return event.target === canvas || event.target === document.body || event.target === document.documentElement;
  }
  window.addEventListener('keydown', (event) => {
    if (!running || !forTheProgram(event)) return;
    startAudio();
    welcomeOver();
    if (keyDown(event.key, event.code || event.key, event) === 1) event.preventDefault();
  });
  window.addEventListener('keyup', (event) => {
    if (running) keyUp(event.code || event.key);
  });
  window.addEventListener('blur', () => {
    if (!running) return;
    Module._doodlux_release_keys();
    wake();
  });

  // --- the mouse: its motion moves the program's own pointer; buttons as they go ---
  canvas.addEventListener('pointermove', (event) => {
    if (!running || event.pointerType !== 'mouse') return;
    Module._doodlux_pointer_moved(event.movementX, event.movementY, canvas.clientWidth, canvas.clientHeight);
    wake();
  });
  canvas.addEventListener('mousedown', (event) => {
    event.preventDefault();  // no scrolling by the middle button, no text selection
    canvas.focus();
    if (!running) return;
    startAudio();
    welcomeOver();
    Module._doodlux_pointer_button(event.button, 1);
    wake();
  });
  window.addEventListener('mouseup', (event) => {
    if (!running) return;
    Module._doodlux_pointer_button(event.button, 0);
    wake();
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- touch and pen: the pen goes where the finger is, and draws while it touches ---
  const touchKinds = { down: 0, move: 1, up: 2, cancel: 3, twoFingerTap: 4 };
  const fingers = new Map();  // pointer id: where it went down
  let gesture = null;  // { first, start, fingers, travel }
  function touchAt(kind, event) {
    const box = canvas.getBoundingClientRect();
    Module._doodlux_touch(kind, event.clientX - box.left, event.clientY - box.top, box.width, box.height);
    wake();
  }
  // The first finger's stroke begins a moment late, so that the second finger of a two-finger tap,
  // which follows within that moment, finds nothing to take back (the program looks only once a
  // blink, so the wait is never seen).
  const secondFingerMs = 60;
  let pendingDown = null;  // { at, timer }
  function beginStroke() {
    if (!pendingDown) return;
    clearTimeout(pendingDown.timer);
    touchAt(touchKinds.down, pendingDown.at);
    pendingDown = null;
  }
  const isTouch = (event) => event.pointerType === 'touch' || event.pointerType === 'pen';
  canvas.addEventListener('pointerdown', (event) => {
    if (!isTouch(event)) return;
    event.preventDefault();  // no mouse events made up from the touch
    canvas.setPointerCapture(event.pointerId);
    canvas.focus({ preventScroll: true });
    startAudio();
    welcomeOver();
    if (!running) return;
    fingers.set(event.pointerId, [event.clientX, event.clientY]);
    if (fingers.size === 1) {
      gesture = { first: event.pointerId, start: event.timeStamp, fingers: 1, travel: 0 };
      pendingDown = { at: { clientX: event.clientX, clientY: event.clientY }, timer: setTimeout(beginStroke, secondFingerMs) };
    } else if (gesture && gesture.fingers === 1) {
      gesture.fingers = 2;
      if (pendingDown) {
        clearTimeout(pendingDown.timer);
        pendingDown = null;
      } else {
        touchAt(touchKinds.cancel, event);
      }
    }
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!isTouch(event) || !running || !gesture || !fingers.has(event.pointerId)) return;
    if (gesture.fingers === 1) {
      beginStroke();
      touchAt(touchKinds.move, event);
    } else {
      const [x, y] = fingers.get(event.pointerId);
      gesture.travel = Math.max(gesture.travel, Math.hypot(event.clientX - x, event.clientY - y));
    }
  });
  function touchEnded(event) {
    if (!isTouch(event) || !fingers.delete(event.pointerId) || !gesture || !running) return;
    if (gesture.fingers === 1) {
      beginStroke();
      touchAt(touchKinds.up, event);
    }
    if (fingers.size > 0) return;
    // Two fingers down and up again quickly, without sliding: the right button.
    if (gesture.fingers === 2 && event.type === 'pointerup' && event.timeStamp - gesture.start < 600 &&
        gesture.travel < 30) {
      touchAt(touchKinds.twoFingerTap, event);
    }
    gesture = null;
  }
  canvas.addEventListener('pointerup', touchEnded);
  canvas.addEventListener('pointercancel', touchEnded);

  // --- the key pad: each button types its key, held as long as the finger stays ---
  let padCodes = 0;
  // On a pad that scrolls, a finger that comes down may be sliding it: its key goes down when the
  // finger stays that long, or lifts before; a slide (pointercancel) types nothing.
  const slideMs = 150;
  function padButton(button) {
    const code = `Pad${++padCodes}`;  // a key of its own, held apart from the keyboard's
    const modifiers = { ctrlKey: button.hasAttribute('data-ctrl'), altKey: false, metaKey: false, shiftKey: false };
    let down = false;
    const press = () => {
      if (!running || down) return;
      startAudio();
      welcomeOver();
      down = true;
      button.classList.add('held');
      keyDown(button.dataset.key, code, modifiers);
    };
    const release = () => {
      if (!down) return;
      down = false;
      button.classList.remove('held');
      keyUp(code);
      canvas.focus({ preventScroll: true });
    };
    let staying = null;  // the timer of a finger that may be sliding the pad
    const settle = (pressNow) => {
      if (!staying) return;
      clearTimeout(staying);
      staying = null;
      if (pressNow) press();
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();  // the picture keeps the keyboard
      if (event.pointerType !== 'mouse' && pad.classList.contains('scrolls')) {
        staying = setTimeout(() => settle(true), slideMs);
        return;
      }
      button.setPointerCapture(event.pointerId);
      press();
    });
    button.addEventListener('pointerup', () => {
      settle(true);
      release();
    });
    button.addEventListener('pointercancel', () => {
      settle(false);
      release();
    });
    button.addEventListener('lostpointercapture', release);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
    // Enter or Space on a pad button that has the keyboard.
    button.addEventListener('click', (event) => {
      if (event.detail !== 0) return;
      press();
      release();
    });
  }
  pad.querySelectorAll('button[data-key]').forEach(padButton);
  const padSwitch = document.getElementById('pad-switch');
  function showPad(shown) {
    pad.hidden = !shown;
    padSwitch.setAttribute('aria-pressed', String(shown));
    layout();
  }
  padSwitch.addEventListener('click', () => {
    const shown = pad.hidden;
    try {
      localStorage.setItem('doodlux-pad', shown ? 'shown' : 'hidden');
    } catch {
      // without storage the choice lasts until the page is left
    }
    showPad(shown);
  });
  // Shown at first where the main pointer is a finger, unless chosen otherwise before.
  let padChoice = null;
  try {
    padChoice = localStorage.getItem('doodlux-pad');
  } catch {
    padChoice = null;
  }
  showPad(padChoice ? padChoice === 'shown' : window.matchMedia('(pointer: coarse)').matches);

  // --- drawings: the program's folder lives in IndexedDB; every file put in place is kept at once ---
  let syncing = false;
  let waitingToBeKept = [];  // names put in place since the last sync began
  let keptWaiters = [];  // told how the next sync went
  function keepDrawings() {
    if (syncing) return;
    syncing = true;
    const names = waitingToBeKept;
    const waiters = keptWaiters;
    waitingToBeKept = [];
    keptWaiters = [];
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        console.warn('DOODLUX: the drawings could not be kept in the browser', error);
        sayTrouble(`not kept: ${names.join(', ')} could not be stored in this browser ` +
                   `(${error.message || error.name || error}). Download it to keep it.`);
      }
      for (const waiter of waiters) waiter(error);
      if (waitingToBeKept.length) keepDrawings();
    });
  }
  // Puts a drawing in a slot as the program saves it (written beside, put in place whole); resolves
  // once the browser has kept it, rejects when it could not (which the bar has said).
  function putInSlot(name, bytes) {
    const kept = new Promise((resolve, reject) => keptWaiters.push((error) => (error ? reject(error) : resolve())));
    const temporary = `${folder}/.upload.tmp`;
    Module.FS.writeFile(temporary, bytes);
    Module.FS.rename(temporary, `${folder}/${name}`);
    return kept;
  }
  function openDrawings() {
    const FS = Module.FS;
    FS.mkdir(folder);
    FS.mount(FS.filesystems.IDBFS, {}, folder);
    FS.mkdir(journalFolder);
    Module.addRunDependency('drawings');
    FS.syncfs(true, (error) => {
      if (error) {
        console.warn('DOODLUX: the drawings kept in the browser could not be read', error);
        sayTrouble('The drawings kept in this browser could not be read.');
      }
      linkRead.then((titlePlays) => {
        // The title drawing that ships with the page plays at start-up; after a damaged link the
        // drawing starts empty.
        if (titlePlays) {
          FS.writeFile(`${folder}/DOODLUX.DAT`, FS.readFile('/title/DOODLUX.DAT'));
        } else if (FS.analyzePath(`${folder}/DOODLUX.DAT`).exists) {
          FS.unlink(`${folder}/DOODLUX.DAT`);
        }
        Module.removeRunDependency('drawings');
      });
      // A save writes a temporary file and puts it in place: that is when it is kept. So is each
      // version of the journal, which goes when the program removes it.
      const rename = FS.rename;
      FS.rename = function (from, to) {
        rename.call(FS, from, to);
        if (to.startsWith(`${folder}/`)) {
          waitingToBeKept.push(to.slice(folder.length + 1));
          keepDrawings();
        } else if (to.startsWith(`${journalFolder}/`)) {
          journalName = to;
          keepJournal(FS.readFile(to));
        }
      };
      const unlink = FS.unlink;
      FS.unlink = function (path) {
        unlink.call(FS, path);
        if (path === journalName) {
          journalName = null;
          dropJournal();
        }
      };
    });
  }

  // --- leaving the page with steps drawn since the last save: the browser asks first ---
  window.addEventListener('beforeunload', (event) => {
    if (!running || !Module._doodlux_unsaved_steps()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // --- the bar's controls ---
  for (let n = 0; n <= 9; ++n) slot.add(new Option(`DOODLUX${n}.DWG`, String(n)));
  const slotName = () => `DOODLUX${slot.value}.DWG`;
  const slotPath = () => `${folder}/${slotName()}`;
  const holdsDrawing = (path) => Module.FS && Module.FS.analyzePath(path).exists;
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  // After any control of the bar has been used, the keys go to the picture again.
  slot.addEventListener('change', () => canvas.focus());
  bar.addEventListener('click', (event) => {
    if (event.target instanceof HTMLButtonElement) canvas.focus();
  });

  document.getElementById('download-drawing').addEventListener('click', () => {
    if (!holdsDrawing(slotPath())) {
      say(`${slotName()} holds no drawing yet.`);
      return;
    }
    download(new Blob([Module.FS.readFile(slotPath())], { type: 'text/plain' }), slotName());
    say('');
  });

  // A drawing's first line: six numbers separated by commas, the third and fourth whole ones.
  function readsAsDrawing(bytes) {
    const end = bytes.indexOf(10);
    if (end < 0) return false;
    const line = String.fromCharCode(...bytes.subarray(0, end)).replace(/\r$/, '');
    const fields = line.split(',').map((field) => field.trim());
    const number = /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/;
    const whole = (field) => /^[-+]?\d+$/.test(field) && Math.abs(Number(field)) <= 32767;
    return fields.length === 6 && fields.every((field) => number.test(field)) && whole(fields[2]) &&
           whole(fields[3]);
  }
  const upload = document.getElementById('upload-file');
  document.getElementById('upload-drawing').addEventListener('click', () => upload.click());
  upload.addEventListener('change', async () => {
    const file = upload.files[0];
    upload.value = '';
    canvas.focus();
    if (!file || !running) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = slotName();
    const digit = slot.value;
    if (!readsAsDrawing(bytes)) {
      sayTrouble(`${file.name} is not a DOODLUX drawing (its first line is not a drawing's six numbers): ` +
                 `${name} is left as it was.`);
      return;
    }
    if (holdsDrawing(slotPath()) && !window.confirm(`${name} holds a drawing already. Replace it with ${file.name}?`)) {
      say(`${name} is left as it was.`);
      canvas.focus();
      return;
    }
    putInSlot(name, bytes).catch(() => {});
    say(`${file.name} is now ${name}: press L and ${digit} to load it.`);
    canvas.focus();
  });

  // --- the journal: while steps are unsaved the program keeps the drawing in a folder of this
  // tab's own; each version it puts in place is kept in IndexedDB under the tab's id (apart from
  // the drawings, which every tab shares), and goes when the program removes it. A tab holds a
  // Web Lock of its id for as long as it lives, so a journal whose tab's lock can be taken was
  // left by a tab that crashed or was closed: the bar offers it, holding that lock meanwhile so
  // that no other tab offers it too. ---
  const journalFolder = '/journal';
  let journalName = null;  // the journal's path while there is one
  const tabId = Array.from(crypto.getRandomValues(new Uint8Array(8)), (byte) => byte.toString(16).padStart(2, '0'))
    .join('');
  const tabLock = (id) => `doodlux-tab-${id}`;
  const tabAlive = new Promise((granted) => {
    if (!navigator.locks) {
      granted();
      return;
    }
    navigator.locks.request(tabLock(tabId), () => {
      granted();
      return new Promise(() => {});  // held until the tab goes, however it goes
    }).catch((error) => {
      console.warn('DOODLUX: no lock for this tab', error);
      granted();
    });
  });
  // Without Web Locks (a page served over plain http from elsewhere), the live tabs answer a roll
  // call instead.
  const rollCall = window.BroadcastChannel ? new BroadcastChannel('doodlux-tabs') : null;
  if (rollCall) rollCall.addEventListener('message', (event) => event.data === 'who' && rollCall.postMessage(tabId));
  async function liveTabs() {
    const live = new Set();
    if (!rollCall) return live;
    const answer = (event) => event.data !== 'who' && live.add(event.data);
    rollCall.addEventListener('message', answer);
    rollCall.postMessage('who');
    await new Promise((resolve) => setTimeout(resolve, 300));
    rollCall.removeEventListener('message', answer);
    return live;
  }

  const journals = new Promise((resolve, reject) => {
    const request = indexedDB.open('doodlux-journals', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('journals', { keyPath: 'id' });
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  journals.catch(() => {});  // said when it is used
  // One request on the journals, done once its transaction is.
  function onJournals(mode, act) {
    return journals.then((db) => new Promise((resolve, reject) => {
      const transaction = db.transaction('journals', mode);
      const request = act(transaction.objectStore('journals'));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = () => reject(transaction.error || request.error);
      transaction.onabort = () => reject(transaction.error || request.error);
    }));
  }
  // In the order the program made them; a failure is said once, until one succeeds again.
  let journalWork = tabAlive;
  let journalTrouble = false;
  function onOwnJournal(act) {
    journalWork = journalWork.then(() => onJournals('readwrite', act)).then(() => {
      journalTrouble = false;
    }, (error) => {
      console.warn('DOODLUX: the unsaved drawing could not be kept in the browser', error);
      if (!journalTrouble) {
        sayTrouble(`not kept: the unsaved drawing could not be stored in this browser ` +
                   `(${error.message || error.name || error}), so closing the page would lose it. Save it to keep it.`);
      }
      journalTrouble = true;
    });
  }
  const keepJournal = (bytes) => onOwnJournal((store) => store.put({ id: tabId, bytes, written: Date.now() }));
  const dropJournal = () => onOwnJournal((store) => store.delete(tabId));

  const recovery = document.getElementById('recovery');
  const restore = document.getElementById('restore');
  const restoreLabel = () => { restore.textContent = `Keep it as ${slotName()}`; };
  slot.addEventListener('change', restoreLabel);
  let answerOffer = null;  // the button pressed, for the journal on offer
  // Shows the journal's offer until it is restored or thrown away.
  async function offerJournal(id) {
    const record = await onJournals('readonly', (store) => store.get(id));
    if (!record) return;  // another tab dealt with it
    restoreLabel();
    document.getElementById('recovery-text').textContent =
      `A drawing you made here was not saved (last drawn ${new Date(record.written).toLocaleString()}).`;
    recovery.hidden = false;
    for (;;) {
      const kept = await new Promise((resolve) => { answerOffer = resolve; });
      const name = slotName();
      const digit = slot.value;
      let question = null;
      if (!kept) question = 'Throw the unsaved drawing away? It cannot be brought back.';
      else if (holdsDrawing(slotPath())) question = `${name} holds a drawing already. Replace it with the unsaved drawing?`;
      const yes = !question || window.confirm(question);
      canvas.focus();
      if (!yes) {
        if (kept) say(`${name} is left as it was: choose another drawing number, or replace it.`);
        continue;
      }
      recovery.hidden = true;
      answerOffer = null;
      if (kept) {
        try {
          await putInSlot(name, record.bytes);
        } catch {
          return;  // the bar says so; the journal stays for the next visit
        }
        say(`The unsaved drawing is now ${name}: press L and ${digit} to load it.`);
      } else {
        say('The unsaved drawing is thrown away.');
      }
      await onJournals('readwrite', (store) => store.delete(id));
      return;
    }
  }
  restore.addEventListener('click', () => answerOffer && answerOffer(true));
  document.getElementById('discard').addEventListener('click', () => answerOffer && answerOffer(false));
  // The journals no live tab holds, newest first, one after another.
  async function offerLeftJournals() {
    try {
      const left = (await onJournals('readonly', (store) => store.getAll())).filter(({ id }) => id !== tabId);
      left.sort((a, b) => b.written - a.written);
      const live = navigator.locks ? null : await liveTabs();
      for (const { id } of left) {
        if (live) {
          if (!live.has(id)) await offerJournal(id);
        } else {
          await navigator.locks.request(tabLock(id), { ifAvailable: true }, (lock) => lock && offerJournal(id));
        }
      }
    } catch (error) {
      console.warn('DOODLUX: the drawings of earlier visits could not be looked at', error);
    }
  }

  // Share: the link is copied, offered to the system's share sheet where there is one, and shown
  // in a field of its own when the clipboard refuses it.
  const shareField = document.getElementById('share-link');
  document.getElementById('share-drawing').addEventListener('click', async () => {
    if (!running) return;
    const fragment = shareStart + base64url(await deflated(Module.UTF8ToString(Module._doodlux_saved_text())));
    if (fragment.length > longestShare) {
      sayTrouble(`This drawing is too long for a link (${fragment.length} characters, at most ${longestShare}): ` +
                 'download it instead.');
      return;
    }
    const link = window.location.href.split('#')[0] + fragment;
    shareField.value = link;
    try {
      await navigator.clipboard.writeText(link);
      say('The link to this drawing is copied: paste it to share the drawing.');
      shareField.hidden = true;
    } catch {
      say('Copy the link to this drawing from the field:');
      shareField.hidden = false;
      shareField.select();
    }
    if (navigator.share) navigator.share({ title: 'DOODLUX drawing', url: link }).catch(() => {});
  });

  // A drawing file dropped onto the picture opens as a loaded drawing does, when the program waits
  // for its next step; while it is busy it says so.
  stage.addEventListener('dragover', (event) => {
    if (event.dataTransfer && [...event.dataTransfer.types].includes('Files')) event.preventDefault();
  });
  stage.addEventListener('drop', async (event) => {
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    if (!running) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const FS = Module.FS;
    if (!FS.analyzePath('/dropped').exists) FS.mkdir('/dropped');
    const path = `/dropped/${file.name.replace(/\//g, '_')}`;
    FS.writeFile(path, bytes);
    const size = path.length * 4 + 1;
    const text = Module._malloc(size);
    Module.stringToUTF8(path, text, size);
    if (Module._doodlux_drop(text)) say(`${file.name} opens.`);
    Module._free(text);
    wake();
    canvas.focus();
  });

  // The screen as the window's PrintScreen saves it: whole, 4:3, the same size whatever the page's.
  doodlux.screenshot = (bytes, width, height) => {
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    picture.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    picture.toBlob((blob) => blob && download(blob, 'doodlux-screen.png'), 'image/png');
  };
  document.getElementById('download-screen').addEventListener('click', () => {
    if (running) Module._doodlux_screenshot();
  });

  // --- installed and offline: the service worker keeps the site ---
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('DOODLUX: offline use', error));
    });
  }
})();
