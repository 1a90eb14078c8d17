#pragma once
// Mud pieces knocked off by rubbing a tool over them. The component sits on the tool; each piece is a sprite
// whose object carries the collider the tool's trigger meets. A hit piece bursts particles, shakes, then drops,
// spins and fades out while the tool head jolts, a hit sound and a medium haptic play, and the level is told
// one more piece is off (it counts; the component keeps no count). A hit switches the piece's collider off,
// so a piece counts once, and every knock keeps its own index, so any number of pieces can be in flight.
//
// The members differ only in details (when the plain material goes on, how long the fade waits, where the
// piece falls, what the head does, how the level hears of it); MudRules holds them and one knock serves all.
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class LevelData;

struct MudRules {
    enum class Head { None, ResetAndShake, Tilt };
    enum class Report { AtHit, DelayedUnscaled, LevelMethod, None };
    bool plainAtHit = true;       // else in the fall, after the fall sound, followed by a kill of the sprite's tweens
    float fadeDelay = 1;
    bool worldFall = false;       // fall to a world y instead of a local y
    float fallMin = -5.5f, fallMax = -5;
    Head head = Head::ResetAndShake;
    eng::Vec3 headReset{0.007595444f, 0.8253995f, 0};
    Report report = Report::AtHit;
    bool soundAndHapticOneGuard = false;  // a failing hit sound also skips the haptic
    bool outlineOnly = false;     // the hit only stops the piece's hint outline: no plain material at all
    bool fxAtHead = false;        // the burst at the tool head instead of at the piece
    float fallDuration = 0.5f;
    // The later levels' kin.
    float fallSfxCooldown = -1;      // seconds between two fall sounds of one component (negative: every fall)
    size_t fallClip = 1;             // the fall's clip, on source 2 or 3
    bool fallHaptic = false;         // a medium haptic with the fall sound
    bool hapticBeforeSound = false;  // the hit's haptic before its clip
    bool tape = false;               // a tape piece: no burst, no shake, no fall sound; it drops and spins at once
    float tapeDelay = 0.1f;          // the tape's drop and spin start this long after the hit
    float burstLife = -1;            // the burst copy goes once spent, or after this long (negative: it stays)
    bool spin = true;                // the falling piece turns (off: it keeps its rotation, as ice does)

    // The scrub-away piece of the later levels: plain material and the fall sound (clip 0, with a haptic, at
    // most every 0.25 s) when the shake ends, haptic then clip at the hit, the burst copy cleared once spent.
    static MudRules Scrub();
    // The tape kin: everything at the hit; fade after 1 s, a drop to local y -13.5..-12.9 and a spin of a
    // whole number of degrees from 50 to -50 after 0.1 s, haptic then clip 0.
    static MudRules Tape();
    // The scrub-away kin whose fall sound is clip 1 at every fall, without a haptic, and whose pieces drop to
    // local y -9.5..-9 (the crack, scrap and mud heads of the later levels).
    static MudRules ScrubEveryFall();
};

// What one knock works on (the fields of whichever member runs it).
struct MudKnock {
    eng::Component* self = nullptr;
    eng::Ref<eng::Object> particles;
    eng::Ref<eng::Object> toolHead;
    std::vector<eng::Ref<eng::SpriteRenderer>> muds;
    std::vector<eng::AssetRef> clips;
    const eng::EditorEvent* onComplete = nullptr;
    eng::Ref<LevelData> level;    // LevelMethod reports
    const char* levelMethod = "MudRemovedStep1";
    float* lastSfxTime = nullptr;  // the component's game time of its last fall sound (fallSfxCooldown)
};

namespace mud {
// The walk of a trigger entry: the first piece whose object is the other collider's object is switched off
// and knocked. Returns the index, or -1 when the collider belongs to no piece.
int OnTrigger(const MudKnock& k, const MudRules& rules, eng::Collider2D& other);
void Remove(const MudKnock& k, const MudRules& rules, int index);
}  // namespace mud

