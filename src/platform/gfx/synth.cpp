/*
 * Turns a recipe text into mono samples. Synthesize splits the text into layers and parts, and
 * ParsePart has a Parser read a part's leading sound and then its modifier words into a Part.
 * Render then adds the part's notes one after another into the layer's buffer, and the layers are
 * summed, fitted to the clip's length and clamped. A parse error travels back up as false with a
 * message, and the output is emptied. One noise seed runs through the whole recipe.
 */
#include "platform/gfx/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace mg::gfx {

namespace {

constexpr double kTau = 6.283185307179586;
// The longest sound a recipe makes, and the longest part of one.
constexpr double kMaxSeconds = 600;

// Keeps empty pieces, so "a;;b" gives three and the empty middle one is reported by ParsePart.
// There is always at least one piece, which lets callers read the first without a check.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

bool Number(const std::string& s, double& out) {
    // On an empty string strtod stops at once, which is also the string's end, so without this
    // test it would pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool Pitch(const std::string& s, double& hz) {
    // A number outside the range is refused here and not tried as a note name.
    if (Number(s, hz)) return hz > 0 && hz < 30000;
    return NoteFrequency(s, hz);
}

bool IsWave(const std::string& w) { return w == "sine" || w == "square" || w == "saw" || w == "triangle"; }

// One sound of a part: a pitch (or a glide), a length.
struct Note {
    // The pitch moves from f0 to f1 over the note; a steady note has both the same.
    double f0 = 0, f1 = 0, seconds = 0;
    bool silent = false;
};

struct Part {
    std::string wave = "sine";  // or "noise"
    std::vector<Note> notes;
    double volume = 0.5, attack = 0.005, release = 0.03, decay = 0, vibRate = 0, vibDepth = 0, duty = 0.5;
    double lowpass = 0, highpass = 0, pulse = 0;
    bool decayWord = false, loop = false;
};

// Reads one part's words from left to right; i is the next unread word. The reading methods move
// past a word only once it is accepted, so an error message can still quote w[i]. Fail returns
// false, so a caller can set the message and leave in one statement.
struct Parser {
    std::vector<std::string> w;
    std::size_t i = 0;
    std::string& error;

    bool Fail(const std::string& m) {
        error = m;
        return false;
    }
    bool NumberAt(double& x, const char* what) {
        if (i >= w.size() || !Number(w[i], x) || x < 0) return Fail(std::string("expected ") + what + (i < w.size() ? " at \"" + w[i] + "\"" : " at the end"));
        ++i;
        return true;
    }
    bool PitchAt(double& hz) {
        if (i >= w.size() || !Pitch(w[i], hz)) return Fail("expected a pitch (Hz or a note name like A4)" + (i < w.size() ? " at \"" + w[i] + "\"" : std::string(" at the end")));
        ++i;
        return true;
    }
    bool Seconds(double& s) {
        if (!NumberAt(s, "a duration in seconds")) return false;
        if (s > kMaxSeconds) return Fail("a part is at most 600 seconds long");
        return true;
    }

