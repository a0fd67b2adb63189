#include "lsp/server_loop.h"

#include <vector>

void serve(MessageReader& reader, Server& server) {
  while (!server.finished()) {
    std::vector<Frame> frames;
    frames.push_back(reader.next());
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
