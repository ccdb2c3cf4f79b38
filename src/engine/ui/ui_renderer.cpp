#include "engine/ui/ui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace vm {

namespace {

// Bake again only when the scale moves by more than this: a window dragged
// wider does not rebuild the atlas every frame.
constexpr float kRebakeRatio = 1.08f;

float ui_scale_for(Vec2 size) {
    return std::max(
        0.1f, std::min(size.x / UiCanvas::kReferenceWidth, size.y / UiCanvas::kReferenceHeight));
}

class ContextScope {
public:
    explicit ContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

}  // namespace

UiRenderer::UiRenderer(std::filesystem::path font_dir) : font_dir_(std::move(font_dir)) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Large UIs split into several draw commands instead of overflowing
    // 16-bit indices; the GL side honours the vertex offsets.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    fonts_.build(*io.Fonts, 1.0f, font_dir_);
}

UiRenderer::~UiRenderer() {
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

void UiRenderer::begin_frame(Vec2 size, double seconds) {
    if (in_frame_) throw std::logic_error("UiRenderer::begin_frame called twice without end_frame");
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    const float scale = ui_scale_for(size);
    const float baked = fonts_.baked_scale();
    if (baked <= 0 || scale > baked * kRebakeRatio || scale < baked / kRebakeRatio) {
        fonts_.build(*io.Fonts, scale, font_dir_);
        font_atlas_changed_ = true;
    }
    // Without a GL side nobody asks for the atlas's pixels; building them
    // here keeps headless frames and the GL upload alike.
    if (!io.Fonts->IsBuilt()) io.Fonts->Build();
    io.DisplaySize = ImVec2(std::max(1.0f, size.x), std::max(1.0f, size.y));
    io.DeltaTime = static_cast<float>(std::clamp(seconds, 1e-4, 0.25));
    now_ += std::max(0.0, seconds);
    ImGui::NewFrame();
    in_frame_ = true;
}

void UiRenderer::draw_world(World& world) {
    if (!in_frame_) throw std::logic_error("UiRenderer::draw_world outside a frame");
    ContextScope scope(context_);
    UiPainter painter(world, screen_pen(), style_, now_);
    painter.draw_all();
    stats_ = painter.stats();
}

ImFontAtlas& UiRenderer::font_atlas() {
    ContextScope scope(context_);
    return *ImGui::GetIO().Fonts;
}

Pen UiRenderer::screen_pen() const {
    ContextScope scope(context_);
    return Pen(ImGui::GetBackgroundDrawList(), &fonts_);
}

ImDrawData* UiRenderer::end_frame() {
    if (!in_frame_) throw std::logic_error("UiRenderer::end_frame without begin_frame");
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    in_frame_ = false;
    return ImGui::GetDrawData();
}

}  // namespace vm
