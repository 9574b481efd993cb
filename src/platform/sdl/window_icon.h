#pragma once
// The window's icon, for the task bar and the window switcher where the desktop does not take it
// from the menu entry.
#include <SDL.h>

#include <filesystem>

namespace platform::sdl {

// Shows the PNG as the window's icon. A missing or unreadable one leaves the desktop's default:
// the program runs as well without it.
void show_window_icon(SDL_Window* window, const std::filesystem::path& png);

}  // namespace platform::sdl
