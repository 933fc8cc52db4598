// Models from glTF binaries: what the reader makes of a small rigged model (tests/models/critter.glb, written by
// tests/models/make_test_models.py), the refusals of broken files with their place, and models in scenes: nodes as
// child objects that clips and references reach, clips by the animation's name, a broken file kept as a
// placeholder.
#include "platform/model/model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "app/game_types.h"
#include "platform/anim/animation.h"
#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/render/mesh_renderer.h"

namespace {

namespace fs = std::filesystem;
using mg::Model;

const std::string kModels = std::string(MG_TEST_SOURCE) + "/models/";

std::vector<unsigned char> Bytes(const std::string& file) {
    std::ifstream in(kModels + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Model Read(const std::string& file) {
    Model m;
    m.name = "critter";
    mg::DataError err;
    EXPECT_TRUE(mg::ReadModelFile(kModels + file, "models/" + file, m, err)) << err.Message();
    return m;
}

TEST(ModelReader, NodesMeshesAndSpaceOfTheEngine) {
    Model m = Read("critter.glb");
    ASSERT_EQ(m.nodes.size(), 5u);
    // Parents first, with paths below the model's object.
    const char* paths[] = {"Root", "Root/Hips", "Root/Hips/Head", "Root/Hips/Head/Hat", "Skin"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.nodes[i].path, paths[i]);
    EXPECT_EQ(m.nodes[3].parent, 2);
    // x is mirrored into the left-handed world: the hat sits at glTF's +x, the engine's -x.
    EXPECT_FLOAT_EQ(m.nodes[3].position.x, -0.25f);
    EXPECT_FLOAT_EQ(m.nodes[1].position.y, 0.5f);
    ASSERT_EQ(m.meshes.size(), 2u);
    ASSERT_EQ(m.meshes[0].primitives.size(), 2u);
    EXPECT_EQ(m.triangles, 6);
    const mg::ModelPrimitive& body = m.meshes[0].primitives[0];
    EXPECT_TRUE(body.skinned);
    EXPECT_FALSE(m.meshes[1].primitives[0].skinned);
    // The front face (z = 1) still faces +z after mirroring: its winding was turned back.
    auto v = [&](int k) {
        const auto& p = body.vertices[body.indices[k]];
        return mg::Vec3{p.px, p.py, p.pz};
    };
    mg::Vec3 n = mg::Cross(v(1) - v(0), v(2) - v(0));
    EXPECT_GT(n.z, 0);  // counter-clockwise seen from +z in the engine's left-handed cross product
    EXPECT_FLOAT_EQ(body.vertices[0].px, -0.5f);
    EXPECT_FLOAT_EQ(body.max.y, 1);
    // Weights are normalised bytes that sum to 255.
    EXPECT_EQ(body.vertices[0].weights[0] + body.vertices[0].weights[1], 255);
    EXPECT_EQ(body.vertices[4].joints[0], 2);
}

TEST(ModelReader, MaterialsTexturesAndSkin) {
    Model m = Read("critter.glb");
    ASSERT_EQ(m.materials.size(), 3u);
    const auto &fur = m.materials[0], &eye = m.materials[1], &hat = m.materials[2];
    EXPECT_EQ(fur.name, "Fur");
    EXPECT_FLOAT_EQ(fur.baseColor.g, 0.4f);
    EXPECT_FLOAT_EQ(fur.metallic, 0);
    EXPECT_FLOAT_EQ(fur.roughness, 0.9f);
    EXPECT_EQ(fur.alphaMode, mg::AlphaMode::Opaque);
    EXPECT_EQ(eye.alphaMode, mg::AlphaMode::Mask);
    EXPECT_FLOAT_EQ(eye.alphaCutoff, 0.3f);
    EXPECT_TRUE(eye.doubleSided);
    EXPECT_FLOAT_EQ(eye.emissive.x, 0.2f);
    EXPECT_EQ(hat.alphaMode, mg::AlphaMode::Blend);
    ASSERT_EQ(eye.baseTexture, 0);
    const mg::ModelTexture& t = m.textures[0];
    EXPECT_EQ(t.width, 2);
    EXPECT_EQ(t.rgba[0], 255);  // the red corner
    EXPECT_EQ(t.rgba[15], 128); // the half-clear one
    EXPECT_EQ(t.minFilter, 9728);
    EXPECT_EQ(t.wrapS, 33071);
    ASSERT_EQ(m.skins.size(), 1u);
    EXPECT_EQ(m.skins[0].joints, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(m.skins[0].inverseBind[1].at(1, 3), -0.5f);
    EXPECT_EQ(m.nodes[4].skin, 0);
}

TEST(ModelReader, AnimationsBecomeClipsByName) {
    Model m = Read("critter.glb");
    const mg::AnimClip* walk = m.Clip("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->name, "critter/walk");
    EXPECT_EQ(walk->StateName(), "walk");
    EXPECT_FLOAT_EQ(walk->length, 1);
    ASSERT_EQ(walk->readTracks->size(), 2u);
    const mg::ClipTrack& hips = (*walk->readTracks)[0];
    EXPECT_EQ(hips.path, "Root/Hips");
    EXPECT_EQ(hips.channel, mg::ClipTrack::Channel::Position);
    EXPECT_FLOAT_EQ(hips.values[1].x, -1);  // mirrored
    const mg::ClipTrack& head = (*walk->readTracks)[1];
    // A turn about +y turns the other way once x is mirrored.
    EXPECT_NEAR(head.rotations[1].y, -0.7071f, 1e-4f);
    EXPECT_FALSE(head.step);
    const mg::AnimClip* blink = m.Clip("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE((*blink->readTracks)[0].step);
    EXPECT_EQ(m.Clip("run"), nullptr);
}

TEST(ModelReader, BrokenFilesAreRefusedWithTheirPlace) {
    std::vector<unsigned char> critter = Bytes("critter.glb");
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* place;
        const char* problem;
    } cases[] = {
        {"broken buffer", Bytes("broken_buffer.glb"), "accessors[1]", "reads past the end of bufferViews[1]"},
        {"missing node", Bytes("missing_node.glb"), "animations[0].channels[1].target.node", "no node 9"},
        {"not glTF", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "header", "not a glTF binary"},
        {"cut short", std::vector<unsigned char>(critter.begin(), critter.begin() + 200), "file", ""},
    };
    for (auto& c : cases) {
        Model m;
        m.name = "x";
        mg::DataError err;
        EXPECT_FALSE(mg::ReadModelBytes(c.bytes, "models/x.glb", m, err)) << c.what;
        EXPECT_TRUE(m.broken) << c.what;
        EXPECT_EQ(err.file, "models/x.glb") << c.what;
        EXPECT_EQ(err.place, c.place) << c.what << ": " << err.Message();
        EXPECT_NE(err.problem.find(c.problem), std::string::npos) << c.what << ": " << err.Message();
        EXPECT_TRUE(m.nodes.empty() && m.meshes.empty()) << c.what;
    }
}

// Damaged copies of a good file (bytes changed anywhere: header, JSON, binary chunk) are read or refused, never
// read past their end (the sanitizer build runs this too).
TEST(ModelReader, DamagedFilesAreReadOrRefusedNeverOverrun) {
    const std::vector<unsigned char> good = Bytes("critter.glb");
    std::mt19937 random(8);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<unsigned char> bytes = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < changes; ++k) bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        if (round % 10 == 0) bytes.resize(random() % bytes.size());
        Model m;
        m.name = "x";
        mg::DataError err;
        if (!mg::ReadModelBytes(bytes, "models/x.glb", m, err)) {
            ++refused;
            EXPECT_TRUE(m.broken);
            EXPECT_FALSE(err.problem.empty());
        }
    }
    EXPECT_GT(refused, 0);
}

// ---------------------------------------------------------------- models in scenes

// Holds a reference to an object, as game components do.
class Pointer : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Pointer>& t) { t.field("target", &Pointer::target); }
    mg::Ref<mg::GameObject> target;
};

class ModelScenes : public ::testing::Test {
protected:
    void SetUp() override {
        mg::RegisterEngineTypes();
        mg::Registry::Get().Register<Pointer>("ModelPointer");
        std::string tmpl = (fs::temp_directory_path() / ("mg-models-" + std::to_string(std::random_device{}()) + "-XXXXXX")).string();
        root_ = mkdtemp(tmpl.data());
        fs::create_directories(root_ / "models/creatures");
        fs::copy_file(kModels + "critter.glb", root_ / "models/creatures/critter.glb");
        fs::copy_file(kModels + "broken_buffer.glb", root_ / "models/bad.glb");
        Write("models.json", R"({"critter": "creatures/critter"})");
        Write("build.json", R"({"scenes": [{"name": "Zoo", "file": "scenes/Zoo.json"}]})");
        Write("prefabs/Critter.json", R"({"name": "Critter", "components": [
            {"type": "Animation", "clips": ["creatures/critter/walk", "critter/blink"], "clip": "creatures/critter/walk"}],
            "children": [{"name": "Body", "transform": {"scale": [2, 2, 2]},
                          "components": [{"type": "MeshRenderer", "mesh": "critter"}]}]})");
        Write("scenes/Zoo.json", R"({"objects": [
            {"name": "Critter", "prefab": "Critter"},
            {"name": "Watcher", "components": [{"type": "ModelPointer", "target": "Critter/Body/Root/Hips/Head"}]},
            {"name": "Ghost", "components": [{"type": "Animation", "clips": ["bad/walk"], "clip": "bad/walk"}],
             "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "bad"}]}]}]})");
        engine.AddSystem(std::make_unique<mg::AnimationSystem>());
        mg::DataError err;
        ASSERT_TRUE(engine.assets.Load(root_.string(), err)) << err.Message();
        ASSERT_TRUE(engine.LoadSceneNow(0, err)) << err.Message();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }

    fs::path root_;
    mg::Engine engine;
};

TEST_F(ModelScenes, NodesAreChildObjectsThatClipsAndReferencesReach) {
    mg::GameObject* critter = engine.FindByName("Critter");
    ASSERT_NE(critter, nullptr);
    mg::GameObject* head = critter->Find("Body/Root/Hips/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(critter->Find("Body/Skin"), nullptr);
    EXPECT_EQ(static_cast<mg::GameObject*>(engine.FindByName("Watcher")->GetComponent<Pointer>()->target), head);

    auto* anim = critter->GetComponent<mg::Animation>();
    EXPECT_TRUE(anim->IsPlaying("walk"));  // the default clip, by the animation's own name
    mg::GameObject* hips = critter->Find("Body/Root/Hips");
    for (int i = 0; i < 32; ++i) engine.Frame(1.0f / 64);  // half a second: the hips at their furthest
    EXPECT_NEAR(hips->localPosition.x, -1, 1e-3f);
    EXPECT_NEAR(head->localRotation.y, -0.7071f, 1e-3f);

    // A step key holds until the next: the blink's squash comes all at once at 0.25 s.
    anim->Play("blink", mg::PlayMode::StopAll);
    for (int i = 0; i < 15; ++i) engine.Frame(1.0f / 64);
    EXPECT_FLOAT_EQ(head->localScale.y, 1);
    for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 64);
    EXPECT_FLOAT_EQ(head->localScale.y, 0.2f);
}

