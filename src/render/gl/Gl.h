#pragma once
// OpenGL object names that delete themselves. The renderer keeps to what OpenGL ES 3.0 also
// has, so the same calls can serve a phone; on the desktop epoxy resolves them, with no set-up
// of ours, once a context is current, and in the browser they are WebGL2's through
// emscripten's OpenGL ES 3 headers. Every wrapper must be destroyed while its context is still
// current.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <utility>

namespace rodovia::render {

// Whether the current context is desktop OpenGL rather than OpenGL ES (or WebGL2).
inline bool desktopGl() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl() != 0;
#endif
}

// The window's back buffer, as the context names it.
inline GLenum windowBackBuffer() {
#ifdef __EMSCRIPTEN__
  return GL_BACK;
#else
  return desktopGl() ? GL_BACK_LEFT : GL_BACK;
#endif
}

// How one kind of object is made and deleted.
struct GlBufferKind {
  static GLuint make() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return name;
  }
  static void destroy(GLuint name) { glDeleteBuffers(1, &name); }
};
struct GlVertexArrayKind {
  static GLuint make() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return name;
  }
  static void destroy(GLuint name) { glDeleteVertexArrays(1, &name); }
};
struct GlTextureKind {
  static GLuint make() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
  }
  static void destroy(GLuint name) { glDeleteTextures(1, &name); }
};
struct GlFramebufferKind {
  static GLuint make() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return name;
  }
  static void destroy(GLuint name) { glDeleteFramebuffers(1, &name); }
};
struct GlRenderbufferKind {
  static GLuint make() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return name;
  }
  static void destroy(GLuint name) { glDeleteRenderbuffers(1, &name); }
};
struct GlProgramKind {
  static GLuint make() { return glCreateProgram(); }
  static void destroy(GLuint name) { glDeleteProgram(name); }
};

// One object of a kind; empty (name 0) until made, and movable, never copied.
template <class Kind>
class GlObject {
 public:
  GlObject() = default;
  static GlObject make() { return GlObject(Kind::make()); }
  ~GlObject() { reset(); }
  GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void reset() {
    if (name_ != 0) Kind::destroy(std::exchange(name_, 0));
  }

 private:
  explicit GlObject(GLuint name) : name_(name) {}
  GLuint name_ = 0;
};

using GlBuffer = GlObject<GlBufferKind>;
using GlVertexArray = GlObject<GlVertexArrayKind>;
using GlTexture = GlObject<GlTextureKind>;
using GlFramebuffer = GlObject<GlFramebufferKind>;
using GlRenderbuffer = GlObject<GlRenderbufferKind>;
using GlProgram = GlObject<GlProgramKind>;

// A texture to draw into and then read: `width` x `height` texels of `internalFormat` (no mip
// levels), read through `filter`, clamped at its edges; left bound.
inline GlTexture makeTargetTexture(GLint internalFormat, GLenum format, GLenum type, int width,
                                   int height, GLint filter) {
  GlTexture texture = GlTexture::make();
  glBindTexture(GL_TEXTURE_2D, texture.get());
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace rodovia::render
