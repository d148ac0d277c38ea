#pragma once
// A stop asked for from outside (SIGINT, SIGTERM): long runs check it between frames and end
// cleanly, so the preferences are saved and the exit code tells which signal stopped the run.
namespace eng::Interrupt {

void InstallHandlers();       // SIGINT and SIGTERM set the request instead of killing the process
bool Requested();
int Signal();                 // the signal that asked, 0 when none
void Request(int signal);     // as the handler does (tests)
void Clear();
int ExitCode();               // 128 + the signal (130 for SIGINT, 143 for SIGTERM), 0 when none

}  // namespace eng::Interrupt
