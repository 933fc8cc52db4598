/*
 * Plays clips on a small rig of four objects and checks the clip times, weights and local
 * transforms that come out after a known number of frames. The fixture installs the animation
 * system, builds the rig and turns JSON tracks into clips that the engine's assets own and the
 * component lists. A typical test sets layers, weights or wrap modes on the states, starts clips
 * by name, steps the engine and reads the parts. Malformed tracks go straight to the track reader
 * instead, without a scene. Near the end, one test uses an engine without the system and another
 * drives the component through the console.
 */
#include "platform/anim/animation.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/console.h"
#include "platform/engine.h"
#include "platform/engine_types.h"

namespace {

using mg::Animation;
using mg::PlayMode;
using mg::Vec3;
using mg::WrapMode;

constexpr float kDt = 1.0f / 64;  // exact in binary, so clip times land on their marks

// A rat with a body, a head on the body and a tail; clips are added to the engine's assets by JSON.
class AnimTest : public ::testing::Test {
protected:
    // The names and nesting matter: track paths such as Body/Head are looked up from the object
    // that carries the Animation component, here the rat.
    void SetUp() override {
        mg::RegisterEngineTypes();
        engine.AddSystem(std::make_unique<mg::AnimationSystem>());
        engine.NewScene("Test");
        rat = engine.CreateObject("Rat");
        body = engine.CreateObject("Body", rat);
        head = engine.CreateObject("Head", body);
        tail = engine.CreateObject("Tail", rat);
        anim = rat->AddComponent<Animation>();
    }

    // The text must be valid JSON, since parse throws otherwise; tracks that parse but make no
    // sense are allowed, and some tests pass them on purpose.
    mg::AnimClip* Clip(const std::string& name, float length, const char* tracks) {
        auto c = std::make_unique<mg::AnimClip>();
        c->name = name;
        c->length = length;
        c->tracks = nlohmann::json::parse(tracks);
        // Taken before the move, which leaves c null; the clip itself stays at the same address,
        // so the pointer can go into the component's list.
        mg::AnimClip* raw = c.get();
        engine.assets.Add(mg::AssetKind::AnimClip, std::move(c));
        anim->clips.push_back(raw);
        return raw;
    }
    // A clip that holds the body at x.
    mg::AnimClip* BodyAt(const std::string& name, float x, const char* part = "Body") {
        // BodyAt("walk", 1) builds {"Body": {"position": [[0, [1.000000, 0, 0]]]}}. With a single
        // key, the part has the same position at whatever time the clip is sampled.
        std::string t = std::string("{\"") + part + "\": {\"position\": [[0, [" + std::to_string(x) + ", 0, 0]]]}}";
        return Clip(name, 1, t.c_str());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }

    mg::Engine engine;
    mg::GameObject *rat = nullptr, *body = nullptr, *head = nullptr, *tail = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimTest, PlayStopsItsLayerAndStopRewinds) {
    BodyAt("walk", 1);
    BodyAt("idle", 2);
    BodyAt("wave", 3, "Tail");
    // Walk and idle stay together on the default layer and so replace each other; wave gets a
    // layer of its own.
    anim->State("wave")->layer = 1;

    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->Play("walk"));
    EXPECT_TRUE(anim->Play("wave"));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_EQ(anim->playingNames(), "walk,wave");
    Frames(8);

    // Playing a clip that already plays goes on from where it is.
    anim->Play("walk");
    // Eight frames of 1/64 s make 0.125; a Play that restarted the clip would give 0 here.
    EXPECT_FLOAT_EQ(anim->State("walk")->time, 8 * kDt);

    // Same layer stops, other layers play on; StopAll stops them too.
    anim->Play("idle");
    EXPECT_FALSE(anim->IsPlaying("walk"));
    // Stopping also rewinds: the clip had reached 0.125 and would start from the beginning when
    // played again.
    EXPECT_EQ(anim->State("walk")->time, 0);
    EXPECT_TRUE(anim->IsPlaying("wave"));
    anim->Play("walk", PlayMode::StopAll);
    EXPECT_EQ(anim->playingNames(), "walk");

