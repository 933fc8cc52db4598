// Scenes from files: switching scenes at the end of a frame, keeping objects across loads, finding objects, the
// loader's error messages, and prefab instances. Every test builds its own small asset folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/ui/ui.h"

namespace {

// The objects a list of references stands for, to compare with what a test expects.
std::vector<mg::GameObject*> Ptrs(const std::vector<mg::Ref<mg::GameObject>>& refs) { return {refs.begin(), refs.end()}; }


namespace fs = std::filesystem;

// A throwaway asset folder below the system's temp directory.
class TempAssets {
public:
    // mkdtemp overwrites the trailing XXXXXX inside tmpl and creates the folder under the
    // resulting name, so tmpl has to be a writable local string. The pointer it returns points
    // into tmpl, and root_ takes its own copy before tmpl goes away.
    TempAssets() {
        std::string tmpl = (fs::temp_directory_path() / ("mg-scenes-" + std::to_string(std::random_device{}()) + "-XXXXXX")).string();
        root_ = mkdtemp(tmpl.data());
    }
    // The overload with an error code keeps a failed removal from throwing out of a destructor. A
    // folder that cannot be deleted is left behind, and the test result does not change.
    ~TempAssets() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The object owns its folder: a copy would name the same one, and whichever was destroyed
    // first would delete the files under the other.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Creates the folders in between, so "prefabs/Gear/Hat.json" needs no preparation, and
    // replaces a file that is already there. The stream is a temporary that closes at the end of
    // its statement, so the text can be read as soon as Write returns.
    void Write(const std::string& rel, const std::string& text) const {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string root() const { return root_.string(); }

private:
    fs::path root_;
};

// Where Marker writes its notes. The Scenes fixture points it at its own vector for the length of
// one test; elsewhere it is null and markers stay silent, as in the LoaderErrors tests.
std::vector<std::string>* g_log = nullptr;

// Notes Awake and OnDestroy; hooks for Update and LateUpdate.
class Marker : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Marker>&) {}
    // Tests set these after the scene is loaded. Both start empty, and calling an empty
    // std::function throws, hence the checks in Update and LateUpdate.
    std::function<void(Marker&)> onUpdate, onLateUpdate;
    // Counted before the hook runs, so a hook sees 1 in its first frame.
    // LoadSceneAsyncCompletesOnALaterFrame uses this to ask for its load once.
    int updates = 0;
    void Awake() override { Note("Awake"); }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDestroy() override { Note("OnDestroy"); }
    // Writes lines such as "Manager.OnDestroy". The name is read at the time of the call, so the
    // game object must still be reachable while OnDestroy runs.
    void Note(const std::string& what) {
        if (g_log) g_log->push_back(gameObject()->name + "." + what);
    }
};

// A component with a field of every kind the loader fills.
class Holder : public mg::Behaviour {
public:
    // Ties the keys used in the JSON texts below to the members. The expected error messages quote
    // these names, so renaming one here means changing the scene texts and the messages with it.
    // The operation Hit is declared here so that an onHit binding can name it.
    static void Describe(mg::TypeBuilder<Holder>& t) {
        t.field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("label", &Holder::label)
            .field("offset", &Holder::offset)
            .field("tint", &Holder::tint)
            .field("target", &Holder::target)
            .field("bar", &Holder::bar)
            .field("sound", &Holder::sound)
            .field("spawn", &Holder::spawn)
            .field("items", &Holder::items)
            .field("onHit", &Holder::onHit)
            .op("Hit", &Holder::Hit);
    }
    int count = 0;
    float speed = 0;
    std::string label;
    mg::Vec3 offset;
    mg::Color tint;
    mg::Ref<mg::GameObject> target;
    // The file gives the path of an object, but the field holds that object's Image component. An
    // object without an Image is therefore an error of its own, different from a path that leads
    // nowhere.
    mg::Ref<mg::Image> bar;
    mg::AudioClip* sound = nullptr;
    mg::Prefab* spawn = nullptr;
    std::vector<mg::Ref<mg::GameObject>> items;
    std::vector<mg::Binding> onHit;
    // Has no effect: the tests look at how a binding to it is loaded and do not fire it.
    void Hit() {}
};

// The files name component types by these strings, so this has to run before a scene or prefab is
// built. It is called again for each test in the same process, so registering a type twice under
// one name must do no harm.
void RegisterTypes() {
    mg::RegisterEngineTypes();
    mg::Registry::Get().Register<Marker>("SceneMarker");
    mg::Registry::Get().Register<Holder>("LoaderHolder");
}

// ---------------------------------------------------------------- scene switches and finding

class Scenes : public ::testing::Test {
protected:
    // Writes the files, loads the asset library, then enters Menu. The log is cleared last, so
    // that the Awake lines of Menu do not mix with what a test causes. The journal is not cleared
    // and still holds the scene.load entry of this first load.
    void SetUp() override {
        RegisterTypes();
        g_log = &log;
        // The position in this list is the build index: Menu is 0, Level 1 and Broken 2. Index 7,
        // which one test asks for, has no entry.
        files.Write("build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"},
                                                {"name": "Level", "file": "scenes/Level.json"},
                                                {"name": "Broken", "file": "scenes/Broken.json"}]})");
        // Four objects carry the tag Enemy, but searches for active ones find two, Rat and Pup.
        // Hidden is switched off itself, and Caged is switched on but sits below the inactive
        // Cage. Hidden stands before Manager, so a search that includes inactive objects meets its
        // marker first.
        files.Write("scenes/Menu.json", R"({"name": "Menu", "objects": [
            {"name": "Hidden", "tag": "Enemy", "active": false, "components": [{"type": "SceneMarker"}]},
            {"name": "Manager", "components": [{"type": "SceneMarker"}]},
            {"name": "Rat", "tag": "Enemy", "children": [{"name": "Pup", "tag": "Enemy"}]},
            {"name": "Cage", "active": false, "children": [{"name": "Caged", "tag": "Enemy"}]}]})");
        // The file gives no name, so the "Level" that the tests expect as the active scene's name
        // comes from build.json.
        files.Write("scenes/Level.json", R"({"objects": [{"name": "LevelRoot", "components": [{"type": "SceneMarker"}]}]})");
        files.Write("scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"X\"\n]}");
        mg::DataError err;
        ASSERT_TRUE(engine.assets.Load(files.root(), err)) << err.Message();
        ASSERT_TRUE(engine.LoadSceneNow(0, err)) << err.Message();
        log.clear();
    }
    // Members are destroyed in reverse order, log before engine. Without this reset, a marker's
    // OnDestroy called while the engine is torn down would write to a vector that is already gone.
    void TearDown() override { g_log = nullptr; }
    // FindByName also sees inactive objects, so this works for Hidden. The result is null when
    // there is no such object or when it has no Marker.
    Marker* MarkerOn(const std::string& name) {
        auto* go = engine.FindByName(name);
        return go ? go->GetComponent<Marker>() : nullptr;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // Walks the journal from its end, so the newest error wins over earlier ones. With no error
    // logged it returns an empty string, in which a search for an expected text fails.
    std::string LastError() const {
        for (auto it = engine.journal.entries().rbegin(); it != engine.journal.entries().rend(); ++it)
            if (it->kind == "log.error") return it->detail;
        return {};
    }

    // Declared before the engine and therefore destroyed after it, so the folder exists for as
    // long as the engine does.
    TempAssets files;
    mg::Engine engine;
    std::vector<std::string> log;
};

