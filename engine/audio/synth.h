#pragma once
// Sound synthesis from JSON descriptors (assets/sound/NAME.json). Output is mono float at the
// requested rate, and the same descriptor always gives the same samples (noise is seeded).
//
// Descriptor:
//   "duration" s  (or "bpm" + "beats")      "seed" int        "loop" bool (seam made click-free)
//   "loopMode" "crossfade" (noise, default) | "wrap" (notes: the tail rings on into the head)
//   "crossfade" s (0.15)                    "normalize" {"rms": dBFS} | {"peak": dBFS}
//   "layers": [ layer... ], each with "gain" (linear), "start"/"duration" s, "envelope", "am"
//     noise:  "color" white|pink|brown, "filters": [{"type" lowpass|highpass|bandpass,
//             "freq" Hz | "low"/"high" Hz, "q", "mod": {"rate" Hz, "depth" octaves, "shape"}}]
//     tone:   "wave" sine|triangle|square|saw, "freq", "freqEnd" (exponential sweep),
//             "partials": [[ratio, gain, decayScale]...] (bells), "vibrato": {"rate","depth" semitones}
//     notes:  "wave", "notes": [[beat, "C4", beats, velocity]...], "envelope" per note, "partials"
//     chords: "wave", "chords": [["C4","E4","G4"]...], "beatsPerChord", "pattern": [note index...]
//             (arpeggio, one step per "stepBeats"; empty pattern = sustained pad)
//   envelope: "attack", "hold", "decay" (time constant), "sustain" (level), "release" (tail fade)
//   am:       "rate" Hz, "depth" 0..1, "shape" sine|random|rough (random = smooth wander,
//             rough = jittery, for grit), "phase" in cycles (sine; seeded when absent)
// Errors (unknown type, bad note name, missing duration) come back as text naming the field.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/clip.h"

namespace eng {

std::shared_ptr<AudioClip> SynthesizeClip(const nlohmann::json& descriptor, int sampleRate, std::string& error);

// "C4" -> 261.63 Hz, "F#3", "Bb2"; returns <= 0 on a malformed name.
double NoteFrequency(const std::string& name);

}  // namespace eng