    anim->Stop("walk");
    EXPECT_FALSE(anim->isPlaying());
    anim->Play("idle");
    anim->Play("wave");
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());

    // Unknown names do nothing.
    EXPECT_FALSE(anim->Play("run"));
    anim->CrossFade("run");
    EXPECT_FALSE(anim->IsPlaying("run"));
    // State gives null for an unknown name, so its result can be dereferenced directly only for
    // clips that were added.
    EXPECT_EQ(anim->State("run"), nullptr);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimTest, DefaultClipPlaysAutomaticallyWhenLive) {
    // The rat is switched off while the default clip is put in place, because it is the switch
    // back on that starts the clip.
    rat->SetActive(false);
    anim->clip = BodyAt("idle", 2);
    anim->clips.clear();  // the default clip has a state of its own
    rat->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    Frames(1);
    EXPECT_FLOAT_EQ(body->localPosition.x, 2);

    // The same switching off and on, now with playAutomatically cleared: the clip is set but must
    // not start.
    auto* still = tail->AddComponent<Animation>();
    still->playAutomatically = false;
    tail->SetActive(false);
    still->clip = anim->clip;
    tail->SetActive(true);
    EXPECT_FALSE(still->isPlaying());
}

TEST_F(AnimTest, OnceClipStopsAtItsEnd) {
    struct Case {
        float speed;
        int framesToEnd;  // 1 s of clip at 64 frames per second
    };
    // The clip lasts 1 s, so at speed 1 it takes 64 frames and at speed 2 it takes 64 / 2 = 32.
    for (Case c : {Case{1, 64}, Case{2, 32}}) {
        SCOPED_TRACE(c.speed);
        anim->clips.clear();
        // The frame count in the name gives each pass its own clips, bite64 and then bite32, so a
        // lookup by name cannot return a state from the pass before.
        Clip("bite" + std::to_string(c.framesToEnd), 1, R"({"Body": {"position": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}})");
        Clip("walk" + std::to_string(c.framesToEnd), 1, R"({"Tail": {"position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}})");
        auto* bite = anim->State("bite" + std::to_string(c.framesToEnd));
        auto* walk = anim->State("walk" + std::to_string(c.framesToEnd));
        bite->wrapMode = WrapMode::Once;
        bite->speed = c.speed;
        // On a layer of its own, bite keeps playing when walk is started after it; on a shared
        // layer that Play would stop it.
        bite->layer = 1;
        walk->speed = c.speed;
        anim->Play(bite->name());
        anim->Play(walk->name());

        // One frame short of the end the body is at 4 * 63/64 = 3.9375, or at 4 * 62/64 = 3.875 at
        // double speed.
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(bite->enabled);
        EXPECT_LT(body->localPosition.x, 4);
        // This frame lands on the end of the clip. The end pose has to be applied before the state
        // is switched off and rewound, or the body would stay short of 4.
        Frames(1);
        EXPECT_FALSE(bite->enabled);
        EXPECT_FALSE(anim->IsPlaying(bite->name()));
        EXPECT_EQ(bite->time, 0);
        EXPECT_FLOAT_EQ(body->localPosition.x, 4);  // left in its last pose
        EXPECT_TRUE(walk->enabled);                   // a looping clip goes round
        // Half the frames again move walk on by 0.5 s in both cases: 32/64 at speed 1, 16 * 2/64
        // at speed 2. It wrapped at 1 s, so its time is 0.5 and not 1.5.
        Frames(c.framesToEnd / 2);
        EXPECT_FLOAT_EQ(body->localPosition.x, 4);
        EXPECT_FLOAT_EQ(walk->time, 0.5f);
        anim->Stop();
    }
}

