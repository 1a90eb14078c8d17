// bench-libs: engine_render
// A frame of 500 sprites over 8 textures: sorted and batched draw list versus one draw call per sprite,
// both drawn through the same device (GL ES offscreen when it can be made, else the null device).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"

namespace {

constexpr int kSprites = 500;

struct Fixture {
    Fixture() {
        eng::RegisterCoreTypes();
        eng::RegisterRenderTypes();
        eng::GlDeviceOptions o;
        o.width = 270;
        o.height = 480;
        o.offscreen = true;
        gl = eng::GlDevice::Create(o);
        device = gl ? static_cast<eng::RenderDevice*>(gl.get()) : &null;
        engine.CreateObject("Camera")->AddComponent<eng::Camera>();
        for (int t = 0; t < 8; ++t) sprites.push_back(eng::Sprite::FromTexture(eng::Texture::Create(32, 32, eng::TextureFormat::RGBA8), 32));
        for (int i = 0; i < kSprites; ++i) {
            eng::Object* o2 = engine.CreateObject("s" + std::to_string(i));
            o2->transform().SetLocalPosition({float(i % 20) * 0.4f - 4, float(i / 20) * 0.4f - 5, float(i % 7)});
            auto* sr = o2->AddComponent<eng::SpriteRenderer>();
            sr->SetSprite(sprites[size_t(i) % 8]);
            sr->sortingOrder = (i % 8) * 10;  // textures fall into their own order bands
            renderers.push_back(sr);
        }
        system = std::make_unique<eng::RenderSystem>(engine, *device);
    }
    eng::Engine engine;
    std::unique_ptr<eng::GlDevice> gl;
    eng::NullRenderDevice null{270, 480};
    eng::RenderDevice* device = nullptr;
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    std::vector<eng::SpriteRenderer*> renderers;
    std::unique_ptr<eng::RenderSystem> system;
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_BatchedFrame(benchmark::State& state) {
    Fixture& f = F();
    eng::DrawList list;
    for (auto _ : state) {
        f.device->BeginFrame(eng::Color::White());
        f.system->BuildWorldList(list);
        f.device->Draw(list);
        f.device->EndFrame();
    }
    state.counters["drawCalls"] = double(f.device->Stats().drawCalls);
    state.SetLabel(std::string(f.device->Name()));
}
BENCHMARK(BM_BatchedFrame)->Unit(benchmark::kMicrosecond);

// Baseline: every sprite is its own list and its own draw call.
void BM_OneDrawCallPerSprite(benchmark::State& state) {
    Fixture& f = F();
    eng::DrawList list;
    for (auto _ : state) {
        f.device->BeginFrame(eng::Color::White());
        for (auto* sr : f.renderers) {
            list.Clear();
            list.SetViewProjection(eng::Camera::main()->viewProjection());
            sr->Submit(list);
            f.device->Draw(list);
        }
        f.device->EndFrame();
    }
    state.counters["drawCalls"] = double(f.renderers.size());
    state.SetLabel(std::string(f.device->Name()));
}
BENCHMARK(BM_OneDrawCallPerSprite)->Unit(benchmark::kMicrosecond);

// Building the list alone (scene walk, sort, batch), no device.
void BM_BuildDrawListOnly(benchmark::State& state) {
    Fixture& f = F();
    eng::DrawList list;
    for (auto _ : state) {
        f.system->BuildWorldList(list);
        benchmark::DoNotOptimize(list.Batches().data());
    }
    state.counters["batches"] = double(list.Batches().size());
}
BENCHMARK(BM_BuildDrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
