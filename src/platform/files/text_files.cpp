/*
 * Reads and writes the files of one folder, or only reads texts held in memory, through a single
 * channel. Opening closes what was open before; reads then take one field at a time from the
 * stream, while writes go to a ReplacementFile that takes the target's place only at finish_write.
 * A failure on the channel closes it before FileError or FileReadError is thrown. The const
 * methods and replace work beside the channel and leave it as it is.
 */
#include "platform/files/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "platform/files/field_reader.h"
#include "platform/files/number_format.h"
#include "platform/files/replacement_file.h"

namespace platform {
namespace {

// One path component only, so that folder_ / name stays directly in the folder: "a.txt" passes,
// "../a.txt" does not, and "/a.txt" would replace folder_ altogether. A NUL would cut the name
// short in c_str().
bool is_plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Runs a step of writing; when it fails the channel is closed, which discards the unfinished file.
template <typename Step>
void closing_on_failure(TextFiles& files, Step&& step) {
  try {
    step();
  } catch (const FileError&) {
    files.close_all();
    throw;
  }
}

}  // namespace

TextFiles::TextFiles(FilesPlace place) {
  if (auto* folder = std::get_if<std::filesystem::path>(&place)) {
    folder_ = std::move(*folder);
  } else {
    memory_ = std::move(std::get<MemoryFolder>(place));
  }
}

TextFiles::~TextFiles() { close_all(); }

const std::filesystem::path& TextFiles::folder() const { return folder_; }

void TextFiles::open_read(std::string_view name) {
  const std::filesystem::path path = path_of(name);
  if (memory_) {
    const auto found = memory_->files.find(name);
    if (found == memory_->files.end()) fail("cannot open for reading");
    read_from(std::make_unique<std::stringbuf>(found->second, std::ios::in));
    return;
  }
  open_read_at(path);
}

void TextFiles::open_write(std::string_view name) {
  const std::filesystem::path path = path_of(name);
  if (memory_) fail("cannot write in a folder in memory");
  open_write_at(path);
}

// Any path is taken as it stands, and on disk even when the folder is in memory.
void TextFiles::open_read_path(const std::filesystem::path& path) {
  close_all();
  name_ = path.string();
  open_read_at(path);
}

void TextFiles::open_write_path(const std::filesystem::path& path) {
  close_all();
  name_ = path.string();
  if (path.filename().empty()) fail("not a file name");
  open_write_at(path);
}

void TextFiles::open_read_text(std::string_view name, std::string text) {
  close_all();
  name_ = name;
  read_from(std::make_unique<std::stringbuf>(std::move(text), std::ios_base::in));
}

// The stream only borrows the buffer that input_ owns. Callers close the channel first, so no
// older buffer is freed while the stream still points at it.
void TextFiles::read_from(std::unique_ptr<std::streambuf> input) {
  input_ = std::move(input);
  reading_.rdbuf(input_.get());
  reading_.clear();
}

void TextFiles::open_read_at(const std::filesystem::path& path) {
  // Without O_NONBLOCK a FIFO would hold the open until some writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fail(std::string("cannot open for reading (") + std::strerror(errno) + ")");
  struct stat status {};
  // Asked of the open descriptor, not of the path, so the answer holds for the very file that is
  // read.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    fail("not a regular file");
  }
  read_from(std::make_unique<FileInput>(fd));
}

void TextFiles::open_write_at(const std::filesystem::path& path) {
  closing_on_failure(*this, [&] { writing_.emplace(path); });
}

// Only this call puts the text in the target's place; close_all without it, as in the destructor,
// drops the temporary file.
void TextFiles::finish_write() {
  ReplacementFile& file = writer();
  closing_on_failure(*this, [&] { file.commit(); });
  close_all();
}

std::string TextFiles::write_new(std::string_view stem, std::string_view extension, std::string_view text) {
  // One check covers all the names tried: the later ones only add "-2", "-3" and so on before the
  // extension.
  const std::filesystem::path path = path_of(std::string(stem) + std::string(extension));
  if (memory_) fail("cannot write in a folder in memory");
  try {
    return write_new_file(path.parent_path(), stem, extension, text);
  } catch (const FileError& error) {
    fail(error.what());
  }
}

void TextFiles::close_all() {
  reading_.rdbuf(nullptr);
  input_.reset();
  writing_.reset();
  name_.clear();
}

// Goes through path_of, so asking closes whatever is open, an unfinished write included. A lookup
// that fails throws rather than counting as absent.
bool TextFiles::exists(std::string_view name) {
  const std::filesystem::path path = path_of(name);
  if (memory_) return memory_->files.contains(name);
  std::error_code error;
  const bool found = std::filesystem::exists(path, error);
  if (error) fail("cannot look for the file");
  return found;
}

