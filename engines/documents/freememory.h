#pragma once

#include <QtGlobal>

// The memory this process can still take without the system running short, in bytes, or -1 when
// the system does not say: on Linux the smallest of what the system has available (swap included),
// what the process's control groups still allow and what its address-space limit leaves; on
// Windows the smaller of the available commit charge and address space.
qint64 FreeMemory();