// The load is asked for in Update, yet LateUpdate of the same frame must still see Menu. The
// switch happens before Frame returns, so one call is enough to find Level active and Manager
// gone.
TEST_F(Scenes, LoadSceneByIndexTakesEffectAtTheEndOfTheFrame) {
    std::string sceneInLateUpdate;
    Marker* m = MarkerOn("Manager");
    m->onUpdate = [&](Marker&) { engine.LoadScene(1); };
    m->onLateUpdate = [&](Marker&) { sceneInLateUpdate = engine.activeSceneName(); };
    // Removes the entry of the load done in SetUp, so that entry 0 below belongs to this switch.
    engine.journal.Clear();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(sceneInLateUpdate, "Menu");
    EXPECT_EQ(engine.activeSceneName(), "Level");
    EXPECT_EQ(engine.activeBuildIndex(), 1);
    EXPECT_EQ(engine.FindByName("Manager"), nullptr);
    EXPECT_TRUE(Logged("Manager.OnDestroy"));
    EXPECT_TRUE(Logged("LevelRoot.Awake"));
    ASSERT_FALSE(engine.journal.entries().empty());
    EXPECT_EQ(engine.journal.entries()[0].kind, "scene.load");
    // The journal notes the scene as it was asked for: LoadScene(1) leaves the build index as
    // text.
    EXPECT_EQ(engine.journal.entries()[0].detail, "1");
}

TEST_F(Scenes, LoadSceneAsyncCompletesOnALaterFrame) {
    MarkerOn("Manager")->onUpdate = [&](Marker& self) {
        // Manager is still updated in the second frame, because the scene changes only later in
        // it. Without the check on the counter it would ask for Level again, and the count of
        // scene.load entries below could no longer be relied on.
        if (self.updates == 1) engine.LoadSceneAsync("Level");
    };
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "Level");
    EXPECT_EQ(engine.journal.Count("scene.load"), 2u);  // the start-up load and this one

    // A name missing from build.json is not reported by a return value: the running scene stays,
    // and the error appears in the journal. The frames that follow give the request time to be
    // carried out.
    engine.LoadSceneAsync("Nowhere");
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "Level");
    EXPECT_NE(LastError().find("\"Nowhere\""), std::string::npos);
}

// A load that fails must leave the running scene as it was: the same marker at the same address,
// still updated, and no component of the broken file left over. The component count is taken
// before the load for that comparison.
TEST_F(Scenes, ABrokenSceneLeavesTheRunningSceneWithAnError) {
    const std::size_t components = engine.behaviourCount();
    Marker* m = MarkerOn("Manager");
    engine.LoadScene(2);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    EXPECT_EQ(MarkerOn("Manager"), m);
    EXPECT_TRUE(engine.lastLoadFailed());
    // rfind with position 0 tests whether the message starts with this text. What follows it is
    // the parser's own wording, which the test leaves open.
    EXPECT_EQ(LastError().rfind("scenes/Broken.json: line 3, column 1: invalid JSON", 0), 0u) << LastError();
    engine.Frame(1.0f / 60);
    // One update comes from the frame in which the load failed and one from the frame after it, so
    // the failure did not cost the scene a frame.
    EXPECT_EQ(m->updates, 2);
    EXPECT_EQ(engine.behaviourCount(), components);

    mg::DataError err;
    // LoadSceneNow reports through its return value and err. The message names build.json, because
    // an index outside the list is a matter of that file and no scene file was reached.
    EXPECT_FALSE(engine.LoadSceneNow(7, err));
    EXPECT_EQ(err.Message(), "build.json: scene 7: no scene at this build index");
    EXPECT_EQ(engine.activeSceneName(), "Menu");
}

// The call is made on the child, yet its parent Keeper must survive as well, while Temporary goes
// with the old scene. The pointers taken before the load are compared afterwards, so the objects
// have to be the same ones and not copies.
TEST_F(Scenes, DontDestroyOnLoadObjectsSurviveALoad) {
    auto* keeper = engine.CreateObject("Keeper");
    auto* kept = engine.CreateObject("KeptChild", keeper)->AddComponent<Marker>();
    engine.DontDestroyOnLoad(kept->gameObject());  // a child keeps its whole hierarchy
    engine.CreateObject("Temporary");
    mg::DataError err;
    ASSERT_TRUE(engine.LoadSceneNow(1, err));
    EXPECT_EQ(engine.FindByName("Keeper"), keeper);
    EXPECT_EQ(engine.FindByName("Temporary"), nullptr);
    EXPECT_NE(engine.FindByName("LevelRoot"), nullptr);
    EXPECT_FALSE(Logged("KeptChild.OnDestroy"));
    engine.Frame(1.0f / 60);
    // Kept objects go on being updated after the load. Exactly one frame has run since the marker
    // was made, hence 1.
    EXPECT_EQ(kept->updates, 1);
    // Search order: the active scene first, the kept objects last.
    EXPECT_EQ(engine.FindObjectOfType<Marker>()->gameObject()->name, "LevelRoot");
    // Being kept lasts beyond a single load: the hierarchy also survives the way back to Menu.
    ASSERT_TRUE(engine.LoadSceneNow(0, err));
    EXPECT_EQ(engine.FindByName("KeptChild"), kept->gameObject());
}

