#pragma once

#include <QStringList>

class TSingleInstance;

// A later start of the editor: it hands its command line to the instance already running and ends.
namespace SecondStart {

// How long a later start waits for the running instance to take its command line.
constexpr int kAnswerTimeoutMs = 20000;

// Hands parameters (names already made absolute) to the running instance and waits at most
// timeoutMs for it to take them. Returns the process's exit code: 0 when they were taken; 1 after
// telling the user that the running instance did not answer (a hung instance must not make every
// later start hang silently).
int handOver(TSingleInstance &instance, const QStringList &parameters, int timeoutMs = kAnswerTimeoutMs);

} // namespace SecondStart
