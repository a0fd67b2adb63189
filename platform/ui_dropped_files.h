// Files dropped on a window, as both user-interface layers hand them to
// the window's procedure: one DropFiles message with every file's system
// path (UTF-8), in drop order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui_window.h"

// Calls deliver with the DropFiles message of paths, which it points into;
// nothing when there are none.
template <class Deliver>
void deliverDroppedFiles(const std::vector<std::string>& paths, Deliver deliver) {
  if (paths.empty()) return;
  std::vector<const char*> files;
  for (const std::string& path : paths) files.push_back(path.c_str());
  UiMessage message{};
  message.kind = UiMessageKind::DropFiles;
  message.fileCount = static_cast<int32_t>(files.size());
  message.files = files.data();
  deliver(message);
}
