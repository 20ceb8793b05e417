#include "ui/gl/UiCompositor.h"

#include <vector>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "render/gl/Shaders.h"

namespace rodovia::ui {
namespace {

// The software rasteriser's own tile size: a cell that the UI does not reach is a tile that
// laying the picture never touches.
constexpr int kCell = 64;

int drawCallsOf(const ImDrawData& data) {
  int calls = 0;
  for (int i = 0; i < data.CmdListsCount; ++i) {
    for (const ImDrawCmd& cmd : data.CmdLists[i]->CmdBuffer)
      calls += cmd.UserCallback == nullptr && cmd.ElemCount > 0 ? 1 : 0;
  }
  return calls;
}

}  // namespace

UiCompositor::UiCompositor()
    : program_(render::pictureProgram()),
      size_(glGetUniformLocation(program_.get(), "uSize")),
      cells_(render::GlVertexArray::make()),
      corners_(render::GlBuffer::make()) {
  glBindVertexArray(cells_.get());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  glUseProgram(program_.get());
  glUniform1i(glGetUniformLocation(program_.get(), "uPicture"), 0);
  glUseProgram(0);
}

UiCompositor::Way UiCompositor::draw(ImDrawData& data, std::uint64_t picturesVersion) {
  const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
  const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
  const bool same = record_.sameAsLast(data) && picturesVersion == picturesVersion_;
  picturesVersion_ = picturesVersion;
  if (!same || width <= 0 || height <= 0) {
    kept_ = false;
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    drawCalls_ = drawCallsOf(data);
    return Way::Drawn;
  }
  const Way way = kept_ ? Way::Laid : Way::Kept;
  drawCalls_ = 0;
  if (!kept_) {
    keep(data, width, height);
    drawCalls_ += drawCallsOf(data);
  }
  lay(width, height);
  drawCalls_ += vertices_ > 0 ? 1 : 0;
  return way;
}

void UiCompositor::keep(ImDrawData& data, int width, int height) {
  GLint window = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
  if (width != width_ || height != height_) {
    // Laid pixel for pixel: each pixel's centre reads its own texel.
    picture_ =
        render::makeTargetTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height, GL_NEAREST);
    target_ = render::GlFramebuffer::make();
    glBindFramebuffer(GL_FRAMEBUFFER, target_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_.get(), 0);
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.get());
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // ImGui blends the alpha channel as coverage over what lies below (one, one minus source
  // alpha), so that over nothing the picture ends up holding colours weighed by their alpha.
  ImGui_ImplOpenGL3_RenderDrawData(&data);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));

  std::vector<float> corners;
  for (const PixelRect& r : coveredCells(data, width, height, kCell)) {
    const auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const auto x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
    corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  vertices_ = static_cast<GLsizei>(corners.size() / 2);
  glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
               corners.data(), GL_STATIC_DRAW);
  kept_ = true;
}

void UiCompositor::lay(int width, int height) {
  if (vertices_ == 0) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.get());
  glUniform2f(size_, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_.get());
  glBindVertexArray(cells_.get());
  glDrawArrays(GL_TRIANGLES, 0, vertices_);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
}

}  // namespace rodovia::ui