    bool Head(Part& p) {
        // Takes the first word unchecked: ParsePart has already refused a part without words.
        const std::string head = w[i++];
        Note n;
        if (head == "tone") {
            if (!PitchAt(n.f0) || !Seconds(n.seconds)) return false;
            n.f1 = n.f0;
        } else if (head == "sweep") {
            if (!PitchAt(n.f0) || !PitchAt(n.f1) || !Seconds(n.seconds)) return false;
        } else if (head == "noise") {
            p.wave = "noise";
            double a = 0, b = 0;
            if (!NumberAt(a, "a duration in seconds")) return false;
            // The first number's meaning depends on whether a second follows: "noise 0.3" lasts
            // 0.3 seconds, while "noise 200 0.3" is low-passed at 200 Hz for 0.3 seconds.
            if (i < w.size() && Number(w[i], b)) {  // cut-off, then seconds
                ++i;
                p.lowpass = a;
                n.seconds = b;
            } else {
                n.seconds = a;
            }
        } else if (head == "rest") {
            if (!Seconds(n.seconds)) return false;
            n.silent = true;
        } else if (head == "notes") {
            std::vector<Note> tune;
            while (i < w.size() && w[i] != "step") {
                Note t;
                if (w[i] == "-" || w[i] == "rest") t.silent = true, ++i;
                else if (!PitchAt(t.f0)) return false;
                t.f1 = t.f0;
                tune.push_back(t);
            }
            if (tune.empty()) return Fail("notes needs at least one pitch");
            if (i >= w.size()) return Fail("notes needs \"step SECONDS\"");
            ++i;
            double step;
            if (!Seconds(step)) return false;
            // The step comes after the pitches, so the lengths are filled in last: "notes A4 - C5
            // step 0.2" gives three notes of 0.2 seconds, the middle one silent.
            for (auto& t : tune) t.seconds = step;
            p.notes = tune;
            return true;
        } else if (IsWave(head)) {
            p.wave = head;
            if (i >= w.size()) return Fail(head + " needs a pitch");
            auto parts = Split(w[i], '>');
            // "440>880" splits into a start and an end pitch; "440" alone gives one piece, and the
            // end is copied from the start below.
            if (parts.size() > 2 || !Pitch(parts[0], n.f0) || (parts.size() == 2 && !Pitch(parts[1], n.f1)))
                return Fail("\"" + w[i] + "\": not a pitch (Hz, a note name like A4, or A>B)");
            if (parts.size() == 1) n.f1 = n.f0;
            ++i;
            if (!Seconds(n.seconds)) return false;
        } else {
            return Fail("\"" + head + "\": not a sound (tone, sweep, notes, noise, rest, sine, square, saw, triangle)");
        }
        p.notes.push_back(n);
        return true;
    }

