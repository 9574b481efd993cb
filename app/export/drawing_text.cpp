#include "export/drawing_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "core/step_store.h"
#include "platform/files/field_reader.h"
#include "platform/files/file_input.h"
#include "platform/files/number_format.h"

namespace app_export {
namespace {

constexpr int kHeaderFields = 6;
// The header's pen position is read as 16-bit integers, its other fields as reals.
bool is_integer_field(int index) { return index == 2 || index == 3; }

// As the program's files read numbers: no field longer than any number is one.
std::optional<std::int16_t> int16_of(const std::string& field) {
  if (field.size() > platform::kLongestField) return std::nullopt;
  return platform::parse_int16(field);
}
bool is_real(const std::string& field) {
  return field.size() <= platform::kLongestField && platform::parse_real(field).has_value();
}

std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a drawing file";
  if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a drawing file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a drawing file";
  return "is not a regular file, not a drawing file";
}

class FieldTaker {
 public:
  FieldTaker(std::istream& in, std::string& text) : in_(in), text_(text) {}

  // The next field, kept in the text; nullopt at the end of the file.
  std::optional<std::string> next() {
    std::optional<std::string> field = peek();
    if (field) {
      text_ += *field;
      text_ += ',';
    }
    return field;
  }
  // The next field, not kept.
  std::optional<std::string> peek() {
    std::optional<std::string> field = platform::read_field(in_);
    if (in_.bad()) throw DrawingFileError("cannot read the drawing: a read error");
    return field;
  }

 private:
  std::istream& in_;
  std::string& text_;
};

}  // namespace

DrawingText read_drawing_text(std::istream& in) {
  DrawingText drawing;
  FieldTaker fields(in, drawing.text);
  // Where the program would stop reading, this stops too: what follows would never be read.
  for (int i = 0; i < kHeaderFields; ++i) {
    const std::optional<std::string> field = fields.next();
    if (!field) return drawing;
    const bool number = is_integer_field(i) ? int16_of(*field).has_value() : is_real(*field);
    if (!number) return drawing;
  }
  for (int row = 1; row <= core::kMaxRows; ++row) {
    std::optional<std::int16_t> values[2];
    for (auto& value : values) {
      const std::optional<std::string> field = fields.next();
      if (!field) return drawing;
      value = int16_of(*field);
      if (!value) return drawing;
    }
    if (*values[0] == 0 && *values[1] == 0) return drawing;  // the end pair
  }
  // The text ends here, which the program's replay takes as the end of the drawing. Only a row
  // that the program would have replayed is left out: not the end pair, nor what ends a replay.
  std::optional<std::int16_t> next[2];
  for (auto& value : next) {
    const std::optional<std::string> field = fields.peek();
    if (field) value = int16_of(*field);
  }
  drawing.cut_at_row_limit = next[0] && next[1] && (*next[0] != 0 || *next[1] != 0);
  return drawing;
}

DrawingText read_drawing_file(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    throw DrawingFileError(std::string("cannot read the drawing: ") + std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw DrawingFileError(kind_of(status.st_mode));
  // Without O_NONBLOCK a FIFO put in the file's place since would hold the open until a writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw DrawingFileError(std::string("cannot read the drawing: ") + std::strerror(errno));
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw DrawingFileError(kind_of(status.st_mode));
  }
  platform::FileInput input(fd);
  std::istream in(&input);
  return read_drawing_text(in);
}

}  // namespace app_export
