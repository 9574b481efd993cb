#pragma once
// The reading rules of text files, over any stream of bytes.
//
// A field is the text of one number: blanks (spaces and tabs) and line ends before it are skipped
// (a blank line means nothing), and it ends
// at a comma, blank or line end (CR, LF); then blanks and one comma or one line end (CR LF, CR or
// LF) are consumed. Byte 26 ends the file wherever it stands. Any bytes at all are safe: a NUL or
// any other byte that cannot end a field is part of it, for the number parser to refuse.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace platform {

// Longer than any number. A field that goes on past it is cut after kLongestField + 1 characters,
// the rest left unread, so that no file (a huge one, or a device that never ends) can make a field
// grow without bound.
inline constexpr std::size_t kLongestField = 255;

// The next field, possibly empty (a comma where a number should be); nullopt at the end of the
// file. A read error also ends the stream: the caller tells it apart by in.bad().
std::optional<std::string> read_field(std::istream& in);

}  // namespace platform
