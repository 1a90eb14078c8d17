#pragma once
// Level 1, the keyboard, the first way it was built: one StartStep switching on Level1Steps, fixed framings
// in code and a camera that follows the dragged tool from this component's own frame update.
//   Blower (leaves)  Scraper (mud pieces)  Brush (dirt layer)  Hook (keys off)  soap (pour into the tub)
//   shake (the tub)  cloth  foam  cloth2  keyPlacement (hold to put the keys back)
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;

class Level1 : public LevelData {
    ENG_COMPONENT(Level1, LevelData)
public:
    enum class Level1Steps { Blower, Scraper, Brush, Hook, soap, shake, cloth, foam, cloth2, keyPlacement };

    Level1();

    Level1Steps currentStep = Level1Steps::Blower;
    bool stopCamMove = true;
    float stepStartDelayTimer = 0;
    float lastCamPosTime = -1;
    float lastSfxTime = -1;
    bool isDone2 = false, isDone3 = false, isDone4 = false, isDone = false;

    int totalLeafPieces = 6, leafCleaned = 0;
    int totalMudPieces = 34, piecesCleaned = 0;
    int totalKeyPieces = 76, keysHooked = 0;
    int keysPlaced = 0;
    float placeTimer = 0;
    float keyPlaceInterval = 0.01f;
    float flipTimer = 0;
    float flipInterval = 1;

    std::vector<eng::Ref<OutlinePulse>> AllLeavesPulse;
    std::vector<eng::Ref<OutlinePulse>> AllKeyboardPulse;

    eng::Ref<eng::Object> blowerTool, scraperTool, brushTool, hookTool, soapTool, clothTool, foamTool, clothTool2;
    eng::Ref<eng::Object> foamToolTip;

    eng::Ref<eng::Object> shakeTubObj;
    eng::Ref<eng::Animator> soapTool_anim;
    eng::Ref<eng::SpriteRenderer> soapFoamTub;
    eng::Ref<eng::SpriteRenderer> foamAfetrShake;
    eng::Color soapFoamdirty{0.75f, 0.68f, 0.55f, 0.9f};
    eng::Ref<eng::AudioSource> soapShower;
    eng::Ref<eng::Object> soapBottleCap;
    eng::Ref<eng::Object> keyStart, keyForTub, keyPlacer;
    std::vector<eng::Ref<eng::Object>> keyToClean;
    std::vector<eng::Ref<eng::Object>> keyListStart;
    float moveDuration = 0.05f;
    eng::Vec2 minPos{-0.75f, -1.25f};
    eng::Vec2 maxPos{0.75f, -2.15f};

    eng::Ref<eng::SpriteRenderer> keyboardFoam, keyboardFoamErase, keyboardDirt;

    eng::AssetRef leafClean, mudClean, mudClean2, keysPick, soapPress, soapCapOpen;

    void OnFirstFrame() override;
    void OnFrame() override;

    void StartStep(Level1Steps step);
    void StartStep(int step) { StartStep(static_cast<Level1Steps>(step)); }
    // The level's own input switch: unlike LevelData's it neither stops the buzz nor pauses the loop sound.
    void ToolInputToggle(eng::Object* tool, bool toggle);

    void OnLeafCleaned();
    void PlayLeafSfx();
    void OnMudPieceCleaned();
    void PlayMudSfx();
    void MudLayer1Cleaned();
    void OnKeysHooked();
    void FoamBottleClicked();
    void OnShakeComplete();
    void AnimateWater();
    void FungusLayer1Cleaned();
    void FoamLayerCompleted();
    void FoamLayerErased();
    void MoveKeysToStartPos();
    void StartMovingObjects();
    void SoapToolCicked();
    void Step1Complete();
    void Step2Complete();
    void Step4Complete();
    void FinishStep();
    void PlayKeysSfx();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level1>& t);

private:
    BasicDrag* Drag(const eng::Ref<eng::Object>& tool) const;
    BasicDrag* FollowedTool() const;
    void SlideIn(const eng::Ref<eng::Object>& tool, float x, float delay, std::function<void()> arrived = {});
    void Leave(const eng::Ref<eng::Object>& tool, float x, float delay = 0);
    void Next(Level1Steps step);
    void FollowCamera(float x, float y, float size) const;
    void DragHand(bool on) const;
    void Clamp(const eng::Ref<eng::Object>& tool, float xl, float xh, float yl, float yh) const;
    void MoveAll();
    void ProcessKey(int index);
    void FadeAlpha(const eng::Ref<eng::SpriteRenderer>& sr, float alpha, float duration, float delay = 0) const;
    float Now() const;

    steps::StepKit kit_;
    int tubLanded_ = 0;
};

}  // namespace shine

ENG_ENUM_NAMES(shine::Level1::Level1Steps, "Blower", "Scraper", "Brush", "Hook", "soap", "shake", "cloth", "foam",
               "cloth2", "keyPlacement")
