#include "platform/machine.h"

#include <utility>

namespace platform {

Machine::Machine(Host& the_host, FilesPlace folder)
    : host(the_host),
      timeline(the_host),
      speaker(the_host, timeline),
      clock(the_host),
      files(std::move(folder)) {
  host.attach(*this);
}

std::string Machine::read_key() {
  host.poll();
  return keyboard.read_key();
}

void Machine::wait_for_input(double seconds) {
  host.wait_for_input(host.now_s() + seconds);
  // Woken by a person (or the time running out), the program carries on from now.
  timeline.reach(host.now_s());
}

void Machine::wait_for_input() {
  host.wait_for_input(Host::kForever);
  timeline.reach(host.now_s());
}

}  // namespace platform
