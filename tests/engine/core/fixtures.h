/*
 * Provides the components and the base fixture that engine tests are built on. Each component
 * registers its fields and methods through Reflect, between them covering references, enums,
 * records, lists, events, numbered families and rules on counts. Lifecycle calls go into one
 * journal of strings, which tests compare to check order. A test derives from EngineTest, which
 * registers the types, empties the journal, captures the log and owns the engine.
 */
#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace fx {

// Being an inline function with a local static, it gives one journal to all the test files in a
// program. Entries stay until something clears them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public eng::Component {
    ENG_COMPONENT(Recorder, eng::Component)
public:
    std::string tag = "r";
    int hits = 0;
    float last = 0;
    eng::Ref<eng::Object> other;
    void OnCreate() override { Journal().push_back(tag + ".create"); }
    void OnEnable() override { Journal().push_back(tag + ".enable"); }
    void OnFirstFrame() override { Journal().push_back(tag + ".first"); }
    // The per-frame hooks write only when logFrames is on, so stepping the engine does not bury
    // the other entries.
    void OnFrame() override { if (logFrames) Journal().push_back(tag + ".frame"); }
    void OnLateFrame() override { if (logFrames) Journal().push_back(tag + ".late"); }
    void OnDisable() override { Journal().push_back(tag + ".disable"); }
    void OnDestroy() override { Journal().push_back(tag + ".destroy"); }
    void Hit() { ++hits; Journal().push_back(tag + ".hit"); }
    // Shares its counter with Hit but writes nothing to the journal: after Hit and Add(3), hits is
    // 4.
    void Add(int n) { hits += n; }
    void SetLast(float v) { last = v; }
    bool logFrames = false;
    // last and logFrames are not registered as fields, so they can be reached only from code.
    static void Reflect(eng::TypeBuilder<Recorder>& t) {
        t.Field(ENG_FIELD(Recorder, tag)).Field(ENG_FIELD(Recorder, other)).Field(ENG_FIELD(Recorder, hits))
            .Method("Hit", &Recorder::Hit).Method("Add", &Recorder::Add).Method("SetLast", &Recorder::SetLast);
    }
};

enum class Mode { Erase, Restore };

// A plain record rather than a component. Holder uses it both as a single field and as the element
// of a list.
struct Framing {
    eng::Vec3 CameraPos{0, 0, -10};
    float CameraFOV = 4.2f;
    std::vector<int> levels;
    static void Reflect(eng::RecordBuilder<Framing>& b) {
        b.Field(ENG_FIELD(Framing, CameraPos)).Field(ENG_FIELD(Framing, CameraFOV)).Field(ENG_FIELD(Framing, levels));
    }
};

class Holder : public eng::Component {
    ENG_COMPONENT(Holder, eng::Component)
public:
    eng::Ref<Recorder> recorder;
    eng::Ref<eng::Object> target;
    Mode mode = Mode::Erase;
    Framing framing;
    std::vector<Framing> steps;
    eng::EditorEvent onDone;
    eng::ValueEvent<float> onValue;
    eng::AssetRef sprite;
    std::string label;
    // target is the only field marked Required.
    static void Reflect(eng::TypeBuilder<Holder>& t) {
        t.Field(ENG_FIELD(Holder, recorder)).Field(ENG_FIELD(Holder, target), eng::Required)
            .Field(ENG_FIELD(Holder, mode)).Field(ENG_FIELD(Holder, framing)).Field(ENG_FIELD(Holder, steps))
            .Field(ENG_FIELD(Holder, onDone)).Field(ENG_FIELD(Holder, onValue)).Field(ENG_FIELD(Holder, sprite))
            .Field(ENG_FIELD(Holder, label));
    }
};

// Lists that go by index, as a level's spots and their targets do.
class Spots : public eng::Component {
    ENG_COMPONENT(Spots, eng::Component)
public:
    std::vector<eng::Ref<eng::Object>> spots;  // at least 2
    std::vector<float> weights;                // one per spot
    // MinCount and AlignedWith apply to the field registered just before them, so the order of the
    // chain matters. The list to align with is given by its registered name: three spots call for
    // three weights.
    static void Reflect(eng::TypeBuilder<Spots>& t) {
        t.Field(ENG_FIELD(Spots, spots)).MinCount(2).Field(ENG_FIELD(Spots, weights)).AlignedWith("spots");
    }
};

