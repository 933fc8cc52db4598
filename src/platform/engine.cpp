#include "platform/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/loader.h"
#include "platform/store/progress_store.h"

namespace mg {

namespace {
Engine* g_current = nullptr;
// So a call due at exactly 3 s fires on the frame that reaches 3 s: frame times and delays arrive as floats (0.1f is
// a little above 0.1, 0.02f a little below 0.02), and their sums drift from the decimal times by far more than 1e-9.
constexpr double kTimeEpsilon = 1e-5;
// A repeating call behind by more periods than this within one frame skips the rest of them.
constexpr double kMaxCatchUpPeriods = 60;
// At most this many fixed steps run in one frame; time beyond them is dropped, so a frame that took long (or a
// huge time scale) slows the game down instead of making every later frame longer still. Scripts run frames of
// up to 0.5 s, which is 25 steps.
constexpr int kMaxFixedStepsPerFrame = 60;
}  // namespace

// Scene 0 holds the objects kept across loads and must stay first: UnloadAll cuts the list down to
// it and DontDestroyOnLoad moves objects into it. The in-memory store and headless audio give
// store() and audio() something to return until others are set.
Engine::Engine() {
    auto keep = std::make_unique<Scene>();
    keep->name = "DontDestroyOnLoad";
    scenes_.push_back(std::move(keep));
    store_ = ProgressStore::InMemory();
    audio_ = std::make_unique<HeadlessAudio>(journal);
    MakeCurrent();
}

Engine::~Engine() {
    UnloadAll();
    // The kept objects go last.
    auto& keep = *scenes_[0];
    while (!keep.roots_.empty()) DestroyObjectNow(keep.roots_.back());
    graveyard_.clear();
    componentGraveyard_.clear();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    // Cleared last, so the OnDisable and OnDestroy hooks run above can still reach an engine. If
    // another engine has since been made current, its pointer is left alone.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
Engine* Engine::CurrentOrNull() { return g_current; }
void Engine::MakeCurrent() { g_current = this; }

void Engine::SetStore(std::unique_ptr<ProgressStore> store) { store_ = std::move(store); }
ProgressStore& Engine::store() { return *store_; }
void Engine::SetAudio(std::unique_ptr<AudioBackend> audio) { audio_ = std::move(audio); }
AudioBackend& Engine::audio() { return *audio_; }
std::size_t Engine::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> s) {
    systems_.push_back(std::move(s));
    systemCache_.clear();
}

std::size_t Engine::behaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](const Behaviour* b) { return !b->destroyed_; }));
}

// ---------------------------------------------------------------- the frame loop

void Engine::Frame(float dt) {
    MakeCurrent();
    time.unscaledDeltaTime = dt;
    time.deltaTime = time.held ? 0.0f : dt * time.timeScale;
    time.unscaledTime += dt;
    time.time += time.deltaTime;
    ++time.frameCount;
    callbacks.Drain(time.unscaledTime);

    RunStarts();
    time.fixedAccumulator += time.deltaTime;
    for (int steps = 0; time.fixedAccumulator + kTimeEpsilon >= time.fixedDeltaTime; ++steps) {
        if (steps == kMaxFixedStepsPerFrame) {
            time.fixedAccumulator = 0;
            break;
        }
        time.fixedAccumulator -= time.fixedDeltaTime;
        FixedStep();
    }
    RunStarts();

    // By index: the calls may add components (they are not started yet, so they wait for the next frame).
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Behaviour* b = updaters_[i];
        if (b->live_ && b->started_) b->Update();
    }
    RunCalls();
    RunRoutines();
    for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Behaviour* b = lateUpdaters_[i];
        if (b->live_ && b->started_) b->LateUpdate();
    }
    for (auto& s : systems_) s->LateFrame(*this, time.deltaTime);
    EndOfFrame();
}

