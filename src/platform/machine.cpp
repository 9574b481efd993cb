#include "platform/machine.h"

#include <utility>

namespace platform {

Machine::Machine(Host& the_host, std::filesystem::path folder)
    : host(the_host), speaker(the_host), clock(the_host), files(std::move(folder)) {
  host.attach(*this);
}

std::string Machine::read_key() {
  host.poll();
  return keyboard.read_key();
}

void Machine::wait_for_input(double seconds) { host.wait_for_input(host.now_s() + seconds); }

void Machine::wait_for_input() { host.wait_for_input(Host::kForever); }

}  // namespace platform
