#pragma once
// Rubbish into a bin: an item the player lets go of while it touches the bin's opening is locked, handed to the
// bin and reported to the level; the bin takes it in.
//   BinDropItem  on each item (a sensor touching DustbinTarget); a press gives a haptic
//   BinDropBin   on the bin: either into the mouth (the item flies to Target, then shrinks onto Target2 while
//                masked by the bin) or onto the next resting place of Targets in turn, under TrashHolder
// Both are written once here; each level's types are thin classes that hand them the level's BinRules, the
// item and the bin of a level sharing one record.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"

namespace shine {

class BasicDrag;
class BinDropBin;
class LevelData;

struct BinRules {
    const char* report = nullptr;  // the level method each item taken in calls on thisLevel
    bool outlineOnChild = true;    // the item's hint outline is on its first child sprite (else on the item)
    bool intoMouth = false;        // the bin takes the item in at its mouth; else onto its next resting place
    bool strict = false;           // next place: a missing place or a clip outside the list is reported (else
                                   // the places wrap round silently)
};

class BinDropItem : public eng::Component {
    ENG_COMPONENT(BinDropItem, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;
    eng::Ref<BinDropBin> targetBinScript;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> DustbinTarget;
    bool isInsideCollider = false;
    int clipIndex = 0;
    bool isPlaced = false;

    const BinRules& Rules() const { return rules_; }
    void PlaceItemInBin();
    void PlayVibration();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<BinDropItem>& t);

protected:
    explicit BinDropItem(const BinRules& rules) : rules_(rules) {}

private:
    BinRules rules_;
};

class BinDropBin : public eng::Component {
    ENG_COMPONENT(BinDropBin, eng::Component)
public:
    static constexpr float kMouthTime = 0.25f;  // to the mouth, then again into it (linear)
    static constexpr float kGoneAt = 0.9f;      // into the mouth: the item is switched off

    int orderOfSpriteWhilePlacing = -1;
    eng::Ref<eng::Object> Target, Target2;       // into the mouth: the mouth, and the point inside
    std::vector<eng::Ref<eng::Object>> Targets;  // next place: the resting places
    eng::Ref<eng::Object> TrashHolder;           // next place: the item's new parent
    eng::Ref<eng::ParticleSystem> Particle;
    std::vector<eng::AssetRef> TrashThrowClip;
    int trashNo = 0;                             // next place: the place the next item takes

    const BinRules& Rules() const { return rules_; }
    // Receives an item (its drag already locked by the item).
    void PlaceItem(eng::Object* item, int clipIndex);
    // The fields of a bin with `rules`, declared on a level's own type so that its record holds the checks
    // of that way in (a mouth bin has no resting places, and the other way round).
    template <class C> static void ReflectFor(eng::TypeBuilder<C>& t, const BinRules& rules);

protected:
    explicit BinDropBin(const BinRules& rules) : rules_(rules) {}

private:
    void IntoMouth(eng::Object* item, int clipIndex);

    BinRules rules_;
};

template <class C> void BinDropBin::ReflectFor(eng::TypeBuilder<C>& t, const BinRules& rules) {
#define SHINE_BIN_FIELD(member) #member, static_cast<decltype(BinDropBin::member) C::*>(&BinDropBin::member)
    t.Field(SHINE_BIN_FIELD(orderOfSpriteWhilePlacing));
    if (rules.intoMouth)
        t.Field(SHINE_BIN_FIELD(Target), eng::Required).Field(SHINE_BIN_FIELD(Target2), eng::Required);
    else
        t.Field(SHINE_BIN_FIELD(Targets)).MinCount(1).Field(SHINE_BIN_FIELD(TrashHolder), eng::Required);
    t.Field(SHINE_BIN_FIELD(Particle)).Field(SHINE_BIN_FIELD(TrashThrowClip));
    if (!rules.intoMouth) t.Field(SHINE_BIN_FIELD(trashNo));
#undef SHINE_BIN_FIELD
}

}  // namespace shine
