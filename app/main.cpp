/*
 * Picks the entry point that the arguments ask for and returns its status as the process's own.
 * Subcommands are tried first; then one pass over the arguments answers help and version requests
 * itself and notes whether to run headless.
 */
#include <cstdio>
#include <cstring>

#include "entry_points.h"
#include "platform/sdl/sdl_version.h"

namespace {

void print_usage() {
  std::printf(
      "Usage: doodlux [--dir DIR] [--fullscreen] [FILE | LINK]\n"
      "       doodlux --headless --script FILE [--dir DIR] [--mouse] [--screenshot OUT.png]\n"
      "                          [--text OUT.txt] [--tones OUT.tsv]\n"
      "       doodlux export DRAWING OUT [--pixels] [--whole-screen] [--width N] [--speed X]\n"
      "       doodlux export DRAWING... --to FOLDER [--format png|gif|wav|flac|ogg] [options]\n"
      "\n"
      "Draw with the arrow and keypad keys or the mouse. Drawings are kept in the files\n"
      "DOODLUX0.DWG to DOODLUX9.DWG of the drawings folder, and DOODLUX.DAT there plays at\n"
      "start-up. The window's drawings folder is DIR, else ~/Doodlux; a folder it makes gets\n"
      "the title drawing. Headless, it is DIR (an existing folder), else the current folder.\n"
      "\n"
      "FILE, a drawing file of any name anywhere, or LINK, a drawing's share link from the\n"
      "page, replays in place of the title and can then be drawn on; Ctrl+S saves it back.\n"
      "\n"
      "  --dir DIR      keep the drawings in DIR ('.' is the current one)\n"
      "  export         write a drawing's picture, animation or sound (doodlux export --help)\n"
      "  --fullscreen   start in full screen (Alt+Enter or F11 toggles it)\n"
      "  thumbnail      write a drawing's picture for a file manager (doodlux thumbnail IN OUT SIZE)\n"
      "  --headless     run without a window, driven by a script (see doodlux(1))\n"
      "  --help         show this help and exit\n"
      "  --version      show the version and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
  // A subcommand counts only as the first argument and gets just what follows it: `doodlux export
  // A.DWG a.png` passes on A.DWG and a.png. Matching it before the loop lets `export --help` reach
  // run_export instead of printing the general help.
  if (argc > 1 && std::strcmp(argv[1], "export") == 0) return run_export({argv + 2, argv + argc});
  if (argc > 1 && std::strcmp(argv[1], "thumbnail") == 0) return run_thumbnail({argv + 2, argv + argc});
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      print_usage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("doodlux %s (SDL %s)\n", DOODLUX_VERSION, platform::sdl::running_sdl_version().c_str());
      return 0;
    }
    // Only noted here, so that a --help or --version further along still ends the run first.
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  }
  // Both receive the whole command line again, since the loop passes over options it does not
  // know; run_windowed refuses an unknown one with status 2.
  return headless ? run_headless(argc, argv) : run_windowed(argc, argv);
}
