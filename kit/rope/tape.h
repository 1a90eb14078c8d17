#pragma once
// TapeController: a strip of tape skinned by a bone chain, every bone pinned where it lies, cut loose by a
// blade's tip. Freed bones hang and swing under a Verlet simulation that keeps neighbouring distances;
// when the last bone is free OnComplete fires, the tape falls, and once it is well below the view it fades
// out and the component switches itself off.
#include <vector>

#include "engine/core/events.h"
#include "engine/render/renderers.h"

namespace shine {

class TapeController : public eng::Component {
    ENG_COMPONENT(TapeController, eng::Component)
public:
    struct Node {
        eng::Vec2 pos, prevPos;
        bool isPinned = true;
        eng::Quat initialRotation;
        float unpinTime = -1;
        static void Reflect(eng::RecordBuilder<Node>& r) {
            r.Field(ENG_FIELD(Node, pos)).Field(ENG_FIELD(Node, prevPos)).Field(ENG_FIELD(Node, isPinned))
                .Field(ENG_FIELD(Node, initialRotation)).Field(ENG_FIELD(Node, unpinTime));
        }
    };
    static constexpr float kFadeBelowY = -5;
    static constexpr int kPasses = 20;

    eng::Ref<eng::Object> cutterTip;
    std::vector<eng::Ref<eng::Object>> bones;
    eng::EditorEvent OnComplete;
    eng::AssetRef CutClip;
    bool canCut = true;
    float airResistance = 0.92f;
    float gravity = -15;
    float cutRadius = 0.2f;
    float rotationSmoothing = 5;
    float fadeDuration = 1.5f;
    std::vector<float> customDistances;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    bool isFullyCut = false;
    bool isFading = false;
    std::vector<Node> nodes;
    float lastVibrationTime = 0;
    float vibrationInterval = 0.25f;

    void HandleCutting();
    void SimulatePhysics();
    void UpdateBones();
    void CheckCompletion();

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<TapeController>& t);

private:
    bool ready_ = false;
};

}  // namespace shine
