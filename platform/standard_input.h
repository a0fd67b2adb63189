// Standard input as a byte stream, for a program that speaks a protocol
// over its standard input and output (the language server).
//
// Bytes pass unchanged, with no line-end or character translation. A read
// returns what is there, at least one byte, as soon as something is: it
// waits only while nothing has arrived.
#pragma once
#include <cstddef>

// Gets the process ready to speak over its standard streams: on Linux a
// write into a pipe whose reader is gone then fails instead of ending the
// process (SIGPIPE ignored), so a client that disappears ends the program
// cleanly; on Windows nothing is needed.
void prepareProtocolStreams();

// Reads up to size bytes of standard input into `into`: the count read, 0
// at the end of the input (the writer closed it), -1 on an error.
long readStandardInput(void* into, size_t size);

// Waits up to milliseconds for standard input: true as soon as a read would
// not wait (bytes have arrived, the input ended or failed), false when the
// time ran out first.
bool standardInputArrives(int milliseconds);
