#include "host/Component.h"

#include "host/Errors.h"
#include "host/SceneHost.h"

namespace rodovia {

Log& Component::log() const {
  if (object_.host() == nullptr) throw MissingReference("component is not attached to a scene");
  return object_.host()->log();
}

}  // namespace rodovia
