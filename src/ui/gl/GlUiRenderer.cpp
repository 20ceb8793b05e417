// The UI's OpenGL back end: ImGui's OpenGL 3 renderer set up on the window's context, the
// compositor that lays each frame's UI over the world, the layer under the UI drawn straight
// before it, and the card's copies of the UI's pictures.

#include <cstdint>
#include <memory>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "render/gl/TextureCache.h"
#include "ui/UiPictures.h"
#include "ui/UiRenderer.h"
#include "ui/gl/UiCompositor.h"

namespace rodovia::ui {
namespace {

class GlUiPictures final : public UiPictures {
 public:
  void* bind(const std::shared_ptr<Texture>& texture) override {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(cache_.bind(texture)));
  }
  void sweep() override { cache_.sweep(); }
  std::uint64_t uploads() const override { return cache_.uploads(); }

 private:
  render::TextureCache cache_;
};

// ImGui's renderer back end, for as long as the UI renderer lives.
class ImGuiOpenGl {
 public:
  ImGuiOpenGl() { ImGui_ImplOpenGL3_Init(glslVersion()); }
  ~ImGuiOpenGl() { ImGui_ImplOpenGL3_Shutdown(); }
  ImGuiOpenGl(const ImGuiOpenGl&) = delete;
  ImGuiOpenGl& operator=(const ImGuiOpenGl&) = delete;

 private:
  static const char* glslVersion() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es";
#else
    return "#version 330";
#endif
  }
};

class GlUiRenderer final : public UiRenderer {
 public:
  void newFrame() override {
    // Fonts added since the atlas's texture was made (ui/UiFonts.cpp) leave it unbuilt.
    if (fontsMade_ && !ImGui::GetIO().Fonts->IsBuilt()) {
      ImGui_ImplOpenGL3_DestroyFontsTexture();
      ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();
    fontsMade_ = true;
  }
  ImDrawList& underLayer() override {
    if (!underBegun_) {
      under_._ResetForNewFrame();
      under_.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                     ImDrawListFlags_AntiAliasedFill;
      under_.PushTextureID(ImGui::GetIO().Fonts->TexID);
      under_.PushClipRect(ImVec2(0, 0), ImGui::GetIO().DisplaySize);
      underBegun_ = true;
    }
    return under_;
  }
  void draw() override {
    ImGui::Render();
    ImDrawData& ui = *ImGui::GetDrawData();
    underCalls_ = underBegun_ ? drawUnder(ui) : 0;
    underBegun_ = false;
    compositor_.draw(ui, pictures_.uploads());
  }
  int drawCalls() const override { return underCalls_ + compositor_.drawCalls(); }
  UiPictures& pictures() override { return pictures_; }

 private:
  // The layer under the UI, drawn straight in the UI's coordinates; its draw calls.
  int drawUnder(const ImDrawData& ui) {
    under_._PopUnusedDrawCmd();
    if (under_.CmdBuffer.empty() || under_.IdxBuffer.empty()) return 0;
    ImDrawList* lists[] = {&under_};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalIdxCount = under_.IdxBuffer.Size;
    data.TotalVtxCount = under_.VtxBuffer.Size;
    data.DisplayPos = ui.DisplayPos;
    data.DisplaySize = ui.DisplaySize;
    data.FramebufferScale = ui.FramebufferScale;
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    return under_.CmdBuffer.Size;
  }

  ImGuiOpenGl backEnd_;  // first made, last gone
  UiCompositor compositor_;
  GlUiPictures pictures_;
  bool fontsMade_ = false;  // the back end's first frame made the atlas's texture
  ImDrawList under_{ImGui::GetDrawListSharedData()};
  bool underBegun_ = false;  // this frame's layer under the UI was begun
  int underCalls_ = 0;
};

}  // namespace

std::unique_ptr<UiRenderer> makeGlUiRenderer() {
  return std::make_unique<GlUiRenderer>();
}

}  // namespace rodovia::ui
