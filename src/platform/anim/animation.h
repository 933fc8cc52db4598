// Clip animation: an object's player of keyframed clips, addressed by name. Each clip has a state (layer, wrap
// mode, speed, weight, time); playing states advance by game time and are blended onto the local transforms of the
// object's child parts that their tracks name.
//
// Blending, per animated value (a part's position, rotation or scale): layers are taken from the highest down;
// the weights of a layer's playing states share the weight the higher layers left over (a layer whose weights sum
// to 1 or more takes all of it, normalised), and whatever weight is left at the bottom goes to the part's rest pose
// (its local transform when the animation first reached it). Values no playing state animates are left alone, so
// a part keeps the last pose it was given when its clips stop.
//
// Timing: the AnimationSystem (installed at boot) advances and samples every live component once per frame, after
// all LateUpdate calls, so game code may Play and CrossFade anywhere in the frame and see the pose the same frame.
// An engine without the system (a small test) gets the same work done in the component's own LateUpdate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace mg {

enum class WrapMode { Once, Loop };
// Which other clips a Play or CrossFade stops (or fades out).
enum class PlayMode { StopSameLayer, StopAll };

const char* WrapModeName(WrapMode m);
bool ParseWrapMode(std::string_view s, WrapMode& out);  // "once", "loop"

// The keyframes of a clip, read from its `tracks` JSON (docs/scenes.md, Manifests).
struct ClipTrack {
    enum class Channel : std::uint8_t { Position, Rotation, Scale };
    std::string path;  // below the animated object, "Body/Head"; "" is the object itself
    Channel channel = Channel::Position;
    std::vector<float> times;  // ascending
    std::vector<Vec3> values;  // Position, Scale
    std::vector<Quat> rotations;  // Rotation (written as Euler degrees)
    // Per pair of rotation keys i, i+1: the angle between them and 1 / its sine, for the spherical
    // interpolation (key i+1 is stored on key i's side of the sphere, so a part turns the shorter way).
    std::vector<float> arcs, invSines;
    bool step = false;  // keys hold until the next one (a model's STEP sampler) instead of blending into it
};

// Works out the arcs of a rotation track's keys (after the rotations are filled in).
void PrepareRotationKeys(ClipTrack& t);

// Reads a clip's tracks. Tracks that are broken are left out and the first problem goes to `error`
// ("Body/Head.rotation[1]: expected [time, [x, y, z]]"); returns false when there was one.
bool ReadClipTracks(const nlohmann::json& tracks, std::vector<ClipTrack>& out, std::string& error);

class Animation;

// A clip's playback state on one component. Game code sets layer, wrap mode, speed, weight and time directly;
// `enabled` is what plays (setting it false stops the clip where it is).
class AnimationState {
public:
    const std::string& name() const { return clip_->StateName(); }
    const AnimClip* clip() const { return clip_; }
    float length() const { return clip_->length; }
    float normalizedTime() const { return clip_->length > 0 ? time / clip_->length : 0; }
    bool fading() const { return fadeRate_ > 0; }

    int layer = 0;
    WrapMode wrapMode = WrapMode::Loop;
    float speed = 1;
    float weight = 1;
    float time = 0;  // seconds into the clip; a looping clip keeps it within [0, length)
    bool enabled = false;

private:
    friend class Animation;
    struct BoundTrack {
        int channel;  // index into the component's channel table
        const ClipTrack* track;
    };
    const AnimClip* clip_ = nullptr;
    std::vector<ClipTrack> tracks_;  // read from the clip's JSON
    std::shared_ptr<const std::vector<ClipTrack>> shared_;  // or the clip's own (a model's clip)
    std::vector<BoundTrack> bound_;
    float fadeTarget_ = 1;
    float fadeRate_ = 0;  // weight per second; 0 when not fading
    bool stopAtFadeEnd_ = false;
    bool ended_ = false;  // a once clip that reached its end this frame: sampled there, then stopped
};

class AnimationSystem;

class Animation : public Behaviour {
public:
    static void Describe(TypeBuilder<Animation>& t);

    // Scene data. Each clip in `clips` (and the default `clip`) gets a state named after the clip.
    std::vector<AnimClip*> clips;
    AnimClip* clip = nullptr;         // the default clip
    bool playAutomatically = true;    // play `clip` when the component becomes live and nothing plays
    std::string wrapMode = "loop";    // wrap mode new states start with: "loop" or "once"

    // Plays a clip at full weight, stopping the others of its layer (or all). A clip already playing goes on from
    // where it is. False when the component has no clip of that name.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    bool Play();  // the default clip
    // Fades the named clip in over `fadeLength` seconds and the others of its layer (or all) out, stopping them at
    // the end of the fade. A clip that is not playing starts from its beginning.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void Stop();                       // every clip, rewound
    void Stop(std::string_view name);  // one clip, rewound
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of a clip by name; null when there is none. Valid while the clip stays on the component.
    AnimationState* State(std::string_view name);
    AnimationState* operator[](std::string_view name) { return State(name); }
    const std::vector<std::unique_ptr<AnimationState>>& states();

    // The names of the playing clips, in clip order, comma-separated. Setting it plays those clips (stopping the
    // others of their layers); setting "" stops everything. Declared as the console field `playing`.
    std::string playingNames() const;
    void SetPlayingNames(std::string names);

    // Advances the playing clips by `dt` seconds of game time and writes the blended pose (what a frame does).
    void Step(float dt);
    // Writes the current pose without advancing.
    void Sample() { Step(0); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class AnimationSystem;

    // A part the tracks name: resolved by name below its parent part every frame, so a removed or renamed part is
    // dropped and a new one with the name is picked up.
    struct Node {
        std::string path;
        std::string name;
        int parent = -1;  // -1: the component's own object
        Ref<GameObject> object;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 restScale{1, 1, 1};
    };
    // One animated value of a part, accumulated over the blend.
    struct Channel {
        int node = 0;
        ClipTrack::Channel kind = ClipTrack::Channel::Position;
        float acc[4] = {0, 0, 0, 0};
        float remaining = 1;
        float layerSum = 0;
        std::uint32_t frame = 0;  // blend pass that last touched it
        std::uint32_t layer = 0;  // layer pass that last summed it
        std::uint32_t done = 0;   // layer pass that last took its weight
    };

    void PlayOp();  // the console's `call PATH.Play`: the default clip
    void SyncStates();
    const AnimClip* FindClip(std::string_view name) const;
    AnimationState* FindState(std::string_view name) const;
    void BindState(AnimationState& s);
    int NodeFor(const std::string& path);
    int ChannelFor(int node, ClipTrack::Channel kind);
    void ResolveNodes();
    void Blend();
    void StopState(AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<const AnimClip*> synced_;  // clips + default clip as the states were last built for
    std::vector<Node> nodes_;
    std::uint64_t resolvedAt_ = ~0ull;  // the engine's hierarchy generation when the parts were last found
    std::size_t resolvedNodes_ = 0;     // how many nodes the table had then
    std::vector<Channel> channels_;
    std::vector<AnimationState*> order_;  // scratch: playing states by layer
    std::vector<int> touched_;            // scratch: channels written this pass
    std::uint32_t pass_ = 0;
    std::uint32_t layerPass_ = 0;
    AnimationSystem* system_ = nullptr;
    std::size_t systemSlot_ = 0;
};

// Advances and samples every live Animation after the frame's LateUpdate calls.
class AnimationSystem : public EngineSystem {
public:
    void LateFrame(Engine&, float dt) override;

private:
    friend class Animation;
    void Add(Animation* a);
    void Remove(Animation* a);
    std::vector<Animation*> live_;
};

}  // namespace mg
