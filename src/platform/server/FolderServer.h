#pragma once
// Serves the files of one folder over HTTP on 127.0.0.1, on a thread of its own, for as long as
// the object lives: what a scenario's `serve` starts, so downloads can be played without
// reaching beyond the machine. Only that address is bound; paths that climb out of the folder
// are refused.

#include <filesystem>
#include <memory>

namespace httplib {
class Server;
}

namespace rodovia {

class ListeningThread;

class FolderServer {
 public:
  // Port 0 takes any free port. Throws std::runtime_error when the folder is not one or the port
  // cannot be had.
  FolderServer(const std::filesystem::path& folder, int port);
  ~FolderServer();
  FolderServer(const FolderServer&) = delete;
  FolderServer& operator=(const FolderServer&) = delete;

  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::unique_ptr<ListeningThread> listening_;
};

}  // namespace rodovia
