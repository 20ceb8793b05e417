#include "render/gl/Shaders.h"

#include <vector>

namespace rodovia::render {
namespace {

// The sources keep to what GLSL 3.30 and GLSL ES 3.00 share; the version line is the context's.
const char* glslVersion() {
  return desktopGl() ? "#version 330 core\n" : "#version 300 es\n";
}

// An instance is placed by its size, then its rotation (a quaternion), then its position; it
// carries its material's colour.
constexpr const char* kPlacement = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 iPosition;
layout(location = 4) in vec4 iRotation;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 iColor;

vec3 turn(vec4 q, vec3 v) {
  return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v);
}
vec3 placed(vec3 p) {
  return iPosition + turn(iRotation, p * iScale);
}
)";

constexpr const char* kLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;  // world to the shadow map's texture coordinates and depth
uniform float uNormalOffset;  // how far along the normal the shadow map is read, in metres

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
flat out vec4 vColor;  // an instance's own, the same at every pixel of it

void main() {
  vec3 world = placed(aPosition);
  vColor = iColor;
  // Sizes scale normals inversely; a zero size (a flat box) must not divide by zero.
  vec3 normal = normalize(turn(iRotation, aNormal / max(abs(iScale), vec3(1e-4))));
  vWorld = world;
  vNormal = normal;
  vUv = aUv;
  vShadow = uShadowMatrix * vec4(world + normal * uNormalOffset, 1.0);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
flat in vec4 vColor;

uniform sampler2D uTexture;
uniform float uMipBias;  // the texture quality: 0 full resolution, 1 half, 2 quarter
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDistance;

out vec4 fragColor;

// How much of the sun reaches this point (SHADOWS: 0 none, 1 hard, 2 soft).
float sunlight() {
#if SHADOWS == 0
  return 1.0;
#else
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 1
  return texture(uShadowMap, p);
#else
  float d = 0.5 * uShadowTexel;
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
  return sum * 0.25;
#endif
#endif
}

void main() {
  vec4 base = vColor * texture(uTexture, vUv, uMipBias);
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float direct = max(dot(n, uToSun), 0.0);
  if (direct > 0.0) direct *= sunlight();
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
  vec3 color = base.rgb * (ambient + uSunColor * direct);
  // The haze grows with the square of the distance, which needs no square root.
  vec3 away = (vWorld - uCamera) / uFogDistance;
  float haze = min(dot(away, away), 1.0);
  fragColor = vec4(mix(color, uFogColor, haze), base.a);
}
)";

constexpr const char* kShadowVertex = R"(
uniform mat4 uLightMatrix;
void main() {
  gl_Position = uLightMatrix * vec4(placed(aPosition), 1.0);
}
)";

constexpr const char* kShadowFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() {
  fragColor = vec4(1.0);
}
)";

// The UI's picture laid over the world: rectangles given in the window's pixels from its
// top-left corner, each showing the picture's pixels under it; the picture holds colours
// already weighed by their alpha.
constexpr const char* kPictureVertex = R"(
layout(location = 0) in vec2 aPixel;
uniform vec2 uSize;  // the window's, in pixels
out vec2 vUv;
void main() {
  vec2 at = aPixel / uSize;
  vUv = vec2(at.x, 1.0 - at.y);
  gl_Position = vec4(2.0 * at.x - 1.0, 1.0 - 2.0 * at.y, 0.0, 1.0);
}
)";

constexpr const char* kPictureFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
  fragColor = texture(uPicture, vUv);
}
)";

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// A compiled stage, deleted once it is linked into a program.
class Stage {
 public:
  Stage(GLenum kind, std::initializer_list<const char*> parts, const char* label)
      : name_(glCreateShader(kind)) {
    std::vector<const char*> sources(parts);
    glShaderSource(name_, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(name_);
    GLint ok = GL_FALSE;
    glGetShaderiv(name_, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
      const std::string log = infoLog(name_, false);
      glDeleteShader(name_);
      throw ShaderError(std::string("the ") + label + " shader does not compile: " + log);
    }
  }
  ~Stage() { glDeleteShader(name_); }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  GLuint get() const { return name_; }

 private:
  GLuint name_;
};

GlProgram link(const Stage& vertex, const Stage& fragment, const char* label) {
  GlProgram program = GlProgram::make();
  glAttachShader(program.get(), vertex.get());
  glAttachShader(program.get(), fragment.get());
  glLinkProgram(program.get());
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE)
    throw ShaderError(std::string("the ") + label +
                      " program does not link: " + infoLog(program.get(), true));
  glDetachShader(program.get(), vertex.get());
  glDetachShader(program.get(), fragment.get());
  return program;
}

}  // namespace

GlProgram litProgram(ShadowFilter filter) {
  const char* shadows = filter == ShadowFilter::None   ? "#define SHADOWS 0\n"
                        : filter == ShadowFilter::Hard ? "#define SHADOWS 1\n"
                                                       : "#define SHADOWS 2\n";
  const Stage vertex(GL_VERTEX_SHADER, {glslVersion(), kPlacement, kLitVertex}, "lit vertex");
  const Stage fragment(GL_FRAGMENT_SHADER, {glslVersion(), shadows, kLitFragment}, "lit fragment");
  return link(vertex, fragment, "lit");
}

GlProgram shadowProgram() {
  const Stage vertex(GL_VERTEX_SHADER, {glslVersion(), kPlacement, kShadowVertex}, "shadow vertex");
  const Stage fragment(GL_FRAGMENT_SHADER, {glslVersion(), kShadowFragment}, "shadow fragment");
  return link(vertex, fragment, "shadow");
}

GlProgram pictureProgram() {
  const Stage vertex(GL_VERTEX_SHADER, {glslVersion(), kPictureVertex}, "picture vertex");
  const Stage fragment(GL_FRAGMENT_SHADER, {glslVersion(), kPictureFragment}, "picture fragment");
  return link(vertex, fragment, "picture");
}

}  // namespace rodovia::render
