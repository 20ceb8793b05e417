#include "platform/net/CurlWebFetch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/posix/Reachability.h"

namespace rodovia {
namespace {

constexpr const char* kStopped = "the download service stopped";
constexpr auto kInterfaceLookEvery = std::chrono::seconds(2);

WebOutcome failure(WebResult result, std::string error, long responseCode = 0) {
  WebOutcome out;
  out.result = result;
  out.error = std::move(error);
  out.responseCode = responseCode;
  return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// URLs in messages are the player's text: keep them short.
std::string shown(std::string_view url) {
  constexpr std::size_t kMax = 120;
  return url.size() <= kMax ? std::string(url) : std::string(url.substr(0, kMax)) + "...";
}

// A file opened for reading, closed with the object.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

  std::size_t read(std::span<std::uint8_t> buffer) const {
    while (true) {
      const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "read");
    }
  }

 private:
  int fd_;
};

// Inside `folder` component by component, and not the folder itself.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (d->empty() && std::next(d) == folder.end()) break;  // a trailing separator
    if (f == file.end() || *f != *d) return false;
  }
  return f != file.end() && !f->empty();
}

WebOutcome decodeAudioFile(const std::filesystem::path& file, const AudioLimits& limits,
                           const WebTransfer& transfer) {
  const OpenFile opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (opened.fd() < 0)
    return failure(WebResult::ConnectionError,
                   "cannot open " + file.string() + ": " + std::strerror(errno));
  struct stat info {};
  if (::fstat(opened.fd(), &info) != 0 || !S_ISREG(info.st_mode))
    return failure(WebResult::ConnectionError, file.string() + " is not a file");
  // An abandoned request ends its decode at the next piece.
  std::atomic<bool> stop{false};
  auto decoded = decodeMpeg(
      [&](std::span<std::uint8_t> buffer) {
        if (transfer.abandoned()) stop.store(true, std::memory_order_release);
        return opened.read(buffer);
      },
      limits, &stop, static_cast<std::int64_t>(info.st_size));
  if (auto* why = std::get_if<std::string>(&decoded))
    return failure(WebResult::DataProcessingError, *why);
  WebOutcome out;
  out.result = WebResult::Success;
  out.clip = std::make_shared<const AudioClip>(std::move(std::get<AudioClip>(decoded)));
  return out;
}

}  // namespace

std::variant<std::filesystem::path, std::string> fileInFolder(std::string_view url,
                                                              const std::filesystem::path& folder) {
  if (!startsWithNoCase(url, "file://")) return "only file:// URLs are read: " + shown(url);
  std::string_view rest = url.substr(7);
  if (startsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/')
    return "only files of this machine (file:///path) are read: " + shown(url);
  if (rest.find('\0') != std::string_view::npos) return "not a file URL: " + shown(url);
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(std::string(rest), ec);
  if (ec) return "cannot resolve " + shown(url) + ": " + ec.message();
  const std::filesystem::path inside = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return "cannot resolve the cache folder: " + ec.message();
  if (!isInside(file, inside)) return shown(url) + " is outside the cache folder";
  return file;
}

CurlWebFetch::CurlWebFetch(std::filesystem::path cacheFolder, FetchLimits limits)
    : cacheFolder_(cacheFolder.empty() ? cacheFolder
                                       : std::filesystem::absolute(std::move(cacheFolder))),
      limits_(limits),
      machine_(static_cast<int>(reachabilityOfThisMachine())),
      lastLook_(std::chrono::steady_clock::now()),
      http_(
          limits.http,
          [this](std::shared_ptr<WebTransfer> transfer, HttpReply reply) {
            onReply(std::move(transfer), std::move(reply));
          },
          [this] { lookAtInterfaces(); }) {
  while (cacheFolder_.has_relative_path() && cacheFolder_.filename().empty())
    cacheFolder_ = cacheFolder_.parent_path();  // no trailing separator
}

CurlWebFetch::~CurlWebFetch() = default;

NetworkReachability CurlWebFetch::reachability() const {
  const int set = override_.load(std::memory_order_relaxed);
  return static_cast<NetworkReachability>(set >= 0 ? set
                                                   : machine_.load(std::memory_order_relaxed));
}

void CurlWebFetch::overrideReachability(std::optional<NetworkReachability> reachability) {
  override_.store(reachability ? static_cast<int>(*reachability) : -1, std::memory_order_relaxed);
}

void CurlWebFetch::lookAtInterfaces() noexcept {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < kInterfaceLookEvery) return;
  lastLook_ = now;
  try {
    machine_.store(static_cast<int>(reachabilityOfThisMachine()), std::memory_order_relaxed);
  } catch (...) {
  }
}

