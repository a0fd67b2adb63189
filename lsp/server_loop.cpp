#include "lsp/server_loop.h"

#include <vector>

int runServer(ByteSource& input, ByteSink& output, ServerHooks hooks) {
  MessageReader reader(input);
  MessageWriter writer(output);
  Server server(writer, std::move(hooks));
  while (!server.finished()) {
    std::vector<Frame> frames;
    frames.push_back(reader.next());
    Frame more;
    while (frames.back().kind == FrameKind::kMessage && reader.nextBuffered(more)) {
      frames.push_back(std::move(more));
    }
    server.handle(frames);
  }
  return server.exitCode();
}
