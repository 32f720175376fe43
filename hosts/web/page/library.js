// What the game's C++ side calls in the page. Each hands over to the page object of page.js.
mergeInto(LibraryManager.library, {
  quavelle_page_frame_width: function () { return Module.page.frame.width; },
  quavelle_page_frame_height: function () { return Module.page.frame.height; },
  quavelle_page_language: function () { return allocateUTF8(Module.page.language()); },
  quavelle_page_analytics: function () { return allocateUTF8(Module.page.analytics()); },
  quavelle_page_render_threads: function () { return Module.page.renderThreads(); },
  quavelle_page_present: function (rgba, width, height, x0, y0, x1, y1, frames, millis) {
    Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
      { x0, y0, x1, y1 }, frames, millis);
  },
  quavelle_page_message: function (title, message) {
    Module.page.message(UTF8ToString(title), UTF8ToString(message));
  },
  quavelle_page_store_changed: function () { Module.page.saveStore(); },
  quavelle_page_script_done: function (report) { Module.page.scriptDone(JSON.parse(UTF8ToString(report))); },
  quavelle_page_java: function (method, args) { Module.page.java(UTF8ToString(method), UTF8ToString(args)); },
  quavelle_page_offer_download: function (name, bytes, size) {
    Module.page.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  },
  quavelle_audio_play: function (voice, path, loop) { return Module.page.audio.play(voice, UTF8ToString(path), !!loop); },
  quavelle_audio_stop: function (voice) { Module.page.audio.stop(voice); },
  quavelle_audio_pause: function (voice, paused) { Module.page.audio.pause(voice, !!paused); },
  quavelle_audio_sounding: function (voice) { return Module.page.audio.sounding(voice); },
  quavelle_audio_volume: function (music, volume) { Module.page.audio.volume(!!music, volume); },
});
