#include "customisation/UrlTexture.h"

#include <string_view>

#include "host/Log.h"
#include "host/Renderer.h"
#include "host/Services.h"
#include "host/WebFetch.h"

namespace rodovia {
namespace {

// The URL is the player's text and the reason may quote it: the line stays one line of
// reasonable length, with control characters written out.
std::string shown(std::string_view text, std::size_t max) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text.substr(0, max)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  if (text.size() > max) out += "...";
  return out;
}

std::string whyNoPicture(const WebRequest& request) {
  if (request.result() != WebResult::Success && !request.error().empty()) return request.error();
  if (request.result() != WebResult::Success) return toString(request.result());
  return "the answer holds no picture";
}

}  // namespace

Routine SkinDownloader::downloadRoutine() {
  WebFetch& web = services().web();
  if (web.reachability() == NetworkReachability::NotReachable) co_return;
  if (url.empty()) {
    log().info("No url");
    co_await nextFrame();
    co_return;
  }
  const std::string wanted = url;
  SharedDownloads::Place place;
  SharedDownloads::Answer answer = transfer(web, wanted, place);
  while (answer.turn == SharedDownloads::Turn::Wait) {
    co_await nextFrame();
    answer = transfer(web, wanted, place);
  }
  if (answer.turn == SharedDownloads::Turn::Nothing) co_return;
  const std::shared_ptr<WebRequest> request = std::move(answer.request);
  const std::shared_ptr<Texture> texture =
      services().createTexture(4, 4, TextureFormat::DXT1, false);
  co_await *request;
  if (request->cancelled()) co_return;  // a later request of the component took its place
  // Only a picture goes on the car: a failure must not wipe the skin it has.
  if (!request->loadImageInto(*texture)) {
    const std::string why = whyNoPicture(*request);
    if (failed(wanted, why))
      log().error("Erro ao carregar a textura de " + shown(wanted, 120) + ": " + shown(why, 200));
    co_return;
  }
  succeeded(wanted);
  putOn(texture);
}

void URL_texture::describe(Describer<URL_texture>& d) {
  d.field("url", &URL_texture::url);
  d.field("inputText", &URL_texture::inputText).required();
  d.needsOnObject(Renderer::typeName);
  d.operation("skin", &URL_texture::skin);
}

void URL_texture::skin() {
  url = inputText->text;
  startRoutine("CarregarTextura", CarregarTextura());
}

void URL_texture::putOn(std::shared_ptr<Texture> texture) {
  getComponent<Renderer>().ownMaterial().mainTexture = std::move(texture);
}

SharedDownloads::Answer URL_texture::transfer(WebFetch& web, const std::string& address,
                                              SharedDownloads::Place&) {
  // The skin asked for last is the one wanted: the one still on its way gives way to it.
  if (const std::shared_ptr<WebRequest> earlier = current_.lock()) earlier->cancel();
  std::shared_ptr<WebRequest> started = web.getTexture(address);
  current_ = started;
  return {SharedDownloads::Turn::Download, std::move(started)};
}

void URL_texture0::describe(Describer<URL_texture0>& d) {
  d.field("url", &URL_texture0::url);
  d.field("Field", &URL_texture0::Field).required();
  d.field("Mat", &URL_texture0::Mat).required();
}

void URL_texture0::onFrame() {
  clock_ += services().frameTime();
  url = Field->text;
  startRoutine("Download", Download());
}

void URL_texture0::putOn(std::shared_ptr<Texture> texture) {
  Mat->mainTexture = std::move(texture);
}

SharedDownloads::Answer URL_texture0::transfer(WebFetch& web, const std::string& address,
                                               SharedDownloads::Place& place) {
  return downloads_.ask(web, address, place, clock_);
}

bool URL_texture0::failed(const std::string& address, const std::string& why) {
  return downloads_.failed(address, why, clock_);
}

void URL_texture0::succeeded(const std::string& address) {
  downloads_.succeeded(address);
}

}  // namespace rodovia