void Engine::FixedStep() {
    for (std::size_t i = 0; i < fixedUpdaters_.size(); ++i) {
        Behaviour* b = fixedUpdaters_[i];
        if (b->live_ && b->started_) b->FixedUpdate();
    }
    for (auto& s : systems_) s->FixedStep(*this, time.fixedDeltaTime);
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Behaviour*> queue;
    // Swapped out because Start can enable more components; those land in the fresh queue and wait
    // for the next RunStarts.
    queue.swap(startQueue_);
    for (Behaviour* b : queue) {
        if (!b->queuedStart_) continue;  // destroyed meanwhile
        b->queuedStart_ = false;
        // A component disabled since it was queued is dropped here without Start;
        // ComponentStateChanged queues it again when it comes back.
        if (b->live_ && !b->started_ && !b->destroyed_) {
            b->started_ = true;
            b->Start();
        }
    }
}

void Engine::RunCalls() {
    const double now = time.time + kTimeEpsilon;
    // Calls scheduled by the calls fired here are due after `now` (see ScheduleCall), so they wait for a later frame
    // without holding up the calls due now. A repeating call faster than the frame fires once per period
    // (up to kMaxCatchUpPeriods behind).

    // Calls coming near leave the heap of later ones.
    while (!laterCalls_.empty() && laterCalls_.front().due <= time.time + kSoonCalls) {
        std::pop_heap(laterCalls_.begin(), laterCalls_.end(), CallLater{});
        const Call c = laterCalls_.back();
        laterCalls_.pop_back();
        if (c.owner) QueueCall(c);
    }
    if (nextDue_ <= now) {
        // Take out the calls due now, to fire in the order of their times, then of scheduling.
        double next = HUGE_VAL;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (!c.owner) continue;  // cancelled
            if (c.due <= now) {
                firing_.push_back(c);
            } else {
                next = std::min(next, c.due);
                calls_[kept++] = c;
            }
        }
        calls_.resize(kept);
        nextDue_ = next;
        std::stable_sort(firing_.begin(), firing_.end(), CallSooner{});
        firingCalls_ = true;
        for (std::size_t i = 0;;) {
            // The next call: this frame's next, or a repeating call that came round again before it.
            Call c;
            if (!repeats_.empty() && (i == firing_.size() || CallLater{}(firing_[i], repeats_.front()))) {
                std::pop_heap(repeats_.begin(), repeats_.end(), CallLater{});
                c = repeats_.back();
                repeats_.pop_back();
            } else if (i < firing_.size()) {
                c = firing_[i];
                firing_[i++].owner = nullptr;  // fired: no longer pending
            } else {
                break;
            }
            if (!c.owner) continue;  // cancelled
            if (c.repeat) {
                const double period = std::max(c.period, 1e-4f);
                const double was = c.due;
                c.due += period;
                c.seq = callSeq_++;
                // Far behind (a huge time scale, or a time so large that a period no longer adds to it): fire once
                // for all the periods missed and go on from the first one after now, in one step.
                if (c.due <= now && (c.due == was || now - c.due > kMaxCatchUpPeriods * period)) {
                    c.due += std::ceil((now - c.due) / period) * period;
                    if (!(c.due > now)) c.due = std::nextafter(now, HUGE_VAL);
                }
                if (c.due <= now) {
                    repeats_.push_back(c);
                    std::push_heap(repeats_.begin(), repeats_.end(), CallLater{});
                } else {
                    QueueCall(c);
                }
            } else {
                --c.owner->pendingCalls_;
            }
            c.op->call(c.owner, 0);
        }
        firingCalls_ = false;
        firing_.clear();
    }
    // Objects destroyed after a delay.
    if (!delayedDestroys_.empty()) {
        std::vector<GameObject*> due;
        for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
            if (it->due <= now) {
                due.push_back(it->object);
                it = delayedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto* go : due) Destroy(go);
    }
}

