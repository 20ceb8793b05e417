#include "platform/server/FolderServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include "platform/server/ListeningThread.h"

#include <stdexcept>
#include <string>

namespace rodovia {

FolderServer::FolderServer(const std::filesystem::path& folder, int port)
    : server_(std::make_unique<httplib::Server>()) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw std::runtime_error(folder.string() + " is not a folder");
  // Small answers go out at once rather than waiting on the client's delayed acknowledgement.
  server_->set_tcp_nodelay(true);
  // A port that another server let go of a moment ago keeps the connections it closed in
  // TIME_WAIT for a minute; SO_REUSEADDR binds it all the same. The library's default on Linux is
  // SO_REUSEPORT alone, which is refused while those connections last, and which would also let
  // a second server share the port.
  server_->set_socket_options([](socket_t sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  if (!server_->set_mount_point("/", std::filesystem::absolute(folder).string()))
    throw std::runtime_error("cannot serve " + folder.string());
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else if (server_->bind_to_port("127.0.0.1", port)) {
    port_ = port;
  }
  if (port_ <= 0)
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                             " (is it taken?)");
  listening_ = std::make_unique<ListeningThread>(*server_);
}

FolderServer::~FolderServer() = default;

}  // namespace rodovia
