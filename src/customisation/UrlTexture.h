#pragma once
// Skins downloaded from a URL the player types. URL_texture fetches when a button calls `skin`
// and puts the picture on its own object's renderer, as that renderer's own copy of the
// material; URL_texture0 fetches in every frame whatever its field holds and puts each picture
// on the shared material `Mat`, so every object that uses it changes.
//
// Both run one shape of routine (CarregarTextura, Download). First step: nothing at all while
// the network cannot be reached; "No url" and one frame's wait for an empty URL; otherwise a
// placeholder texture (4 x 4 DXT1, no mipmaps) and a download. Once the download is complete the
// picture is loaded into the placeholder and the placeholder goes on the target. A download that
// brought no picture (an HTTP error, an answer that is not a picture, no connection) changes
// nothing on the car: the skin it had stays, and the error line "Erro ao carregar a textura de
// URL: why" says what went wrong, once for each failed transfer of URL_texture; URL_texture0
// waits before it fetches a failed URL again and tells a failure once while it stays the same
// (SharedDownloads). The placeholder is made only by a routine that downloads. A new request of
// URL_texture replaces its earlier one still on its way, which then ends without a word: the skin
// asked for last is the one that stays. URL_texture0's downloads are bounded by SharedDownloads.

#include <memory>
#include <string>

#include "customisation/SharedDownloads.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/Material.h"
#include "host/Ref.h"
#include "host/Routine.h"
#include "host/Ui.h"

namespace rodovia {

class SkinDownloader : public Component {
 public:
  std::string url;  // the URL the next routine fetches, read in its first step

 protected:
  Routine downloadRoutine();
  // Where the loaded texture goes, in the step after the download.
  virtual void putOn(std::shared_ptr<Texture> texture) = 0;
  // What the routine at `place` that wants `url` does now: download it, wait its turn, or end.
  virtual SharedDownloads::Answer transfer(WebFetch& web, const std::string& url,
                                           SharedDownloads::Place& place) = 0;
  // The transfer of `url` brought no picture, for `why`: whether the failure is told.
  virtual bool failed(const std::string& /*url*/, const std::string& /*why*/) { return true; }
  // The transfer of `url` brought its picture.
  virtual void succeeded(const std::string& /*url*/) {}
};

class URL_texture : public SkinDownloader {
 public:
  static constexpr const char* typeName = "URL_texture";
  static void describe(Describer<URL_texture>& d);

  Ref<UiInputField> inputText;

  // Takes the field's text and starts a download routine.
  void skin();

 private:
  Routine CarregarTextura() { return downloadRoutine(); }
  void putOn(std::shared_ptr<Texture> texture) override;
  SharedDownloads::Answer transfer(WebFetch& web, const std::string& url,
                                   SharedDownloads::Place& place) override;

  std::weak_ptr<WebRequest> current_;  // the transfer of the latest request, while on its way
};

class URL_texture0 : public SkinDownloader {
 public:
  static constexpr const char* typeName = "URL_texture0";
  static void describe(Describer<URL_texture0>& d);

  Ref<UiInputField> Field;
  MaterialRef Mat;

  // Takes the field's text and starts a download routine, every frame.
  void onFrame() override;

 private:
  Routine Download() { return downloadRoutine(); }
  void putOn(std::shared_ptr<Texture> texture) override;
  SharedDownloads::Answer transfer(WebFetch& web, const std::string& url,
                                   SharedDownloads::Place& place) override;
  bool failed(const std::string& url, const std::string& why) override;
  void succeeded(const std::string& url) override;

  SharedDownloads downloads_;
  double clock_ = 0.0;  // game time since the component's first frame, in seconds
};

}  // namespace rodovia