TEST_F(AnimTest, CrossFadeBlendsThenStopsTheOthers) {
    BodyAt("idle", 0);
    BodyAt("walk", 1);
    BodyAt("wave", 1, "Tail");
    anim->State("wave")->layer = 1;
    for (PlayMode mode : {PlayMode::StopSameLayer, PlayMode::StopAll}) {
        const bool otherLayerPlaysOn = mode == PlayMode::StopSameLayer;
        SCOPED_TRACE(otherLayerPlaysOn);
        // The first pass ends with walk and wave still playing; without this Stop they would run
        // on into the second.
        anim->Stop();
        anim->Play("idle");
        anim->Play("wave");
        Frames(1);

        // Asked for again every frame, as a controller does, the fade still ends after 0.3 s.
        for (int i = 0; i < 3; ++i) {
            anim->CrossFade("walk", 0.3f, mode);
            engine.Frame(0.05f);
        }
        // Three frames of 0.05 s are half of the 0.3 s fade, so walk at 1 and idle at 0 mix to
        // 0.5. If each call restarted the fade, walk would have less than half by now.
        EXPECT_NEAR(body->localPosition.x, 0.5f, 1e-4);
        EXPECT_TRUE(anim->IsPlaying("idle"));
        EXPECT_TRUE(anim->IsPlaying("walk"));
        // The other layer fades too with StopAll: the tail falls back halfway to its rest pose.
        EXPECT_NEAR(tail->localPosition.x, otherLayerPlaysOn ? 1 : 0.5f, 1e-4);

        // Three more frames bring the fade to its full 0.3 s. Idle must then be stopped, not left
        // playing at weight 0.
        for (int i = 0; i < 3; ++i) {
            anim->CrossFade("walk", 0.3f, mode);
            engine.Frame(0.05f);
        }
        EXPECT_FALSE(anim->IsPlaying("idle"));
        EXPECT_TRUE(anim->IsPlaying("walk"));
        EXPECT_FLOAT_EQ(anim->State("walk")->weight, 1);
        EXPECT_NEAR(body->localPosition.x, 1, 1e-5);
        EXPECT_EQ(anim->IsPlaying("wave"), otherLayerPlaysOn);
    }
}

TEST_F(AnimTest, HigherLayerOverridesOnlyThePartsItAnimates) {
    Clip("walk", 1, R"({"Body": {"position": [[0, [1, 0, 0]]]}, "Tail": {"position": [[0, [1, 0, 0]]]}})");
    BodyAt("bite", 5);
    anim->State("bite")->layer = 2;
    anim->Play("walk");
    anim->Play("bite");
    Frames(1);
    // Bite takes the whole weight of the body, leaving nothing for walk there. It has no track for
    // the tail, which therefore still follows walk.
    EXPECT_FLOAT_EQ(body->localPosition.x, 5);
    EXPECT_FLOAT_EQ(tail->localPosition.x, 1);

    // A top layer at half weight leaves half to the layer below.
    anim->State("bite")->weight = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(body->localPosition.x, 3);

    // Weights within a layer are shared out; what no clip takes goes to the rest pose (x = 0).
    anim->State("bite")->layer = 0;
    anim->State("walk")->weight = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(body->localPosition.x, 0.5f * 1 + 0.5f * 5);
    EXPECT_FLOAT_EQ(tail->localPosition.x, 0.5f);
}