// Item is not marked itself. Parenting it under a kept object moves it, together with its child
// Part, into the scene of the keeper, and that is what carries both through the load.
TEST_F(Scenes, AHierarchyParentedUnderAKeptObjectSurvivesALoad) {
    auto* keeper = engine.CreateObject("Keeper");
    engine.DontDestroyOnLoad(keeper);
    auto* item = engine.CreateObject("Item");
    auto* part = engine.CreateObject("Part", item)->AddComponent<Marker>();
    item->SetParent(keeper);
    mg::DataError err;
    ASSERT_TRUE(engine.LoadSceneNow(1, err));
    EXPECT_EQ(engine.FindByName("Part"), part->gameObject());
    EXPECT_EQ(part->gameObject()->scene(), keeper->scene());
    EXPECT_FALSE(Logged("Part.OnDestroy"));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(part->updates, 1);
    // Being kept protects from loads, not from an explicit removal. DestroyImmediate acts without
    // waiting for a frame and takes Part along with its parent.
    engine.DestroyImmediate(item);
    EXPECT_TRUE(Logged("Part.OnDestroy"));
    EXPECT_EQ(engine.FindByName("Part"), nullptr);
}

TEST_F(Scenes, FindingSkipsInactiveObjectsWhereItShould) {
    // FindObjectOfType and tags: active objects only; names and FindComponent see inactive ones too.
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), MarkerOn("Manager"));
    // The argument true includes inactive objects. Hidden comes before Manager in the file, so it
    // is now the first match.
    EXPECT_EQ(engine.FindObjectOfType<Marker>(true), MarkerOn("Hidden"));
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);
    std::vector<std::string> enemies;
    for (auto* go : engine.FindGameObjectsWithTag("Enemy")) enemies.push_back(go->name);
    // Results come in the order of the hierarchy, a parent before its children. Hidden and Caged
    // also have the tag but are left out as inactive.
    EXPECT_EQ(enemies, (std::vector<std::string>{"Rat", "Pup"}));
    EXPECT_EQ(engine.FindWithTag("Enemy")->name, "Rat");
    EXPECT_EQ(engine.FindWithTag("Nobody"), nullptr);
    EXPECT_NE(engine.FindByName("Caged"), nullptr);
    // With false the name search leaves out inactive objects. Caged's own switch is on, so it is
    // the inactive parent that counts here.
    EXPECT_EQ(engine.FindByName("Caged", false), nullptr);
    EXPECT_EQ(engine.FindByName("Nobody"), nullptr);
    const mg::TypeInfo* type = mg::Registry::Get().Find<Marker>();
    // The index counts matches in search order, inactive ones included: 0 is Hidden, 1 is Manager,
    // and a number past the last match gives null.
    EXPECT_EQ(engine.FindComponent(*type, 0), MarkerOn("Hidden"));
    EXPECT_EQ(engine.FindComponent(*type, 1), MarkerOn("Manager"));
    EXPECT_EQ(engine.FindComponent(*type, 2), nullptr);
    // Pup is not switched off itself but becomes inactive with its parent, so no active Enemy
    // remains.
    engine.FindByName("Rat")->SetActive(false);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Enemy").empty());
}

TEST_F(Scenes, RepeatedLookupsFollowEveryChangeOfTheHierarchy) {
    // Lookups by tag and name are remembered between changes; each kind of change must show in the next answer.
    mg::GameObject* rat = engine.FindWithTag("Enemy");
    mg::GameObject* pup = engine.FindByName("Pup");
    // Asking by name and by tag fills both kinds of remembered answers before the first change.
    // The steps below then alternate between a change and a lookup, so a stale answer shows right
    // after the change that should have dropped it.
    ASSERT_EQ(rat, engine.FindByName("Rat"));
    using List = std::vector<mg::GameObject*>;
    EXPECT_EQ(engine.FindGameObjectsWithTag("Enemy"), (List{rat, pup}));
    rat->SetActive(false);  // the pup goes with it
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
    EXPECT_TRUE(engine.ObjectsWithTag("Enemy").empty());
    rat->SetActive(true);
    EXPECT_EQ(engine.FindWithTag("Enemy"), rat);
    // A tag belongs to one object and does not pass to children, so Pup remains an Enemy after Rat
    // stops being one.
    rat->SetTag("Untagged");
    EXPECT_EQ(engine.FindWithTag("Enemy"), pup);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Enemy"), (List{pup}));
    pup->SetTag("Untagged");
    mg::GameObject* boss = engine.CreateObject("Boss");
    boss->SetTag("Enemy");
    EXPECT_EQ(engine.FindWithTag("Enemy"), boss);
    EXPECT_EQ(engine.ObjectsWithTag("Enemy"), (List{boss}));
    EXPECT_EQ(engine.FindByName("Boss"), boss);
    // The lookups above have just returned boss. If this removal did not drop the remembered
    // answers, they would now give out a pointer to a destroyed object.
    engine.DestroyImmediate(boss);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Enemy").empty());
    EXPECT_EQ(engine.FindByName("Boss"), nullptr);
    mg::GameObject* later = engine.CreateObject("Pup");  // a namesake after the first in search order
    EXPECT_EQ(engine.FindByName("Pup"), pup);
    pup->SetParent(later);  // moved below its namesake, it now comes second
    EXPECT_EQ(engine.FindByName("Pup"), later);
}

TEST_F(Scenes, RepeatedLookupsByTypeFollowComponentsAndActivity) {
    // Lookups by type are remembered too, until an object or a component changes.
    Marker* manager = MarkerOn("Manager");
    // Reached by name, so that the expected pointer does not depend on the type lookup under test.
    Marker* hidden = engine.FindByName("Hidden")->GetComponent<Marker>();
    using Markers = std::vector<Marker*>;
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), manager);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(true), hidden);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(), (Markers{manager}));
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true), (Markers{hidden, manager}));
    // Adding a component to an existing object must also drop the remembered answers. Rat stands
    // after Manager in the scene, so the new marker is second in the list.
    auto* onRat = engine.FindByName("Rat")->AddComponent<Marker>();
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(), (Markers{manager, onRat}));
    manager->gameObject()->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), onRat);
    // Destroy only takes effect at the end of a frame, so the frame has to run before the marker
    // can be missing from the answers.
    engine.Destroy(onRat);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true), (Markers{hidden, manager}));
    // Menu has no Holder, so a type that is registered but unused gives null even with inactive
    // objects included.
    EXPECT_EQ(engine.FindObjectOfType<Holder>(true), nullptr);
}

