/*
 * Turns a JSON sound descriptor into a mono clip. SynthesizeClip reads the top-level settings,
 * then has RenderLayer add each layer into one float buffer, either as filtered noise or as
 * pitched tones through RenderTone. It then joins the loop ends or fades out the one-shot, and
 * scales the result to a target level. The reading helpers throw on a bad value, and
 * SynthesizeClip turns that into an error string and a null clip. Layers share only the buffer and
 * a per-thread work count that must be reset before each clip.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using json = nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

// Carries a message meant for whoever wrote the descriptor. The helpers throw it from any depth
// and SynthesizeClip catches it, so it does not leave this code.
struct SynthError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// No number in a sound is anywhere near this; past it, sample positions overflow their integers.
constexpr double kMaxNumber = 1e6;
// Sample-times-voice steps one sound may take (the richest shipped one takes about 8 million), so a damaged
// descriptor cannot keep a load busy for minutes.
constexpr int64_t kMaxWork = 100000000;
// Work charged so far for the clip being rendered. It is per thread, so clips rendered on
// different threads do not use up each other's allowance.
thread_local int64_t tWork = 0;

// Called before a render loop starts, so a sound over the limit fails before that time is spent.
// Negative steps, from a layer that starts past the end of the buffer, count as 0.
void AddWork(int64_t steps) {
    tWork += std::max<int64_t>(steps, 0);
    if (tWork > kMaxWork) throw SynthError("descriptor takes too long to render (too many notes, layers or partials)");
}

double Bounded(double v, const std::string& what, double lo = -kMaxNumber, double hi = kMaxNumber) {
    // The test is negated so that NaN, which fails both comparisons, is rejected too.
    if (!(v >= lo && v <= hi))
        throw SynthError(what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

// A missing key gives the fallback without a range check, while a key with the wrong type is an
// error. Callers use this to tell absence apart: a tone's "freq" falls back to 0, which is then
// refused.
double Num(const json& j, const char* key, double fallback, const std::string& where, double lo = -kMaxNumber,
           double hi = kMaxNumber) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw SynthError(where + "." + key + " must be a number");
    return Bounded(it->get<double>(), where + "." + key, lo, hi);
}

// A sample as a float: a value past the float range would be undefined as a cast.
float Sample(double v) {
    constexpr double kMax = 3.0e38;
    return static_cast<float>(v > kMax ? kMax : v < -kMax ? -kMax : v);
}

std::string Str(const json& j, const char* key, const char* fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) throw SynthError(where + "." + key + " must be a string");
    return it->get<std::string>();
}

// Small deterministic generator (splitmix64): the same seed gives the same sound on every machine.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and maps them to [-1, 1). A value
    // of 0 gives -1 and 2^52 gives 0.
    double Bipolar() { return (Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
};

// Low-frequency modulator in [-1, 1].
struct Lfo {
    enum Shape { Sine, Random, Rough } shape = Sine;
    double rate = 0, phase = 0;
    Rng rng{1};
    // Each noise moves from knot a to knot b while t goes from 0 to 1; then b becomes a and a new
    // b is drawn.
    double a = 0, b = 0, t = 0;   // value-noise knots for Random/Rough
    double a2 = 0, b2 = 0, t2 = 0;

    void Init(const json& j, const std::string& where, uint64_t seed) {
        // A faster wobble is no longer heard as one, and the value-noise shapes step once per cycle.
        rate = Num(j, "rate", 0, where, 0, 1000);
        std::string s = Str(j, "shape", "sine", where);
        if (s == "sine") shape = Sine;
        else if (s == "random") shape = Random;
        else if (s == "rough") shape = Rough;
        else throw SynthError(where + ".shape '" + s + "' is not sine, random or rough");
        rng = Rng(seed);
        // The phase is drawn even when "phase" replaces it below, so adding that key does not
        // shift the draws that make the knots.
        phase = rng.Bipolar() * kTwoPi;
        if (j.contains("phase")) phase = Num(j, "phase", 0, where) * kTwoPi;  // in cycles; sine only
        a = rng.Bipolar(); b = rng.Bipolar();
        a2 = rng.Bipolar(); b2 = rng.Bipolar();
    }
    // Moves the modulator on by dt seconds and returns its new value, so it must be called once
    // per sample to keep its rate. A rate of 0 returns 0.
    double Step(double dt) {
        if (rate <= 0) return 0;
        switch (shape) {
            case Sine:
                phase += kTwoPi * rate * dt;
                return std::sin(phase);
            case Random: {
                t += rate * dt;
                while (t >= 1) { t -= 1; a = b; b = rng.Bipolar(); }
                // The cosine easing makes the slope zero at each knot, so the motion has no
                // corners. With a = -1, b = 1 and t = 0.25, x is about 0.146 and the result about
                // -0.71.
                double x = 0.5 - 0.5 * std::cos(t * 3.141592653589793);
                return a + (b - a) * x;
            }
            case Rough: {
                // Two linear value noises, one fast: uneven, scratchy motion.
                t += rate * dt;
                while (t >= 1) { t -= 1; a = b; b = rng.Bipolar(); }
                t2 += rate * 3.7 * dt;
                while (t2 >= 1) { t2 -= 1; a2 = b2; b2 = rng.Bipolar(); }
                // The weights add up to 1, which keeps the sum within [-1, 1].
                return 0.6 * (a + (b - a) * t) + 0.4 * (a2 + (b2 - a2) * t2);
            }
        }
        return 0;
    }
};

// Level over time: a smooth rise, a hold at 1, then an exponential fall towards sustain. Times are
// in seconds, and the release is taken from the end of the sound's length.
struct Envelope {
    double attack = 0.001, hold = 0, decay = 0, sustain = 0, release = 0;
    void Init(const json& j, const std::string& where) {
        if (!j.is_object()) throw SynthError(where + " must be an object");
        attack = std::max(0.0, Num(j, "attack", attack, where));
        hold = std::max(0.0, Num(j, "hold", hold, where));
        decay = std::max(0.0, Num(j, "decay", decay, where));
        sustain = std::clamp(Num(j, "sustain", sustain, where), 0.0, 1.0);
        release = std::max(0.0, Num(j, "release", release, where));
    }
    static double Smooth(double x) { x = std::clamp(x, 0.0, 1.0); return x * x * (3 - 2 * x); }
    // `t` from the start of the sound, `length` its total length including the release tail.
    // `decayScale` > 1 makes the decay faster (upper partials of a bell die first).
    double At(double t, double length, double decayScale = 1) const {
        double v;
        // An attack of 0 never enters this branch for t >= 0, so there is no division by zero. A
        // decay of 0 means the level stays at 1, not that it jumps to sustain. Decay is a time
        // constant: with sustain 0 and decay 0.5, the level 0.5 s after the hold is about 0.37.
        if (t < attack) v = Smooth(t / attack);
        else if (t < attack + hold || decay <= 0) v = 1;
        else v = sustain + (1 - sustain) * std::exp(-(t - attack - hold) * decayScale / decay);
        // The release multiplies whatever level was reached, so a sound too short to finish its
        // attack or decay still ends at zero.
        if (release > 0 && t > length - release) v *= Smooth((length - t) / release);
        return v;
    }
};

// Second-order filter with two state values. Set changes the coefficients but leaves z1 and z2
// alone, so a sweep can retune it in mid-sound without restarting it.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    enum Kind { Low, High, Band } kind = Low;
    void Set(Kind k, double freq, double q, double rate) {
        kind = k;
        // Keeps the frequency below half the sample rate, where the formulas break down: at 48000
        // Hz the top is 21600 Hz. The floor on q below keeps alpha finite.
        freq = std::clamp(freq, 10.0, rate * 0.45);
        double w = kTwoPi * freq / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.05));
        double a0 = 1 + alpha;
        switch (k) {
            case Low: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0; break;
            case High: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0; break;
            case Band: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        a1 = -2 * cw; a2 = 1 - alpha;
        // Dividing by a0 here saves a division per sample in Run.
        b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
    }
    double Run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// One filter entry: a single biquad, or a highpass+lowpass pair for a "low".."high" band.
struct Filter {
    Biquad first, second;
    bool pair = false;
    Biquad::Kind kind = Biquad::Low;
    double freq = 1000, low = 0, high = 0, q = 0.7071;
    Lfo mod;
    double depth = 0;
    // Samples since the coefficients were last computed.
    int counter = 0;

    void Init(const json& j, const std::string& where, uint64_t seed, double rate) {
        if (!j.is_object()) throw SynthError(where + " must be an object");
        std::string type = Str(j, "type", "", where);
        if (type == "lowpass") kind = Biquad::Low;
        else if (type == "highpass") kind = Biquad::High;
        else if (type == "bandpass") kind = Biquad::Band;
        else throw SynthError(where + ".type '" + type + "' is not lowpass, highpass or bandpass");
        q = Num(j, "q", 0.7071, where);
        // With "low" present, the band is made of two filters in series and "freq" is not read.
        // Their q is fixed, so "q" affects only the single filter.
        if (kind == Biquad::Band && j.contains("low")) {
            pair = true;
            low = Num(j, "low", 0, where);
            high = Num(j, "high", 0, where);
            if (low <= 0 || high <= low) throw SynthError(where + " needs 0 < low < high");
        } else {
            freq = Num(j, "freq", 0, where);
            if (freq <= 0) throw SynthError(where + ".freq must be > 0");
        }
        if (auto m = j.find("mod"); m != j.end()) {
            mod.Init(*m, where + ".mod", seed);
            depth = Num(*m, "depth", 0, where + ".mod");
        }
        // Run recomputes coefficients only when depth is not 0, so a filter without modulation
        // depends on this call for its tuning.
        Update(0, rate);
    }
    void Update(double lfo, double rate) {
        // Depth is in octaves: with depth 1 the frequency ranges from half to double. Both edges
        // of a pair take the same factor, so the band keeps its width in octaves.
        double k = std::exp2(depth * lfo);
        if (pair) {
            first.Set(Biquad::High, low * k, 0.7071, rate);
            second.Set(Biquad::Low, high * k, 0.7071, rate);
        } else {
            first.Set(kind, freq * k, q, rate);
        }
    }
    double Run(double x, double rate) {
        if (depth != 0) {
            double v = mod.Step(1.0 / rate);
            // The modulator steps every sample to keep its timing, but the sines and cosines in
            // Set are worked out only every 16 samples, 3000 times a second at 48000 Hz.
            if (++counter >= 16) { counter = 0; Update(v, rate); }
        }
        x = first.Run(x);
        return pair ? second.Run(x) : x;
    }
};

// One component of a tone: its frequency as a multiple of the note's, its level, and how much
// faster than the envelope it decays.
struct Partial {
    double ratio = 1, gain = 1, decayScale = 1;
};

// Without the key the tone is a single plain wave. An entry of [2, 0.5, 3] sounds an octave up at
// half level and decays three times as fast. A third item that is not a number counts as 1.
std::vector<Partial> ReadPartials(const json& layer, const std::string& where) {
    std::vector<Partial> out;
    auto it = layer.find("partials");
    if (it == layer.end()) return {Partial{}};
    if (!it->is_array() || it->empty() || it->size() > 64)
        throw SynthError(where + ".partials must be a list of 1 to 64");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& p = (*it)[i];
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
            throw SynthError(where + ".partials[" + std::to_string(i) + "] must be [ratio, gain, decayScale?]");
        std::string w = where + ".partials[" + std::to_string(i) + "]";
        Partial part{Bounded(p[0].get<double>(), w), Bounded(p[1].get<double>(), w),
                     p.size() > 2 && p[2].is_number() ? Bounded(p[2].get<double>(), w) : 1.0};
        out.push_back(part);
    }
    return out;
}

enum class Wave { Sine, Triangle, Square, Saw };

Wave ReadWave(const json& j, const std::string& where) {
    std::string w = Str(j, "wave", "sine", where);
    if (w == "sine") return Wave::Sine;
    if (w == "triangle") return Wave::Triangle;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    throw SynthError(where + ".wave '" + w + "' is not sine, triangle, square or saw");
}

// Soft versions of the classic shapes: the game's sounds stay round, never buzzy.
double Shape(Wave w, double phase) {
    switch (w) {
        case Wave::Sine: return std::sin(phase);
        case Wave::Triangle: {
            double x = phase / kTwoPi;
            // Reduces the phase to a fraction of a cycle in [0, 1). The wave then rises from -1 at
            // 0 to 1 at 0.5 and falls back to -1, so it is continuous across cycles.
            x -= std::floor(x);
            return x < 0.5 ? 4 * x - 1 : 3 - 4 * x;
        }
        // tanh flattens the sine's peaks, and dividing by tanh(3) brings them back to 1.
        case Wave::Square: return std::tanh(3 * std::sin(phase)) / std::tanh(3.0);
        case Wave::Saw: {
            double s = 0;
            // Stops at the sixth harmonic, so the wave has nothing above six times its own
            // frequency.
            for (int k = 1; k <= 6; ++k) s += std::sin(k * phase) / k;
            return s * 0.55;
        }
    }
    return 0;
}

// One pitched sound added into `out` from `start` (samples) for `length` seconds.
void RenderTone(std::vector<float>& out, int64_t start, double length, double rate, Wave wave, double f0,
                double f1, double sweepTime, const std::vector<Partial>& partials, const Envelope& env,
                double gain, double vibRate, double vibDepth, Lfo* am, double amDepth) {
    int64_t n = static_cast<int64_t>(length * rate);
    // Only samples that fit in the buffer are charged, once per partial, since that is the cost of
    // the inner loop.
    AddWork(std::min<int64_t>(n, static_cast<int64_t>(out.size()) - start) * static_cast<int64_t>(partials.size()));
    // Phases are accumulated sample by sample instead of computed from time, so a sweep or vibrato
    // changes the pitch without a jump in the wave.
    std::vector<double> phase(partials.size(), 0.0);
    double vibPhase = 0;
    for (int64_t i = 0; i < n; ++i) {
        int64_t o = start + i;
        // A tone that starts before the buffer enters partway through: its envelope and sweep
        // depend on i and have moved on, but the phases and the modulator begin at the first
        // audible sample.
        if (o < 0) continue;
        if (o >= static_cast<int64_t>(out.size())) break;
        double t = i / rate;
        double f = f0;
        // The sweep is even in pitch, not in hertz, and holds f1 once it is done. From 440 to 220
        // over 1 s, it passes about 311 Hz at 0.5 s. An f1 of 0 means no sweep.
        if (f1 > 0 && f1 != f0) f = f0 * std::pow(f1 / f0, std::min(t / sweepTime, 1.0));
        if (vibDepth != 0) {
            vibPhase += kTwoPi * vibRate / rate;
            // Vibrato depth is in semitones: 1 raises the frequency by about 5.9 percent at the
            // peak.
            f *= std::exp2(vibDepth / 12 * std::sin(vibPhase));
        }
        double base = env.At(t, length);
        double s = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            const Partial& part = partials[p];
            phase[p] += kTwoPi * f * part.ratio / rate;
            // Removing 64 whole cycles does not change any of the shapes, as each repeats every
            // cycle, and it keeps the phase small enough to stay precise.
            if (phase[p] > kTwoPi * 64) phase[p] -= kTwoPi * 64;
            double e = part.decayScale == 1 ? base : env.At(t, length, part.decayScale);
            s += Shape(wave, phase[p]) * part.gain * e;
        }
        // Maps the modulator from [-1, 1] to a gain between 1 - amDepth and 1. With depth 0.5, a
        // value of -1 gives 0.5 and a value of 1 leaves the sample as it is.
        if (am) s *= 1 - amDepth * (0.5 - 0.5 * am->Step(1.0 / rate));
        out[static_cast<size_t>(o)] += Sample(s * gain);
    }
}

// Start and length in beats, a factor on the layer's gain, and the pitch in hertz.
struct NoteEvent {
    double beat, beats, velocity;
    double freq;
};

double ReadFreq(const json& v, const std::string& where) {
    if (v.is_number()) return Bounded(v.get<double>(), where, 0, 100000);
    if (v.is_string()) {
        double f = NoteFrequency(v.get<std::string>());
        if (f > 0) return f;
        throw SynthError(where + " '" + v.get<std::string>() + "' is not a note name");
    }
    throw SynthError(where + " must be a note name or a frequency");
}

// Reads a list of [beat, note, beats, velocity?]. At 120 bpm, [2, "A4", 1] sounds 440 Hz from 1 s
// to 1.5 s, plus any release. Notes need not be sorted, since each is added into the buffer by
// itself.
std::vector<NoteEvent> ReadNotes(const json& layer, const std::string& where) {
    std::vector<NoteEvent> out;
    auto it = layer.find("notes");
    if (it == layer.end() || !it->is_array()) throw SynthError(where + ".notes must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& n = (*it)[i];
        std::string w = where + ".notes[" + std::to_string(i) + "]";
        if (!n.is_array() || n.size() < 3 || !n[0].is_number() || !n[2].is_number())
            throw SynthError(w + " must be [beat, note, beats, velocity?]");
        out.push_back({Bounded(n[0].get<double>(), w + " beat", 0, 100000), Bounded(n[2].get<double>(), w + " beats", 0, 100000),
                       n.size() > 3 && n[3].is_number() ? Bounded(n[3].get<double>(), w + " velocity") : 1.0,
                       ReadFreq(n[1], w)});
    }
    return out;
}

// Expands chords into single notes, with chord c starting at beat c * beatsPerChord. Without a
// pattern all the notes of a chord sound together for its whole length; with one they are played
// one per step.
std::vector<NoteEvent> ReadChords(const json& layer, const std::string& where) {
    std::vector<NoteEvent> out;
    auto it = layer.find("chords");
    if (it == layer.end() || !it->is_array() || it->empty()) throw SynthError(where + ".chords must be a non-empty list");
    double perChord = Num(layer, "beatsPerChord", 4, where, 0, 100000);
    double step = Num(layer, "stepBeats", 0.5, where, 0, 100000);
    // By default each note lasts until the next step; a larger value lets notes ring over each
    // other.
    double noteBeats = Num(layer, "noteBeats", step, where);
    double velocity = Num(layer, "velocity", 1, where);
    std::vector<int> pattern;
    if (auto p = layer.find("pattern"); p != layer.end()) {
        if (!p->is_array()) throw SynthError(where + ".pattern must be a list of note indices");
        for (auto& v : *p) {
            if (!v.is_number_integer()) throw SynthError(where + ".pattern must be a list of note indices");
            pattern.push_back(v.get<int>());
        }
    }
    if (perChord <= 0 || step <= 0) throw SynthError(where + " needs beatsPerChord and stepBeats > 0");
    // Limits the number of notes made here, because the work limit is charged only later, when
    // they are rendered.
    if (perChord / step > 4096) throw SynthError(where + " has more than 4096 steps per chord");
    for (size_t c = 0; c < it->size(); ++c) {
        const json& chord = (*it)[c];
        std::string w = where + ".chords[" + std::to_string(c) + "]";
        if (!chord.is_array() || chord.empty()) throw SynthError(w + " must be a list of notes");
        std::vector<double> freqs;
        for (size_t k = 0; k < chord.size(); ++k) freqs.push_back(ReadFreq(chord[k], w));
        double at = c * perChord;
        if (pattern.empty()) {
            for (double f : freqs) out.push_back({at, perChord, velocity, f});
            continue;
        }
        int steps = static_cast<int>(std::lround(perChord / step));
        for (int s = 0; s < steps; ++s) {
            int idx = pattern[static_cast<size_t>(s) % pattern.size()];
            if (idx < 0) continue;  // a rest
            int size = static_cast<int>(freqs.size());
            // An index past the end of the chord wraps round and goes up an octave each time. In a
            // chord of three notes, index 4 is the second note (4 % 3 = 1) one octave up (4 / 3 =
            // 1).
            double f = freqs[static_cast<size_t>(idx % size)] * std::exp2(idx / size);
            // The first step of each chord is played at full velocity and the others at 0.8, which
            // marks the chord change.
            out.push_back({at + s * step, noteBeats, velocity * (s == 0 ? 1.0 : 0.8), f});
        }
    }
    return out;
}

void RenderLayer(std::vector<float>& out, const json& layer, const std::string& where, double rate, uint64_t seed,
                 double bpm) {
    if (!layer.is_object()) throw SynthError(where + " must be an object");
    std::string type = Str(layer, "type", "", where);
    double gain = Num(layer, "gain", 1, where);
    // For a loop this includes the extra tail past the loop's end, so a layer without a "duration"
    // also fills the tail used to join the ends.
    double total = out.size() / rate;
    // A negative start puts the beginning of the layer before the buffer, so it is already under
    // way at time 0.
    double start = Num(layer, "start", 0, where, -120, 120);
    double length = Num(layer, "duration", total - start, where);
    Envelope env;
    if (auto e = layer.find("envelope"); e != layer.end()) env.Init(*e, where + ".envelope");
    Lfo am;
    double amDepth = 0;
    bool hasAm = false;
    if (auto a = layer.find("am"); a != layer.end()) {
        // The changed seed gives this modulator a different sequence from the layer's noise, which
        // uses the seed itself.
        am.Init(*a, where + ".am", seed ^ 0xA5A5);
        amDepth = std::clamp(Num(*a, "depth", 0.5, where + ".am"), 0.0, 1.0);
        hasAm = true;
    }
    int64_t first = static_cast<int64_t>(start * rate);

    if (type == "noise") {
        std::string color = Str(layer, "color", "white", where);
        if (color != "white" && color != "pink" && color != "brown")
            throw SynthError(where + ".color '" + color + "' is not white, pink or brown");
        std::vector<Filter> filters;
        if (auto f = layer.find("filters"); f != layer.end()) {
            if (!f->is_array() || f->size() > 16) throw SynthError(where + ".filters must be a list of up to 16");
            filters.resize(f->size());
            // Each filter gets its own seed, so random modulators in one layer do not move in
            // step.
            for (size_t i = 0; i < f->size(); ++i)
                filters[i].Init((*f)[i], where + ".filters[" + std::to_string(i) + "]", seed + 17 * (i + 1), rate);
        }
        Rng rng(seed);
        double p0 = 0, p1 = 0, p2 = 0, br = 0;
        int64_t n = static_cast<int64_t>(length * rate);
        AddWork(std::min<int64_t>(n, static_cast<int64_t>(out.size()) - first) * (1 + static_cast<int64_t>(filters.size())));
        for (int64_t i = 0; i < n; ++i) {
            int64_t o = first + i;
            if (o >= static_cast<int64_t>(out.size())) break;
            double w = rng.Bipolar(), s;
            if (color == "white") {
                s = w * 0.5;
            } else if (color == "pink") {
                // Pink noise is approximated by summing three smoothed copies of the white noise,
                // from very slow to fast, plus a little of the noise itself.
                p0 = 0.99765 * p0 + w * 0.0990460;
                p1 = 0.96300 * p1 + w * 0.2965164;
                p2 = 0.57000 * p2 + w * 1.0526913;
                s = (p0 + p1 + p2 + w * 0.1848) * 0.16;
            } else {
                // A running sum that leaks: dividing by 1.02 pulls it back towards 0, so it stays
                // within [-1, 1] instead of drifting off.
                br = (br + 0.02 * w) / 1.02;
                s = br * 3.5;
            }
            // Filters run before the envelope, so their ringing is faded out along with the noise.
            for (auto& f : filters) s = f.Run(s, rate);
            s *= env.At(i / rate, length);
            if (hasAm) s *= 1 - amDepth * (0.5 - 0.5 * am.Step(1.0 / rate));
            // Samples before the buffer are computed but not stored, so the filters and the
            // coloured noise have settled by time 0.
            if (o >= 0) out[static_cast<size_t>(o)] += Sample(s * gain);
        }
    } else if (type == "tone") {
        double f0 = Num(layer, "freq", 0, where);
        if (f0 <= 0) throw SynthError(where + ".freq must be > 0");
        double f1 = Num(layer, "freqEnd", 0, where);
        double sweep = Num(layer, "sweepTime", length, where);
        double vibRate = 0, vibDepth = 0;
        if (auto v = layer.find("vibrato"); v != layer.end()) {
            vibRate = Num(*v, "rate", 5, where + ".vibrato", 0, 1000);
            vibDepth = Num(*v, "depth", 0.1, where + ".vibrato");
        }
        // The minimum sweep time prevents a division by zero in RenderTone and makes a sweep of 0
        // almost instant.
        RenderTone(out, first, length, rate, ReadWave(layer, where), f0, f1, std::max(sweep, 1e-4),
                   ReadPartials(layer, where), env, gain, vibRate, vibDepth, hasAm ? &am : nullptr, amDepth);
    } else if (type == "notes" || type == "chords") {
        if (bpm <= 0) throw SynthError(where + " needs a top-level bpm");
        auto notes = type == "notes" ? ReadNotes(layer, where) : ReadChords(layer, where);
        Wave wave = ReadWave(layer, where);
        auto partials = ReadPartials(layer, where);
        double beat = 60.0 / bpm;
        for (auto& n : notes) {
            // The release is added after the written length, so the fade starts where the note's
            // beats end. Two beats at 120 bpm with a release of 0.3 s give 1.3 s, fading from 1.0
            // s.
            double len = n.beats * beat + env.release;
            // The notes share one amplitude modulator, which carries on from where the previous
            // note left it. The 0 for the end frequency turns the sweep off.
            RenderTone(out, first + static_cast<int64_t>(n.beat * beat * rate), len, rate, wave, n.freq, 0, 1,
                       partials, env, gain * n.velocity, 0, 0, hasAm ? &am : nullptr, amDepth);
        }
    } else {
        throw SynthError(where + ".type '" + type + "' is not noise, tone, notes or chords");
    }
}

}  // namespace

// Accepts a letter in either case, an optional # or b, an optional minus and exactly one octave
// digit; anything else gives -1. "Bb3" becomes 11 - 1 = 10, then (3 + 1) * 12 + 10 = 58, which is
// 11 semitones below A4 (69), or about 233.1 Hz.
double NoteFrequency(const std::string& name) {
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1;
    char l = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (l < 'A' || l > 'G') return -1;
    int semi = kSemis[l - 'A'];
    size_t i = 1;
    if (name[i] == '#') { ++semi; ++i; }
    else if (name[i] == 'b') { --semi; ++i; }
    if (i >= name.size()) return -1;
    bool neg = name[i] == '-';
    if (neg) ++i;
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    int octave = (name[i] - '0') * (neg ? -1 : 1);
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// Returns null and sets error when the descriptor is bad; on success error is left as it was.
// Exceptions other than the two caught here, such as running out of memory, reach the caller.
std::shared_ptr<AudioClip> SynthesizeClip(const json& d, int sampleRate, std::string& error) {
    try {
        if (!d.is_object()) throw SynthError("descriptor must be an object");
        const std::string root = "descriptor";
        double rate = sampleRate;
        // Without this reset, work from earlier clips on the same thread would count against this
        // one.
        tWork = 0;
        double bpm = Num(d, "bpm", 0, root, 0, 1000);
        if (bpm > 0 && bpm < 1) throw SynthError("descriptor.bpm must be 0 or from 1 to 1000");
        double duration = Num(d, "duration", 0, root);
        // A positive "duration" wins; otherwise the length comes from the tempo. 16 beats at 120
        // bpm give 8 s.
        if (duration <= 0 && bpm > 0) duration = Num(d, "beats", 0, root) * 60.0 / bpm;
        if (duration <= 0 || duration > 120) throw SynthError("descriptor.duration must be in (0, 120] s");
        bool loop = d.value("loop", false);
        std::string loopMode = Str(d, "loopMode", "crossfade", root);
        if (loopMode != "crossfade" && loopMode != "wrap")
            throw SynthError("descriptor.loopMode '" + loopMode + "' is not crossfade or wrap");
        // The tail may not be longer than the sound, so the crossfade below stays within the first
        // n samples.
        double cross = std::clamp(Num(d, "crossfade", loopMode == "wrap" ? 3.0 : 0.15, root), 0.0, duration);
        // The cast goes through a signed integer because converting a negative double straight to
        // unsigned is undefined.
        uint64_t seed = static_cast<uint64_t>(static_cast<int64_t>(Num(d, "seed", 1, root)));

        auto n = static_cast<size_t>(duration * rate);
        auto x = loop ? static_cast<size_t>(cross * rate) : 0;
        // The last x samples are what would sound after the end. A 1 s loop at 48000 Hz with the
        // default crossfade has n = 48000 and x = 7200.
        std::vector<float> buf(n + x, 0.0f);
        auto layers = d.find("layers");
        if (layers == d.end() || !layers->is_array() || layers->empty() || layers->size() > 64)
            throw SynthError("descriptor.layers must be a list of 1 to 64");
        // The index in the seed makes two identical noise layers sound different. It also means
        // that inserting a layer changes the random sequences of the layers after it.
        for (size_t i = 0; i < layers->size(); ++i)
            RenderLayer(buf, (*layers)[i], "layers[" + std::to_string(i) + "]", rate, seed * 1000003 + i, bpm);

        if (loop && x > 0) {
            if (loopMode == "wrap") {
                // What rings past the end is heard again at the start, as in an endless take.
                for (size_t i = 0; i < x; ++i) buf[i % n] += buf[n + i];
            } else {
                // Equal-power crossfade: sample n-1 is followed by what would have followed it.
                for (size_t i = 0; i < x; ++i) {
                    // The head fades in while the tail fades out. With x = 4, the first sample
                    // takes 0.98 of the tail and 0.2 of the head, so it carries on closely from
                    // sample n - 1.
                    double t = (i + 0.5) / x * 1.5707963267948966;
                    buf[i] = Sample(buf[i] * std::sin(t) + buf[n + i] * std::cos(t));
                }
            }
        }
        buf.resize(n);
        if (!loop) {
            // End on silence so a one-shot never stops on a step.
            size_t fade = std::min(n, static_cast<size_t>(0.003 * rate));
            // Works backwards from the last sample, which is multiplied by 0. The fade covers 3
            // ms, or 144 samples at 48000 Hz.
            for (size_t i = 0; i < fade; ++i) buf[n - 1 - i] *= static_cast<float>(i) / fade;
        }

        double peak = 0, sum = 0;
        for (float s : buf) { peak = std::max(peak, static_cast<double>(std::fabs(s))); sum += double(s) * s; }
        double rms = std::sqrt(sum / std::max<size_t>(n, 1));
        // Both values are needed: std::max keeps the old peak when it meets a NaN, but a NaN does
        // spread through the sum into rms.
        if (!std::isfinite(peak) || !std::isfinite(rms)) throw SynthError("descriptor renders to samples out of range (gains too high?)");
        double scale = 1;
        // A silent buffer keeps scale 1, which avoids dividing by a zero peak or rms.
        if (peak > 0) {
            json norm = d.value("normalize", json::object());
            if (!norm.is_object()) throw SynthError("descriptor.normalize must be an object");
            // "rms" wins over "peak" when both are given. With neither, a one-shot is set to a
            // peak of -3 dB and a loop to an rms of -18 dB.
            if (norm.contains("rms")) scale = std::pow(10.0, Num(norm, "rms", -18, "descriptor.normalize") / 20) / rms;
            else if (norm.contains("peak") || !loop) scale = std::pow(10.0, Num(norm, "peak", -3, "descriptor.normalize") / 20) / peak;
            else scale = std::pow(10.0, -18.0 / 20) / rms;
            // This cap can leave a spiky sound under its rms target: if that target asks for a
            // scale of 2.5 but the peak is 0.6, the scale becomes about 1.48.
            scale = std::min(scale, 0.89 / peak);  // headroom: never above -1 dBFS
        }
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = sampleRate;
        clip->channels = 1;
        clip->loopHint = loop;
        clip->samples = std::move(buf);
        for (float& s : clip->samples) s = Sample(s * scale);
        return clip;
    } catch (const SynthError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = std::string("bad value: ") + e.what();
    }
    return nullptr;
}

}  // namespace eng
