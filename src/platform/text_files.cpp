/*
 * Keeps one channel, either an input stream or a ReplacementFile, and closes it on the failures it
 * reports. Calls that take a name go through path_of first, which closes the previous channel and
 * checks the name. Writing then goes through writer(), and reading through next_field, which cuts
 * out one field for read_real or read_int16 to parse. fail is the common exit: it adds the file
 * name to the message, closes and throws.
 */
#include "platform/text_files.h"

#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "platform/field_reader.h"
#include "platform/number_format.h"
#include "platform/replacement_file.h"

namespace platform {
namespace {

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

TextFiles::TextFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

TextFiles::~TextFiles() { close_all(); }

const std::filesystem::path& TextFiles::folder() const { return folder_; }

void TextFiles::open_read(std::string_view name) {
  const std::filesystem::path path = path_of(name);
  reading_.open(path, std::ios::in | std::ios::binary);
  if (!reading_.is_open()) fail("cannot open for reading");
}

void TextFiles::open_write(std::string_view name) {
  const std::filesystem::path path = path_of(name);
  closing_on_failure(*this, [&] { writing_.emplace(path); });
}

void TextFiles::finish_write() {
  ReplacementFile& file = writer();
  closing_on_failure(*this, [&] { file.commit(); });
  // Closing destroys the ReplacementFile, so this comes after the commit; an uncommitted file
  // would be discarded.
  close_all();
}

std::string TextFiles::write_new(std::string_view stem, std::string_view extension, std::string_view text) {
  // The joined name is checked here, but only its folder is passed on, since write_new_file
  // settles the final name itself.
  const std::filesystem::path path = path_of(std::string(stem) + std::string(extension));
  try {
    return write_new_file(path.parent_path(), stem, extension, text);
  } catch (const FileError& error) {
    fail(error.what());
  }
}

void TextFiles::close_all() {
  if (reading_.is_open()) reading_.close();
  // Drops the end or failure flags left by the last file, so that they do not carry over to the
  // next.
  reading_.clear();
  writing_.reset();
  name_.clear();
}

bool TextFiles::exists(std::string_view name) {
  const std::filesystem::path path = path_of(name);
  std::error_code error;
  // With an error code given, a file that is merely missing yields false and no error; an error
  // means the question could not be answered.
  const bool found = std::filesystem::exists(path, error);
  if (error) fail("cannot look for the file");
  return found;
}

bool TextFiles::is_open() const { return reading_.is_open() || writing_.has_value(); }

void TextFiles::write_text(std::string_view text) {
  ReplacementFile& file = writer();
  closing_on_failure(*this, [&] { file.write(text); });
}

float TextFiles::read_real() {
  const std::optional<float> value = parse_real(next_field());
  if (!value) fail("not a number");
  return *value;
}

std::int16_t TextFiles::read_int16() {
  const std::optional<std::int16_t> value = parse_int16(next_field());
  if (!value) fail("not a 16-bit integer");
  return *value;
}

std::filesystem::path TextFiles::path_of(std::string_view name) {
  // close_all clears name_, so the new name is stored after it, yet before the check, so that a
  // refusal can quote it.
  close_all();
  name_ = name;
  if (!is_plain_file_name(name)) fail("not a plain file name");
  return folder_ / name;
}

ReplacementFile& TextFiles::writer() {
  if (!writing_) fail("no file open for writing");
  return *writing_;
}

std::string TextFiles::next_field() {
  if (!reading_.is_open()) fail("no file open for reading");
  std::optional<std::string> field = read_field(reading_);
  // Tested before the missing field, so that a broken read is not reported as the end of the file.
  if (reading_.bad()) fail("cannot read");
  if (!field) fail("read past the end");
  if (field->size() > kLongestField) fail("not a number");
  return std::move(*field);
}

void TextFiles::fail(std::string_view what) {
  // The message is put together before close_all, which empties name_. A bad field in a.txt gives:
  // not a number: "a.txt".
  std::string message(what);
  message += ": \"";
  message += name_;
  message += '"';
  close_all();
  throw FileError(message);
}

}  // namespace platform