TEST_F(Scenes, RemovalsAskedForBetweenFramesSurviveALoadBeforeTheNextFrame) {
    // What a console script does: a call that destroys something, then `load` before any frame ran.
    engine.Destroy(engine.FindByName("Rat"));
    // Both removals are still waiting when the load frees the same object and component along with
    // the old scene. The next frame must cope with waiting removals whose targets no longer exist,
    // and the pending work must not disturb the new scene.
    engine.Destroy(MarkerOn("Manager"));
    mg::DataError err;
    ASSERT_TRUE(engine.LoadSceneNow(1, err));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.activeSceneName(), "Level");
    EXPECT_NE(engine.FindByName("LevelRoot"), nullptr);
}

// ---------------------------------------------------------------- loader errors

class Loader : public ::testing::Test {
protected:
    // Loads the library but enters no scene; each test supplies scenes/case.json through Load. The
    // library loads although some prefabs below have unknown keys, dangling paths or cycles: those
    // are reported when an instance is built, which lets one fixture serve good and bad cases
    // alike.
    void SetUp() override {
        RegisterTypes();
        files.Write("build.json", R"({"scenes": [{"name": "Case", "file": "scenes/case.json"}]})");
        files.Write("sounds.json", R"({"squeak": {"length": 0.5}})");
        // Paths in a prefab start at its own root: "Body/Head" is a grandchild and "." the root
        // itself. Prefabs are named by their path below prefabs/ without the ending, hence
        // "Gear/Hat" for the nested one.
        files.Write("prefabs/Enemy.json", R"({"name": "Enemy",
            "components": [{"type": "LoaderHolder", "count": 3, "target": "Body/Head", "items": [".", "Body"]}],
            "children": [{"name": "Body", "children": [
                {"name": "Head", "components": [{"type": "Image"}]},
                {"prefab": "Gear/Hat", "name": "Hat"}]}]})");
        // "Brim" is looked up from the Hat's own root, although the Hat sits two levels down
        // inside an Enemy.
        files.Write("prefabs/Gear/Hat.json", R"({"name": "Hat",
            "components": [{"type": "LoaderHolder", "target": "Brim"}], "children": [{"name": "Brim"}]})");
        // A prefab whose root is itself an instance: the Enemy with a child of its own and an override.
        files.Write("prefabs/Stage.json", R"({"prefab": "Enemy", "name": "Stage",
            "overrides": {".": {"LoaderHolder": {"target": "Hero"}}},
            "children": [{"name": "Hero", "transform": {"position": [0, 0, 2]},
                          "components": [{"type": "LoaderHolder", "target": "Body/Hat"}]}]})");
        files.Write("prefabs/Broken.json", R"({"name": "Broken",
            "components": [{"type": "LoaderHolder", "target": "Nope"}]})");
        // The file is valid JSON but has a key that objects do not know. Nest wraps it, so that an
        // error message has to list two instances, one inside the other.
        files.Write("prefabs/Bad.json", R"({"name": "Bad", "size": 1})");
        files.Write("prefabs/Nest.json", R"({"name": "Nest", "children": [{"prefab": "Bad"}]})");
        // Prefabs that contain themselves: directly, and through another prefab below a child.
        files.Write("prefabs/Loop/Self.json", R"({"name": "Self", "children": [{"prefab": "Loop/Self"}]})");
        // Twig holds Leaf below a child, and Leaf holds Twig directly. Starting from Leaf, the
        // loader goes to Twig and back to Leaf, so the cycle appears only on the third step,
        // inside Twig.json.
        files.Write("prefabs/Loop/Twig.json", R"({"name": "Twig", "children": [{"name": "Stem",
            "children": [{"prefab": "Loop/Leaf"}]}]})");
        files.Write("prefabs/Loop/Leaf.json", R"({"name": "Leaf", "children": [{"prefab": "Loop/Twig"}]})");
        mg::DataError err;
        ASSERT_TRUE(engine.assets.Load(files.root(), err)) << err.Message();
    }
    // Loads `text` as the scene file; the message of the error, or "" when it loaded.
    std::string Load(const std::string& text) {
        // The same file is overwritten on each call, which lets one test load several texts in
        // turn through build index 0.
        files.Write("scenes/case.json", text);
        mg::DataError err;
        return engine.LoadSceneNow(0, err) ? std::string() : err.Message();
    }
    // Splits at the first slash: "E1/Body/Head" finds E1 by name and then "Body/Head" below it. A
    // path without a slash is looked up by name alone. The name search covers the whole game, so
    // the first part should be unique in a test's scene. Null when any part is missing.
    mg::GameObject* At(const std::string& path) {
        auto slash = path.find('/');
        auto* root = engine.FindByName(path.substr(0, slash));
        return root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
    }
    // Gives a single Holder. An object that has two of them, such as Level/Hero further down, has
    // to be examined through components().
    Holder* HolderAt(const std::string& path) {
        auto* go = At(path);
        return go ? go->GetComponent<Holder>() : nullptr;
    }

    TempAssets files;
    mg::Engine engine;
};

// Holds plain pointers to string literals, which live as long as the program, so a case can be
// copied freely when the tests are registered.
struct ErrorCase {
    const char* what;
    const char* scene;
    const char* message;  // the whole message, or its start when it ends in "..."
};
// GoogleTest finds this by its name and argument type and uses it to show the case. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

// The fixture is built anew for each case, so no case sees the scene file or the engine state of
// another.
class LoaderErrors : public Loader, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoaderErrors, RefusesTheFileNamingThePlaceAndTheProblem) {
    const ErrorCase c = GetParam();
    // A running scene with one marker gives the failed load something to spoil. Afterwards the
    // component count must be exactly 1, that of Survivor.
    engine.NewScene("Running");
    engine.CreateObject("Survivor")->AddComponent<Marker>();
    const std::string expected = c.message;
    const std::string message = Load(c.scene);
    // The length check comes first because size() - 3 on a shorter string would wrap around to a
    // huge position and make substr throw. Messages ending in dots are compared up to the dots,
    // which leaves open any wording the test does not want to fix.
    if (expected.size() > 3 && expected.substr(expected.size() - 3) == "...")
        EXPECT_EQ(message.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3)) << message;
    else
        EXPECT_EQ(message, expected);
    // Nothing of the broken file entered the game.
    EXPECT_EQ(engine.activeSceneName(), "Running");
    EXPECT_EQ(engine.behaviourCount(), 1u);
    EXPECT_NE(engine.FindByName("Survivor"), nullptr);
}

