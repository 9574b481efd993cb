#include <cstdio>
#include <cstring>

#include "entry_points.h"

namespace {

void print_usage() {
  std::printf(
      "Usage: doodlux [--fullscreen]\n"
      "       doodlux --headless --script FILE [--dir DIR] [--mouse] [--screenshot OUT.png]\n"
      "                          [--text OUT.txt] [--tones OUT.tsv]\n"
      "\n"
      "Draw with the arrow and keypad keys or the mouse; drawings are kept in the files\n"
      "DOODLUX0.DWG to DOODLUX9.DWG of the current folder, and DOODLUX.DAT plays at start-up.\n"
      "\n"
      "  --headless     run without a window, driven by a script (see README)\n"
      "  --fullscreen   start in full screen (Alt+Enter or F11 toggles it)\n"
      "  --help         show this help and exit\n"
      "  --version      show the version and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      print_usage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("doodlux %s\n", DOODLUX_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  }
  return headless ? run_headless(argc, argv) : run_windowed(argc, argv);
}
