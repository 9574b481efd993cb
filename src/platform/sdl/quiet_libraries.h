#pragma once
// Keeps the libraries under SDL from writing on stderr, so it carries only the program's own
// words: call before SDL starts its video or audio.
//  - Without a session runtime folder (XDG_RUNTIME_DIR) or socket no Wayland compositor can be
//    reached, and Wayland's client library complains when SDL tries: SDL leaves Wayland out then,
//    unless SDL_VIDEODRIVER says otherwise.
//  - ALSA reports each step of a failed device search; SDL's own error says enough.
namespace platform::sdl {

void quiet_libraries();

}  // namespace platform::sdl
