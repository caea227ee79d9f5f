#include "app/QuitSignals.h"

#include <signal.h>

namespace homeward {

namespace {

volatile sig_atomic_t quit_signalled = 0;

void on_quit_signal(int) { quit_signalled = 1; }

}  // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    action.sa_flags = SA_RESETHAND;  // the next one takes its default course
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignalled() { return quit_signalled != 0; }

}  // namespace homeward
