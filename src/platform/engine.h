// The engine: scenes and their objects, the frame loop with its time, timed calls and routines, and the services
// (assets, store, audio, input, device, journal) that components reach through it.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/device.h"
#include "platform/dispatch.h"
#include "platform/input.h"
#include "platform/journal.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mg {

class ProgressStore;

// Lets string-keyed maps be searched with a string_view.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
class AudioBackend;
class Engine;

// A subsystem with its own per-step work (physics, navigation, animation), told about the frame and about objects.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(Engine&, float /*dt*/) {}
    virtual void LateFrame(Engine&, float /*dt*/) {}  // after LateUpdate
    virtual void ObjectActivated(GameObject&) {}
    virtual void ObjectDeactivated(GameObject&) {}  // also before a destroy
    virtual void SceneLoaded(Engine&, Scene&) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code talks to; the newest engine made current.
    static Engine& Current();
    static Engine* CurrentOrNull();
    void MakeCurrent();

    AssetLibrary assets;
    Journal journal;
    Device device{journal};
    Input input;
    TimeState time;
    // Work from other threads (ad network callbacks) reaches the game through this queue, drained on the main
    // thread at the start of every frame, right after the clock moves.
    CallbackQueue callbacks;

    void SetStore(std::unique_ptr<ProgressStore> store);
    ProgressStore& store();
    void SetAudio(std::unique_ptr<AudioBackend> audio);
    AudioBackend& audio();
    void AddSystem(std::unique_ptr<EngineSystem> s);
    // The first system that is a T, or null. Physics asks for its own on every ray: the answer is kept per type
    // until a system is added.
    template <class T> T* system() const {
        const std::size_t slot = SystemSlot<T>();
        if (slot >= systemCache_.size()) systemCache_.resize(slot + 1, nullptr);
        void*& cached = systemCache_[slot];
        if (!cached) {
            T* found = nullptr;
            for (auto& s : systems_)
                if ((found = dynamic_cast<T*>(s.get()))) break;
            cached = found ? static_cast<void*>(found) : static_cast<void*>(&systemCache_);  // "none" is kept too
        }
        return cached == &systemCache_ ? nullptr : static_cast<T*>(cached);
    }

    // ---- the frame loop
    void Frame(float dt);

    // ---- scenes
    // Loads a scene now, replacing the loaded ones (start-up, the console's `load`). False with `err` when the file
    // is broken; the current scene then stays.
    bool LoadSceneNow(int buildIndex, DataError& err);
    // Synchronous load by build index: takes effect at the end of this frame.
    void LoadScene(int buildIndex);
    // Asynchronous load by name: completes on a later frame.
    void LoadSceneAsync(std::string_view name);
    Scene* activeScene() const { return active_; }
    int activeBuildIndex() const { return active_ ? active_->buildIndex : -1; }
    std::string activeSceneName() const { return active_ ? active_->name : std::string(); }
    // Loaded scenes in search order: the active scene first, the kept-across-loads objects last.
    std::vector<Scene*> loadedScenes() const;
    // A scene made in code (tests, benchmarks), replacing the loaded ones.
    Scene& NewScene(std::string name, int buildIndex = -1);
    // Grows each time the loaded scenes are replaced: front ends holding on to scene objects (a UI layout, a
    // pressed button) check it to let go of what the load removed.
    std::uint64_t sceneGeneration() const { return sceneGeneration_; }
    bool lastLoadFailed() const { return !lastLoadError_.empty(); }
    const std::string& lastLoadError() const { return lastLoadError_; }

    // ---- objects
    // Makes an object in the active scene (or below a parent), with its lifecycle running.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // An instance of a template, at a world position and rotation, in the active scene.
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject* Instantiate(std::string_view prefabName, Vec3 position, Quat rotation);
    // An instance of a template below `parent`, named `name`, at a local position and scale (its rotation as in
    // the template), standing `index`-th among the parent's children (past the end: last), placed when it is
    // fully set so its colliders and looks start at their size.
    GameObject* InstantiateChild(const Prefab& prefab, GameObject& parent, std::string name, Vec3 localPosition,
                                 Vec3 localScale, std::size_t index);
    void Destroy(GameObject* go, float delay = 0);  // end of this frame, or after a delay of game time
    void DestroyImmediate(GameObject* go);
    void Destroy(Behaviour* component);             // end of this frame
    void DontDestroyOnLoad(GameObject* go);

    // ---- finding
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Behaviour* FindComponent(const TypeInfo& type, std::size_t index = 0, bool includeInactive = true) const;
    GameObject* FindWithTag(std::string_view tag) const;                       // first active
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;  // all active
    // The same list without a copy: valid until the hierarchy next changes (an object placed, removed, moved in
    // the tree, switched on or off, or retagged), so read it at once. Kept until such a change, like FindWithTag.
    const std::vector<GameObject*>& ObjectsWithTag(std::string_view tag) const;
    GameObject* FindByName(std::string_view name, bool includeInactive = true) const;
    // Every object of the loaded scenes, in search order; f returns false to stop.
    template <class F> void ForEachObject(F&& f) const {
        for (auto* s : loadedScenes()) {
            bool go_on = true;
            s->ForEachObject([&](GameObject* o) { return go_on = f(o); });
            if (!go_on) return;
        }
    }

    // ---- counters for tests and benchmarks
    std::size_t behaviourCount() const;
    std::size_t pendingTimedCalls() const { return calls_.size() + laterCalls_.size(); }

    // Internals used by objects and components.
    void HierarchyChanged() { ++hierarchyGeneration_; }
    // Counts the changes of the hierarchy (an object placed, removed, moved in the tree, switched on or off, or
    // retagged): what was looked up in the tree holds while it stays the same.
    std::uint64_t hierarchyGeneration() const { return hierarchyGeneration_; }
    void ComponentAdded(Behaviour* b);
    void ComponentStateChanged(Behaviour* b);
    void ObjectActiveChanged(GameObject* go);
    void PlaceObject(GameObject* go);  // puts a freshly built hierarchy into the lifecycle
    void AdoptRoot(Scene& s, std::unique_ptr<GameObject> go);
    void ScheduleCall(Behaviour* owner, const OpInfo& op, float delay, float period, bool repeat);
    void CancelCalls(Behaviour* owner, const OpInfo* op);
    bool HasCall(const Behaviour* owner, std::string_view op) const;
    void StartRoutine(Behaviour* owner, std::string name, Routine r);
    void StopRoutines(Behaviour* owner, std::string_view name, bool all);

