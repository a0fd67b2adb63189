// The server's whole run over a pair of byte streams: frames read, handed
// to the server in the groups that arrived together, until it is finished.
#pragma once
#include "lsp/byte_streams.h"
#include "lsp/server.h"

/// Hands the reader's frames to the server until it is finished; when no
/// frame has come for a moment, the server's deferred work runs.
void serve(MessageReader& reader, Server& server);
/// The exit status: 0 after shutdown and exit, 1 for an end without them.
int runServer(ByteSource& input, ByteSink& output, ServerHooks hooks);
