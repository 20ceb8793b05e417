#pragma once
// Plays every AnimationController of a scene, once a frame after the components' own frame
// (which set its parameters) and before the physics step (which moves what stands on the
// animated objects): each enabled controller on an active object moves to the first of its
// states whose parameter is true, and sets the local pose of the objects its state's clip moves,
// blended from where they were when the state began over the state's transition time.

namespace rodovia {

class AnimationController;
class Scene;

class AnimationPass {
 public:
  void advance(Scene& scene, float frameSeconds);

 private:
  static void play(Scene& scene, AnimationController& controller, float frameSeconds);
  static void enter(Scene& scene, AnimationController& controller, int state);
};

}  // namespace rodovia
