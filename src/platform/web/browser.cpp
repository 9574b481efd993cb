/*
 * Carries the host's requests over to the page's JavaScript. The EM_JS bodies run on the
 * JavaScript side and work on Module.canvas and Module.doodlux, while the functions in the
 * namespace below wrap them in C++ types. Pixels, samples and text cross as addresses in the
 * program's memory, which the bodies view or copy from. Only the sleep suspends the program,
 * through Asyncify; the other calls run straight through.
 */
#include "platform/web/browser.h"

#include <emscripten.h>

#include <cstdlib>

// The JavaScript side of each call. Module.doodlux is the page's object (doodlux-page.js).
// (Kept out of clang-format, which does not know JavaScript's operators.)
// clang-format off

EM_JS(double, doodlux_now_ms, (), { return performance.now(); });

// A sleep that input ends early: the page calls Module.doodlux.wakeSleeper once it has handed
// input over.
EM_JS(void, doodlux_sleep_ms, (double ms), {
  Asyncify.handleSleep(function(wakeUp) {
    // Both the timer and the page can call wake. The flag lets only the first call through, since
    // one sleep may be resumed only once.
    var done = false;
    var timer = 0;
    var wake = function() {
      if (done) return;
      done = true;
      clearTimeout(timer);
      // Withdrawn before the program resumes, so that the page does not hold on to the wake
      // function of a finished sleep.
      Module.doodlux.wakeSleeper = null;
      wakeUp();
    };
    timer = setTimeout(wake, ms);
    Module.doodlux.wakeSleeper = wake;
  });
});

EM_JS(int, doodlux_canvas_width, (), { return Module.canvas.width; });
EM_JS(int, doodlux_canvas_height, (), { return Module.canvas.height; });
// Reading the flag also resets it, so one change is reported once.
EM_JS(int, doodlux_canvas_resized, (), {
  var resized = Module.doodlux.resized;
  Module.doodlux.resized = false;
  return resized ? 1 : 0;
});
EM_JS(void, doodlux_clear_canvas, (), {
  var context = Module.canvas.getContext('2d');
  context.fillStyle = 'black';
  context.fillRect(0, 0, Module.canvas.width, Module.canvas.height);
});
// bytes is a view of the program's memory, not a copy; putImageData has copied the pixels by the
// time it returns. x, y, w, h are in image coordinates: with left 10 and x 5, the first column
// drawn is canvas column 15.
EM_JS(void, doodlux_put_pixels,
      (const void* pixels, int width, int height, int left, int top, int x, int y, int w, int h), {
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  var image = new ImageData(bytes, width, height);
  Module.canvas.getContext('2d').putImageData(image, left, top, x, y, w, h);
});

// A context that exists but is suspended also gives -1, just like none at all.
EM_JS(double, doodlux_audio_now_s, (), {
  var audio = Module.doodlux.audio;
  return audio && audio.state === 'running' ? audio.currentTime : -1;
});
EM_JS(int, doodlux_audio_sample_rate, (), {
  return Module.doodlux.audio ? Module.doodlux.audio.sampleRate : 0;
});
// Needs an existing audio context, which it uses without a test. The shift turns a byte address
// into an index of 4-byte floats: address 4096 is element 1024. set copies the samples into the
// audio buffer, so the caller's memory is free for reuse on return.
EM_JS(void, doodlux_play_samples, (const float* samples, int frames, double at_s), {
  var audio = Module.doodlux.audio;
  var buffer = audio.createBuffer(1, frames, audio.sampleRate);
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames));
  var source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  source.start(at_s);
});

// slice() gives the page its own copy, which stays valid when the program reuses the memory.
EM_JS(void, doodlux_deliver_screenshot, (const void* rgba, int width, int height), {
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice();
  Module.doodlux.screenshot(bytes, width, height);
});

EM_JS(void, doodlux_program_ended, (int status), { Module.doodlux.ended(status); });
EM_JS(void, doodlux_say, (const char* notice), { Module.doodlux.say(UTF8ToString(notice)); });
// Returns a block from _malloc that the caller must free, or 0 for no drawing. The size is counted
// in UTF-8 bytes plus the closing zero, so a single é needs 3.
EM_JS(char*, doodlux_shared_drawing, (), {
  const text = Module.doodlux.sharedDrawing;
  if (typeof text !== 'string') return 0;
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// clang-format on

namespace platform::web::browser {

double now_ms() { return doodlux_now_ms(); }
void sleep_ms(double ms) { doodlux_sleep_ms(ms); }
int canvas_width() { return doodlux_canvas_width(); }
int canvas_height() { return doodlux_canvas_height(); }
bool canvas_resized() { return doodlux_canvas_resized() != 0; }
void clear_canvas() { doodlux_clear_canvas(); }
void put_pixels(const std::uint32_t* pixels, int width, int height, int left, int top, int x, int y, int w,
                int h) {
  doodlux_put_pixels(pixels, width, height, left, top, x, y, w, h);
}
double audio_now_s() { return doodlux_audio_now_s(); }
int audio_sample_rate() { return doodlux_audio_sample_rate(); }
void play_samples(const float* samples, int frames, double at_s) {
  doodlux_play_samples(samples, frames, at_s);
}
void deliver_screenshot(const std::uint8_t* rgba, int width, int height) {
  doodlux_deliver_screenshot(rgba, width, height);
}
void program_ended(int status) { doodlux_program_ended(status); }
void say(const std::string& notice) { doodlux_say(notice.c_str()); }
std::optional<std::string> shared_drawing() {
  char* text = doodlux_shared_drawing();
  // Null means no drawing; an empty text still comes back as an empty string.
  if (text == nullptr) return std::nullopt;
  std::string drawing(text);
  std::free(text);
  return drawing;
}

}  // namespace platform::web::browser
