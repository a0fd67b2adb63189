#include "lsp/server_loop.h"

#include <vector>

namespace {

// How long the input must be still before the conversions run: long
// enough for the keystrokes of a word, short enough not to be seen.
constexpr int kSettleMilliseconds = 150;

}  // namespace

void serve(MessageReader& reader, Server& server) {
  while (!server.finished()) {
    std::vector<Frame> frames;
    Frame first;
    if (!reader.nextBuffered(first)) {
      if (server.hasDeferredWork() && !reader.inputArrives(kSettleMilliseconds)) {
        server.doDeferredWork();
        continue;
      }
      first = reader.next();
    }
    frames.push_back(std::move(first));
    Frame more;
    while (frames.back().kind == FrameKind::kMessage && reader.nextBuffered(more)) {
      frames.push_back(std::move(more));
    }
    server.handle(frames);
  }
}

int runServer(ByteSource& input, ByteSink& output, ServerHooks hooks) {
  MessageReader reader(input);
  MessageWriter writer(output);
  Server server(writer, std::move(hooks));
  serve(reader, server);
  return server.exitCode();
}
