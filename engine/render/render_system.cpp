/*
 * Draws the scene once per engine frame, or on request into an image. The constructor hooks
 * RenderFrame into the engine's render phase, and both paths meet in DrawFrame. That collects the
 * renderers of the active and persistent scenes into one list, draws it, then runs the overlays on
 * top. The newest system is the current one, and destroying it brings back the one before.
 */
#include "engine/render/render_system.h"

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/render/animator.h"
#include "engine/core/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace eng {

namespace {
RenderSystem* g_current = nullptr;

// Depth first, a parent's renderers before its children's. An inactive object hides its whole
// subtree, while a disabled component skips only itself.
void Walk(Object& o, DrawList& list) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (auto* r = ComponentCast<Renderer>(c.get())) r->Submit(list);
    }
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), list);
}
}  // namespace

void RegisterRenderTypes() {
    // Registering twice would replace type records that live components still point to.
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Renderer>();
    r.Register<SpriteRenderer>();
    r.Register<SpriteMask>();
    r.Register<QuadMeshRenderer>();
    r.Register<LineRenderer>();
    r.Register<SkinnedStripRenderer>();
    r.Register<ParticleSystem>();
    r.Register<Animator>();
    AssetCatalog::RegisterKind("shader", [](std::string_view name) { return Shader::Find(name) != nullptr; });
}

RenderSystem::RenderSystem(Engine& engine, RenderDevice& device) : engine_(engine), device_(device) {
    systemId_ = engine_.AddSystem(FramePhase::Render, [this] { RenderFrame(); });
    previous_ = g_current;
    g_current = this;
}

RenderSystem::~RenderSystem() {
    engine_.RemoveSystem(systemId_);
    if (g_current == this) g_current = previous_;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::BuildWorldList(DrawList& list, const Camera* camera) const {
    list.Clear();
    if (!camera) camera = Camera::main();
    // Without any camera, a fixed orthographic view is used so the scene still draws.
    list.SetViewProjection(camera ? camera->viewProjection() : OrthoViewProjection({}, 5, Screen::aspect()));
    for (Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
        for (Object* root : s->roots()) Walk(*root, list);
    list.Finish();
}

RectInt RenderSystem::viewport() const {
    return LetterboxViewport(device_.Width(), device_.Height(), int(Screen::kWidth), int(Screen::kHeight));
}

void RenderSystem::DrawFrame(Image* capture) {
    // Set before the list is built, because the fallback projection reads the screen's aspect.
    Screen::SetWindowSize(device_.Width(), device_.Height());
    const Camera* cam = Camera::main();
    device_.BeginFrame(cam ? cam->backgroundColor : Color::Black(), viewport());
    BuildWorldList(world_, cam);
    device_.Draw(world_);
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(device_);
    // Read after the overlays, so the capture includes them, and before the frame is ended.
    if (capture) device_.ReadPixels(*capture);
    device_.EndFrame();
}

void RenderSystem::RenderFrame() {
    if (drawEachFrame_) DrawFrame(nullptr);
}

bool RenderSystem::RenderToImage(Image& out) {
    // Emptied first, so a read-back that writes nothing is reported as false instead of leaving an
    // old picture. This works even when drawing each frame is turned off.
    out = Image();
    DrawFrame(&out);
    return !out.empty();
}

// Overlays draw in the order added. Ids only count up, so an id already removed does not come to
// mean a later overlay.
int RenderSystem::AddOverlay(std::function<void(RenderDevice&)> draw) {
    overlays_.push_back({nextOverlay_, std::move(draw)});
    return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

}  // namespace eng
