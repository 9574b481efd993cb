#include "platform/input/keyboard.h"

#include <cmath>
#include <utility>

namespace platform {
namespace {
constexpr unsigned char kSetTypematicCommand = 0xF3;
}  // namespace

std::string Keyboard::read_key() {
  if (buffer_.empty()) return {};
  std::string key = std::move(buffer_.front().text);
  last_read_closes_ = buffer_.front().close_request;
  buffer_.pop_front();
  return key;
}

bool Keyboard::last_key_was_close_request() const { return last_read_closes_; }

bool Keyboard::has_key() const { return !buffer_.empty(); }

bool Keyboard::send(unsigned char byte) {
  if (!programmable_) return false;
  if (awaiting_repeat_byte_) {
    awaiting_repeat_byte_ = false;
    typematic_ = decode_typematic(byte);
    return true;
  }
  if (byte != kSetTypematicCommand) return false;
  awaiting_repeat_byte_ = true;
  return true;
}

Typematic Keyboard::typematic() const { return typematic_; }

void Keyboard::set_programmable(bool programmable) { programmable_ = programmable; }

void Keyboard::key_down(int key_id, std::string text, double t_s) {
  advance(t_s);
  if (held_ && held_->key_id == key_id && !held_->released_s) return;
  put(text);
  held_ =
      HeldKey{.key_id = key_id, .text = std::move(text), .last_s = t_s, .repeating = false, .released_s = {}};
}

void Keyboard::key_up(int key_id, double t_s) {
  if (!held_ || held_->key_id != key_id || held_->released_s) return;
  held_->released_s = t_s;
  if (!next_repeat_s()) held_.reset();
}

void Keyboard::push(const std::string& text) { put(text); }

void Keyboard::push_close_request() { put("\x1b", true); }

void Keyboard::advance(double t_s) {
  for (std::optional<double> next = next_repeat_s(); next && *next <= t_s; next = next_repeat_s()) {
    put(held_->text);
    held_->last_s = *next;
    held_->repeating = true;
  }
  if (!next_repeat_s()) held_.reset();
}

std::optional<double> Keyboard::next_repeat_s() const {
  if (!held_) return std::nullopt;
  // Computed from the current setting, so a new repeat byte takes effect at once.
  // Repeat times are sums of periods: kept to whole microseconds so that rounding error cannot put
  // a repeat just before a release that falls exactly on it (a 1 s hold gives 6 keys, not 7).
  const double unrounded = held_->last_s + (held_->repeating ? typematic_.period_s : typematic_.delay_s);
  const double next = std::round(unrounded * 1e6) / 1e6;
  if (held_->released_s && next >= *held_->released_s) return std::nullopt;
  return next;
}

void Keyboard::put(const std::string& text, bool close_request) {
  // An empty text is no key: it would leave has_key() true with nothing to read.
  if (text.empty() || buffer_.size() >= kCapacity) return;
  buffer_.push_back({text, close_request});
}

}  // namespace platform
