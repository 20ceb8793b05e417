// What an OpenGL ES 3.0 device (a phone, a browser's WebGL2) asks beyond the desktop's OpenGL
// 3.3: every program compiles and links as GLSL ES 3.00 as well as GLSL 3.30, and a multisampled
// frame resolves into a window buffer that has no alpha channel. In windows of SDL's offscreen
// driver, on the software renderer's OpenGL and OpenGL ES contexts.

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/DrawList.h"
#include "render/WorldRenderer.h"
#include "render/gl/Shaders.h"
#include "support/ScopedVariable.h"

namespace rodovia::render {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

struct Flavour {
  const char* name;
  int profile;  // SDL_GL_CONTEXT_PROFILE_CORE or SDL_GL_CONTEXT_PROFILE_ES
  int major;
  int minor;
};

const Flavour kFlavours[] = {
    {"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

// A hidden window of the offscreen driver with a context of `flavour`, and a colour buffer of
// `alphaBits` of alpha.
class Context {
 public:
  Context(const Flavour& flavour, int alphaBits) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, flavour.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, flavour.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, flavour.minor);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ =
        SDL_CreateWindow("gles", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
  }
  ~Context() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_GL_ResetAttributes();
    SDL_Quit();
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  bool made() const { return context_ != nullptr; }

 private:
  test::ScopedVariable video_{"SDL_VIDEODRIVER", "offscreen"};
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

TEST(Gles, EveryProgramCompilesAndLinksOnBothFlavours) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.name);
    const Context context(flavour, 8);
    ASSERT_TRUE(context.made()) << SDL_GetError();
    for (ShadowFilter filter : {ShadowFilter::None, ShadowFilter::Hard, ShadowFilter::Soft})
      EXPECT_NO_THROW(litProgram(filter)) << "lit, filter " << static_cast<int>(filter);
    EXPECT_NO_THROW(shadowProgram());
    EXPECT_NO_THROW(pictureProgram());
  }
}

TEST(Gles, AMultisampledFrameResolvesIntoAWindowWithoutAlpha) {
  for (const Flavour& flavour : kFlavours) {
    SCOPED_TRACE(flavour.name);
    const Context context(flavour, 0);
    ASSERT_TRUE(context.made()) << SDL_GetError();
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    ASSERT_GE(samples, 2) << "the driver has no multisampling to check";
    const auto renderer = makeGlWorldRenderer();
    while (glGetError() != GL_NO_ERROR) {
    }
    RenderQuality quality;
    quality.samples = 4;
    quality.shadowResolution = 512;
    Sun sun;
    sun.color = glm::vec3(1.0f);
    renderer->draw(DrawList{}, View{}, sun, quality, kWidth, kHeight);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Picture picture = renderer->readPixels(kWidth, kHeight);
    const std::uint8_t* middle =
        picture.rgba.data() + (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
    EXPECT_GT(middle[0] + middle[1] + middle[2], 0) << "the sky reached the window, not black";
  }
}

}  // namespace
}  // namespace rodovia::render
