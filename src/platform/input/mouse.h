#pragma once
// The pointing device as the program sees it: present or not, a button mask (bit 0 left, bit 1
// right, bit 2 middle) and a position in 640x350 screen pixels.
//
// The program reads the buttons only now and then (once a blink of its cursor), and a person's
// click is shorter than that. So the reading of the buttons is latched: a press that went down and
// came up again since the last reading shows as down at the next reading and as up at the one
// after, exactly once; a release and a new press between two readings show as up, then down.
namespace platform {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

struct MouseState {
  int mask = 0;
  int x = 0;
  int y = 0;
  friend bool operator==(const MouseState&, const MouseState&) = default;
};

class Mouse {
 public:
  // --- program side ---
  // 0 when no mouse is present, else its button count (3).
  int button_count() const;
  // The buttons held and the position now. Position starts at the centre of the screen (320, 175).
  // Reading this touches no latch.
  MouseState read() const;
  // A reading of the buttons for press detection: the mask, with the clicks that came and went
  // since the last such reading (see above).
  int read_buttons();
  // How many readings of the buttons the program has made: a host that feeds the mouse step by step
  // waits for the next one (the program reads the position just before).
  unsigned long reading_count() const;
  // Forgets the clicks no reading has seen that have come up again; held buttons stay down (a
  // click while the program takes no input is lost as a key is then).
  void drop_clicks();
  // Moves the pointer: the next read returns (x, y), clamped to 0..639 and 0..349.
  void set_position(int x, int y);
  // Grows by one at every change of buttons or position from either side (hosts use it to tell
  // whether input arrived during a wait).
  unsigned long change_count() const;

  // --- host side ---
  void set_present(bool present);
  // The user moved the pointer to (x, y), clamped as above.
  void move_to(int x, int y);
  // The user pressed or released buttons (any of the mask bits).
  void set_buttons(int mask, bool down);

 private:
  // Counts a change only when the state really differs.
  void change_to(const MouseState& state);

  bool present_ = false;
  MouseState state_{0, 320, 175};
  unsigned long changes_ = 0;
  // Since the last reading of the buttons: those that went down, those that came up; and those
  // that reading gave as down.
  int pressed_ = 0;
  int released_ = 0;
  int seen_down_ = 0;
  unsigned long readings_ = 0;
};

}  // namespace platform