TEST_F(ModelScenes, BrokenModelIsLoggedOnceAndTheSceneStillLoads) {
    mg::GameObject* ghost = engine.FindByName("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->Find("Body")->children().empty());
    EXPECT_EQ(engine.journal.Count("log.error"), 1u);
    bool named = false;
    for (auto& e : engine.journal.entries())
        named = named || (e.kind == "log.error" && e.detail.find("models/bad.glb: accessors[1]") != std::string::npos);
    EXPECT_TRUE(named);
    const Model* bad = engine.assets.FindModel("bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->broken);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 64);
    EXPECT_EQ(engine.journal.Count("log.error"), 1u);
}

}  // namespace

// ---------------------------------------------------------------- the game's creature variants

// Variants are instances of a base creature that name another model in an override: the base model's nodes
// give way to the variant's, and the clips and the dead body follow.
TEST(ModelPrefabs, VariantsShowTheirOwnModelAndLeaveTheirOwnBody) {
    app::RegisterAllTypes();
    mg::Engine engine;
    engine.AddSystem(std::make_unique<mg::AnimationSystem>());
    mg::DataError err;
    ASSERT_TRUE(engine.assets.Load(MG_TEST_ASSETS, err)) << err.Message();
    engine.NewScene("Field");
    struct Case {
        const char* prefab;
        const char* model;
        const char* joint;  // one the base model does not have
        const char* deadBody;
    } cases[] = {
        {"Creatures/Beetle", "beetle", "Skeleton/Root/Chest/Head/JawL", "Creatures/BeetleDeadBody"},
        {"Creatures/Lizard", "lizard", "Skeleton/Root/Hips/Tail1", "Creatures/LizardDeadBody"},
        {"Creatures/BigRat", "bigrat", "Skeleton/Root/Hips/Tail1", "Creatures/BigRatDeadBody"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.prefab);
        for (const char* p : {c.prefab, c.deadBody}) {
            mg::GameObject* go = engine.Instantiate(p, {}, {});
            ASSERT_NE(go, nullptr) << p;
            mg::GameObject* body = go->Find("Body");
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->GetComponent<mg::MeshRenderer>()->mesh, c.model);
            // Only the variant's nodes: one skeleton, with the variant's joints.
            int skeletons = 0;
            for (auto* k : body->children()) skeletons += k->name == "Skeleton";
            EXPECT_EQ(skeletons, 1);
            EXPECT_NE(body->Find(c.joint), nullptr) << c.joint;
            auto* anim = go->GetComponent<mg::Animation>();
            ASSERT_NE(anim, nullptr);
            for (auto* clip : anim->clips) EXPECT_EQ(clip->model, c.model) << clip->name;
        }
    }
}
