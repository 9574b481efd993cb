/*
 * Joins the screen's text rows, numbered from 1, into one string with a newline after each, the
 * last included.
 */
#include "platform/headless/headless_host.h"
#include "platform/screen/screen.h"

namespace platform::headless {

std::string text_grid(const Screen& screen) {
  std::string grid;
  for (int row = 1; row <= kTextRows; ++row) {
    grid += screen.text_row(row);
    grid += '\n';
  }
  return grid;
}

}  // namespace platform::headless