void Engine::Suspend(RunningRoutine& r) {
    double wait = r.handle.promise().waitSeconds;
    // A wait of 0.5 asked for at time 2.0 resumes at 2.5 of game time, and so stands still while
    // timeScale is 0. No wait is stored as -1, and the routine then resumes on the next frame
    // number, which goes on even when time is stopped.
    r.resumeAt = wait > 0 ? time.time + wait : -1;
    r.frame = time.frameCount;
}

void Engine::RunRoutines() {
    const double now = time.time + kTimeEpsilon;
    // Fixed count: routines started by those resumed here get their first turn in a later frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningRoutine& r = routines_[i];
        if (r.stopped || r.handle.done()) continue;
        bool due = r.resumeAt < 0 ? time.frameCount > r.frame : r.resumeAt <= now;
        if (!due) continue;
        auto h = r.handle;
        h.resume();  // may start routines: routines_ can grow, r may dangle
        RunningRoutine& again = routines_[i];
        if (!again.handle.done()) Suspend(again);
    }
    // Drop the finished and the stopped.
    for (auto& r : routines_) {
        if (r.stopped || r.handle.done()) {
            // A stopped routine was already counted off by StopRoutines, and its owner may be gone
            // by now, so only a finished one is counted here.
            if (r.owner && !r.stopped) --r.owner->routines_;
            r.handle.destroy();
            r.handle = {};
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

void Engine::EndOfFrame() {
    // Removals asked for during the frame.
    while (!destroyAtEnd_.empty() || !destroyComponentsAtEnd_.empty()) {
        // Taken out before the walk, since hooks can ask for more removals; the outer loop repeats
        // until none come. An object asked for twice is skipped the second time, and its memory
        // still stands because FreeGraveyard is called after the loop.
        auto objects = std::move(destroyAtEnd_);
        destroyAtEnd_.clear();
        for (auto* go : objects)
            if (!go->destroyed_) DestroyObjectNow(go);
        auto comps = std::move(destroyComponentsAtEnd_);
        destroyComponentsAtEnd_.clear();
        for (auto* b : comps)
            if (!b->destroyed_) DestroyComponentNow(b);
    }
    if (compactNeeded_) CompactBehaviours();
    FreeGraveyard();

    // Scene switches.
    if (asyncLoad_ >= 0 && --asyncFrames_ <= 0) {
        pendingLoad_ = asyncLoad_;
        asyncLoad_ = -1;
    }
    if (pendingLoad_ >= 0) {
        // Cleared before loading, so a scene asked for by hooks that run during the load is kept
        // for the next frame.
        int index = pendingLoad_;
        pendingLoad_ = -1;
        DataError err;
        if (!DoLoad(index, err)) device.Log(LogLevel::Error, err.Message());
    }
    if (store_) store_->EndFrame();
    input.EndFrame();
}

void Engine::FreeGraveyard() {
    if (compactNeeded_) CompactBehaviours();  // the update lists let go of the dead first
    // Components waiting for their first Start may be among the dead.
    if (!startQueue_.empty())
        std::erase_if(startQueue_, [](const Behaviour* b) { return b->destroyed_; });
    // So may removals asked for between frames when a scene load came first (a console `call`, then `load`).
    if (!destroyAtEnd_.empty())
        std::erase_if(destroyAtEnd_, [](const GameObject* go) { return go->destroyed_; });
    if (!destroyComponentsAtEnd_.empty())
        std::erase_if(destroyComponentsAtEnd_, [](const Behaviour* b) { return b->destroyed_; });
    graveyard_.clear();
    componentGraveyard_.clear();
}

void Engine::CompactBehaviours() {
    auto dead = [](const Behaviour* b) { return b->destroyed_; };
    std::erase_if(behaviours_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    compactNeeded_ = false;
}

// ---------------------------------------------------------------- scenes

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (std::size_t i = 1; i < scenes_.size(); ++i) out.push_back(scenes_[i].get());
    out.push_back(scenes_[0].get());
    return out;
}

void Engine::UnloadAll() {
    HierarchyChanged();
    ++sceneGeneration_;
    // Scene 0 is left out. The root list is read afresh each turn, because DestroyObjectNow
    // unlinks the root and its hooks may change the list.
    for (std::size_t i = scenes_.size(); i-- > 1;) {
        Scene& s = *scenes_[i];
        while (!s.roots_.empty()) DestroyObjectNow(s.roots_.back());
    }
    FreeGraveyard();
    scenes_.resize(1);
    active_ = nullptr;
    CompactBehaviours();
}

Scene& Engine::NewScene(std::string name, int buildIndex) {
    UnloadAll();
    auto s = std::make_unique<Scene>();
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return *active_;
}

bool Engine::DoLoad(int buildIndex, DataError& err) {
    const auto& build = assets.build();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) {
        err = {"build.json", "scene " + std::to_string(buildIndex), "no scene at this build index"};
        lastLoadError_ = err.Message();
        return false;
    }
    // Build the new scene aside first, so a broken file leaves the running scene as it was.
    auto scene = std::make_unique<Scene>();
    scene->name = build[buildIndex].name;
    scene->buildIndex = buildIndex;
    scene->file = build[buildIndex].file;
    SceneLoader loader(*this);
    if (!loader.Build(*scene, err)) {
        lastLoadError_ = err.Message();
        return false;
    }
    lastLoadError_.clear();
    // From here on the load cannot report failure. The old scene is torn down before the new one
    // becomes active and is placed, so Awake in the new scene does not meet the old scene's
    // objects.
    UnloadAll();
    active_ = scene.get();
    scenes_.push_back(std::move(scene));
    // Walks a copy, since Awake can add, remove or move roots. Systems hear of the scene after
    // these Awake calls.
    for (auto* root : std::vector<GameObject*>(active_->roots_)) PlaceObject(root);
    for (auto& s : systems_) s->SceneLoaded(*this, *active_);
    return true;
}

bool Engine::LoadSceneNow(int buildIndex, DataError& err) {
    pendingLoad_ = -1;
    asyncLoad_ = -1;
    journal.Add("scene.load", std::to_string(buildIndex));
    return DoLoad(buildIndex, err);
}

void Engine::LoadScene(int buildIndex) {
    journal.Add("scene.load", std::to_string(buildIndex));
    // Only noted; EndOfFrame loads it, so the caller finishes its frame in the old scene. A later
    // LoadScene in the same frame replaces this one.
    pendingLoad_ = buildIndex;
    asyncLoad_ = -1;
}

void Engine::LoadSceneAsync(std::string_view name) {
    journal.Add("scene.load", std::string(name));
    int index = assets.BuildIndexOf(std::string(name));
    if (index < 0) {
        device.Log(LogLevel::Error, "no scene named \"" + std::string(name) + "\" in the build list");
        return;
    }
    asyncLoad_ = index;
    asyncFrames_ = 2;  // the load completes at the end of the next frame
}

// ---------------------------------------------------------------- objects and lifecycle

void Engine::AdoptRoot(Scene& s, std::unique_ptr<GameObject> go) {
    // owned_ keeps the object alive whatever its depth, which is why removal searches it even for
    // a child; roots_ holds plain pointers to the top level.
    go->scene_ = &s;
    s.roots_.push_back(go.get());
    s.owned_.push_back(std::move(go));
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(std::move(name), this);
    GameObject* raw = go.get();
    Scene& s = parent ? *parent->scene_ : (active_ ? *active_ : *scenes_[0]);
    AdoptRoot(s, std::move(go));
    if (parent) raw->SetParent(parent, false);
    PlaceObject(raw);
    return raw;
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    Scene& s = parent ? *parent->scene_ : (active_ ? *active_ : *scenes_[0]);
    SceneLoader loader(*this);
    DataError err;
    GameObject* go = loader.Instantiate(s, prefab, err);
    if (!go) {
        device.Log(LogLevel::Error, err.Message());
        return nullptr;
    }
    // Parent, position and rotation are settled before PlaceObject, so Awake and OnEnable already
    // see them.
    if (parent) go->SetParent(parent, false);
    go->SetPosition(position);
    go->SetRotation(rotation);
    PlaceObject(go);
    return go;
}

GameObject* Engine::InstantiateChild(const Prefab& prefab, GameObject& parent, std::string name, Vec3 localPosition,
                                     Vec3 localScale, std::size_t index) {
    SceneLoader loader(*this);
    DataError err;
    GameObject* go = loader.Instantiate(*parent.scene_, prefab, err);
    if (!go) {
        device.Log(LogLevel::Error, err.Message());
        return nullptr;
    }
    go->SetParent(&parent, false);
    auto& siblings = parent.children_;
    if (index < siblings.size() - 1) {
        siblings.pop_back();
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), go);
    }
    go->name = std::move(name);
    go->localPosition = localPosition;
    go->localScale = localScale;
    PlaceObject(go);
    return go;
}

