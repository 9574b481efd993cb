#pragma once
// Where a drawing is loaded from: a numbered file of the drawings folder (the load command), a
// file anywhere (a path the person opened or dropped onto the window), or a drawing's text (a share
// link). A loaded file is also where Ctrl+S saves the drawing back; text has no file to go back to.
#include <filesystem>
#include <string>

namespace core {

struct DrawingSource {
  enum class Kind { Numbered, Path, Text };
  Kind kind = Kind::Numbered;
  // What fileName becomes: the numbered file's name, the whole path, or what the text is called. A
  // path is never taken for the start-up drawing's name, so its replay ends as any load's does.
  std::string fileName;
  std::filesystem::path path;  // Path only
  std::string text;            // Text only

  static DrawingSource Numbered(std::string name) { return {Kind::Numbered, std::move(name), {}, {}}; }
  static DrawingSource File(const std::filesystem::path& path) {
    return {Kind::Path, path.string(), path, {}};
  }
  static DrawingSource Text(std::string name, std::string text) {
    return {Kind::Text, std::move(name), {}, std::move(text)};
  }
  // What the window's title calls it.
  std::string TitleName() const { return kind == Kind::Path ? path.filename().string() : fileName; }
  bool HasFile() const { return kind != Kind::Text; }
};

}  // namespace core
