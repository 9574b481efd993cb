/*
 * Routes three signals to a handler that stores the number in a global, which received() reads.
 * The saved actions are globals too, so only one StopSignals may live at a time.
 */
#include "platform/sdl/stop_signals.h"

#include <csignal>

namespace platform::sdl {
namespace {

// The handler can interrupt the program anywhere, so it only stores into a type made for that. A
// later signal replaces an earlier one.
volatile std::sig_atomic_t g_received = 0;

void note_signal(int number) { g_received = number; }

struct sigaction g_previous_int {};
struct sigaction g_previous_term {};
struct sigaction g_previous_hup {};

}  // namespace

StopSignals::StopSignals() {
  g_received = 0;
  struct sigaction action {};
  action.sa_handler = note_signal;
  action.sa_flags = SA_RESTART;  // file writes in progress go on undisturbed
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &g_previous_int);
  sigaction(SIGTERM, &action, &g_previous_term);
  sigaction(SIGHUP, &action, &g_previous_hup);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &g_previous_int, nullptr);
  sigaction(SIGTERM, &g_previous_term, nullptr);
  sigaction(SIGHUP, &g_previous_hup, nullptr);
}

int StopSignals::received() const { return g_received; }

}  // namespace platform::sdl