GameObject* Engine::Instantiate(std::string_view prefabName, Vec3 position, Quat rotation) {
    auto* p = assets.Get<Prefab>(AssetKind::Prefab, std::string(prefabName));
    if (!p) {
        device.Log(LogLevel::Error, "no prefab named \"" + std::string(prefabName) + "\"");
        return nullptr;
    }
    return Instantiate(*p, position, rotation);
}

void Engine::PlaceObject(GameObject* go) {
    HierarchyChanged();
    go->placed_ = true;
    for (auto* c : go->children_) c->placed_ = true;
    // The whole subtree is marked before activation, because ComponentStateChanged ignores
    // components of unplaced objects, and an Awake in one object may touch another.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        o->placed_ = true;
        for (auto* c : o->children_) stack.push_back(c);
    }
    go->RefreshActive(go->parent_ ? go->parent_->activeInHierarchy_ : true);
}

void Engine::ComponentAdded(Behaviour* b) {
    ++componentsGeneration_;
    behaviours_.push_back(b);
    const unsigned calls = b->type_->frameCalls;
    if (calls & TypeInfo::kFixedUpdate) fixedUpdaters_.push_back(b);
    if (calls & TypeInfo::kUpdate) updaters_.push_back(b);
    if (calls & TypeInfo::kLateUpdate) lateUpdaters_.push_back(b);
    ComponentStateChanged(b);
}