TEST_F(AnimTest, SampledPoseIsTheInterpolatedKeyframe) {
    // The channels have keys at different times, so each has to be sampled on its own. The "./"
    // before Tail is accepted and names the same part as plain Tail.
    Clip("nod", 2, R"({
        "Body/Head": {"position": [[0, [0, 0, 0]], [1, [2, 4, 0]], [2, [2, 4, 0]]],
                      "rotation": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
        "./Tail": {"scale": [[0.5, [1, 1, 1]], [1.5, [3, 1, 1]]]}
    })");
    anim->Play("nod");
    // A quarter of the way to the second key: position 0.25 * (2, 4) = (0.5, 1), rotation 0.25 *
    // 90 = 22.5 degrees.
    Frames(16);  // 0.25 s
    EXPECT_FLOAT_EQ(anim->State("nod")->time, 0.25f);
    EXPECT_NEAR(head->localPosition.x, 0.5f, 1e-5);
    EXPECT_NEAR(head->localPosition.y, 1.0f, 1e-5);
    EXPECT_LT(mg::AngleBetween(head->localRotation, mg::Quat::Euler(0, 22.5f, 0)), 0.01f);
    EXPECT_FLOAT_EQ(tail->localScale.x, 1);  // before its first key: the first value

    // 16 + 48 frames make 1 s. The scale keys run from 0.5 to 1.5 s, so x is 1 + 0.5 * (3 - 1) =
    // 2.
    Frames(48);  // 1 s: past the last rotation key, halfway through the scale keys
    EXPECT_LT(mg::AngleBetween(head->localRotation, mg::Quat::Euler(0, 90, 0)), 0.01f);
    EXPECT_NEAR(tail->localScale.x, 2, 1e-5);
    EXPECT_EQ(body->localPosition, Vec3{});  // not animated, not touched
}

TEST_F(AnimTest, TimeScaleZeroFreezes) {
    Clip("walk", 1, R"({"Body": {"position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}})");
    BodyAt("idle", 3);
    anim->Play("walk");
    // A fade on top of the running clip gives the freeze two things to hold: after 8 frames walk
    // is at 0.125 s and idle's weight is on its way up.
    anim->CrossFade("idle", 0.5f);
    Frames(8);
    const Vec3 pose = body->localPosition;
    const float time = anim->State("walk")->time, weight = anim->State("idle")->weight;

    // Frames still run with a time scale of 0, but no scaled time passes, so neither the clip nor
    // the fade may move.
    engine.time.timeScale = 0;
    Frames(20);
    EXPECT_EQ(body->localPosition, pose);
    EXPECT_EQ(anim->State("walk")->time, time);
    EXPECT_EQ(anim->State("idle")->weight, weight);

    engine.time.timeScale = 1;
    Frames(1);
    EXPECT_GT(anim->State("walk")->time, time);
    EXPECT_NE(body->localPosition, pose);
}

TEST_F(AnimTest, PartsAreFoundAgainWhenReplaced) {
    Clip("nod", 1, R"({"Body/Head": {"position": [[0, [0, 7, 0]]]}})");
    anim->Play("nod");
    Frames(1);
    EXPECT_FLOAT_EQ(head->localPosition.y, 7);

    // The clip has already been applied to this head, so the component must notice that the part
    // is gone and look it up by path again later.
    engine.Destroy(head);
    Frames(3);  // the head is gone; nothing to animate, nothing touched
    auto* again = engine.CreateObject("Head", body);
    Frames(1);
    EXPECT_FLOAT_EQ(again->localPosition.y, 7);
}

