#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include "platform/Files.h"

namespace platform::web {
namespace {

// The page's script (pre.js) queues the write, one at a time, and counts those finished.
EM_JS(void, AskPageToStoreFiles, (), { Module.klondikeStoreFiles(); });

}  // namespace

void WriteReplacedFilesThrough() {
  ListenForReplacedFiles([](const std::string& /*path*/) { AskPageToStoreFiles(); });
}

}  // namespace platform::web
