/*
 * Packs a drawing's text into a link's fragment and unpacks it again. On the way out
 * share_fragment() compresses the text, then writes the bytes in base64url. On the way in
 * payload() cuts the data out of the link, shared_drawing_text() checks its length before
 * decoding, from_base64url() restores the bytes and inflate_raw() expands them under a size limit.
 * What is wrong with a link comes back as a ShareLinkError value.
 */
#include "platform/share_link/share_link.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Without the '#', because payload() has already cut the link after it.
constexpr std::string_view kFragmentKey = kShareFragmentStart.substr(1);
// Raw deflate: no zlib header or checksum, as the browser's 'deflate-raw' writes it.
constexpr int kRawDeflateWindowBits = -15;
constexpr int kMemoryLevel = 8;

// Bits gather at the low end of `bits`, and `count` says how many still wait. "M" (01001101) gives
// 010011, 'T'; the last two bits, 01, are filled up with zeros to 010000, 'Q', so the result is
// "TQ".
std::string base64url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    count += 8;
    while (count >= 6) {
      count -= 6;
      out += kAlphabet[(bits >> count) & 63];
    }
  }
  if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63];
  return out;
}

// The reverse of base64url(): "TQ" is 19 and 16, twelve bits in all, whose upper eight are 77,
// "M". The four filler bits left over are dropped unchecked. A character outside the alphabet, '='
// included, fails the whole text.
std::optional<std::string> from_base64url(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const std::size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    bits = ((bits << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  // Five characters, for example, hold 30 bits: three bytes and six bits over.
  if (count >= 6) return std::nullopt;  // one character left over: no whole byte in it
  return out;
}

std::string deflate_raw(std::string_view text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  // The bound covers the largest possible output, so a single Z_FINISH call can complete;
  // total_out then trims the string to what was written.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END ? out : std::string();
}

std::variant<std::string, ShareLinkError> inflate_raw(std::string_view bytes) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflateWindowBits) != Z_OK) return ShareLinkError{"cannot unpack the link"};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string text;
  std::array<char, 16384> chunk{};
  int result = Z_OK;
  bool too_long = false;
  // The limit is checked after each chunk, so the text can pass kLongestSharedText by at most one
  // chunk, 16384 bytes, before the loop stops.
  while (result == Z_OK && !too_long) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    // A full chunk may leave output waiting inside zlib even when the input is used up, so only a
    // chunk with room left proves that the data ended early.
    result = inflate(&stream, Z_NO_FLUSH);
    text.append(chunk.data(), chunk.size() - stream.avail_out);
    too_long = text.size() > kLongestSharedText;
    // Input used up before the end of the compressed data: the link was cut short.
    if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;
  }
  // Bytes left after the end of the compressed data count as damage too.
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && !too_long;
  inflateEnd(&stream);
  // Tested before `whole`, which is also false in this case, so that the message names the real
  // reason.
  if (too_long) return ShareLinkError{"the link unpacks to more than any drawing holds"};
  if (!whole) return ShareLinkError{"the link is damaged or cut short"};
  return text;
}

// The part after "drawing=", or nothing when the text is not written as a share link.
std::optional<std::string_view> payload(std::string_view link) {
  // As pasted: blanks and line ends around it are no part of it.
  const std::size_t first = link.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  link = link.substr(first, link.find_last_not_of(" \t\r\n") - first + 1);
  // A whole link loses everything up to its first '#'; a bare "drawing=abc" has none and passes as
  // it is. Both give "abc".
  if (const std::size_t hash = link.find('#'); hash != std::string_view::npos) link.remove_prefix(hash + 1);
  if (!link.starts_with(kFragmentKey)) return std::nullopt;
  link.remove_prefix(kFragmentKey.size());
  return link;
}

}  // namespace

std::string share_fragment(std::string_view drawing_text) {
  std::string fragment = std::string(kShareFragmentStart) + base64url(deflate_raw(drawing_text));
  return fragment.size() <= kLongestShareFragment ? fragment : std::string();
}

bool looks_like_share_link(std::string_view text) { return payload(text).has_value(); }

bool names_share_link(const std::string& argument) {
  std::error_code error;
  // A link can be longer than the file system accepts as a name. With the error code, exists()
  // then answers false instead of throwing, and the argument counts as a link.
  return looks_like_share_link(argument) && !std::filesystem::exists(argument, error);
}

std::variant<std::string, ShareLinkError> shared_drawing_text(std::string_view link) {
  const std::optional<std::string_view> data = payload(link);
  if (!data) return ShareLinkError{"not a drawing's link (it has no \"#drawing=\")"};
  // Adding the start back applies the same limit as share_fragment(): 9 characters of start leave
  // at most 31991 of data.
  if (data->size() + kShareFragmentStart.size() > kLongestShareFragment)
    return ShareLinkError{"the link is longer than a drawing's link can be"};
  const std::optional<std::string> bytes = from_base64url(*data);
  if (!bytes || bytes->empty()) return ShareLinkError{"the link is damaged or cut short"};
  return inflate_raw(*bytes);
}

}  // namespace platform
