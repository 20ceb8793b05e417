// The folder server of a scenario's `serve`: one stopped at once, before its thread has begun to
// listen, stops all the same (a stop asked for too early used to be missed, and the run hung);
// and one on a port whose last server has just closed its connections.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/server/FolderServer.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

TEST(FolderServer, OneStoppedRightAfterItStartsStops) {
  const SceneFolder folder;
  for (int i = 0; i < 200; ++i) {
    const FolderServer server(folder.path(), 0);
    EXPECT_GT(server.port(), 0);
  }
}

// A file descriptor closed when it goes out of scope.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() { close(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

// Listens on a free port of 127.0.0.1, takes one connection and closes it from the server's end
// first, as a server stopping with a browser's connection open does: the port is left with a
// connection in TIME_WAIT. Returns the port.
int portJustLetGo() {
  Socket listener(socket(AF_INET, SOCK_STREAM, 0));
  const int yes = 1;
  setsockopt(listener.fd(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  if (bind(listener.fd(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener.fd(), 1) != 0 ||
      getsockname(listener.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return -1;
  const int port = ntohs(address.sin_port);
  Socket client(socket(AF_INET, SOCK_STREAM, 0));
  const sockaddr_in target = loopback(port);
  if (connect(client.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0)
    return -1;
  Socket accepted(accept(listener.fd(), nullptr, nullptr));
  accepted.close();  // the server's end closes first: its side keeps the TIME_WAIT
  char byte = 0;
  (void)read(client.fd(), &byte, 1);  // the end of the stream: the close has arrived
  return port;
}

TEST(FolderServer, ServesAPortWhoseLastServerHasJustClosedItsConnections) {
  const SceneFolder folder;
  const int port = portJustLetGo();
  ASSERT_GT(port, 0);
  const FolderServer server(folder.path(), port);
  EXPECT_EQ(server.port(), port);
}

}  // namespace
}  // namespace rodovia::test