std::unique_ptr<WebRequest> CurlWebFetch::getTexture(std::string_view url) {
  auto transfer = std::make_shared<WebTransfer>(http_.waker());
  auto request = std::make_unique<WebRequest>(transfer);
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
    transfer->finish(failure(WebResult::ConnectionError,
                             "only http:// and https:// URLs are fetched: " + shown(url)));
  else {
    ++started_;
    http_.fetch(std::move(transfer), std::string(url));
  }
  return request;
}

std::unique_ptr<WebRequest> CurlWebFetch::getAudioClip(std::string_view url, AudioType type) {
  auto transfer = std::make_shared<WebTransfer>();
  auto request = std::make_unique<WebRequest>(transfer);
  if (type != AudioType::Mpeg) {
    transfer->finish(failure(WebResult::DataProcessingError, "only MPEG audio is decoded"));
    return request;
  }
  decoder_.post({[transfer, url = std::string(url), folder = cacheFolder_, limits = limits_.audio] {
                   if (transfer->abandoned()) return;
                   if (folder.empty())
                     return transfer->finish(
                         failure(WebResult::ConnectionError, "this run has no cache folder"));
                   auto file = fileInFolder(url, folder);
                   if (auto* why = std::get_if<std::string>(&file))
                     return transfer->finish(failure(WebResult::ConnectionError, *why));
                   transfer->finish(
                       decodeAudioFile(std::get<std::filesystem::path>(file), limits, *transfer));
                 },
                 [transfer] { transfer->finish(failure(WebResult::ConnectionError, kStopped)); }});
  return request;
}

void CurlWebFetch::onReply(std::shared_ptr<WebTransfer> transfer, HttpReply reply) noexcept {
  try {
    if (reply.status >= 400)
      return transfer->finish(
          failure(WebResult::ProtocolError, "HTTP " + std::to_string(reply.status), reply.status));
    if (reply.tooLarge)
      return transfer->finish(failure(
          WebResult::DataProcessingError,
          "the answer is larger than " + std::to_string(limits_.http.maxBodyBytes) + " bytes",
          reply.status));
    if (!reply.transferred)
      return transfer->finish(failure(WebResult::ConnectionError, reply.error, reply.status));
    // The body keeps its transfer's place among the few that may hold one until it is decoded.
    auto body = std::make_shared<std::vector<std::uint8_t>>(std::move(reply.body));
    auto lease = std::make_shared<HttpFetcher::Lease>(std::move(reply.lease));
    decoder_.post(
        {[transfer, body, lease, status = reply.status, limits = limits_.pictures] {
           if (transfer->abandoned()) return;
           auto decoded = decodePicture(*body, limits);
           if (auto* why = std::get_if<std::string>(&decoded))
             return transfer->finish(failure(WebResult::DataProcessingError, *why, status));
           WebOutcome out;
           out.result = WebResult::Success;
           out.responseCode = status;
           out.image = std::make_shared<const Image>(std::move(std::get<Image>(decoded)));
           transfer->finish(std::move(out));
         },
         [transfer] { transfer->finish(failure(WebResult::ConnectionError, kStopped)); }});
  } catch (...) {
    try {
      transfer->finish(failure(WebResult::DataProcessingError, "out of memory for the download"));
    } catch (...) {
    }
  }
}

}  // namespace rodovia