    // Settings are applied in the order written, so a later word overrides an earlier one: "soft
    // v=0.4" ends at 0.4 and "v=0.4 soft" at 0.3.
    bool Modifiers(Part& p) {
        while (i < w.size()) {
            const std::string& m = w[i++];
            double x = 0, y = 0;
            if (IsWave(m)) {
                // A wave word after a noise part is accepted but leaves it noise.
                if (p.wave != "noise") p.wave = m;
            } else if (m == "decay") {
                p.decayWord = true;
            } else if (m == "soft") {
                p.volume = 0.3;
            } else if (m == "quiet") {
                p.volume = 0.15;
            } else if (m == "loud") {
                p.volume = 0.8;
            } else if (m == "loop") {
                p.loop = true;
            } else if (m == "lowpass" || m == "highpass" || m == "pulse" || m == "wobble") {
                if (!NumberAt(x, (m + " HZ").c_str())) return false;
                if (m == "lowpass") p.lowpass = x;
                else if (m == "highpass") p.highpass = x;
                else if (m == "pulse") p.pulse = x;
                else p.vibRate = x, p.vibDepth = 0.03;
            } else if (auto eq = m.find('='); eq != std::string::npos) {
                std::string k = m.substr(0, eq), val = m.substr(eq + 1);
                bool ok;
                if (k == "vib") {
                    auto v = Split(val, ':');
                    ok = v.size() == 2 && Number(v[0], x) && Number(v[1], y) && x >= 0 && y >= 0;
                    // x and y may hold a bad setting here, but the check of ok below then rejects
                    // the whole part.
                    p.vibRate = x, p.vibDepth = y;
                } else {
                    ok = Number(val, x) && x >= 0;
                    if (k == "v") p.volume = std::min(x, 1.0);
                    else if (k == "a") p.attack = x;
                    else if (k == "r") p.release = x;
                    else if (k == "d") p.decay = x;
                    else if (k == "duty") p.duty = std::clamp(x, 0.01, 0.99);
                    else ok = false;
                }
                if (!ok) return Fail("\"" + m + "\": unknown or bad setting (v, a, r, d, vib, duty)");
            } else {
                return Fail("\"" + m + "\": not a sound word");
            }
        }
        return true;
    }
};

bool ParsePart(const std::string& text, Part& p, std::string& error) {
    Parser ps{Words(text), 0, error};
    if (ps.w.empty()) return ps.Fail("empty part (two \";\" or \"|\" in a row?)");
    return ps.Head(p) && ps.Modifiers(p);
}

// Adds one note of a part at `start` into out (which grows as needed).
void Render(const Part& p, const Note& n, std::size_t start, int rate, std::vector<float>& out, std::uint32_t& seed) {
    // Must round exactly as Synthesize does when it advances its position, or neighbouring notes
    // would overlap or leave a gap.
    std::size_t count = static_cast<std::size_t>(std::llround(n.seconds * rate));
    if (out.size() < start + count) out.resize(start + count, 0.0f);
    if (n.silent) return;
    double phase = 0, low = 0, lowForHigh = 0;
    // The share of the distance to the input that a one-pole filter moves per sample. A cut-off of
    // 200 Hz at 44100 gives about 0.028, a slow follower that lets little hiss through. For noise
    // the gain below would be about 6 there and is held at 3; at 2000 Hz the share is about 0.25
    // and the gain about 2.
    double aLow = p.lowpass > 0 ? 1 - std::exp(-kTau * p.lowpass / rate) : 1;
    double aHigh = p.highpass > 0 ? 1 - std::exp(-kTau * p.highpass / rate) : 0;
    double attack = std::max(p.attack, 0.0005), release = std::max(p.release, 0.0005);
    // An explicit d= wins over the word "decay", which takes a quarter of each note's length: a
    // note of 0.18 seconds gets 0.045 and has fallen to about 2% by its end.
    double decay = p.decay > 0 ? p.decay : p.decayWord ? std::max(n.seconds / 4, 0.005) : 0;
    // A low-pass takes level away from noise; give some back so a rumble is heard.
    double gain = p.wave == "noise" && p.lowpass > 0 ? std::min(3.0, 1 / std::sqrt(aLow)) : 1;
    for (std::size_t s = 0; s < count; ++s) {
        // u runs from 0 at the first sample to 1 at the last; a note of a single sample would
        // divide by zero, so it stays at 0.
        double t = static_cast<double>(s) / rate, u = count > 1 ? static_cast<double>(s) / (count - 1) : 0;
        // Glides by equal ratios, as pitch is heard: halfway from 200 to 800 Hz is 400, not 500.
        double f = n.f0 > 0 && n.f1 > 0 ? n.f0 * std::pow(n.f1 / n.f0, u) : n.f0;
        if (p.vibRate > 0) f *= 1 + p.vibDepth * std::sin(kTau * p.vibRate * t);
        // The phase is summed sample by sample, not computed from t, so the wave stays continuous
        // while glide and vibrato change the frequency. It is kept within one cycle, 0 to 1, which
        // the wave formulas below rely on.
        phase += f / rate;
        phase -= std::floor(phase);
        double x;
        if (p.wave == "sine") x = std::sin(kTau * phase);
        else if (p.wave == "square") x = phase < p.duty ? 0.8 : -0.8;
        else if (p.wave == "saw") x = (2 * phase - 1) * 0.8;
        else if (p.wave == "triangle") x = 1 - 4 * std::fabs(phase - 0.5);
        else {
            // The multiplication wraps at 32 bits by design. The upper 24 bits are then scaled to
            // run from -1 to just under 1.
            seed = seed * 1664525u + 1013904223u;
            x = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        }
        if (p.lowpass > 0) {
            low += aLow * (x - low);
            x = low;
        }
        if (p.highpass > 0) {
            // The high-pass is what remains after a low-pass of the same signal is taken away. It
            // runs after the low-pass above, so both together keep a band.
            lowForHigh += aHigh * (x - lowForHigh);
            x -= lowForHigh;
        }
        // Rises over the attack and falls over the release, so notes start and end without a
        // click. With release 0.03, a note of 0.06 seconds begins to fall at 0.03. The floors set
        // on both times above keep these divisions from being by zero.
        double env = std::min(1.0, t / attack) * std::min(1.0, (n.seconds - t) / release);
        if (decay > 0 && t > attack) env *= std::exp(-(t - attack) / decay);
        // Each beat starts from silence and is loudest halfway through its period.
        if (p.pulse > 0) env *= 0.5 - 0.5 * std::cos(kTau * p.pulse * t);
        // Clamped before the envelope and volume, so boosted noise cannot exceed the part's
        // volume. Adding to the buffer leaves what is already there in place.
        out[start + s] += static_cast<float>(std::clamp(x * gain, -1.0, 1.0) * env * p.volume);
    }
}

}  // namespace

