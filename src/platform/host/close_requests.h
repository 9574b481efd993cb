#pragma once
// What a request to close the program's window means. The first one asks the program's own
// questions, as ESC does; a further request within kSameRequest_s of it is the same request (a
// double click on the close button); a later one is the user insisting, and ends the program from
// outside (the program keeps an unsaved drawing, see errors.h ForcedStop).
namespace platform {

class CloseRequests {
 public:
  static constexpr double kSameRequest_s = 0.5;

  enum class Meaning { TypeEscape, SameRequest, EndNow };

  // A close request at host time now_s.
  Meaning request(double now_s);

 private:
  bool requested_ = false;
  double first_s_ = 0;
};

}  // namespace platform
