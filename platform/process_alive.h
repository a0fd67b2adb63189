// Whether another process is still running, asked by its process id, for a
// program that should end when the program that started it has (the
// language server and its editor).
#pragma once
#include <cstdint>

// False once no process has the id; true while one does, also when it may
// not be inspected further (it belongs to another user).
bool processIsRunning(int64_t processId);