bool NoteFrequency(const std::string& s, double& hz) {
    if (s.size() < 2) return false;
    // Indexed by letter from A, but counted in semitones from C, because octave numbers change at
    // C.
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char l = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (l < 'A' || l > 'G') return false;
    int semi = semis[l - 'A'];
    std::size_t i = 1;
    if (s[i] == '#') ++semi, ++i;
    else if (s[i] == 'b') --semi, ++i;
    if (i >= s.size()) return false;
    char* end = nullptr;
    long octave = std::strtol(s.c_str() + i, &end, 10);
    if (end != s.c_str() + s.size() || octave < 0 || octave > 9) return false;
    // Numbers semitones so that A4 is 69: (4 + 1) * 12 + 9. Eb3 is 4 * 12 + 4 - 1 = 51, 18
    // semitones lower, about 155.6 Hz.
    int midi = static_cast<int>((octave + 1) * 12 + semi);
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

bool Synthesize(const std::string& recipe, float length, int rate, std::vector<float>& out, std::string& error) {
    out.clear();
    // The clip's length bounded first: a length from a file must not become an endless count of samples.
    if (!(length <= kMaxSeconds)) {
        error = "a sound is at most 600 seconds long";
        return false;
    }
    // A negative length counts as 0, which means the recipe decides how long the sound is.
    const std::size_t target = static_cast<std::size_t>(std::llround(std::max(length, 0.0f) * static_cast<double>(rate)));
    const std::size_t most = static_cast<std::size_t>(kMaxSeconds * rate);
    if (recipe.find_first_not_of(" \t\r\n") == std::string::npos) {  // no recipe: silence
        out.assign(target, 0.0f);
        return true;
    }
    // A fixed start makes a recipe render the same each time; carrying the seed on gives each
    // noise note a different stretch of noise.
    std::uint32_t seed = 12345;
    for (auto& layerText : Split(recipe, '|')) {
        std::vector<Part> parts;
        bool loop = false;
        for (auto& partText : Split(layerText, ';')) {
            Part p;
            if (!ParsePart(partText, p, error)) {
                out.clear();
                return false;
            }
            // One part with "loop" repeats the whole layer, not just itself.
            loop = loop || p.loop;
            parts.push_back(std::move(p));
        }
        std::vector<float> layer;
        std::size_t at = 0;
        // Runs at least once, and once only when the length is 0. A looped layer of 0.4 seconds in
        // a clip of 1 second runs three times, to 1.2, and is cut at the end. The test for at > 0
        // stops a layer of no samples from looping forever.
        do {
            for (auto& p : parts)
                for (auto& n : p.notes) {
                    // Checked before Render, which would otherwise grow the buffer to whatever
                    // length the notes add up to.
                    if (at + static_cast<std::size_t>(std::llround(n.seconds * rate)) > most) {
                        error = "a sound is at most 600 seconds long";
                        out.clear();
                        return false;
                    }
                    Render(p, n, at, rate, layer, seed);
                    at += static_cast<std::size_t>(std::llround(n.seconds * rate));
                }
        } while (loop && at > 0 && at < target);
        if (out.size() < layer.size()) out.resize(layer.size(), 0.0f);
        for (std::size_t k = 0; k < layer.size(); ++k) out[k] += layer[k];
    }
    // Cuts or pads to the clip's length. The clamp comes after all layers are summed, since
    // together they can pass 1 even when each alone does not.
    if (target > 0) out.resize(target, 0.0f);
    for (auto& x : out) x = std::clamp(x, -1.0f, 1.0f);
    return true;
}

}  // namespace mg::gfx
