/*
 * Turns keyframe JSON into tracks, ties them to parts below a component's object, and each frame
 * writes a weighted mix of the playing clips into those parts' local transforms. Data goes one
 * way: SyncStates builds a state per clip, reads its tracks and binds them to shared tables of
 * nodes and channels; Play, CrossFade and Stop then change only the states. Step moves weights and
 * times, has ResolveNodes find the parts, and lets Blend sample and write. The public calls sync
 * first, since `clips` and `clip` are plain fields that can change at any time.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/json_data.h"
#include "platform/model/model.h"
#include "platform/object.h"
#include "platform/render/mesh_renderer.h"

namespace mg {

using nlohmann::json;

// ---------------------------------------------------------------- wrap modes

const char* WrapModeName(WrapMode m) { return m == WrapMode::Once ? "once" : "loop"; }

// Leaves `out` as it was when the word is unknown, so the caller has to supply its own default.
bool ParseWrapMode(std::string_view s, WrapMode& out) {
    if (s == "once") return out = WrapMode::Once, true;
    if (s == "loop") return out = WrapMode::Loop, true;
    return false;
}

// ---------------------------------------------------------------- tracks

namespace {

// "./Body//Head/" -> "Body/Head"; "." and "" -> "".
std::string NormalisePath(std::string_view path) {
    std::string out;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

// The length must match exactly, which lets a caller try 3 numbers and then 4 on the same value:
// the wrong length fails before anything is written to `out`.
bool ReadNumbers(const json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!ReadFloat(j[i], out[i])) return false;
    }
    return true;
}

// One channel's keyframes: [[time, [x, y, z]], ...]; rotations may also be quaternions [x, y, z, w].
bool ReadKeys(const json& keys, ClipTrack& t, const std::string& place, std::string& error) {
    const bool rotation = t.channel == ClipTrack::Channel::Rotation;
    const char* shape = rotation ? "[time, [x, y, z]] (Euler degrees) or [time, [x, y, z, w]]" : "[time, [x, y, z]]";
    if (!keys.is_array() || keys.empty()) {
        error = place + ": expected a list of keyframes " + shape;
        return false;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        std::string at = place + "[" + std::to_string(i) + "]";
        float v[4] = {0, 0, 0, 1};
        float time = 0;
        bool ok = k.is_array() && k.size() == 2 && ReadFloat(k[0], time) &&
                  (ReadNumbers(k[1], v, 3) || (rotation && ReadNumbers(k[1], v, 4)));
        if (!ok) {
            error = at + ": expected " + shape;
            return false;
        }
        // Equal times are accepted and make a jump. With keys at 0, 1, 1 and 2, a time just under
        // 1 blends towards the second key, while 1 itself already starts from the third.
        if (!t.times.empty() && time < t.times.back()) {
            error = at + ": keyframe times must not go back (" + std::to_string(time) + " after " +
                    std::to_string(t.times.back()) + ")";
            return false;
        }
        t.times.push_back(time);
        if (!rotation) t.values.push_back({v[0], v[1], v[2]});
        else if (k[1].size() == 3) t.rotations.push_back(Quat::Euler(v[0], v[1], v[2]));
        else {
            float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
            // Written as a negated range so that a NaN length fails too. The lower bound also
            // keeps the division below from blowing up.
            if (!(l >= 1e-6f && l <= 1e6f)) {
                error = at + ": a quaternion of length " + std::to_string(l) + " (expected about 1)";
                return false;
            }
            t.rotations.push_back({v[0] / l, v[1] / l, v[2] / l, v[3] / l});
        }
    }
    // Runs once all the keys are in, because it works on neighbouring pairs and may flip the sign
    // of a stored key.
    if (rotation) PrepareRotationKeys(t);
    return true;
}

// Key a to key a + 1 of a rotation track at fraction u: spherical, with the arc worked out when the clip was read.
inline Quat SlerpKeys(const ClipTrack& t, std::size_t a, float u) {
    // Needs a + 1 to be a valid key and the arcs to be prepared. With an arc of 90 degrees and u =
    // 0.5, both weights are sin(45 degrees) * 1 = 0.707, which keeps the result at unit length.
    // The linear branch comes out slightly short; Blend normalises the final rotation anyway.
    const Quat& p = t.rotations[a];
    const Quat& q = t.rotations[a + 1];
    const float arc = t.arcs[a];
    float wp, wq;
    if (arc > 0) {
        wp = std::sin((1 - u) * arc) * t.invSines[a];
        wq = std::sin(u * arc) * t.invSines[a];
    } else {
        wp = 1 - u;
        wq = u;
    }
    return {p.x * wp + q.x * wq, p.y * wp + q.y * wq, p.z * wp + q.z * wq, p.w * wp + q.w * wq};
}

// Where in the keys time t falls: keys a and b with t = lerp(times[a], times[b], u).
inline void Locate(const std::vector<float>& times, float t, std::size_t& a, std::size_t& b, float& u) {
    // Needs at least one key. Times outside the keys hold the first or last one, and a == b tells
    // the caller there is nothing to interpolate. For keys at 0, 1 and 3 and t = 2, upper_bound
    // finds index 2, so a = 1, b = 2 and u = (2 - 1) / (3 - 1) = 0.5.
    const std::size_t n = times.size();
    if (n == 1 || t <= times[0]) {
        a = b = 0;
        u = 0;
        return;
    }
    if (t >= times[n - 1]) {
        a = b = n - 1;
        u = 0;
        return;
    }
    b = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    a = b - 1;
    // Never divides by zero: upper_bound gives times[b] > t, and times[a] <= t.
    u = (t - times[a]) / (times[b] - times[a]);
}

}  // namespace

// Goes through the keys in order, so each one is compared with a neighbour whose sign is already
// settled and a flip carries on down the track. Clearing first makes it fine to call again after
// the keys change. A single key leaves both lists empty.
void PrepareRotationKeys(ClipTrack& t) {
    t.arcs.clear();
    t.invSines.clear();
    for (std::size_t i = 0; i + 1 < t.rotations.size(); ++i) {
        const Quat& a = t.rotations[i];
        Quat& b = t.rotations[i + 1];
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // q and -q are the same rotation. A dot product of -0.5 would mean an arc of 120 degrees;
        // with b negated it is 0.5 and the arc is 60. This also keeps arcs within 90 degrees, so
        // the sine below is zero only when the arc is.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal keys interpolate linearly (arc 0).
        float arc = d > 0.9995f ? 0 : std::acos(std::min(d, 1.0f));
        t.arcs.push_back(arc);
        t.invSines.push_back(arc > 0 ? 1 / std::sin(arc) : 0);
    }
}

// Appends to `out` and keeps reading after a problem, so one bad channel costs only itself. Null
// tracks count as a clip without any and succeed.
bool ReadClipTracks(const json& tracks, std::vector<ClipTrack>& out, std::string& error) {
    error.clear();
    if (tracks.is_null()) return true;
    if (!tracks.is_object()) {
        error = "tracks: expected an object of part paths";
        return false;
    }
    for (auto& [rawPath, channels] : tracks.items()) {
        // Paths are compared in their normalised form, so "./Body" and "Body" are one part and the
        // check for a repeated channel below catches the pair.
        std::string path = NormalisePath(rawPath);
        if (!channels.is_object()) {
            if (error.empty()) error = rawPath + ": expected an object of \"position\", \"rotation\", \"scale\"";
            continue;
        }
        for (auto& [name, keys] : channels.items()) {
            ClipTrack t;
            t.path = path;
            if (name == "position") t.channel = ClipTrack::Channel::Position;
            else if (name == "rotation") t.channel = ClipTrack::Channel::Rotation;
            else if (name == "scale") t.channel = ClipTrack::Channel::Scale;
            else {
                if (error.empty())
                    error = rawPath + "." + name + ": unknown channel (expected \"position\", \"rotation\" or \"scale\")";
                continue;
            }
            bool twice = std::any_of(out.begin(), out.end(),
                                     [&](const ClipTrack& o) { return o.path == t.path && o.channel == t.channel; });
            if (twice) {
                if (error.empty()) error = rawPath + "." + name + ": the part's " + name + " is animated twice";
                continue;
            }
            std::string problem;
            // Keys are read into a local track, so one that fails halfway is dropped whole and
            // never reaches `out`.
            if (!ReadKeys(keys, t, rawPath + "." + name, problem)) {
                if (error.empty()) error = problem;
                continue;
            }
            out.push_back(std::move(t));
        }
    }
    return error.empty();
}

// ---------------------------------------------------------------- the component

void Animation::Describe(TypeBuilder<Animation>& t) {
    // Writing `playing` goes through SetPlayingNames and so starts and stops clips. Play and Stop
    // are overloaded: PlayOp gives the first a single signature, and the cast picks the Stop
    // without arguments.
    t.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("wrapMode", &Animation::wrapMode)
        .property("playing", &Animation::playingNames, &Animation::SetPlayingNames)
        .op("Play", &Animation::PlayOp)
        .op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

// A state answers to its own name ("walk") and to its clip's asset name ("mouse/walk"), which game code holding
// the clip asset uses.
const AnimClip* Animation::FindClip(std::string_view name) const {
    for (auto* c : clips)
        if (c && (c->StateName() == name || c->name == name)) return c;
    if (clip && (clip->StateName() == name || clip->name == name)) return clip;
    return nullptr;
}

// Looks through every state's own name before trying any asset name, so a short name wins wherever
// it sits in the list. Among equal names the first in clip order is taken. Callers sync
// beforehand; this only searches.
AnimationState* Animation::FindState(std::string_view name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    for (auto& s : states_)
        if (s->clip_->name == name) return s.get();
    return nullptr;
}

void Animation::SyncStates() {
    // The clip list as last seen (nulls and repeats included), so the common case is one comparison per clip.
    if (synced_.size() == clips.size() + 1 && std::equal(clips.begin(), clips.end(), synced_.begin()) &&
        synced_.back() == clip)
        return;
    // The default clip goes last, which makes the list one longer than `clips`. An empty list from
    // before the first sync therefore never matches, and the states get built even when there are
    // no clips.
    synced_.assign(clips.begin(), clips.end());
    synced_.push_back(clip);

    std::vector<std::unique_ptr<AnimationState>> next;
    for (const AnimClip* c : synced_) {
        // One state per clip however often it is listed, so a default clip that is also in `clips`
        // does not get a second one.
        if (!c || std::any_of(next.begin(), next.end(), [c](auto& s) { return s->clip_ == c; })) continue;
        // The null test matters: states already moved to `next` leave empty pointers behind in
        // states_.
        auto it = std::find_if(states_.begin(), states_.end(), [c](auto& s) { return s && s->clip_ == c; });
        if (it != states_.end()) {
            // Moving the pointer keeps the state at its address with its time, weight and fade, so
            // pointers held by game code stay valid and a playing clip goes on when another is
            // added.
            next.push_back(std::move(*it));
            continue;
        }
        auto s = std::make_unique<AnimationState>();
        s->clip_ = c;
        if (!ParseWrapMode(wrapMode, s->wrapMode)) s->wrapMode = WrapMode::Loop;
        std::string error;
        // Tracks that come ready-made are shared, not copied. Otherwise the JSON is parsed, and
        // after an error the tracks that could be read still play.
        if (c->readTracks) s->shared_ = c->readTracks;
        else if (!ReadClipTracks(c->tracks, s->tracks_, error))
            gameObject()->engine()->device.Log(LogLevel::Error, "clips.json: " + c->name + ": " + error);
        // Comes after the tracks are complete, because binding stores pointers to the elements of
        // that vector and growing it later would leave them dangling.
        BindState(*s);
        next.push_back(std::move(s));
    }
    // States whose clip is gone are destroyed here. Their nodes and channels stay in the tables,
    // so the indices bound by other states remain right.
    states_ = std::move(next);
}

// Returns the index of a path's node, adding it and any missing parents. "Body/Head" on a fresh
// table puts the object itself at 0, "Body" at 1 and "Head" at 2 with parent 1. New nodes have no
// object until ResolveNodes runs.
int Animation::NodeFor(const std::string& path) {
    if (nodes_.empty()) {
        Node root;
        root.object = gameObject();
        // The root's rest pose is taken here and at no other time, as ResolveNodes starts from
        // node 1.
        root.restPosition = root.object->localPosition;
        root.restRotation = root.object->localRotation;
        root.restScale = root.object->localScale;
        nodes_.push_back(std::move(root));
    }
    if (path.empty()) return 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].path == path) return static_cast<int>(i);
    auto slash = path.rfind('/');
    // The parent is added before this node is, which gives the table the parents-first order that
    // ResolveNodes depends on.
    int parent = slash == std::string::npos ? 0 : NodeFor(path.substr(0, slash));
    Node n;
    n.path = path;
    n.name = slash == std::string::npos ? path : path.substr(slash + 1);
    n.parent = parent;
    nodes_.push_back(std::move(n));
    return static_cast<int>(nodes_.size() - 1);
}

// States that animate the same value of the same part get the same channel. That sharing is what
// lets Blend add up and weigh their contributions.
int Animation::ChannelFor(int node, ClipTrack::Channel kind) {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].node == node && channels_[i].kind == kind) return static_cast<int>(i);
    Channel c;
    c.node = node;
    c.kind = kind;
    channels_.push_back(c);
    return static_cast<int>(channels_.size() - 1);
}

namespace {

// The path from `from` down to the first object (depth first) whose MeshRenderer shows `model`, "" for `from`.
bool PathToModel(const GameObject* from, const std::string& model, const AssetLibrary& assets, std::string& path) {
    // The object itself is tested before its children. On success with `path` untouched the model
    // is on `from`, so `path` must come in empty; each child gets a fresh string for that reason.
    if (auto* mr = from->GetComponent<MeshRenderer>()) {
        const Model* m = assets.FindModel(mr->mesh);
        if (m && m->name == model) return true;
    }
    for (auto* k : from->children()) {
        std::string below;
        if (PathToModel(k, model, assets, below)) {
            path = below.empty() ? k->name : k->name + "/" + below;
            return true;
        }
    }
    return false;
}

}  // namespace

void Animation::BindState(AnimationState& s) {
    // Runs once, when the state is built. If the model is shown by a child "Visual", the track
    // "Hips/Spine" binds to "Visual/Hips/Spine". If no object shows it, the prefix stays empty and
    // paths start at the component's own object.
    s.bound_.clear();
    const auto& tracks = s.shared_ ? *s.shared_ : s.tracks_;
    // A model's clip names the model's nodes: they sit below the object showing the model.
    std::string prefix;
    if (!s.clip_->model.empty() && PathToModel(gameObject(), s.clip_->model, gameObject()->engine()->assets, prefix) &&
        !prefix.empty())
        prefix += '/';
    for (auto& t : tracks) s.bound_.push_back({ChannelFor(NodeFor(prefix + t.path), t.channel), &t});
}

void Animation::ResolveNodes() {
    // The parts found stay what they are until the hierarchy changes (a part placed, removed or moved; names are
    // set before objects are placed): a frame after a frame without such a change finds the same parts.
    const Engine* engine = gameObject()->engine();
    // The node count is compared as well because a clip added since then may have brought new
    // nodes without any change to the hierarchy.
    if (engine && resolvedAt_ == engine->hierarchyGeneration() && resolvedNodes_ == nodes_.size()) return;
    // Parents come before their children in the table.
    for (std::size_t i = 1; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        // A part without an object passes that on: everything below it resolves to none in the
        // same sweep, and Blend skips those channels.
        GameObject* parent = nodes_[n.parent].object;
        GameObject* found = nullptr;
        if (parent) {
            // The part of the last frame, if it is still there under the same name (a reference to a destroyed
            // part reads as none).
            GameObject* last = n.object;
            found = last && last->parent() == parent && last->name == n.name ? last : parent->Child(n.name);
        }
        // The rest pose is taken only when the object changes. Taking it on every resolve would
        // read back the pose the clips wrote and make that the new rest.
        if (found != n.object) {
            n.object = found;
            if (found) {
                n.restPosition = found->localPosition;
                n.restRotation = found->localRotation;
                n.restScale = found->localScale;
            }
        }
    }
    if (engine) {
        resolvedAt_ = engine->hierarchyGeneration();
        resolvedNodes_ = nodes_.size();
    }
}

const std::vector<std::unique_ptr<AnimationState>>& Animation::states() {
    SyncStates();
    return states_;
}

AnimationState* Animation::State(std::string_view name) {
    SyncStates();
    return FindState(name);
}

// Layer, speed, wrap mode and weight are kept. A state that was faded out thus stays at weight 0
// until Play or CrossFade sets it, so switching on `enabled` alone would show nothing.
void Animation::StopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.fadeRate_ = 0;
    s.stopAtFadeEnd_ = false;
    s.ended_ = false;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = State(name);
    if (!s) return false;
    // The others are stopped at once and rewound, with no fade.
    for (auto& o : states_)
        if (o.get() != s && o->enabled && (mode == PlayMode::StopAll || o->layer == s->layer)) StopState(*o);
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
    }
    // Also calls off a fade in progress. Without clearing the stop flag, a clip that was fading
    // out could still be stopped by a later fade.
    s->weight = 1;
    s->fadeRate_ = 0;
    s->stopAtFadeEnd_ = false;
    return true;
}

bool Animation::Play() { return clip && Play(clip->StateName()); }

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = State(name);
    if (!s) return;
    // Catches zero, negative and NaN lengths, none of which give a usable rate.
    if (!(fadeLength > 0)) {
        Play(name, mode);
        return;
    }
    // A fade runs at a fixed rate, so a cross-fade asked for again every frame carries on rather than restarting.
    const float rate = 1.0f / fadeLength;
    for (auto& o : states_) {
        if (o.get() == s || !o->enabled || (mode != PlayMode::StopAll && o->layer != s->layer)) continue;
        o->fadeTarget_ = 0;
        o->fadeRate_ = rate;
        o->stopAtFadeEnd_ = true;
    }
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
        s->weight = 0;
    }
    // The clip may have been fading out itself. Left set, this flag would stop it on arriving at
    // weight 1.
    s->stopAtFadeEnd_ = false;
    s->fadeTarget_ = 1;
    s->fadeRate_ = s->weight < 1 ? rate : 0;
}

void Animation::Stop() {
    SyncStates();
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
    if (auto* s = State(name)) StopState(*s);
}

// The queries are const but still sync, so they answer for the clip list as it is now.
bool Animation::IsPlaying(std::string_view name) const {
    auto* s = const_cast<Animation*>(this)->State(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    const_cast<Animation*>(this)->SyncStates();
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled; });
}

std::string Animation::playingNames() const {
    const_cast<Animation*>(this)->SyncStates();
    std::string out;
    for (auto& s : states_) {
        if (!s->enabled) continue;
        if (!out.empty()) out += ',';
        out += s->name();
    }
    return out;
}

// Plays the names from left to right, ignoring spaces around them: in "walk, run" on one layer,
// run stops walk and is the one left. Layers not named keep playing. An unknown name changes
// nothing, yet counts as a name, so it does not lead to Stop.
void Animation::SetPlayingNames(std::string names) {
    std::string_view rest = names;
    bool any = false;
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string_view n = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
        while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
        if (n.empty()) continue;
        any = true;
        Play(n);
    }
    if (!any) Stop();
}

void Animation::PlayOp() { Play(); }

// ---------------------------------------------------------------- the frame's work

void Animation::Step(float dt) {
    SyncStates();
    bool any = false;
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        // Fades move by game time and stop exactly at their target, whatever the size of dt.
        if (s.fadeRate_ > 0) {
            const float move = s.fadeRate_ * dt;
            s.weight = s.weight < s.fadeTarget_ ? std::min(s.weight + move, s.fadeTarget_)
                                                : std::max(s.weight - move, s.fadeTarget_);
            if (std::fabs(s.weight - s.fadeTarget_) <= 1e-4f) {
                s.weight = s.fadeTarget_;
                s.fadeRate_ = 0;
                if (s.stopAtFadeEnd_) {
                    StopState(s);
                    // A clip that has faded out is not sampled again. If nothing else plays, the
                    // parts keep the pose of the step before.
                    continue;
                }
            }
        }
        any = true;
        const float len = s.length();
        s.time += dt * s.speed;
        if (s.wrapMode == WrapMode::Loop) {
            if (len > 0) {
                // In a clip of 2 s, 1.9 + 0.3 wraps to 0.2. Playing backwards, 0.1 - 0.3 gives
                // -0.2, which fmod leaves negative, and adding the length makes it 1.8.
                s.time = std::fmod(s.time, len);
                if (s.time < 0) s.time += len;
            } else {
                s.time = 0;
            }
        } else if (s.speed >= 0 ? s.time >= len : s.time <= 0) {
            // A once clip played backwards ends at 0, where Play also starts it, so its time has
            // to be set after Play. The inner max keeps the bounds of clamp in order for a
            // negative length.
            s.time = std::clamp(s.time, 0.0f, std::max(len, 0.0f));
            s.ended_ = true;
        }
    }
    // The order from here on matters. Parts are found before Blend writes to them, and clips that
    // ended are stopped only afterwards, because stopping rewinds them and their last pose would
    // be lost.
    if (!any) return;
    ResolveNodes();
    Blend();
    for (auto& s : states_)
        if (s->ended_) StopState(*s);
}

// Mixes the playing states layer by layer into the channels, then writes each touched channel
// once. For every channel the shares given out plus `remaining` add up to 1, and the rest pose
// gets that remainder.
void Animation::Blend() {
    order_.clear();
    for (auto& s : states_)
        if (s->enabled && s->weight > 0) order_.push_back(s.get());
    if (order_.empty()) return;
    // Highest layer first, clip order within a layer (an insertion sort: a handful of states, no allocation).
    for (std::size_t i = 1; i < order_.size(); ++i)
        for (std::size_t k = i; k > 0 && order_[k - 1]->layer < order_[k]->layer; --k) std::swap(order_[k - 1], order_[k]);
    // Channels are reset when first met in a pass, by comparing stamps, so those no playing state
    // uses cost nothing. Counting up before use keeps a new channel's stamp of 0 from matching the
    // first pass.
    ++pass_;
    touched_.clear();

    for (std::size_t i = 0; i < order_.size();) {
        std::size_t j = i;
        while (j < order_.size() && order_[j]->layer == order_[i]->layer) ++j;
        // Each layer is swept three times: the sum must be complete before any share is worked
        // out, and `remaining` may shrink only after all the shares are taken.
        ++layerPass_;
        // The layer's weight on each value it animates.
        for (std::size_t k = i; k < j; ++k) {
            for (auto& bt : order_[k]->bound_) {
                Channel& c = channels_[bt.channel];
                if (!nodes_[c.node].object) continue;
                if (c.frame != pass_) {
                    c.frame = pass_;
                    c.acc[0] = c.acc[1] = c.acc[2] = c.acc[3] = 0;
                    c.remaining = 1;
                    touched_.push_back(bt.channel);
                }
                if (c.layer != layerPass_) {
                    c.layer = layerPass_;
                    c.layerSum = 0;
                }
                c.layerSum += order_[k]->weight;
            }
        }
        // Each state's share of what the higher layers left.
        for (std::size_t k = i; k < j; ++k) {
            const AnimationState& s = *order_[k];
            for (auto& bt : s.bound_) {
                Channel& c = channels_[bt.channel];
                const Node& n = nodes_[c.node];
                if (!n.object) continue;
                // Weights 0.5 and 1.5 add up to 2 and give shares of 0.25 and 0.75. A lone weight
                // of 0.4 is not scaled up: it takes 0.4 and leaves 0.6 of what was there.
                const float f = s.weight / std::max(c.layerSum, 1.0f) * c.remaining;
                if (f <= 0) continue;
                const ClipTrack& t = *bt.track;
                std::size_t a, b;
                float u;
                Locate(t.times, s.time, a, b, u);
                // With both ends on the same key, the code below takes that key's value as it is.
                if (t.step) b = a;
                if (c.kind == ClipTrack::Channel::Rotation) {
                    Quat q = a == b ? t.rotations[a] : SlerpKeys(t, a, u);
                    const Quat& r = n.restRotation;
                    // Keep every term on the rest pose's side of the sphere so they do not cancel out.
                    float sign = q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w < 0 ? -f : f;
                    c.acc[0] += q.x * sign;
                    c.acc[1] += q.y * sign;
                    c.acc[2] += q.z * sign;
                    c.acc[3] += q.w * sign;
                } else {
                    Vec3 v = a == b ? t.values[a] : t.values[a] + (t.values[b] - t.values[a]) * u;
                    c.acc[0] += v.x * f;
                    c.acc[1] += v.y * f;
                    c.acc[2] += v.z * f;
                }
            }
        }
        // What is left for the lower layers.
        for (std::size_t k = i; k < j; ++k) {
            for (auto& bt : order_[k]->bound_) {
                Channel& c = channels_[bt.channel];
                if (!nodes_[c.node].object || c.done == layerPass_) continue;
                // The stamp makes sure a channel used by several states of the layer is reduced
                // once. With a weight of 0.25 above and 1 below, 0.75 is left after the first
                // layer and 0 after the second.
                c.done = layerPass_;
                c.remaining *= 1 - std::min(c.layerSum, 1.0f);
            }
        }
        i = j;
    }

    // The rest pose fills the weight no clip took.
    for (int ci : touched_) {
        // Channels get on this list only if their part has an object, so it is used here without a
        // test.
        const Channel& c = channels_[ci];
        const Node& n = nodes_[c.node];
        GameObject* o = n.object;
        const float r = c.remaining;
        switch (c.kind) {
            case ClipTrack::Channel::Position:
                o->localPosition = Vec3{c.acc[0], c.acc[1], c.acc[2]} + n.restPosition * r;
                break;
            case ClipTrack::Channel::Scale:
                o->localScale = Vec3{c.acc[0], c.acc[1], c.acc[2]} + n.restScale * r;
                break;
            case ClipTrack::Channel::Rotation: {
                const Quat& q = n.restRotation;
                float x = c.acc[0] + q.x * r, y = c.acc[1] + q.y * r, z = c.acc[2] + q.z * r, w = c.acc[3] + q.w * r;
                float l = std::sqrt(x * x + y * y + z * z + w * w);
                // A weighted sum of quaternions is not of unit length, so it is scaled back. If
                // the terms cancel almost completely there is no direction to keep, and the part's
                // rotation is left alone.
                if (l > 1e-8f) o->localRotation = {x / l, y / l, z / l, w / l};
                break;
            }
        }
    }
}

void Animation::OnEnable() {
    // Without a system, system_ stays null and LateUpdate does the stepping instead; the test
    // there keeps a component from advancing twice in a frame.
    if (auto* sys = gameObject()->engine()->system<AnimationSystem>()) sys->Add(this);
    if (playAutomatically && clip && !isPlaying()) Play(clip->StateName());
}

void Animation::OnDisable() {
    // The states are not touched, so a clip that was playing goes on from the same time when the
    // component is enabled again, and OnEnable then does not start the default clip.
    if (system_) system_->Remove(this);
}

void Animation::LateUpdate() {
    if (!system_) Step(gameObject()->engine()->time.deltaTime);
}

// ---------------------------------------------------------------- the system

void AnimationSystem::Add(Animation* a) {
    // Adding twice has no effect, which keeps one entry and one valid slot for each component.
    if (a->system_) return;
    a->system_ = this;
    a->systemSlot_ = live_.size();
    live_.push_back(a);
}

void AnimationSystem::Remove(Animation* a) {
    if (a->system_ != this) return;
    std::size_t slot = a->systemSlot_;
    // The last component fills the gap and is told its new slot before the list shrinks. When the
    // removed one is itself last, this copies it onto itself and is harmless. The order of live_
    // is not kept.
    live_[slot] = live_.back();
    live_[slot]->systemSlot_ = slot;
    live_.pop_back();
    a->system_ = nullptr;
}

void AnimationSystem::LateFrame(Engine&, float dt) {
    // Going by index and reading the size each time means growth of the list during a step would
    // not invalidate the loop.
    for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->Step(dt);
}

}  // namespace mg
