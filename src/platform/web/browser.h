#pragma once
// The few things the host asks of the page, each one call into its JavaScript. The page
// (page/doodlux-page.js) owns the canvas, the audio context, the drawings' storage and the input
// events, which it hands to the host through the functions exported in web_host.cpp.
#include <cstdint>
#include <optional>
#include <string>

namespace platform::web::browser {

// Milliseconds on the page's monotonic clock.
double now_ms();
// Gives control back to the browser for up to `ms` milliseconds; input for the program ends the
// sleep early. The program's stack is kept meanwhile (Asyncify).
void sleep_ms(double ms);

// The canvas's size in device pixels; true once when it changed (or was first set).
int canvas_width();
int canvas_height();
bool canvas_resized();
// Paints black over the whole canvas.
void clear_canvas();
// Copies the rectangle (x, y, w, h) of `pixels` (width x height, RGBA bytes) onto the canvas with
// the image's top left at (left, top).
void put_pixels(const std::uint32_t* pixels, int width, int height, int left, int top, int x, int y, int w,
                int h);

// The audio context's time in seconds, or a negative value while there is no running context
// (before the first key or click, or where the browser has no audio).
double audio_now_s();
int audio_sample_rate();
// Plays `frames` mono samples starting at audio context time at_s.
void play_samples(const float* samples, int frames, double at_s);

// Hands a picture (width x height, RGBA bytes) to the page's Module.doodlux.screenshot.
void deliver_screenshot(const std::uint8_t* rgba, int width, int height);

// The program has ended with this status: the page says so.
void program_ended(int status);

// A notice of the program's (a file dropped while it is busy, a save refused), on the page's
// message line.
void say(const std::string& notice);
// The drawing a share link carried, which the page unpacked before the program started; none
// without one (or when it was damaged: the page said so).
std::optional<std::string> shared_drawing();

}  // namespace platform::web::browser
