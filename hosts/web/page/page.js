// The page around the game: the canvas, the input, the sound, the store, the Java side's bridge and the
// loading bar. Runs before the program starts. A page opened with `window.quavelleRun` set (by
// scripts/web --run) plays that runner script instead and leaves its files in `window.quavelleRunResult`.
if (typeof document !== 'undefined' && !ENVIRONMENT_IS_PTHREAD) (function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const run = window.quavelleRun;
  const params = new URLSearchParams(location.search);

  // Languages whose browser code differs from the game's.
  const kLanguageAliases = { nb: 'no', nn: 'no', iw: 'he', in: 'id' };
  const kPhases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };

  const page = {
    // The frame the game is launched with: the window in device pixels, as a phone's screen.
    frame: {
      width: Math.max(1, Math.round(innerWidth * devicePixelRatio)),
      height: Math.max(1, Math.round(innerHeight * devicePixelRatio)),
    },
    stats: { firstFrame: 0, ticks: 0, dropped: 0, slowest: 0 },

    language() {
      const code = (params.get('lang') || navigator.language || 'en').split('-')[0].toLowerCase();
      return kLanguageAliases[code] || code;
    },
    analytics() { return params.get('analytics') || ''; },
    renderThreads() { return Math.max(0, Math.min(16, Number(params.get('threads')) || 0)); },

    // The canvas keeps the frame's shape inside the window, with bars, at the screen's own pixels.
    layout() {
      const canvas = $('canvas');
      const scale = Math.min(innerWidth / this.frame.width, innerHeight / this.frame.height);
      const width = this.frame.width * scale, height = this.frame.height * scale;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      canvas.width = Math.max(1, Math.round(width * devicePixelRatio));
      canvas.height = Math.max(1, Math.round(height * devicePixelRatio));
      this.context = canvas.getContext('2d');
      this.context.imageSmoothingQuality = 'high';
      if (this.picture) this.context.drawImage(this.picture, 0, 0, canvas.width, canvas.height);
    },

    // Only the part of the picture that changed is copied and drawn again; a new picture whole.
    present(pixels, width, height, changed, frames, millis) {
      let { x0, y0, x1, y1 } = changed;
      if (!this.image || this.image.width !== width || this.image.height !== height) {
        this.image = new ImageData(width, height);
        this.picture = document.createElement('canvas');
        this.picture.width = width;
        this.picture.height = height;
        [x0, y0, x1, y1] = [0, 0, width, height];
      }
      if (x0 < x1 && y0 < y1) {
        // The program's memory is shared between threads: an image needs its own copy of the rows.
        for (let y = y0; y < y1; ++y)
          this.image.data.set(pixels.subarray((y * width + x0) * 4, (y * width + x1) * 4), (y * width + x0) * 4);
        this.picture.getContext('2d').putImageData(this.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
        // Two pixels more each way: smoothing near the box's edge reads its neighbours.
        x0 = Math.max(0, x0 - 2), y0 = Math.max(0, y0 - 2);
        x1 = Math.min(width, x1 + 2), y1 = Math.min(height, y1 + 2);
        const canvas = $('canvas'), sx = canvas.width / width, sy = canvas.height / height;
        const dx = Math.floor(x0 * sx), dy = Math.floor(y0 * sy);
        const dw = Math.ceil(x1 * sx) - dx, dh = Math.ceil(y1 * sy) - dy;
        this.context.drawImage(this.picture, dx / sx, dy / sy, dw / sx, dh / sy, dx, dy, dw, dh);
      }
      const s = this.stats;
      if (!s.firstFrame) {
        s.firstFrame = performance.now();
        $('loading').hidden = true;
      }
      s.ticks++;
      if (frames > 1) s.dropped += frames - 1;
      s.slowest = Math.max(s.slowest, millis);
    },

    message(title, text) {
      console.log('message box: ' + title + ': ' + text);
      $('message-title').textContent = title;
      $('message-text').textContent = text;
      $('message').hidden = false;
    },

    // A script played to its end: each screen's slowest frame.
    scriptDone(report) {
      this.scriptReport = report;
      console.log('script played; slowest frame by screen: ' + JSON.stringify(report));
    },

    java(method, args) { console.log('java: ' + method + '(' + args + ')'); },

    offerDownload(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    },

    // The store's folder lives in the browser's database; a save asked for while one runs follows it.
    saving: false,
    saveAgain: false,
    saveStore() {
      if (this.saving) {
        this.saveAgain = true;
        return;
      }
      this.saving = true;
      FS.syncfs(false, (error) => {
        if (error) console.error('STORE: cannot save to the browser: ' + error);
        this.saving = false;
        if (this.saveAgain) {
          this.saveAgain = false;
          this.saveStore();
        }
      });
    },

    // Pointers (a mouse, a pen, each finger on a touch screen) become the game's fingers 0 to 9.
    fingers: new Map(),
    pointer(event) {
      const phase = kPhases[event.type];
      let finger = this.fingers.get(event.pointerId);
      if (phase === 0) {
        if (finger === undefined) {
          const taken = new Set(this.fingers.values());
          for (finger = 0; taken.has(finger); finger++);
          if (finger > 9) return;
          this.fingers.set(event.pointerId, finger);
        }
        event.target.setPointerCapture(event.pointerId);
        this.audio.unlock();
      } else if (finger === undefined) {
        return;
      }
      if (phase >= 2) this.fingers.delete(event.pointerId);
      const box = $('canvas').getBoundingClientRect();
      _quavelle_touch(phase, finger, (event.clientX - box.left) / box.width, (event.clientY - box.top) / box.height);
      event.preventDefault();
    },

    audio: {
      context: null,
      buffers: new Map(),  // path: promise of the decoded sound
      voices: new Map(),   // voice: { path, loop, source, offset, startedAt, paused, ended }
      gains: {},
      start() {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        this.context = new Context();
        for (const kind of ['music', 'effects']) {
          this.gains[kind] = this.context.createGain();
          this.gains[kind].connect(this.context.destination);
        }
      },
      // Browsers keep a page silent until a touch or a key: the first one lets the sound out.
      unlock() {
        if (this.context && this.context.state === 'suspended') this.context.resume();
      },
      decoded(path) {
        if (!this.buffers.has(path)) {
          const bytes = FS.readFile(path);
          this.buffers.set(path, this.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)));
        }
        return this.buffers.get(path);
      },
      play(voice, path, loop) {
        this.stop(voice);
        if (!FS.analyzePath(path).exists) return 0;
        const v = { path, loop, source: null, offset: 0, startedAt: 0, paused: false, ended: !this.context };
        this.voices.set(voice, v);
        if (!this.context) return 1;
        this.decoded(path).then((buffer) => {
          v.buffer = buffer;
          if (this.voices.get(voice) === v && !v.paused) this.sound(voice, v);
        }, (error) => {
          console.error('AUDIO: cannot decode ' + path + ': ' + error);
          v.ended = true;
        });
        return 1;
      },
      sound(voice, v) {
        const source = this.context.createBufferSource();
        source.buffer = v.buffer;
        source.loop = v.loop;
        source.connect(this.gains[voice === 0 ? 'music' : 'effects']);
        source.onended = () => { if (v.source === source && !v.paused) v.ended = true; };
        v.source = source;
        v.startedAt = this.context.currentTime - v.offset;
        source.start(0, v.offset % v.buffer.duration);
      },
      stop(voice) {
        const v = this.voices.get(voice);
        if (!v) return;
        this.voices.delete(voice);
        if (v.source) {
          v.source.onended = null;
          v.source.stop();
        }
      },
      pause(voice, paused) {
        const v = this.voices.get(voice);
        if (!v || v.paused === paused || v.ended) return;
        v.paused = paused;
        if (paused && v.source) {
          v.offset = this.context.currentTime - v.startedAt;
          const source = v.source;
          v.source = null;
          source.stop();
        } else if (!paused && v.buffer) {
          this.sound(voice, v);
        }
      },
      sounding(voice) {
        const v = this.voices.get(voice);
        return v && !v.ended ? 1 : 0;
      },
      volume(music, volume) {
        if (this.context) this.gains[music ? 'music' : 'effects'].gain.value = volume;
      },
    },

    // Escape, Backspace and the browser's back (a history entry of our own) are the Back key.
    listen() {
      const canvas = $('canvas');
      for (const type of Object.keys(kPhases)) canvas.addEventListener(type, (e) => this.pointer(e));
      addEventListener('keydown', (e) => {
        this.audio.unlock();
        if (e.key === 'Escape' || e.key === 'Backspace') {
          e.preventDefault();
          _quavelle_back();
        }
      });
      history.pushState({ quavelle: true }, '');
      addEventListener('popstate', () => {
        _quavelle_back();
        history.pushState({ quavelle: true }, '');
      });
      document.addEventListener('visibilitychange', () => {
        _quavelle_visibility(document.hidden ? 1 : 0);
        if (document.hidden) this.saveStore();
      });
      addEventListener('pagehide', () => this.saveStore());
      addEventListener('resize', () => this.layout());
      $('fullscreen').addEventListener('click', () => {
        if (document.fullscreenElement) document.exitFullscreen();
        else $('stage').requestFullscreen().catch((e) => console.error('fullscreen refused: ' + e));
      });
      $('message-close').addEventListener('click', () => { $('message').hidden = true; });
    },

    // The loading bar follows the pack's download ("Downloading data... (done/total)").
    status(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) $('progress').style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    },
  };

  // The game's own calls, for the console and for tests.
  window.quavelle = {
    page,
    dump: () => JSON.parse(UTF8ToString(_quavelle_dump())),
    java: (name, argument) => Module.ccall('quavelle_java', null, ['string', 'string'], [name, argument || '']),
  };

  Module.page = page;
  // A page that cannot start (its pack or its program missing, too little memory) says so in place of the bar.
  const failed = (what) => {
    if (page.stats.firstFrame) return;
    const loading = $('loading');
    loading.hidden = false;
    loading.textContent = 'The game could not start: ' + what;
    loading.style.cssText += ';color:#fff;border:none;height:auto;text-align:center';
    if (run && !window.quavelleRunResult) window.quavelleRunResult = { status: 1, files: [] };
  };
  Module.onAbort = failed;
  addEventListener('error', (e) => failed(e.message));
  Module.arguments = [];
  Module.setStatus = (text) => page.status(text);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    ENV.QUAVELLE_ASSETS = '/pack';
    // A kernel set to measure instead of the best (both give the same pixels), such as "scalar".
    const kernels = params.get('kernels');
    if (kernels && /^\w+$/.test(kernels)) ENV.QV_KERNELS = kernels;
    if (run) {
      FS.mkdirTree('/run/out');
      FS.writeFile('/run/script.qvs', run.script);
      FS.chdir('/run/out');
      return;
    }
    const script = params.get('script');
    if (script && /^[\w.-]+\.qvs$/.test(script)) {
      addRunDependency('quavelle-script');
      fetch('scripts/' + script).then((r) => (r.ok ? r.text() : Promise.reject(r.statusText))).then((text) => {
        FS.writeFile('/script.qvs', text);
      }, (error) => console.error('PAGE: no script ' + script + ': ' + error)).finally(() => {
        removeRunDependency('quavelle-script');
      });
    }
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('quavelle-store');
    FS.syncfs(true, (error) => {
      if (error) console.error('STORE: cannot read the saved store: ' + error);
      removeRunDependency('quavelle-store');
    });
  });

  function base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  // The files a scripted run wrote, by their names under the working folder.
  function filesIn(dir, prefix, out) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = dir + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) filesIn(path, prefix + name + '/', out);
      else out.push({ name: prefix + name, base64: base64(FS.readFile(path)) });
    }
    return out;
  }

  Module.onRuntimeInitialized = () => {
    if (run) {
      const status = Module.callMain(['run', '/run/script.qvs'].concat(run.args));
      window.quavelleRunResult = { status, files: filesIn('/run/out', '', []) };
      return;
    }
    page.audio.start();
    page.layout();
    page.listen();
    Module.callMain([]);
  };
})();
