#pragma once
// The share link: a drawing file's text carried in a link's fragment, so that no server ever sees
// it. The fragment is "#drawing=" and the text compressed as raw deflate (RFC 1951, the browser's
// 'deflate-raw'), in base64url without padding (RFC 4648, section 5). The page writes and reads the
// same form; tests/share_link/data holds examples both sides are checked against.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

inline constexpr std::string_view kShareFragmentStart = "#drawing=";
// The longest fragment a link may have, so that with the page's address it stays within what
// mail, chat and browsers pass on whole.
inline constexpr std::size_t kLongestShareFragment = 32000;
// The longest drawing text a link may unpack to: far beyond any drawing the program records,
// and small enough that a hostile link cannot fill the memory.
inline constexpr std::size_t kLongestSharedText = 1 << 20;

// The fragment (starting "#drawing=") for a drawing's text; empty when it would be longer than
// kLongestShareFragment.
std::string share_fragment(std::string_view drawing_text);

// A link that is not one, or is damaged; `why` says which in a sentence.
struct ShareLinkError {
  std::string why;
};

// Whether `text` is written as a share link: a whole link or its fragment, with or without '#'.
bool looks_like_share_link(std::string_view text);
// Whether a command line's drawing argument is a link: written as one, with no file of that name.
bool names_share_link(const std::string& argument);

// The drawing text a link (a whole link, or its fragment with or without '#') carries, or why not.
std::variant<std::string, ShareLinkError> shared_drawing_text(std::string_view link);

}  // namespace platform