void Engine::ObjectActiveChanged(GameObject* go) {
    HierarchyChanged();
    for (auto& s : systems_) {
        if (go->activeInHierarchy_) s->ObjectActivated(*go);
        else s->ObjectDeactivated(*go);
    }
}

void Engine::ComponentStateChanged(Behaviour* b) {
    GameObject* go = b->object_;
    if (b->destroyed_ || !go->placed_) return;
    // Awake needs only an active object, so a disabled component still gets it; OnEnable and Start
    // wait until it is enabled. Awake may destroy the component, hence the second look at
    // destroyed_.
    if (go->activeInHierarchy_ && !b->awake_) {
        b->awake_ = true;
        b->Awake();
        if (b->destroyed_) return;
    }
    bool live = go->activeInHierarchy_ && b->enabled_ && b->awake_;
    if (live && !b->live_) {
        // live_ changes before the hook, so a hook that toggles the component is compared against
        // the new state and does not get the same call twice.
        b->live_ = true;
        b->OnEnable();
        if (!b->started_ && !b->queuedStart_) {
            b->queuedStart_ = true;
            startQueue_.push_back(b);
        }
    } else if (!live && b->live_) {
        b->live_ = false;
        b->OnDisable();
    }
    // Switching off the object stops its routines for good, while disabling the component alone
    // leaves them running. The empty name is ignored because all is set.
    if (!go->activeInHierarchy_ && b->routines_ > 0) StopRoutines(b, {}, true);
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->destroyed_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({time.time + delay, go});
        return;
    }
    destroyAtEnd_.push_back(go);
}

