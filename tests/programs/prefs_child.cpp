// A process of its own around the preference store, for the tests that kill it or run it as
// another user:
//   prefs_child [--as-nobody] write DIR       counts up for ever: round n writes "n" and a newline
//                                             on standard output, then sets k1 ... k5 to n, the
//                                             first n one more than any value already stored
//   prefs_child [--as-nobody] read DIR KEY... prints "KEY=VALUE" or "KEY absent" for each key,
//                                             then sets each key to -1 and exits
//   prefs_child create DIR KEY VALUE GO       waits until the file GO exists, opens the store
//                                             (making it, when it is new), sets KEY to VALUE,
//                                             writes it and prints "persistent" or "in memory"
// --as-nobody drops to user and group 65534 first (root only), so that a folder's permissions
// hold. The store's log lines go to standard error as "[error] text" and "[info] text".

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/Log.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

class ErrorStreamLog final : public rodovia::Log {
 public:
  void info(std::string_view text) override { std::cerr << "[info] " << text << std::endl; }
  void error(std::string_view text) override { std::cerr << "[error] " << text << std::endl; }
};

constexpr const char* kKeys[] = {"k1", "k2", "k3", "k4", "k5"};

int write(const std::string& folder) {
  ErrorStreamLog log;
  // Commits follow each other closely, so that kills land during them too.
  rodovia::SqlitePrefs store(folder, log, {std::chrono::milliseconds(1)});
  float next = 1.0f;
  for (const char* key : kKeys) next = std::max(next, store.getFloat(key) + 1.0f);
  for (;; next += 1.0f) {
    const std::string line = std::to_string(static_cast<long>(next)) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    for (const char* key : kKeys) store.setFloat(key, next);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

int read(const std::string& folder, const std::vector<std::string>& keys) {
  ErrorStreamLog log;
  rodovia::SqlitePrefs store(folder, log);
  for (const std::string& key : keys) {
    if (store.hasKey(key))
      std::cout << key << "=" << store.getFloat(key) << "\n";
    else
      std::cout << key << " absent\n";
  }
  for (const std::string& key : keys) store.setFloat(key, -1.0f);
  return 0;
}

// Many children wait for one moment to open the store together.
int create(const std::string& folder, const std::string& key, float value, const std::string& go) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::access(go.c_str(), F_OK) != 0) {
    if (std::chrono::steady_clock::now() > giveUp) return 3;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ErrorStreamLog log;
  rodovia::SqlitePrefs store(folder, log);
  store.setFloat(key, value);
  const bool written = store.flush();
  std::cout << (store.persistent() && written ? "persistent" : "in memory") << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--as-nobody") {
    args.erase(args.begin());
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
      std::perror("prefs_child: cannot become nobody");
      return 3;
    }
  }
  if (args.size() == 2 && args[0] == "write") return write(args[1]);
  if (args.size() == 5 && args[0] == "create")
    return create(args[1], args[2], std::stof(args[3]), args[4]);
  if (args.size() >= 2 && args[0] == "read")
    return read(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
  std::cerr << "usage: prefs_child [--as-nobody] write DIR | read DIR KEY... | "
               "create DIR KEY VALUE GO\n";
  return 2;
}
