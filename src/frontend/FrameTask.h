#pragma once
// Work the frame loop does once a frame beside drawing: the sound device taking the scene's
// sources, a recording of the session, finding the quality level the machine keeps up with.
// It draws nothing and takes no input.

namespace rodovia {
class Runtime;
}

namespace rodovia::frontend {

class FrameTask {
 public:
  virtual ~FrameTask() = default;
  // Once a frame, after the runtime's frame and before anything is drawn.
  virtual void step(Runtime& runtime) = 0;
};

}  // namespace rodovia::frontend
