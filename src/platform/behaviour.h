// The base of every component: an enabled switch and the lifecycle calls of the frame loop.
#pragma once

#include <string_view>

#include "platform/ref.h"
#include "platform/reflect.h"
#include "platform/routine.h"

namespace mg {

class GameObject;
class Collider;
class Engine;

class Behaviour {
public:
    Behaviour() : handle_(handles::Acquire(this)) {}
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() { handles::Release(handle_); }

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}        // once, when the object is first active in the hierarchy
    virtual void OnEnable() {}     // each time the component becomes active and enabled
    virtual void Start() {}        // once, before the component's first Update
    virtual void FixedUpdate() {}  // every physics step
    virtual void Update() {}       // every frame
    virtual void LateUpdate() {}   // every frame, after all updates
    virtual void OnDisable() {}    // each time it stops being active and enabled
    virtual void OnDestroy() {}    // once, when removed (only if it was awake)
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    GameObject* gameObject() const { return object_; }
    // This component's handle: a Ref to it reads as none once the component is freed.
    Handle handle() const { return handle_; }
    const TypeInfo& type() const { return *type_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Timed calls of this component's declared operations, on game time.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;

    // Resumable routines, started by declared name or directly.
    bool StartCoroutine(std::string_view name);
    void StartCoroutine(Routine r);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Runs a declared operation by name (what a button binding or a timed call does). False when undeclared.
    bool CallOp(std::string_view op, double arg = 0);

private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    int pendingCalls_ = 0;  // timed calls in the scheduler, so a destroy only scans when needed
    int routines_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool live_ = false;  // active and enabled, as last told (OnEnable/OnDisable pairing)
    bool destroyed_ = false;
    bool queuedStart_ = false;
    Handle handle_;
};

}  // namespace mg