void Engine::DestroyImmediate(GameObject* go) {
    if (go && !go->destroyed_) DestroyObjectNow(go);
}

void Engine::Destroy(Behaviour* component) {
    if (component && !component->destroyed_) destroyComponentsAtEnd_.push_back(component);
}

// The end of a component's life, alone or with its object: OnDisable and OnDestroy as it had them, its timed calls
// and routines stopped, its handle ended. The memory waits for the end of the frame.
void Engine::TearDownComponent(Behaviour* b) {
    if (b->live_) {
        b->live_ = false;
        b->OnDisable();
    }
    if (b->awake_) b->OnDestroy();
    b->destroyed_ = true;
    b->queuedStart_ = false;
    if (b->pendingCalls_ > 0) CancelCalls(b, nullptr);
    if (b->routines_ > 0) StopRoutines(b, {}, true);
    compactNeeded_ = true;  // leaves the update lists before it is freed
}

void Engine::DestroyComponentNow(Behaviour* b) {
    TearDownComponent(b);
    handles::Release(b->handle_);
    auto& comps = b->object_->components_;
    for (auto ci = comps.begin(); ci != comps.end(); ++ci) {
        if (ci->get() == b) {
            componentGraveyard_.push_back(std::move(*ci));
            comps.erase(ci);
            ++componentsGeneration_;
            break;
        }
    }
}