// Object A with a holder of the given fields, and B with a child C to point at.
#define OBJ_A_WITH(fields) \
    R"({"objects": [{"name": "A", "components": [{"type": "LoaderHolder", )" fields R"(}]}, {"name": "B", "children": [{"name": "C"}]}]})"

// A message gives the file, the path to the place and then the problem; for prefabs the chain of
// instances follows, innermost first. Faults in the JSON text itself give line and column instead:
// 76 characters stand before -1e400, hence column 77. Limits are probed just past the edge:
// 2147483648 is one more than the largest int, and 3.5e38 lies just above the largest float. A
// vector with a number too large for a float is refused as a whole, with the same message as one
// of the wrong length.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        ErrorCase{"invalid JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
                  "scenes/case.json: line 2, column 16: invalid JSON: ..."},
        ErrorCase{"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})",
                  R"(scenes/case.json: objects[0]: unknown key "colour")"},
        ErrorCase{"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                  R"(scenes/case.json: objects[0].components ("A")[0]: unknown component type "Nope")"},
        ErrorCase{"unknown field", OBJ_A_WITH(R"("cnt": 1)"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder: unknown field "cnt")"},
        ErrorCase{"string for an integer", OBJ_A_WITH(R"("count": "3")"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.count: expected an integer, found a string)"},
        ErrorCase{"fraction for an integer", OBJ_A_WITH(R"("count": 1.5)"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.count: expected an integer, found a number)"},
        ErrorCase{"short vector", OBJ_A_WITH(R"("offset": [1, 2])"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.offset: expected [x, y, z], found a list)"},
        ErrorCase{"bad colour", OBJ_A_WITH(R"("tint": "#zz0000")"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.tint: expected a colour ...)"},
        ErrorCase{"dangling object reference", OBJ_A_WITH(R"("target": "B/Nope")"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.target: dangling reference: no object at "B/Nope")"},
        ErrorCase{"referenced object lacks the component", OBJ_A_WITH(R"("bar": "B/C")"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.bar: dangling reference: "B/C" has no Image component)"},
        ErrorCase{"unknown asset", OBJ_A_WITH(R"("sound": "roar")"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.sound: dangling reference: no sound named "roar")"},
        ErrorCase{"unknown prefab in a field", OBJ_A_WITH(R"("spawn": "Nope")"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.spawn: dangling reference: no prefab named "Nope")"},
        ErrorCase{"bad list item", OBJ_A_WITH(R"("items": ["B", "B/Nope"])"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.items[1]: dangling reference: no object at "B/Nope")"},
        ErrorCase{"binding to an undeclared operation", OBJ_A_WITH(R"("onHit": [{"target": "B", "op": "Hit"}])"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.onHit[0]: no component on "B" has an operation Hit)"},
        ErrorCase{"error in a child", R"({"objects": [{"name": "B", "children": [
                      {"name": "C", "components": [{"type": "LoaderHolder", "cnt": 1}]}]}]})",
                  R"(scenes/case.json: objects[0].children[0].components ("C")[0].LoaderHolder: unknown field "cnt")"},
        ErrorCase{"unknown prefab", R"({"objects": [{"name": "A"}, {"prefab": "Nope"}]})",
                  R"(scenes/case.json: objects[1].prefab: no prefab named "Nope")"},
        ErrorCase{"override of a missing child", R"({"objects": [{"prefab": "Enemy", "overrides": {"Body/Nope": {}}}]})",
                  R"(scenes/case.json: objects[0].overrides["Body/Nope"]: the prefab has no child "Body/Nope")"},
        ErrorCase{"override of a missing field",
                  R"({"objects": [{"prefab": "Enemy", "overrides": {"Body/Head": {"Image": {"fill": 1}}}}]})",
                  R"(scenes/case.json: objects[0].overrides["Body/Head"].Image: unknown field "fill")"},
        ErrorCase{"moving a child with a bad transform",
                  R"({"objects": [{"prefab": "Enemy", "overrides": {"Body": {"transform": {"position": [1, 2]}}}}]})",
                  R"(scenes/case.json: objects[0].overrides["Body"].transform.position: expected [x, y, z])"},
        ErrorCase{"switching a child with a number",
                  R"({"objects": [{"prefab": "Enemy", "overrides": {"Body": {"active": 0}}}]})",
                  R"(scenes/case.json: objects[0].overrides["Body"].active: expected true or false, found an integer)"},
        ErrorCase{"add on a plain object", R"({"objects": [{"name": "A", "add": {}}]})",
                  R"(scenes/case.json: objects[0].add: add belongs to prefab instances (give the object components and children))"},
        ErrorCase{"add to a missing child", R"({"objects": [{"prefab": "Enemy", "add": {"Tail": {"children": []}}}]})",
                  R"(scenes/case.json: objects[0].add["Tail"]: the prefab has no child "Tail")"},
        ErrorCase{"add with an unknown key", R"({"objects": [{"prefab": "Enemy", "add": {"Body": {"component": []}}}]})",
                  R"(scenes/case.json: objects[0].add["Body"]: unknown key "component" (components, children))"},
        ErrorCase{"error in an added component",
                  R"({"objects": [{"prefab": "Enemy", "add": {"Body/Head": {"components": [{"type": "LoaderHolder", "target": "Nope"}]}}}]})",
                  R"(scenes/case.json: objects[0].add["Body/Head"].components ("Head")[0].LoaderHolder.target: dangling reference: no object at "Nope")"},
        ErrorCase{"error in an added child",
                  R"({"objects": [{"prefab": "Stage", "add": {"Hero": {"children": [{"name": "X", "size": 1}]}}}]})",
                  R"(scenes/case.json: objects[0].add["Hero"].children[0]: unknown key "size")"},
        ErrorCase{"error inside a prefab", R"({"objects": [{"prefab": "Broken"}]})",
                  R"(prefabs/Broken.json: prefab root.components ("Broken")[0].LoaderHolder.target: dangling reference: no object at "Nope" (in the instance of "Broken" at scenes/case.json: objects[0]))"},
        ErrorCase{"error inside a nested prefab", R"({"objects": [{"name": "Hold", "children": [{"prefab": "Nest"}]}]})",
                  R"(prefabs/Bad.json: prefab root: unknown key "size" (in the instance of "Bad" at prefabs/Nest.json: prefab root.children[0], in the instance of "Nest" at scenes/case.json: objects[0].children[0]))"},
        ErrorCase{"prefab that is its own child", R"({"objects": [{"prefab": "Loop/Self"}]})",
                  R"(prefabs/Loop/Self.json: prefab root.children[0].prefab: a prefab contains itself: "Loop/Self" > "Loop/Self" (in the instance of "Loop/Self" at scenes/case.json: objects[0]))"},
        ErrorCase{"prefab that contains itself through another", R"({"objects": [{"name": "A"}, {"prefab": "Loop/Leaf"}]})",
                  R"(prefabs/Loop/Twig.json: prefab root.children[0].children[0].prefab: a prefab contains itself: "Loop/Leaf" > "Loop/Twig" > "Loop/Leaf" (in the instance of "Loop/Twig" at prefabs/Loop/Leaf.json: prefab root.children[0], in the instance of "Loop/Leaf" at scenes/case.json: objects[1]))"},
        ErrorCase{"number beyond a double", OBJ_A_WITH(R"("speed": -1e400)"),
                  R"(scenes/case.json: line 1, column 77: the number -1e400 is out of range)"},
        ErrorCase{"number beyond a float", OBJ_A_WITH(R"("offset": [0, 1e39, 0])"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.offset: expected [x, y, z], found a list)"},
        ErrorCase{"number beyond a float field", OBJ_A_WITH(R"("speed": 3.5e38)"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.speed: the number is beyond the range of this field)"},
        ErrorCase{"integer beyond an int", OBJ_A_WITH(R"("count": 2147483648)"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.count: expected an integer from -2147483648 to 2147483647)"},
        ErrorCase{"binding argument beyond an int", OBJ_A_WITH(R"("onHit": [{"target": "A", "op": "Hit", "arg": 1e10}])"),
                  R"(scenes/case.json: objects[0].components ("A")[0].LoaderHolder.onHit[0].arg: expected an integer from -2147483648 to 2147483647)"}));

#undef OBJ_A_WITH

// `levels` objects each the only child of the one before, the innermost holding `inner` as its child.
std::string Nested(int levels, const std::string& inner) {
    // The opening and closing parts grow side by side, one pair for each level, so the result
    // stays balanced. Nested(1, "{}") gives {"name": "N", "children": [{}]}. Each level adds two
    // layers of JSON, an object and a list.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return open + inner + close;
}

// Two limits are tested: 200 layers of JSON in one file, and 128 levels of objects through
// prefabs. In the first text, 13 characters open 2 layers and each level adds 27 characters and 2
// layers. After 99 levels that makes 200 layers and 2686 characters, so the brace at column 2687
// is the first one too many.
TEST_F(Loader, NestingIsBoundedInEachFileAndAlongEveryPathThroughPrefabs) {
    // Deeper than any walk of the tree can go on the stack: refused before the JSON library builds it.
    EXPECT_EQ(Load(R"({"objects": [)" + Nested(20000, "{}") + "]}"),
              "scenes/case.json: line 1, column 2687: lists and objects nest deeper than 200 levels");
    // 60 levels in each of three files pass the per-file limit; together they are too deep.
    files.Write("prefabs/Deep/A.json", Nested(60, R"({"prefab": "Deep/B"})"));
    // Each file has about 120 layers of JSON, well below 200. Counted as objects, A and B together
    // use up 120 of the 128 levels, so the limit is passed a few levels into C, and the message
    // must name that file.
    files.Write("prefabs/Deep/B.json", Nested(60, R"({"prefab": "Deep/C"})"));
    files.Write("prefabs/Deep/C.json", Nested(60, "{}"));
    mg::DataError err;
    // SetUp loaded the library before these three prefabs were written, so it has to be loaded
    // again to know them.
    ASSERT_TRUE(engine.assets.Load(files.root(), err)) << err.Message();
    const std::string message = Load(R"({"objects": [{"prefab": "Deep/A"}]})");
    EXPECT_EQ(message.substr(0, 20), "prefabs/Deep/C.json:") << message;
    EXPECT_NE(message.find("objects nest deeper than 128 levels"), std::string::npos) << message;
    // C alone is about 60 levels deep and loads, so the refusal above came from the sum and not
    // from this file.
    EXPECT_EQ(Load(R"({"objects": [{"prefab": "Deep/C"}]})"), "");
}

// Loads a library for each wrong manifest and compares the whole message. No engine or scene is
// needed, because these mistakes are found while the library loads and not when an asset is first
// used.
TEST(Manifests, EveryMemberIsTypeCheckedAndNamedWhenWrong) {
    RegisterTypes();
    struct Case {
        const char* file;
        // A std::string and not a pointer, because the last case builds its text at run time.
        std::string text;
        const char* message;
    };
    // The two oversized lengths fail in different places: 1e30 fits a double and is refused by the
    // range of 0 to 600 seconds, while 1e400 is already refused as a number, with its line and
    // column. In the last text the 201st bracket is the first beyond the limit of 200, hence
    // column 201.
    const Case cases[] = {
        {"textures.json", R"({"fur": {"pattern": 5}})", "textures.json: fur.pattern: expected a string"},
        {"textures.json", R"({"fur": {"file": 5}})", "textures.json: fur.file: expected a string"},
        {"textures.json", R"({"fur": {"tint": [1, 1e39, 1]}})", "textures.json: fur.tint: expected [r, g, b] or [r, g, b, a]"},
        {"materials.json", R"({"rug": {"texture": ["fur"]}})", "materials.json: rug.texture: expected a string"},
        {"sounds.json", R"({"bite": {"length": 0.2, "synth": ["tone"]}})", "sounds.json: bite.synth: expected a string"},
        {"sounds.json", R"({"bite": {"length": "short"}})",
         "sounds.json: bite.length: expected a length in seconds, from 0 to 600"},
        {"sounds.json", R"({"bite": {"length": 1e30}})", "sounds.json: bite.length: expected a length in seconds, from 0 to 600"},
        {"sounds.json", R"({"bite": {"length": 1e400}})", "sounds.json: line 1, column 21: the number 1e400 is out of range"},
        {"clips.json", R"({"walk": {"length": 1, "tracks": [1]}})", "clips.json: walk.tracks: expected an object of part paths"},
        {"clips.json", R"({"walk": 3})", "clips.json: walk: expected an object"},
        {"clips.json", std::string(100000, '['), "clips.json: line 1, column 201: lists and objects nest deeper than 200 levels"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so the wrong file of one case cannot cause the error of the
        // next. The empty scene list provides a build.json without adding anything that could
        // fail.
        TempAssets files;
        files.Write("build.json", R"({"scenes": []})");
        files.Write(c.file, c.text);
        mg::AssetLibrary library;
        mg::DataError err;
        EXPECT_FALSE(library.Load(files.root(), err)) << c.text;
        EXPECT_EQ(err.Message(), c.message);
    }
}

// A stands before B yet refers to it and to its child, so references can only be resolved once the
// objects of the scene exist.
TEST_F(Loader, FieldsOfEveryKind) {
    ASSERT_EQ(Load(R"({"objects": [
        {"name": "A", "components": [{"type": "LoaderHolder", "count": 2.0, "speed": 3, "label": "hi",
            "offset": [1, 2, 3], "tint": "#ff000080", "target": "B/C", "bar": "B", "sound": "squeak",
            "spawn": "Gear/Hat", "items": ["B", null, "B/C"], "onHit": [{"target": "A", "op": "Hit", "arg": 4}]}]},
        {"name": "B", "components": [{"type": "Image"}], "children": [{"name": "C"}]}]})"),
              "");
    Holder* h = HolderAt("A");
    ASSERT_NE(h, nullptr);
    // The file says 2.0: a number without a fraction is taken for an integer, while 1.5 is refused
    // in the error cases.
    EXPECT_EQ(h->count, 2);
    EXPECT_EQ(h->speed, 3.0f);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->offset, (mg::Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(h->tint.r, 1);
    EXPECT_FLOAT_EQ(h->tint.g, 0);
    // The last two digits of the colour are its alpha: 80 in hexadecimal is 128, and 128 of 255 is
    // about 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->target, At("B/C"));
    // The path in the file names the object B, and the field receives the Image found on it.
    EXPECT_EQ(h->bar, At("B")->GetComponent<mg::Image>());
    ASSERT_NE(h->sound, nullptr);
    EXPECT_EQ(h->sound->name, "squeak");
    ASSERT_NE(h->spawn, nullptr);
    EXPECT_EQ(h->spawn->name, "Gear/Hat");
    // A null in the list keeps its place as an empty reference. Dropping it would shift the items
    // after it.
    EXPECT_EQ(Ptrs(h->items), (std::vector<mg::GameObject*>{At("B"), nullptr, At("B/C")}));
    ASSERT_EQ(h->onHit.size(), 1u);
    EXPECT_EQ(h->onHit[0].target, At("A"));
    // hasArg tells a binding with an argument from one without, which the value alone could not
    // do.
    EXPECT_TRUE(h->onHit[0].hasArg);
    EXPECT_EQ(h->onHit[0].arg, 4);
}

// Two instances of one prefab in one scene, the first with overrides. The checks show that each
// instance refers to its own children, that a change to E1 does not reach E2, and that the scene
// can point at objects deep inside an instance.
TEST_F(Loader, PrefabInstancesReferenceTheirOwnChildrenAndTakeOverrides) {
    ASSERT_EQ(Load(R"({"objects": [
        {"name": "Other"},
        {"prefab": "Enemy", "name": "E1", "tag": "Boss", "transform": {"position": [1, 0, 0]},
         "overrides": {"Body/Head": {"Image": {"fillAmount": 0.25}}, ".": {"LoaderHolder": {"count": 7}},
                       "Body/Hat": {"LoaderHolder": {"target": "Other"}}}},
        {"prefab": "Enemy", "name": "E2", "active": false},
        {"name": "Watcher", "components": [{"type": "LoaderHolder", "target": "E2/Body/Head",
                                            "items": ["E1", "E2/Body/Hat/Brim"]}]}]})"),
              "");
    Holder* e1 = HolderAt("E1");
    Holder* e2 = HolderAt("E2");
    ASSERT_TRUE(e1 && e2);
    // Paths inside the prefab start at each instance's root ("." is the root).
    EXPECT_EQ(e1->target, At("E1/Body/Head"));
    // The prefab has the single text "Body/Head", but E1 and E2 must each get their own head. A
    // search through the whole scene would give both the same one.
    EXPECT_EQ(e2->target, At("E2/Body/Head"));
    EXPECT_EQ(Ptrs(e1->items), (std::vector<mg::GameObject*>{At("E1"), At("E1/Body")}));
    EXPECT_EQ(Ptrs(e2->items), (std::vector<mg::GameObject*>{At("E2"), At("E2/Body")}));
    // The nested prefab too; an override's path resolves in the scene.
    EXPECT_EQ(HolderAt("E1/Body/Hat")->target, At("Other"));
    // The Hat in E2 has no override and keeps the reference from its own file, while the one in E1
    // now points at an object outside the prefab.
    EXPECT_EQ(HolderAt("E2/Body/Hat")->target, At("E2/Body/Hat/Brim"));
    // Overrides change one instance only.
    EXPECT_EQ(e1->count, 7);
    // The value from Enemy.json. If overrides were written into the shared prefab, E2, which is
    // built after E1, would show 7.
    EXPECT_EQ(e2->count, 3);
    EXPECT_FLOAT_EQ(At("E1/Body/Head")->GetComponent<mg::Image>()->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(At("E2/Body/Head")->GetComponent<mg::Image>()->fillAmount(), 1.0f);
    // Rename, retag, move and switch off the root.
    EXPECT_EQ(At("E1")->tag(), "Boss");
    EXPECT_FLOAT_EQ(At("E1")->position().x, 1);
    EXPECT_FALSE(At("E2")->activeSelf());
    EXPECT_TRUE(At("E1")->activeInHierarchy());
    // Scene paths reach into instances.
    Holder* w = HolderAt("Watcher");
    // E2 is switched off, and the path still resolves: references do not depend on whether the
    // target is active.
    EXPECT_EQ(w->target, At("E2/Body/Head"));
    EXPECT_EQ(Ptrs(w->items), (std::vector<mg::GameObject*>{At("E1"), At("E2/Body/Hat/Brim")}));
}

// Stage is built on Enemy, and the scene then changes an instance of Stage, so three files
// contribute to one hierarchy. The second instance, Plain, is left unchanged and shows what
// belongs to the prefab and what only to Level.
TEST_F(Loader, LevelFilesMoveAndExtendTheChildrenOfAnInstance) {
    ASSERT_EQ(Load(R"({"objects": [
        {"name": "Other"},
        {"prefab": "Stage", "name": "Level",
         "overrides": {"Hero": {"transform": {"position": [4, 0, -1], "rotation": [0, 90, 0]}},
                       "Body/Head": {"active": false, "Image": {"fillAmount": 0.5}}},
         "add": {"Hero": {"components": [{"type": "Image"}, {"type": "LoaderHolder", "target": "Other",
                                           "items": ["Level/Hero/Shield", "Level/Body"]}],
                          "children": [{"name": "Shield", "components": [{"type": "LoaderHolder", "target": "Level/Hero"}]}]},
                 "Body/Hat/Brim": {"children": [{"name": "Feather"}]}}},
        {"prefab": "Stage", "name": "Plain"}]})"),
              "");
    // The prefab built on the Enemy: its own child and override, paths below its root.
    EXPECT_EQ(HolderAt("Plain")->target, At("Plain/Hero"));
    // The Hero comes from Stage.json, but its path leads to a Hat that Enemy brings in. The parts
    // of both prefabs are therefore found below one common root.
    EXPECT_EQ(HolderAt("Plain/Hero")->target, At("Plain/Body/Hat"));
    EXPECT_EQ(HolderAt("Plain/Body/Hat")->target, At("Plain/Body/Hat/Brim"));
    EXPECT_FLOAT_EQ(At("Plain/Hero")->position().z, 2);
    // The scene's instance moved a child, switched one off and set its field, and added parts below others.
    EXPECT_FLOAT_EQ(At("Level/Hero")->position().x, 4);
    // The file turns the Hero by 90 degrees about y, which brings its forward direction onto the x
    // axis. The comparison allows a small error because the rotation is computed in floating
    // point.
    EXPECT_NEAR(At("Level/Hero")->forward().x, 1, 1e-5);
    EXPECT_FALSE(At("Level/Body/Head")->activeSelf());
    EXPECT_TRUE(At("Plain/Body/Head")->activeSelf());
    EXPECT_FLOAT_EQ(At("Level/Body/Head")->GetComponent<mg::Image>()->fillAmount(), 0.5f);
    EXPECT_NE(At("Level/Hero")->GetComponent<mg::Image>(), nullptr);
    EXPECT_EQ(At("Plain/Hero")->GetComponent<mg::Image>(), nullptr);
    // The Hero now has two Holders, one from the prefab and one added by the scene. They are
    // collected in component order, which puts the prefab's own first.
    std::vector<Holder*> holders;
    for (auto& c : At("Level/Hero")->components())
        if (auto* h = dynamic_cast<Holder*>(c.get())) holders.push_back(h);
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->target, At("Level/Body/Hat"));  // the prefab's own, untouched
    EXPECT_EQ(holders[1]->target, At("Other"));           // added ones resolve in the scene
    // Shield is created by the same "add" entry that refers to it, so the added children must
    // exist before the references of added components are resolved.
    EXPECT_EQ(Ptrs(holders[1]->items), (std::vector<mg::GameObject*>{At("Level/Hero/Shield"), At("Level/Body")}));
    EXPECT_EQ(HolderAt("Level/Hero/Shield")->target, At("Level/Hero"));
    EXPECT_NE(At("Level/Body/Hat/Brim/Feather"), nullptr);
    // What a level adds stays in its own instance and does not flow back into the prefab.
    EXPECT_EQ(At("Plain/Body/Hat/Brim/Feather"), nullptr);
}

// The same prefabs built from code in place of a scene file. The fixture enters no scene by
// itself, so an empty one is made first for the instances to live in.
TEST_F(Loader, InstantiateAtRunTime) {
    engine.NewScene("Running");
    auto* a = engine.Instantiate("Enemy", {5, 0, 0}, mg::Quat::Euler(0, 90, 0));
    auto* b = engine.Instantiate("Enemy", {-5, 0, 0}, mg::Quat{});
    ASSERT_TRUE(a && b);
    // As with instances in scene files, paths start at the new object's own root, so two copies
    // with the same name do not get mixed up.
    EXPECT_EQ(a->GetComponent<Holder>()->target, a->Find("Body/Head"));
    EXPECT_EQ(b->GetComponent<Holder>()->target, b->Find("Body/Head"));
    EXPECT_EQ(a->Find("Body/Hat")->GetComponent<Holder>()->target, a->Find("Body/Hat/Brim"));
    EXPECT_FLOAT_EQ(a->position().x, 5);
    EXPECT_NEAR(a->forward().x, 1, 1e-5);
    EXPECT_TRUE(a->activeInHierarchy());

    // An unknown name gives null and one error in the journal, so a caller has to check the result
    // before using it.
    EXPECT_EQ(engine.Instantiate("Nope", {}, {}), nullptr);
    EXPECT_EQ(engine.journal.Count("log.error"), 1u);
    EXPECT_EQ(engine.Instantiate("Broken", {}, {}), nullptr);
    // No scene file asked for this instance, so the end of the message gives the running scene by
    // its name and says that the object was made during the game.
    EXPECT_EQ(engine.journal.entries().back().detail,
              R"(prefabs/Broken.json: prefab root.components ("Broken")[0].LoaderHolder.target: dangling reference: no object at "Nope" (in the instance of "Broken" at scene "Running": made while the game runs))");
    // The root had to be set up before its reference could fail, and nothing of it may stay behind
    // in the scene.
    EXPECT_EQ(engine.FindByName("Broken"), nullptr);
}

}  // namespace
