#pragma once
// What the running game offers components beyond their scene.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/SceneObject.h"
#include "host/Texture.h"

namespace rodovia {

// The platform's services, each declared in its own header of host/.
class PrefsStore;
class AdsSdk;
class WebFetch;
class FilePicker;

// One graphics quality level of the host's list; what it sets is applied all at once.
struct QualityLevel {
  std::string name;          // as the player reads it
  int shadowResolution = 0;  // 0: no shadows
  int antiAliasing = 0;      // samples per pixel
  int textureQuality = 0;    // 0 full resolution, 1 half, 2 quarter
  float lodBias = 1.0f;
  bool softParticles = false;
  bool softShadows = false;  // shadow edges filtered wide; hard ones read the map once
  // Metres: nothing farther from the view is drawn, and the haze thickens up to full sky there,
  // so a lower level sees less of the town, and what it sees fades out sooner.
  float drawDistance = 450.0f;
};

class Services {
 public:
  virtual ~Services() = default;

  // Seconds since the previous frame.
  virtual float frameTime() const = 0;
  virtual void setTargetFrameRate(int framesPerSecond) = 0;

  virtual std::span<const QualityLevel> qualityLevels() const = 0;
  virtual int qualityLevel() const = 0;
  // Applies every setting of the level at index `index`; an index outside the list throws.
  virtual void setQualityLevel(int index) = 0;

  // Replaces the current scene by the scene of the catalogue called `name` at the end of the
  // frame; objects marked to persist carry over. A name that is not in the catalogue is logged
  // at error level and nothing is replaced.
  virtual void loadScene(std::string_view name) = 0;
  // The name of the car object the player was driving when loadScene took them from the last
  // scene to this one; empty when they left on foot, or when no scene led here.
  virtual const std::string& arrivedDriving() const = 0;

  // Hands `url` to the system's browser.
  virtual void openUrl(std::string_view url) = 0;

  // A new texture of zeroed pixels; freed when the last holder lets go of it.
  virtual std::shared_ptr<Texture> createTexture(int width, int height, TextureFormat format,
                                                 bool mipmaps) = 0;

  // A new root object made from the prefab called `name` (a scene file of one object under the
  // assets' prefabs/), its components created and their onCreate run, as a scene load does.
  // Throws when there is no such prefab or it does not read.
  virtual SceneObject instantiate(std::string_view name) = 0;
  // The picture called `name` (pictures/NAME.png under the assets) as a texture; throws when it
  // cannot be read.
  virtual std::shared_ptr<Texture> loadPicture(std::string_view name) = 0;
  // The game's cache folder, without a trailing separator: what is written there may be lost
  // between runs. Throws MissingReference when the run has none.
  virtual const std::string& temporaryCachePath() const = 0;

  // The platform's services. A run that was started without one throws MissingReference when a
  // component asks for it, which fails only that operation.
  virtual PrefsStore& prefs() = 0;
  virtual AdsSdk& ads() = 0;
  virtual WebFetch& web() = 0;
  virtual FilePicker& filePicker() = 0;
};

}  // namespace rodovia
