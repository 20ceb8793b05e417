#include "customisation/UrlTexture.h"

#include "host/Log.h"
#include "host/Renderer.h"
#include "host/Services.h"
#include "host/WebFetch.h"

namespace rodovia {

Routine SkinDownloader::downloadRoutine() {
  WebFetch& web = services().web();
  if (web.reachability() == NetworkReachability::NotReachable) co_return;
  if (url.empty()) {
    log().info("No url");
    co_await nextFrame();
    co_return;
  }
  const std::string wanted = url;
  const std::shared_ptr<Texture> texture =
      services().createTexture(4, 4, TextureFormat::DXT1, false);
  SharedDownloads::Place place;
  std::shared_ptr<WebRequest> request = transfer(web, wanted, place);
  while (request == nullptr) {
    co_await nextFrame();
    request = transfer(web, wanted, place);
  }
  co_await *request;
  request->loadImageInto(*texture);
  putOn(texture);
}

void URL_texture::describe(Describer<URL_texture>& d) {
  d.field("url", &URL_texture::url);
  d.field("inputText", &URL_texture::inputText);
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

std::shared_ptr<WebRequest> URL_texture::transfer(WebFetch& web, const std::string& address,
                                                  SharedDownloads::Place&) {
  return web.getTexture(address);
}

void URL_texture0::describe(Describer<URL_texture0>& d) {
  d.field("url", &URL_texture0::url);
  d.field("Field", &URL_texture0::Field);
  d.field("Mat", &URL_texture0::Mat);
}

void URL_texture0::onFrame() {
  url = Field->text;
  startRoutine("Download", Download());
}

void URL_texture0::putOn(std::shared_ptr<Texture> texture) {
  Mat->mainTexture = std::move(texture);
}

std::shared_ptr<WebRequest> URL_texture0::transfer(WebFetch& web, const std::string& address,
                                                   SharedDownloads::Place& place) {
  return downloads_.request(web, address, place);
}

}  // namespace rodovia
