// The browser build's folder server. A page can open no listening socket, so it asks the machine
// that serves the page (scripts/serve-web, the page's tests) to serve the folder on 127.0.0.1
// instead: POST /rodovia/serve with the folder, as the page's files name it, and the port; the
// same folder of the project is served there until POST /rodovia/unserve. Under Node.js, where
// there is no page, and from a host that does not serve folders, `serve` fails with the reason.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/server/FolderServer.h"

namespace httplib {
class Server {};  // never made: cpp-httplib is not part of the browser build
}  // namespace httplib

namespace rodovia {

class ListeningThread {};  // never made: the page's host listens instead

namespace {

// "port N" when served, else why not; to be freed.
// clang-format off
EM_JS(char*, askThePageHost, (const char* action, const char* folder, int port), {
  if (typeof XMLHttpRequest === "undefined" || typeof location === "undefined" ||
      !location.protocol.startsWith("http"))
    return allocateUTF8("the browser build has no listening sockets, and no page whose host could serve");
  const request = new XMLHttpRequest();
  try {
    request.open("POST", "/rodovia/" + UTF8ToString(action), false);
    request.setRequestHeader("Content-Type", "application/json");
    request.send(JSON.stringify({folder: UTF8ToString(folder), port: port}));
  } catch (error) {
    return allocateUTF8("the page's host cannot be asked: " + error);
  }
  if (request.status === 200) return allocateUTF8("port " + request.responseText.trim());
  if (request.status === 404)
    return allocateUTF8("the page's host does not serve folders (scripts/serve-web does)");
  return allocateUTF8(request.responseText.trim() || "the page's host answered " + request.status);
});
// clang-format on

std::string ask(const char* action, const std::string& folder, int port) {
  const std::unique_ptr<char, decltype(&std::free)> answer(
      askThePageHost(action, folder.c_str(), port), &std::free);
  return answer ? answer.get() : "no answer";
}

}  // namespace

FolderServer::FolderServer(const std::filesystem::path& folder, int port) {
  // The page's files are the project's, unpacked at the root of the page's file system.
  const std::string relative = folder.lexically_normal().relative_path().string();
  const std::string answer = ask("serve", relative, port);
  if (!answer.starts_with("port "))
    throw std::runtime_error("cannot serve " + folder.string() +
                             " on 127.0.0.1:" + std::to_string(port) + ": " + answer);
  port_ = std::atoi(answer.c_str() + 5);
}

FolderServer::~FolderServer() {
  ask("unserve", "", port_);
}

}  // namespace rodovia
