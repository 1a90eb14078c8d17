// bench-libs: engine_physics engine_core
// One physics frame of a level: 300 colliders (boxes, circles, capsules, concave polygons; a third of them
// triggers) with 5 tool tips moving every frame. The world's frame (sync, incremental pairs, event hand-out)
// against a naive all-pairs frame in the same run: rebuild every world shape, test every pair, diff the pair set
// with the last frame's. "vs_all_pairs" is the world's frame time over the baseline's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace eng;

constexpr int kColliders = 300;
constexpr int kMoving = 5;
double allPairsSeconds = 0;

int events = 0;
class Counter : public Component {
    ENG_COMPONENT(Counter, Component)
public:
    void OnTriggerEnter(Collider2D&) override { ++events; }
    void OnTriggerStay(Collider2D&) override { ++events; }
    void OnTriggerExit(Collider2D&) override { ++events; }
};

struct Level {
    Engine engine;
    std::vector<Collider2D*> all;
    std::vector<Object*> tips;
    int frame = 0;

    Level() {
        RegisterPhysicsTypes();
        // A 20 x 15 grid of spots 1.2 apart, each a little smaller than its cell.
        for (int i = 0; i < kColliders - kMoving; ++i) {
            Object* o = engine.CreateObject("spot");
            o->transform().SetLocalPosition({(i % 20) * 1.2f, (i / 20) * 1.2f, 0});
            o->transform().SetLocalEulerAngles({0, 0, float(i * 17 % 90)});
            o->AddComponent<Counter>();
            auto* c = o->AddComponent<Collider2D>();
            switch (i % 4) {
                case 0: c->shape = ColliderShape::Box; c->size = {0.9f, 0.6f}; break;
                case 1: c->shape = ColliderShape::Circle; c->radius = 0.45f; break;
                case 2: c->shape = ColliderShape::Capsule; c->size = {0.4f, 1.0f}; break;
                default:
                    c->shape = ColliderShape::Polygon;
                    c->points = {{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0}, {0, 0}, {0, 0.4f}, {-0.4f, 0.4f}};
            }
            c->isTrigger = i % 3 == 0;
            all.push_back(c);
        }
        for (int i = 0; i < kMoving; ++i) {
            Object* tip = engine.CreateObject("tip");
            tip->AddComponent<Counter>();
            auto* c = tip->AddComponent<Collider2D>();
            c->shape = ColliderShape::Circle;
            c->radius = 0.3f;
            c->isTrigger = true;
            tips.push_back(tip);
            all.push_back(c);
        }
        Move();
        PhysicsWorld::Get().Step();
    }
    // Tips sweep across the grid, each on its own path.
    void Move() {
        ++frame;
        for (int i = 0; i < kMoving; ++i) {
            float t = frame * 0.05f + i * 1.3f;
            tips[i]->transform().SetLocalPosition({11.4f + 10 * std::sin(t), 8.4f + 7 * std::cos(t * 0.7f), 0});
        }
    }
};

void BM_AllPairsBaseline(benchmark::State& state) {
    log::SetStderrEnabled(false);
    Level level;
    std::set<std::pair<int, int>> previous;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        level.Move();
        std::vector<physics::WorldShape> shapes(level.all.size());
        for (size_t i = 0; i < level.all.size(); ++i)
            physics::BuildWorldShape(level.all[i]->Desc(),
                                     physics::Affine2::FromMat4(level.all[i]->transform().localToWorld()), shapes[i]);
        std::set<std::pair<int, int>> now;
        for (size_t a = 0; a < shapes.size(); ++a)
            for (size_t b = a + 1; b < shapes.size(); ++b)
                if (physics::Overlap(shapes[a], shapes[b])) now.insert({int(a), int(b)});
        int changes = 0;
        for (const auto& p : now) changes += previous.count(p) == 0;
        for (const auto& p : previous) changes += now.count(p) == 0;
        previous.swap(now);
        benchmark::DoNotOptimize(changes);
    }
    allPairsSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                      double(state.iterations());
}
BENCHMARK(BM_AllPairsBaseline);

void BM_WorldFrame(benchmark::State& state) {
    log::SetStderrEnabled(false);
    Level level;
    PhysicsWorld& world = PhysicsWorld::Get();
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        level.Move();
        world.Step();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                     double(state.iterations());
    state.counters["pairs"] = double(world.space().PairCount());
    state.counters["tests_per_frame"] = double(world.space().LastNarrowTests());
    if (allPairsSeconds > 0) state.counters["vs_all_pairs"] = seconds / allPairsSeconds;
}
BENCHMARK(BM_WorldFrame);

// The same level with nothing moving: the cost of a frame where only the sync runs.
void BM_WorldFrameAtRest(benchmark::State& state) {
    log::SetStderrEnabled(false);
    Level level;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_WorldFrameAtRest);

}  // namespace

BENCHMARK_MAIN();