void Engine::DestroyObjectNow(GameObject* go) {
    HierarchyChanged();
    if (go->destroyed_) return;
    // Children first, last child first, so the hierarchy empties from the leaves. A child already on its way out
    // (its OnDestroy destroyed this parent) is left to finish and unlink itself.
    for (;;) {
        auto it = std::find_if(go->children_.rbegin(), go->children_.rend(),
                               [](const GameObject* c) { return !c->destroyed_; });
        if (it == go->children_.rend()) break;
        DestroyObjectNow(*it);
    }
    if (go->destroyed_) return;  // destroyed meanwhile by one of its children
    if (go->activeInHierarchy_)
        for (auto& s : systems_) s->ObjectDeactivated(*go);
    go->destroyed_ = true;
    for (auto& c : go->components_) TearDownComponent(c.get());
    // From here on every reference to the object or its components reads as none, though the memory waits for
    // the end of the frame.
    for (auto& c : go->components_) handles::Release(c->handle_);
    handles::Release(go->handle_);
    if (!delayedDestroys_.empty())
        std::erase_if(delayedDestroys_, [go](const DelayedDestroy& d) { return d.object == go; });
    go->activeInHierarchy_ = false;

    // Unlink and hand ownership to the graveyard, freed at the end of the frame.
    // Searched from the back: a hierarchy or a whole scene goes newest first, so the entry is at or near the end.
    Scene* s = go->scene_;
    auto unlink = [go](std::vector<GameObject*>& list) {
        if (auto it = std::find(list.rbegin(), list.rend(), go); it != list.rend()) list.erase(std::next(it).base());
    };
    if (go->parent_) {
        unlink(go->parent_->children_);
        go->parent_ = nullptr;
    } else if (s) {
        unlink(s->roots_);
    }
    if (s) {
        auto it = std::find_if(s->owned_.rbegin(), s->owned_.rend(), [go](const auto& o) { return o.get() == go; });
        if (it != s->owned_.rend()) {
            graveyard_.push_back(std::move(*it));
            s->owned_.erase(std::next(it).base());
        }
    }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    HierarchyChanged();
    if (!go) return;
    while (go->parent_) go = go->parent_;
    Scene* from = go->scene_;
    Scene* keep = scenes_[0].get();
    if (from == keep) return;
    // owned_ is flat, so ownership has to move for each object of the tree; one left behind would
    // be freed when UnloadAll drops its old scene.
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (auto* c : o->children_) stack.push_back(c);
    }
    std::erase(from->roots_, go);
    keep->roots_.push_back(go);
    for (auto* o : all) {
        o->scene_ = keep;
        for (auto it = from->owned_.begin(); it != from->owned_.end(); ++it) {
            if (it->get() == o) {
                keep->owned_.push_back(std::move(*it));
                from->owned_.erase(it);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- finding

Behaviour* Engine::FindComponent(const TypeInfo& type, std::size_t index, bool includeInactive) const {
    Behaviour* found = nullptr;
    std::size_t seen = 0;
    ForEachObject([&](GameObject* o) {
        if (!includeInactive && !o->activeInHierarchy()) return true;
        for (auto& c : o->components()) {
            // Exact type only, compared by address. seen goes up only on a match, so index 0 gives
            // the first and index 2 the third; returning false ends the walk.
            if (&c->type() == &type && seen++ == index) {
                found = c.get();
                return false;
            }
        }
        return true;
    });
    return found;
}

// Creatures look up the player and the kill camera every frame; the answers hold until the hierarchy changes
// (an object placed, removed, moved in the tree, switched on or off, or retagged), so they are kept until then.
GameObject* Engine::CachedLookup(LookupCache& cache, std::string_view key, bool byTag, bool includeInactive) const {
    if (cache.generation != hierarchyGeneration_) {
        cache.entries.clear();
        cache.generation = hierarchyGeneration_;
    }
    auto it = cache.entries.find(key);
    if (it != cache.entries.end()) return it->second;
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* o) {
        if ((includeInactive || o->activeInHierarchy()) && (byTag ? o->tag() == key : o->name == key)) {
            found = o;
            return false;
        }
        return true;
    });
    // A miss is stored as null as well, so looking for an absent object does not walk the scenes
    // again until the hierarchy changes.
    cache.entries.emplace(std::string(key), found);
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const { return CachedLookup(tagCache_, tag, true, false); }

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const { return ObjectsWithTag(tag); }

// Game code looks its level's controller, joystick and panels up by type every frame, and the autopilot its
// controls; the answers hold until the objects or their components change.
const std::vector<void*>& Engine::ComponentsOfType(std::type_index type, bool includeInactive, bool firstOnly,
                                                   CollectComponents collect) const {
    if (typeLists_.hierarchy != hierarchyGeneration_ || typeLists_.components != componentsGeneration_) {
        for (auto& byFirst : typeLists_.lists)
            for (auto& l : byFirst) l.clear();
        typeLists_.hierarchy = hierarchyGeneration_;
        typeLists_.components = componentsGeneration_;
    }
    auto& lists = typeLists_.lists[includeInactive ? 1 : 0][firstOnly ? 1 : 0];
    if (auto it = lists.find(type); it != lists.end()) return it->second;
    std::vector<void*> out;
    ForEachObject([&](GameObject* o) {
        if (includeInactive || o->activeInHierarchy()) collect(o, out);
        return !(firstOnly && !out.empty());
    });
    return lists.emplace(type, std::move(out)).first->second;
}

// A level's pointer and hints ask for the objects of several tags every frame; the lists hold until the hierarchy
// changes, as the single lookups do.
const std::vector<GameObject*>& Engine::ObjectsWithTag(std::string_view tag) const {
    if (tagLists_.generation != hierarchyGeneration_) {
        tagLists_.lists.clear();
        tagLists_.generation = hierarchyGeneration_;
    }
    if (auto it = tagLists_.lists.find(tag); it != tagLists_.lists.end()) return it->second;
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject* o) {
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
        return true;
    });
    return tagLists_.lists.emplace(std::string(tag), std::move(out)).first->second;
}

