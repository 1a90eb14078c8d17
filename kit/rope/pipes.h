#pragma once
// Hoses, cables and wires that hang from a tool or join two points:
//   StretchyPipe / StretchyWire  a bone chain laid along a quadratic (pipe) or S-shaped cubic (wire) curve
//   StaticFixedPipe              a Verlet rope from a tool to a fixed end, drawn by a line renderer
//   BonePipeController           a bone chain laid straight to a nozzle with a sideways sine bulge
//   PipeBoneFollow               a bone chain trailing a nozzle like a loose hose
//   PipeBoneMatcher              copies one chain's world poses onto another
// Everything but PipeBoneMatcher and the rope's drawing runs late in the frame, after this frame's drags.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/render/renderers.h"

namespace shine {

// The shared core of StretchyPipe and StretchyWire: rest offsets of the bones and the axis locks.
class StretchyChain : public eng::Component {
    ENG_COMPONENT(StretchyChain, eng::Component)
public:
    eng::Ref<eng::Object> startPoint;
    eng::Ref<eng::Object> endPoint;
    std::vector<eng::Ref<eng::Object>> bones;
    float bendMultiplier = 1;
    bool xAxisControl = true;
    bool yAxisControl = true;
    std::vector<float> initialAngleOffsets;
    eng::Vec3 lockedDisplacement{};
    bool prevXAxisControl = true;
    bool prevYAxisControl = true;
    bool waterPipeEffect = false;
    float waterIntensity = 0.05f;
    float waterFrequency = 6;
    float waterBoneOffset = 1.5f;

    void CacheInitialOffsets();

    void OnEnable() override;
    void OnLateFrame() override;
    static void Reflect(eng::TypeBuilder<StretchyChain>& t);

protected:
    struct Frame {
        eng::Vec3 S, F;
        eng::Vec3 u;  // unit direction start -> effective end (zero when they meet)
        eng::Vec3 n;  // side vector
        float L = 0, dx = 0;
    };
    // Curve point at t in the frame; false skips the frame.
    virtual bool Prepare(Frame& f) const { return true; }
    virtual eng::Vec3 Curve(const Frame& f, float t) const = 0;
    virtual float HeadingThreshold() const = 0;

private:
    void Lay(const Frame& f);
};

class StretchyPipe : public StretchyChain {
    ENG_COMPONENT(StretchyPipe, StretchyChain)
public:
    static void Reflect(eng::TypeBuilder<StretchyPipe>& t);

protected:
    eng::Vec3 Curve(const Frame& f, float t) const override;
    float HeadingThreshold() const override { return 1e-8f; }
};

class StretchyWire : public StretchyChain {
    ENG_COMPONENT(StretchyWire, StretchyChain)
public:
    static void Reflect(eng::TypeBuilder<StretchyWire>& t) {}

protected:
    bool Prepare(Frame& f) const override;
    eng::Vec3 Curve(const Frame& f, float t) const override;
    float HeadingThreshold() const override { return 1e-6f; }
};

class StaticFixedPipe : public eng::Component {
    ENG_COMPONENT(StaticFixedPipe, eng::Component)
public:
    struct RopeSegment {
        eng::Vec2 posNow, posOld;
        static void Reflect(eng::RecordBuilder<RopeSegment>& r) {
            r.Field(ENG_FIELD(RopeSegment, posNow)).Field(ENG_FIELD(RopeSegment, posOld));
        }
    };
    // Fewer points leave no free point between the pinned ones.
    static constexpr int kMinSegments = 4;

    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::Object> toolTransform;
    eng::Ref<eng::Object> toolDirectionPoint;
    eng::Ref<eng::Object> fixedEndPoint;
    int segmentCount = 30;
    float totalLength = 5;
    int constraintIterations = 100;
    eng::Vec2 gravity{0, -9.81f};
    float pipeWidth = 0.2f;
    std::vector<RopeSegment> ropeSegments;
    float segmentLength = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    static void Reflect(eng::TypeBuilder<StaticFixedPipe>& t);

private:
    void Pin();
    bool ready_ = false;
};

class BonePipeController : public eng::Component {
    ENG_COMPONENT(BonePipeController, eng::Component)
public:
    eng::Ref<eng::Object> nozzle;
    std::vector<eng::Ref<eng::Object>> bones;
    int solverIterations = 4;
    float rotationStrength = 0.5f;
    float sBlend = 0.3f;
    std::vector<float> baseDistances;
    float baseTotalLength = 0;

    void OnFirstFrame() override;
    void OnLateFrame() override;
    static void Reflect(eng::TypeBuilder<BonePipeController>& t);

private:
    bool ready_ = false;
};

class PipeBoneFollow : public eng::Component {
    ENG_COMPONENT(PipeBoneFollow, eng::Component)
public:
    eng::Ref<eng::Object> nozzle;
    std::vector<eng::Ref<eng::Object>> bones;
    float spacing = 0.25f;
    float rotationSpeed = 15;

    void OnLateFrame() override;
    static void Reflect(eng::TypeBuilder<PipeBoneFollow>& t);
};

class PipeBoneMatcher : public eng::Component {
    ENG_COMPONENT(PipeBoneMatcher, eng::Component)
public:
    std::vector<eng::Ref<eng::Object>> sourceBones;
    std::vector<eng::Ref<eng::Object>> targetBones;

    void MatchBones();
    void OnFrame() override { MatchBones(); }
    static void Reflect(eng::TypeBuilder<PipeBoneMatcher>& t);
};

namespace rope {
// Degrees of the direction (x, y), as the chains measure headings.
float HeadingDeg(eng::Vec2 d);
eng::Quat ZRotation(float deg);
}  // namespace rope

}  // namespace shine
