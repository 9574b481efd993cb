#pragma once
// The drawing named on the command line: a file (any path, any name), or a share link (a whole
// link or its fragment) when no file has that name.
#include <string>
#include <variant>

#include "core/drawing_source.h"

struct DrawingArgumentError {
  std::string why;
};

// A file's path is made absolute, so that the window's drawing stays the same file wherever the
// program looks for others. A link is unpacked here; a damaged one gives why.
std::variant<core::DrawingSource, DrawingArgumentError> drawing_argument(const std::string& argument);
