#pragma once
// Level 20, the air conditioner, in thirteen steps (k in play order; the methods keep their own numbers):
//   1 tap the five cover parts off, in their order (PartRemmoved)
//   2 (2A) the catch bag under the unit          3 (2B) the coil's dust brushed off
//   4 (3) the plastic wrap over the electronics  5 (4) foam on the coil
//   6 (5) the coil rinsed: drips into the bag while the water runs
//   7 (5B) the bag pulled away                   8 (6) the wrap pulled away, then the outdoor unit (View2)
//   9 (7) its casing dusted, its grilles off     10 (8) the fan scrubbed
//  11 (9) the tray slides in, the coil's fins    12 (10) the coil washed, drips per water layer
//  13 (11) the four parts put back in order (PartPlaced11); the unit blows
// Input is switched by hand: on is canDrag and the collider, off also clears isDragging and the component.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "engine/audio/audio_source.h"
#include "levels/common/step_kit.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class Lvl20PlacePart;
class OutlinePulse;
class Vorn_CameraFollow;

// The drip systems of one water layer of the coil wash; the first one's object is the one shown and hidden.
struct ParticleHolder {
    std::vector<eng::Ref<eng::ParticleSystem>> particles;
    static void Reflect(eng::RecordBuilder<ParticleHolder>& r) { r.Field(ENG_FIELD(ParticleHolder, particles)); }
};

class Level20 : public LevelData {
    ENG_COMPONENT(Level20, LevelData)
public:
    static constexpr int kCoverParts = 5;  // the cover's parts, each with its own reaction

    Level20();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> View1, View2;
    // Per step, by k (the step's place in play order): framings, tools, followers, target areas.
    eng::PerStep<ZoomPos, 13> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 13> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 13> camN;
    eng::PerStep<eng::Ref<eng::Object>, 13> StepNCol;
    // Step 1: the cover parts, part p at p - 1.
    std::vector<eng::Ref<OutlinePulse>> AllOutlines;
    std::vector<eng::Ref<eng::Collider2D>> PartsCol;
    std::vector<eng::Ref<eng::SpriteRenderer>> AllParts;
    std::vector<eng::Ref<eng::Object>> WebHolders;
    std::vector<eng::AssetRef> TapSfx;
    eng::AssetRef WhooshSfx;
    int partsDone = 0;
    // Steps 2A and 3: the hint hands of the bag and the wrap.
    eng::Ref<eng::Object> Step2AHand, Step3Hand;
    // Step 5: the rinse.
    std::vector<eng::Ref<eng::Object>> ObjsEnable_5, ObjsDisable_5;
    eng::Ref<eng::ParticleSystem> DropParticles;
    eng::Ref<eng::Animator> PlasticBagAnimator;
    eng::Ref<eng::SpriteRenderer> WaterLayer;
    eng::Ref<eng::AudioSource> WaterDrops;
    eng::Ref<eng::Object> StarParticles_5;
    // Steps 5B and 6: the bag and the wrap pulled away.
    eng::Ref<eng::Object> PlasticBagOld;
    eng::Ref<BasicDrag> PlasticBag;
    eng::Ref<OutlinePulse> PlasticBagOutline;
    eng::Ref<eng::Object> PlasticWrap1;
    eng::Ref<BasicDrag> PlasticWrap2;
    eng::Ref<OutlinePulse> PlasticWrap2Outline;
    eng::Ref<eng::Animator> PlasticWrap2Anim;
    // Steps 7 to 10: the outdoor unit.
    eng::Ref<eng::Object> Vent1, Vent2, Frame;
    eng::Ref<eng::Object> foam_E;
    std::vector<eng::Ref<eng::Object>> LayersEnable_10;
    std::vector<eng::Ref<eng::SpriteRenderer>> LayersDisable_10;
    std::vector<eng::Ref<eng::Collider2D>> WaterLayersCols_10;
    std::vector<eng::Ref<eng::SpriteRenderer>> WaterLayersFadeOnComplete_10;
    std::vector<ParticleHolder> DropParticles_10;
    eng::Ref<eng::Object> StarParticles_10;
    // Step 11: the parts put back, in placing order.
    eng::Ref<eng::Object> PartsHolder, PartsTarget;
    std::vector<eng::Ref<BasicDrag>> PartDrags13;
    std::vector<eng::Ref<Lvl20PlacePart>> PartPlacers13;
    std::vector<eng::Ref<OutlinePulse>> PartOutlines13;
    int currentPart = 0;
    int totalAcParts = 4;
    eng::Ref<eng::Object> handTutLast;
    eng::Ref<eng::Object> WindAnim;

    bool isStep1Done = false, isStep2ADone = false, isStep2BDone = false, isStep3Done = false, isStep4Done = false,
         isStep5Done = false, isStep5BDone = false, isStep6Done = false, isStep7Done = false, isStep8Done = false,
         isStep9Done = false, isStep10Done = false, isStep11Done = false;

    void OnFirstFrame() override;

    // Scheduled by name, or reached through the template's events and the placement components.
    void StartStep1();
    void PartRemmoved(int partNo);
    void Step1Done();
    void StartStep2A();
    void Step2ADone();
    void StartStep2B();
    void Step2BDone();
    void StartStep3();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartStep5();
    void Step5Done();
    void StartStep5B();
    void Step5BDone();
    void StartStep6();
    void Step6Done();
    void StartStep7();
    void Step7Done();
    void StartStep8();
    void Step8Done();
    void StartStep9();
    void Step9Done();
    void StartStep10();
    void Step10Done();
    void EnableParticles(int index);
    void DisableParticles(int index);
    void StartStep11();
    void PartPlaced11();
    void Step11Done();

    // The level's own handlers on its tools' presses and releases.
    void EnableHand();
    void DisableHand();
    void EnableHand_3();
    void DisableHand_3();
    void EnableParticles5();
    void DisableParticles5();
    void DisableAnim_5();
    void PlayAnim_6();

    // Whether cover part p (1 to 5) has come off.
    bool PartIsOff(int partNo) const;
    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level20>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int k) const;
    void StartCleaning(int k, float delay, float x = 0);
    bool EndCleaning(bool& guard, int k, const char* next, float delay);
    void OpenPart(int partNo, bool pulse);
    void FlyOff(int partNo, float referenceY, bool whoosh);
    void UnlockPart(int index);
    void ReportEmptyHolders() const;
    void Drips(const ParticleHolder* holder, bool on) const;
    const ParticleHolder* Holder(int index, const char* method) const;

    std::vector<bool> removed_;  // cover part p at p - 1
    bool finished_ = false;      // Step11Done ran: the completion is scheduled once
    steps::StepKit kit_;
};

}  // namespace shine
