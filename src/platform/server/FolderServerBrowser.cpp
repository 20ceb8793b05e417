// The browser build's folder server: a page can open no listening socket, so a scenario's
// `serve` fails there with a line that says why, and downloads are played against servers of
// the machine's own builds.

#include <stdexcept>

#include "platform/server/FolderServer.h"

namespace httplib {
class Server {};  // never made: cpp-httplib is not part of the browser build
}  // namespace httplib

namespace rodovia {

FolderServer::FolderServer(const std::filesystem::path& folder, int port) {
  throw std::runtime_error("cannot serve " + folder.string() + " on 127.0.0.1:" +
                           std::to_string(port) + ": the browser build has no listening sockets");
}

FolderServer::~FolderServer() = default;

}  // namespace rodovia
