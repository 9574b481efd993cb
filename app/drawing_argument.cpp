/*
 * Turns the drawing named by a person into a source: a share link's text is unpacked into memory,
 * anything else becomes a path, whether or not a file is there.
 */
#include "drawing_argument.h"

#include <filesystem>
#include <system_error>

#include "platform/share_link/share_link.h"

std::variant<core::DrawingSource, DrawingArgumentError> drawing_argument(const std::string& argument) {
  if (platform::names_share_link(argument)) {
    auto text = platform::shared_drawing_text(argument);
    if (const auto* error = std::get_if<platform::ShareLinkError>(&text))
      return DrawingArgumentError{error->why};
    return core::DrawingSource::Text("shared drawing", std::move(std::get<std::string>(text)));
  }
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
  // The argument stands as given when no absolute path can be worked out.
  return core::DrawingSource::File(error ? std::filesystem::path(argument) : absolute);
}
