#pragma once
// Ending the program from outside: a desktop logout, `kill` or Ctrl+C (SIGTERM, SIGHUP,
// SIGINT). The signal handler only raises a flag and wakes the event loop; the window thread
// then runs the program's orderly exit at its next DoEvents, wherever it waits: the main loop,
// a modal window, a message loop of the program's own. So nothing is cut off half written.
//
//   rt::InstallEndRequest([] { frmMain.UnloadWith(rt::vbAppWindows); });
#include <functional>

namespace rt {

// Installs the handlers for SIGTERM, SIGHUP and SIGINT and registers the event source that
// runs `orderlyExit` on the window thread. Runs once per request; requests that come while
// the exit runs are dropped (a later one, after it returned, runs it again). Installing again replaces the exit.
void InstallEndRequest(std::function<void()> orderlyExit);
// Puts the default signal handling back and unregisters the source (tests).
void RemoveEndRequest();
// What the signal handler does (async-signal-safe): raise the flag and wake the loop.
void RequestEnd() noexcept;
// Whether an end was requested and not yet taken by the window thread.
bool EndRequested() noexcept;

} // namespace rt
