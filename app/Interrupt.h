#pragma once
// SIGINT and SIGTERM end a session cleanly: the handler only notes the signal, and every wait of the
// program sees it and stops, so the servers are stopped and the temporary folders removed as at a
// normal end.
namespace app {

void installInterruptHandlers();
bool interrupted();
int interruptSignal();  // 0 when none came
// The exit status of a program ended by the signal: 128 + its number.
int interruptedStatus();

}  // namespace app