// Numbered families, as a level's per-step tools and lists: one by pattern, one with irregular names.
class Steps : public eng::Component {
    ENG_COMPONENT(Steps, eng::Component)
public:
    eng::PerStep<eng::Ref<eng::Object>, 3> tool;                   // ToolStep1..3, step 2 has none
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 2> cols;      // ColsStep1..2, at least one each
    eng::PerStep<std::vector<float>, 2> weights;                   // one per entry of the step's cols
    eng::PerStep<int, 3> hits;                                     // "first", none, "third"
    int started = 0;
    // Appends the step as a decimal digit, so one number records both the calls and their order:
    // Start(1) and then Start(3) leave 13.
    void Start(int k) { started = started * 10 + k; }
    // The %d stands for the step number. A list such as {1, 3} limits a family to those steps, so
    // there is no ToolStep2 and no StartStep2, and an empty name leaves its step out in the same
    // way. AlignedWith pairs by step: WeightsStep1 goes with ColsStep1.
    static void Reflect(eng::TypeBuilder<Steps>& t) {
        t.Family("ToolStep%d", &Steps::tool, eng::Required, {1, 3})
            .Family("ColsStep%d", &Steps::cols).MinCount(1)
            .Family("WeightsStep%d", &Steps::weights).AlignedWith("ColsStep%d")
            .Family({"first", "", "third"}, &Steps::hits)
            .Field(ENG_FIELD(Steps, started))
            .StepMethods("StartStep%d", &Steps::Start, {1, 3});
    }
};

// A counted step's totals beside the list that reports to them.
class Totals : public eng::Component {
    ENG_COMPONENT(Totals, eng::Component)
public:
    std::vector<eng::Ref<eng::Object>> pieces;
    int piecesTotal = 0;  // at most one per piece
    int slots = 0;        // at least one per piece
    int carried = 3;      // above 2
    // With two pieces, piecesTotal may be 0 to 2 and slots must be 2 or more. The defaults satisfy
    // all three rules while pieces is empty, and carried passes at 3 but not at 2.
    static void Reflect(eng::TypeBuilder<Totals>& t) {
        t.Field(ENG_FIELD(Totals, pieces)).Field(ENG_FIELD(Totals, piecesTotal)).AtMostLengthOf("pieces")
            .Field(ENG_FIELD(Totals, slots)).AtLeastLengthOf("pieces")
            .Field(ENG_FIELD(Totals, carried)).Above(2);
    }
};

class Thrower : public eng::Component {
    ENG_COMPONENT(Thrower, eng::Component)
public:
    int frames = 0;
    void OnFrame() override {
        // Counted before the throw, so frames tells how often the engine called this component
        // even though no call returns normally.
        ++frames;
        throw std::runtime_error("boom");
    }
};

// The registry is a singleton that outlives each test, while this runs for every fixture, so types
// already present are skipped.
inline void RegisterFixtures() {
    auto& r = eng::TypeRegistry::Instance();
    if (!r.Find("Recorder")) r.Register<Recorder>();
    if (!r.Find("Holder")) r.Register<Holder>();
    if (!r.Find("Thrower")) r.Register<Thrower>();
    if (!r.Find("Spots")) r.Register<Spots>();
    if (!r.Find("Totals")) r.Register<Totals>();
    if (!r.Find("Steps")) r.Register<Steps>();
}

// Members are built before the constructor body runs, so the engine exists before the types are
// registered. logs is declared ahead of engine and so outlives it, which lets it catch what the
// engine logs while shutting down.
struct EngineTest {
    EngineTest() {
        RegisterFixtures();
        Journal().clear();
        eng::log::SetStderrEnabled(false);
    }
    ~EngineTest() { eng::log::SetStderrEnabled(true); }
    eng::LogCapture logs;
    eng::Engine engine;
};

}  // namespace fx
// Stands outside the namespace, hence the qualified name. The strings follow the order of the
// enumerators.
ENG_ENUM_NAMES(fx::Mode, "Erase", "Restore")