std::vector<std::string> TextFiles::names_starting_with(std::string_view prefix) const {
  std::vector<std::string> names;
  if (memory_) {
    for (const auto& [name, text] : memory_->files) {
      if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
  }
  // A folder that is missing, or fails partway, gives the names found until then without an error.
  // Directory order is arbitrary, hence the sort.
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code kind_error;
    if (name.starts_with(prefix) && it->is_regular_file(kind_error)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void TextFiles::replace(std::string_view name, std::string_view text) {
  const std::optional<std::filesystem::path> path = plain_path(name);
  if (!path) throw FileError("cannot write \"" + std::string(name) + "\" here");
  replace_file(*path, text);
}

std::optional<std::string> TextFiles::read_whole(std::string_view name, std::size_t max_bytes) const {
  const std::optional<std::filesystem::path> path = plain_path(name);
  if (!path) return std::nullopt;
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::size_t>(status.st_size) <= max_bytes) {
    text.emplace();
    char buffer[16 * 1024];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // The size was checked above, but the file may grow meanwhile: with a limit of 10, a file
      // seen at 8 bytes and read at 12 gives none. Exactly 10 still passes, and an empty file
      // gives an empty text, not none.
      if (got < 0 || text->size() + static_cast<std::size_t>(got) > max_bytes) {
        text.reset();
        break;
      }
      if (got == 0) break;
      text->append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return text;
}

bool TextFiles::remove(std::string_view name) const {
  const std::optional<std::filesystem::path> path = plain_path(name);
  return path && ::unlink(path->c_str()) == 0;
}

std::optional<std::filesystem::file_time_type> TextFiles::modified(std::string_view name) const {
  const std::optional<std::filesystem::path> path = plain_path(name);
  if (!path) return std::nullopt;
  std::error_code error;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(*path, error);
  if (error) return std::nullopt;
  return time;
}

// None stands for a folder in memory or a refused name as well as for a lock held elsewhere.
std::optional<FileLock> TextFiles::take_lock(std::string_view name) const {
  const std::optional<std::filesystem::path> path = plain_path(name);
  if (!path) return std::nullopt;
  return FileLock::take(*path);
}

void TextFiles::make_folder() const {
  if (memory_) throw FileError("cannot make a folder in memory");
  std::error_code error;
  // An existing folder keeps its permissions; only one made here is narrowed to its owner, and
  // parents made on the way are not.
  if (std::filesystem::is_directory(folder_, error)) return;
  std::filesystem::create_directories(folder_, error);
  if (error) throw FileError("cannot make the folder " + folder_.string() + ": " + error.message());
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, error);
}

void TextFiles::remove_stale_temporaries(std::string_view prefix) const {
  if (!memory_) remove_stale_temporaries_of(folder_, prefix);
}

bool TextFiles::is_open() const { return input_ != nullptr || writing_.has_value(); }

void TextFiles::write_text(std::string_view text) {
  ReplacementFile& file = writer();
  closing_on_failure(*this, [&] { file.write(text); });
}

float TextFiles::read_real() {
  const std::optional<float> value = parse_real(next_field());
  if (!value) fail("not a number");
  return *value;
}

// Takes what parse_int16 finds whole and in range: "2.0" gives 2 and "1e3" gives 1000, while "2.5"
// and "40000" fail.
std::int16_t TextFiles::read_int16() {
  const std::optional<std::int16_t> value = parse_int16(next_field());
  if (!value) fail("not a 16-bit integer");
  return *value;
}

std::filesystem::path TextFiles::path_of(std::string_view name) {
  close_all();
  // Set after close_all, which clears it, and before the check, so that the message can name the
  // refused file.
  name_ = name;
  if (!is_plain_file_name(name)) fail("not a plain file name");
  return folder_ / name;
}

// The counterpart of path_of that neither closes nor throws; none for a folder in memory, so its
// callers work on disk only.
std::optional<std::filesystem::path> TextFiles::plain_path(std::string_view name) const {
  if (memory_ || !is_plain_file_name(name)) return std::nullopt;
  return folder_ / name;
}

ReplacementFile& TextFiles::writer() {
  if (!writing_) fail("no file open for writing");
  return *writing_;
}

std::string TextFiles::next_field() {
  if (!input_) fail("no file open for reading");
  std::optional<std::string> field = read_field(reading_);
  ++fields_read_;
  // Looked at before the missing field, so that a broken read raises FileReadError even when no
  // field came back, instead of passing for the end of the file.
  if (reading_.bad()) fail_read();
  if (!field) fail("read past the end");
  if (field->size() > kLongestField) fail("not a number");
  return std::move(*field);
}

std::string TextFiles::failure_text(std::string_view what) const {
  std::string message(what);
  message += ": \"";
  message += name_;
  message += '"';
  return message;
}

void TextFiles::fail(std::string_view what) {
  // Built first, because close_all clears name_.
  std::string message = failure_text(what);
  close_all();
  throw FileError(message);
}

void TextFiles::fail_read() {
  std::string message = failure_text("cannot read");
  close_all();
  throw FileReadError(message);
}

}  // namespace platform
