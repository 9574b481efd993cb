#pragma once
// Tells the desktop which program the window belongs to: the window's class (X11) or application id
// (Wayland) is the id of the menu entry, so the desktop shows the window with the entry's name and
// icon; sound streams carry the program's name. Call before SDL starts its video or audio.
namespace platform::sdl {

void tell_desktop_who_we_are();

}  // namespace platform::sdl
