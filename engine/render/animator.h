#pragma once
// Keyframe animation. A clip has tracks (a child path relative to the animator's object, "" for itself,
// and a property) and events; an animator holds clips and named states on one layer and plays one state
// at a time. Properties: localPosition[.x|.y|.z], localEulerAngles[.x|.y|.z], localScale[.x|.y|.z],
// color[.a] (of the target's SpriteRenderer), sprite, active. Sprite and active keys hold their value
// until the next key; the others interpolate linearly unless the track is `step`.
// Normalised time counts whole plays: 1.5 is half-way through the second loop; a non-looping clip holds
// its last pose past 1.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

struct AnimationKey {
    float time = 0;
    Vec4 value;
    AssetRef sprite;
    static void Reflect(RecordBuilder<AnimationKey>& r) {
        r.Field(ENG_FIELD(AnimationKey, time)).Field(ENG_FIELD(AnimationKey, value)).Field(ENG_FIELD(AnimationKey, sprite));
    }
};

struct AnimationTrack {
    std::string path;
    std::string property;
    bool step = false;
    std::vector<AnimationKey> keys;
    static void Reflect(RecordBuilder<AnimationTrack>& r) {
        r.Field(ENG_FIELD(AnimationTrack, path)).Field(ENG_FIELD(AnimationTrack, property))
            .Field(ENG_FIELD(AnimationTrack, step)).Field(ENG_FIELD(AnimationTrack, keys));
    }
};

// Calls a bindable method by name on the animator's object; the argument given is the one the method takes.
struct AnimationEvent {
    float time = 0;
    std::string method;
    int intArg = 0;
    float floatArg = 0;
    std::string stringArg;
    static void Reflect(RecordBuilder<AnimationEvent>& r) {
        r.Field(ENG_FIELD(AnimationEvent, time)).Field(ENG_FIELD(AnimationEvent, method))
            .Field(ENG_FIELD(AnimationEvent, intArg)).Field(ENG_FIELD(AnimationEvent, floatArg))
            .Field(ENG_FIELD(AnimationEvent, stringArg));
    }
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    static void Reflect(RecordBuilder<AnimationClip>& r) {
        r.Field(ENG_FIELD(AnimationClip, name)).Field(ENG_FIELD(AnimationClip, length)).Field(ENG_FIELD(AnimationClip, loop))
            .Field(ENG_FIELD(AnimationClip, tracks)).Field(ENG_FIELD(AnimationClip, events));
    }
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    static void Reflect(RecordBuilder<AnimatorState>& r) {
        r.Field(ENG_FIELD(AnimatorState, name)).Field(ENG_FIELD(AnimatorState, clip)).Field(ENG_FIELD(AnimatorState, speed));
    }
};

class Animator : public Component {
    ENG_COMPONENT(Animator, Component)
public:
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::string defaultState;
    float speed = 1;

    // Starts `state` on layer 0 at `normalizedTime` (the pose is applied by the next Update). An unknown
    // state logs a warning naming the object and changes nothing.
    void Play(const std::string& state) { Play(state, 0, 0.0f); }
    void Play(const std::string& state, int layer, float normalizedTime);
    // Advances by `dt` seconds (times speed and the state's speed), fires events passed, applies the pose.
    // Update(0) only poses.
    void Update(float dt);

    bool HasState(const std::string& state) const;
    const std::string& currentState() const;
    bool IsInState(const std::string& state) const { return currentState() == state; }
    float normalizedTime() const;
    const AnimationClip* currentClip() const;

    void OnEnable() override;
    void OnFrame() override;
    static void Reflect(TypeBuilder<Animator>& t);

private:
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void Apply(const AnimationClip& clip, float t);

    int state_ = -1;
    float time_ = 0;  // seconds since the state started (not wrapped)
    bool fresh_ = false;
};

}  // namespace eng
