#pragma once
// Level 16's one-tap components. Each acts on the first press over its own collider, unless the press is
// over the interface or the game is paused, and never again:
//   Lvl16OpenFridge       the door: the open fridge for the closed one, and the level's door step ends
//   Lvl16GrillTap         objects switched on and off, then OnComplete
//   Lvl16TapToRemoveItem  an item moved away in two moves; OnComplete as the second one starts
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"

namespace shine {

class Level16;

class Lvl16OpenFridge : public eng::Component {
    ENG_COMPONENT(Lvl16OpenFridge, eng::Component)
public:
    eng::Ref<Level16> thisLevel;
    eng::Ref<eng::Object> FridgeClose;
    eng::Ref<eng::Object> FridgeOpen;
    eng::AssetRef Clip;

    bool done() const { return isDone; }
    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl16OpenFridge>& t);

private:
    bool isDone = false;
};

class Lvl16GrillTap : public eng::Component {
    ENG_COMPONENT(Lvl16GrillTap, eng::Component)
public:
    std::vector<eng::Ref<eng::Object>> ObjsEnable;
    std::vector<eng::Ref<eng::Object>> ObjsDisable;
    eng::EditorEvent OnComplete;
    eng::AssetRef Clip;

    bool done() const { return isDone; }
    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl16GrillTap>& t);

private:
    bool isDone = false;
};

class Lvl16TapToRemoveItem : public eng::Component {
    ENG_COMPONENT(Lvl16TapToRemoveItem, eng::Component)
public:
    eng::Ref<eng::Object> Item;
    eng::Vec3 TargetPos1{};
    eng::Vec3 TargetPos2{};
    eng::AssetRef Clip;
    eng::EditorEvent OnComplete;

    bool done() const { return isDone; }
    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl16TapToRemoveItem>& t);

private:
    bool isDone = false;
};

}  // namespace shine