class Lvl7RemoveMudUpdated : public eng::Component {
    ENG_COMPONENT(Lvl7RemoveMudUpdated, eng::Component)
public:
    eng::Ref<eng::Object> MudParticles;
    eng::Ref<eng::Object> ToolHead;
    std::vector<eng::Ref<eng::SpriteRenderer>> Muds;
    eng::EditorEvent OnComplete;
    std::vector<eng::AssetRef> Clips;

    static MudRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl7RemoveMudUpdated>& t);

private:
    MudKnock Knock();
};

class Lvl5RemoveMudUpdated : public eng::Component {
    ENG_COMPONENT(Lvl5RemoveMudUpdated, eng::Component)
public:
    eng::Ref<eng::Object> MudParticles;
    eng::Ref<eng::Object> ToolHead;
    std::vector<eng::Ref<eng::SpriteRenderer>> Muds;
    eng::EditorEvent OnComplete;
    std::vector<eng::AssetRef> Clips;

    static MudRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl5RemoveMudUpdated>& t);

private:
    MudKnock Knock();
};

class Lvl1RemoveMud : public eng::Component {
    ENG_COMPONENT(Lvl1RemoveMud, eng::Component)
public:
    eng::Ref<eng::Object> MudParticles;
    std::vector<eng::Ref<eng::SpriteRenderer>> Muds;
    std::vector<eng::AssetRef> Clips;
    eng::EditorEvent OnComplete;

    static MudRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl1RemoveMud>& t);

private:
    MudKnock Knock();
};

// Level 6 knocks pieces off in two steps; only the first step's pieces are counted (isStep2 false).
class Lvl6RemoveMud : public eng::Component {
    ENG_COMPONENT(Lvl6RemoveMud, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;  // the scene's Level6: MudRemovedStep1 per knocked piece
    eng::Ref<eng::Object> MudParticles;
    eng::Ref<eng::Object> ToolHead;
    std::vector<eng::Ref<eng::SpriteRenderer>> Muds;
    std::vector<eng::AssetRef> Clips;
    bool isStep2 = false;

    MudRules Rules() const;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl6RemoveMud>& t);

private:
    MudKnock Knock();
};

class Lvl7RemoveMud : public eng::Component {
    ENG_COMPONENT(Lvl7RemoveMud, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;  // the scene's Level7: MudRemovedStep1 per knocked piece
    eng::Ref<eng::Object> MudParticles;
    eng::Ref<eng::Object> ToolHead;
    std::vector<eng::Ref<eng::SpriteRenderer>> Muds;
    std::vector<eng::AssetRef> Clips;

    static MudRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl7RemoveMud>& t);

private:
    MudKnock Knock();
};

// The scrub-away piece of the last level: the fall sound (clip 0, with a haptic) at most every sfxCooldown
// seconds, the pieces dropped to local y -13.5..-13.
class Lvl41RemoveMud : public eng::Component {
    ENG_COMPONENT(Lvl41RemoveMud, eng::Component)
public:
    eng::Ref<eng::Object> MudParticles;
    std::vector<eng::Ref<eng::SpriteRenderer>> Muds;
    eng::EditorEvent OnComplete;
    std::vector<eng::AssetRef> Clips;
    float sfxCooldown = 0.25f;
    float lastSfxTime = 0;

    MudRules Rules() const;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl41RemoveMud>& t);

private:
    MudKnock Knock();
};

// Level 30's mud head: the scrub-away piece with a tilt of the head at each hit and clip 1 at every fall.
class Lvl30RemoveMud : public eng::Component {
    ENG_COMPONENT(Lvl30RemoveMud, eng::Component)
public:
    eng::Ref<eng::Object> MudParticles;
    eng::Ref<eng::Object> ToolHead;
    std::vector<eng::Ref<eng::SpriteRenderer>> Muds;
    eng::EditorEvent OnComplete;
    std::vector<eng::AssetRef> Clips;

    static MudRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl30RemoveMud>& t);

private:
    MudKnock Knock();
};

void RegisterMudPieceTypes();

}  // namespace shine