private:
    struct Call {
        double due;
        std::uint64_t seq;
        Behaviour* owner;
        const OpInfo* op;
        float period;
        bool repeat;
    };
    struct CallLater {
        bool operator()(const Call& a, const Call& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct CallSooner {
        bool operator()(const Call& a, const Call& b) const { return CallLater{}(b, a); }
    };
    struct RunningRoutine {
        Behaviour* owner;
        std::string name;
        Routine::Handle handle;
        double resumeAt;
        std::uint64_t frame;
        bool stopped;
    };
    struct DelayedDestroy {
        double due;
        GameObject* object;
    };

    void FixedStep();
    void RunStarts();
    void RunCalls();
    void QueueCall(const Call& c);
    void RunRoutines();
    void EndOfFrame();
    void CompactBehaviours();
    void FreeGraveyard();
    struct LookupCache {
        std::uint64_t generation = ~0ull;
        std::unordered_map<std::string, GameObject*, StringHash, std::equal_to<>> entries;
    };
    GameObject* CachedLookup(LookupCache& cache, std::string_view key, bool byTag, bool includeInactive) const;
    // The components of a type on the (active) objects, in search order, as `collect` finds them on each object
    // (as T*, the key's type), or only the first of them; kept until the hierarchy changes or a component is added
    // or removed.
    using CollectComponents = void (*)(GameObject*, std::vector<void*>&);
    const std::vector<void*>& ComponentsOfType(std::type_index type, bool includeInactive, bool firstOnly,
                                               CollectComponents collect) const;
    struct TypeListCache {
        std::uint64_t hierarchy = ~0ull, components = ~0ull;
        std::unordered_map<std::type_index, std::vector<void*>> lists[2][2];  // [includeInactive][firstOnly]
    };
    struct TagListCache {
        std::uint64_t generation = ~0ull;
        std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> lists;
    };
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Behaviour* b);
    void TearDownComponent(Behaviour* b);
    void UnloadAll();
    bool DoLoad(int buildIndex, DataError& err);
    void Suspend(RunningRoutine& r);

    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] keeps objects across loads
    Scene* active_ = nullptr;
    // Every component in the lifecycle in the order added, and in the same order the ones whose type has a
    // FixedUpdate, Update or LateUpdate of its own: the frame loop visits only those. Destroyed components stay
    // (not live, so skipped) until CompactBehaviours, which runs before they are freed.
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Behaviour*> startQueue_;
    // Timed calls due soon (within kSoonCalls of game time) and a time no later than the earliest of them (a
    // cancelled call, dropped lazily, may hold it earlier): a frame with nothing due does not look at them, one
    // with something due takes those out in one pass. Calls due later wait in a heap by time until they come near.
    static constexpr double kSoonCalls = 0.25;
    std::vector<Call> calls_;
    double nextDue_ = HUGE_VAL;
    std::vector<Call> laterCalls_;
    // While RunCalls fires: this frame's due calls in firing order (the fired ones cancelled), and repeating calls
    // that come round again before the frame's time, as a heap.
    std::vector<Call> firing_;
    std::vector<Call> repeats_;
    std::uint64_t callSeq_ = 0;
    std::vector<RunningRoutine> routines_;
    std::vector<GameObject*> destroyAtEnd_;
    std::vector<Behaviour*> destroyComponentsAtEnd_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Behaviour>> componentGraveyard_;
    // system<T>() by a number per type T (declared before the systems, so that it outlives them); &systemCache_
    // stands for "none".
    static std::size_t NextSystemSlot();
    template <class T> static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }
    mutable std::vector<void*> systemCache_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<ProgressStore> store_;
    std::unique_ptr<AudioBackend> audio_;
    bool compactNeeded_ = false;
    bool firingCalls_ = false;  // RunCalls is firing timed calls
    int pendingLoad_ = -1;  // build index to load at the end of this frame
    int asyncLoad_ = -1;    // build index of an asynchronous load in flight
    int asyncFrames_ = 0;
    std::string lastLoadError_;
    std::uint64_t sceneGeneration_ = 0;
    std::uint64_t hierarchyGeneration_ = 0;
    mutable LookupCache tagCache_, nameCacheActive_, nameCacheAll_;
    mutable TagListCache tagLists_;
    mutable TypeListCache typeLists_;
    std::uint64_t componentsGeneration_ = 0;  // components added or removed
};

template <class T> T* Engine::FindObjectOfType(bool includeInactive) const {
    const std::vector<void*>& first = ComponentsOfType(typeid(T), includeInactive, true, [](GameObject* o, std::vector<void*>& out) {
        if (auto p = o->GetComponent<T>()) out.push_back(p);
    });
    return first.empty() ? nullptr : static_cast<T*>(first.front());
}

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    const std::vector<void*>& all = ComponentsOfType(typeid(T), includeInactive, false, [](GameObject* o, std::vector<void*>& out) {
        for (auto& c : o->components())
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    });
    std::vector<T*> out;
    out.reserve(all.size());
    for (void* p : all) out.push_back(static_cast<T*>(p));
    return out;
}

}  // namespace mg