GameObject* Engine::FindByName(std::string_view name, bool includeInactive) const {
    return CachedLookup(includeInactive ? nameCacheAll_ : nameCacheActive_, name, false, includeInactive);
}

// ---------------------------------------------------------------- timed calls and routines

void Engine::ScheduleCall(Behaviour* owner, const OpInfo& op, float delay, float period, bool repeat) {
    // Game time; a negative delay counts as zero. While calls are firing at time 3, a delay of 0
    // becomes a due time just above 3.00001, which the running RunCalls leaves for later.
    double due = time.time + std::max(delay, 0.0f);
    // Scheduled by a firing call: not before a later frame.
    if (firingCalls_) due = std::max(due, std::nextafter(time.time + kTimeEpsilon, HUGE_VAL));
    QueueCall({due, callSeq_++, owner, &op, period, repeat});
    // Counted here and not in QueueCall, which also takes calls that are already pending: repeats
    // and those moved from laterCalls_.
    ++owner->pendingCalls_;
}

void Engine::QueueCall(const Call& c) {
    // Near calls go in a plain list that RunCalls scans, far ones in a heap where only the front
    // is looked at. nextDue_ covers only the near ones.
    if (c.due <= time.time + kSoonCalls) {
        calls_.push_back(c);
        nextDue_ = std::min(nextDue_, c.due);
    } else {
        laterCalls_.push_back(c);
        std::push_heap(laterCalls_.begin(), laterCalls_.end(), CallLater{});
    }
}

void Engine::CancelCalls(Behaviour* owner, const OpInfo* op) {
    for (auto* list : {&calls_, &laterCalls_, &firing_, &repeats_}) {
        for (auto& c : *list) {
            if (c.owner == owner && (!op || c.op == op)) {
                // Entries are blanked and not erased, since RunCalls may be in the middle of these
                // lists and the heaps must keep their order; it drops them when it reaches them. A
                // null op cancels all of the owner's calls.
                c.owner = nullptr;
                --owner->pendingCalls_;
            }
        }
    }
}

bool Engine::HasCall(const Behaviour* owner, std::string_view op) const {
    auto match = [&](const Call& c) { return c.owner == owner && c.op->name == op; };
    return std::any_of(calls_.begin(), calls_.end(), match) ||
           std::any_of(laterCalls_.begin(), laterCalls_.end(), match) ||
           std::any_of(firing_.begin(), firing_.end(), match) || std::any_of(repeats_.begin(), repeats_.end(), match);
}

void Engine::StartRoutine(Behaviour* owner, std::string name, Routine r) {
    // The engine takes over the coroutine handle and must destroy it, either here when the routine
    // has already finished or later in RunRoutines.
    auto h = r.Release();
    if (!h) return;
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({owner, std::move(name), h, 0, 0, false});
    Suspend(routines_.back());
    ++owner->routines_;
}

void Engine::StopRoutines(Behaviour* owner, std::string_view name, bool all) {
    for (auto& r : routines_) {
        if (r.owner == owner && !r.stopped && (all || r.name == name)) {
            // Only marked: a routine may be stopping itself, and a coroutine must not be destroyed
            // while it runs. RunRoutines frees it at the end of its pass.
            r.stopped = true;
            --owner->routines_;
        }
    }
}

// ---------------------------------------------------------------- time for game code

float Time::deltaTime() { return Engine::Current().time.deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time.fixedDeltaTime; }
double Time::time() { return Engine::Current().time.time; }
double Time::unscaledTime() { return Engine::Current().time.unscaledTime; }
float Time::timeScale() { return Engine::Current().time.timeScale; }
void Time::SetTimeScale(float s) {
    if (!std::isfinite(s)) return;  // an endless scale would make one frame last forever
    Engine::Current().time.timeScale = s < 0 ? 0 : s;
}
std::uint64_t Time::frameCount() { return Engine::Current().time.frameCount; }

}  // namespace mg
