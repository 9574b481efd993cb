#pragma once
// The keyboard: a buffer of keys, the keys held down with their typematic repeat, and the
// controller that takes the two-byte typematic command.
//
// A key is its text: one character (code 1..255), or two characters, a zero character and the
// scan code, for an extended key (Up is "\0H"). Keys held down repeat inside the program at the
// rate the program set; the desktop's own repeat is never used or changed.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/input/typematic.h"

namespace platform {

class Keyboard {
 public:
  // Keys beyond this many waiting are dropped, as a full keyboard buffer drops them.
  static constexpr std::size_t kCapacity = 16;

  // --- program side ---
  // Takes the oldest waiting key, or "" when none is waiting. Never waits.
  std::string read_key();
  bool has_key() const;
  // Whether the key read last was put there by a request to close the window, not typed.
  bool last_key_was_close_request() const;

  // The keyboard controller. Takes one byte of a command: 0xF3 starts the typematic command and
  // the next byte is its repeat byte, which sets the delay and rate of held keys at once.
  // Returns false when the keyboard refuses the byte: any other command byte, or any byte while
  // the keyboard is not programmable. Default repeat: delay 500 ms, 10 a second.
  bool send(unsigned char byte);
  Typematic typematic() const;

  // --- host side ---
  // Whether the controller accepts commands (true by default).
  void set_programmable(bool programmable);
  // A key went down at host time t_s: its text is put in the buffer at once; while it stays down it
  // repeats, first after the delay, then once a period. A new key down replaces the held key's
  // repeat (the last key pressed repeats, as on a real keyboard). key_id names the physical key;
  // a second key_down of the key already held is not a new press and is ignored.
  void key_down(int key_id, std::string text, double t_s);
  // The key went up at t_s: repeats due before t_s are still delivered by advance().
  void key_up(int key_id, double t_s);
  // A key without a held state (pressed and released at once).
  void push(const std::string& text);
  // A request to close the window: it types ESC, known as such when read.
  void push_close_request();
  // Puts every repeat due at or before t_s into the buffer.
  void advance(double t_s);
  // Host time of the next repeat, when a key is held.
  std::optional<double> next_repeat_s() const;

 private:
  // The key whose repeat is running. After key_up it stays until advance() has delivered the
  // repeats due before the release.
  struct HeldKey {
    int key_id = 0;
    std::string text;
    double last_s = 0;  // time of the press or of the latest repeat
    bool repeating = false;
    std::optional<double> released_s;
  };

  struct WaitingKey {
    std::string text;
    bool close_request = false;
  };

  void put(const std::string& text, bool close_request = false);

  std::deque<WaitingKey> buffer_;
  bool last_read_closes_ = false;
  std::optional<HeldKey> held_;
  Typematic typematic_;
  bool programmable_ = true;
  bool awaiting_repeat_byte_ = false;
};

}  // namespace platform
