/*
 * Supplies the start-up foreground and background pairs, indexed by style number.
 */
#include "console/colour_style.h"

namespace console {

ColourStyleTable StartupColourStyles() {
  return {{{7, 0}, {11, 1}, {0, 3}, {0, 2}, {7, 5}, {14, 4}, {0, 6}, {14, 1}, {5, 6}, {13, 5}, {7, 0}}};
}

}  // namespace console
