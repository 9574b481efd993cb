/*
 * Reads one field per call, peeking before it takes a byte, so whatever ends a field is still
 * there to decide what else is consumed.
 */
#include "platform/files/field_reader.h"

namespace platform {
namespace {

constexpr int kEndOfFileByte = 26;

bool at_end(int c) { return c == std::istream::traits_type::eof() || c == kEndOfFileByte; }
bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool is_line_end(int c) { return c == '\r' || c == '\n'; }
bool ends_field(int c) { return at_end(c) || is_blank(c) || c == ',' || is_line_end(c); }

void skip_blanks(std::istream& in) {
  while (is_blank(in.peek())) in.get();
}

void skip_blanks_and_line_ends(std::istream& in) {
  while (is_blank(in.peek()) || is_line_end(in.peek())) in.get();
}

}  // namespace

std::optional<std::string> read_field(std::istream& in) {
  skip_blanks_and_line_ends(in);
  // Byte 26 is left unread, so later calls end here too.
  if (at_end(in.peek())) return std::nullopt;
  std::string field;
  while (!ends_field(in.peek())) {
    if (field.size() > kLongestField) return field;
    field.push_back(static_cast<char>(in.get()));
  }
  // In "1 ,2" the blank must go first, or the comma would stay and the next call would return an
  // empty field.
  skip_blanks(in);
  const int separator = in.peek();
  if (separator == ',' || separator == '\n') {
    in.get();
  } else if (separator == '\r') {
    in.get();
    if (in.peek() == '\n') in.get();
  }
  return field;
}

}  // namespace platform
