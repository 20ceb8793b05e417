#pragma once
// Who collides with whom. Static geometry never tests against itself; vehicles meet everything;
// a character's sweeps and its wheels' rays look at static geometry and vehicles.

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace rodovia::physics::detail {

inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
inline constexpr int kVehicleGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kVehicleMask = btBroadphaseProxy::AllFilter;
inline constexpr int kQueryGroup = btBroadphaseProxy::CharacterFilter;
inline constexpr int kQueryMask = kStaticGroup | kVehicleGroup;

}  // namespace rodovia::physics::detail