TEST(ClipTracks, BrokenTracksAreReportedAndLeftOut) {
    struct Case {
        const char* tracks;
        const char* error;
    };
    // One fault per row. Errors name the part, the channel and, where a key is at fault, its index
    // from 0: times 1 and then 0.5 blame key 1. The last row shows that Body and ./Body count as
    // one part.
    const Case cases[] = {
        {R"([1, 2])", "tracks: expected an object"},
        {R"({"Body": 3})", "Body: expected an object"},
        {R"({"Body": {"spin": [[0, [0, 0, 0]]]}})", "Body.spin: unknown channel"},
        {R"({"Body": {"position": []}})", "Body.position: expected a list of keyframes"},
        {R"({"Body": {"position": [[0, [0, 0]]]}})", "Body.position[0]: expected [time, [x, y, z]]"},
        {R"({"Body": {"scale": [[0, [1, 1, 1, 1]]]}})", "Body.scale[0]: expected [time, [x, y, z]]"},
        {R"({"Body": {"rotation": [[1, [0, 0, 0]], [0.5, [0, 0, 0]]]}})", "Body.rotation[1]: keyframe times"},
        {R"({"Body": {"position": [[0, [0, 0, 0]]]}, "./Body": {"position": [[0, [1, 0, 0]]]}})",
         "Body.position: the part's position is animated twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracks);
        std::vector<mg::ClipTrack> tracks;
        std::string error;
        EXPECT_FALSE(mg::ReadClipTracks(nlohmann::json::parse(c.tracks), tracks, error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the table may give just the beginning of a message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }

    // The good tracks of a clip with a broken one still play.
    std::vector<mg::ClipTrack> tracks;
    std::string error;
    auto j = nlohmann::json::parse(R"({"Tail": {"scale": [[0, [2, 2, 2]]], "roll": 1},
                                       "Body": {"rotation": [[0, [0, 0, 0, 2]]]}})");
    // The result is false because of "roll", yet the list is filled: a false return does not mean
    // that there are no tracks.
    EXPECT_FALSE(mg::ReadClipTracks(j, tracks, error));
    ASSERT_EQ(tracks.size(), 2u);
    // Body comes first though the text has Tail first, because nlohmann::json keeps object keys
    // sorted.
    EXPECT_EQ(tracks[0].path, "Body");
    // Four numbers are read as a quaternion and three as Euler angles; (0, 0, 0, 2) divided by its
    // length 2 gives (0, 0, 0, 1).
    EXPECT_EQ(tracks[0].rotations[0], (mg::Quat{0, 0, 0, 1}));  // quaternions are normalised
}

TEST_F(AnimTest, BrokenClipIsLoggedOnce) {
    Clip("walk", 1, R"({"Body": {"position": [[0, [1, 0, 0]]], "spin": 2}})");
    anim->Play("walk");
    // Two frames, so an error logged on every frame would be counted twice.
    Frames(2);
    EXPECT_EQ(engine.journal.Count("log.error"), 1u);
    EXPECT_FLOAT_EQ(body->localPosition.x, 1);
}

TEST_F(AnimTest, WorksWithoutTheSystemInLateUpdate) {
    mg::Engine bare;  // no AnimationSystem installed
    bare.NewScene("Bare");
    auto* go = bare.CreateObject("Cat");
    auto* part = bare.CreateObject("Body", go);
    auto* a = go->AddComponent<Animation>();
    auto c = std::make_unique<mg::AnimClip>();
    c->name = "walk";
    c->length = 1;
    c->tracks = nlohmann::json::parse(R"({"Body": {"position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}})");
    // The pointer has to be taken here, before the next line moves the clip into the assets and
    // leaves c null.
    a->clips.push_back(c.get());
    bare.assets.Add(mg::AssetKind::AnimClip, std::move(c));
    a->Play("walk");
    // With no system to drive it, the component must still advance and apply its clip within this
    // one frame: 0.25 s along a track from 0 to 1 gives x = 0.25.
    bare.Frame(0.25f);
    EXPECT_FLOAT_EQ(part->localPosition.x, 0.25f);
    // Hands the role of current engine back to the fixture's engine before bare goes out of scope.
    engine.MakeCurrent();
}

TEST_F(AnimTest, ConsoleSeesClipsAndPlaying) {
    BodyAt("walk", 1);
    BodyAt("idle", 2);
    app::Console console(engine);
    std::string out;
    console.print = [&](const std::string& line) { out += line + "\n"; };
    // Setting "playing" to a name starts that clip, as the frame after it shows by moving the body
    // to 1.
    std::istringstream script(R"(
expect @Animation.clips.count == 2
expect @Animation.playing == ""
set @Animation.playing "walk"
frames 1
expect @Animation.playing == "walk"
expect /Rat/Body.position.x == 1
call @Animation.Stop
expect @Animation.playing == ""
)");
    // RunScript gives 0 only if the whole script passed; the collected output is shown when it did
    // not.
    EXPECT_EQ(console.RunScript(script, "anim.mg"), 0) << out;
}

}  // namespace
