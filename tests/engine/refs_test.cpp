// References held by components, bindings and engine lists read as none once their target is freed, also when a
// new object takes the freed memory or slot.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/ui/ui.h"

namespace {

struct Holder : mg::Behaviour {
    mg::Ref<mg::GameObject> target;
    mg::Ref<mg::Button> button;
    std::vector<mg::Ref<mg::GameObject>> items;
    static void Describe(mg::TypeBuilder<Holder>& t) {
        t.field("target", &Holder::target).field("button", &Holder::button).field("items", &Holder::items);
    }
};

class Refs : public ::testing::Test {
protected:
    void SetUp() override {
        mg::RegisterEngineTypes();
        mg::Registry::Get().Register<Holder>("Holder");
        engine.NewScene("Refs", 1);
        holder = engine.CreateObject("Holder")->AddComponent<Holder>();
    }
    mg::Engine engine;
    Holder* holder = nullptr;
};

TEST_F(Refs, AFreedTargetReadsAsNoneInFieldsListsAndBindings) {
    auto* a = engine.CreateObject("A");
    auto* b = engine.CreateObject("B");
    auto* button = b->AddComponent<mg::Button>();
    holder->target = a;
    holder->button = button;
    holder->items = {a, b};
    mg::Binding bind{a, "Ping", false, 0};
    engine.Destroy(a);
    EXPECT_EQ(holder->target, a);  // an object waiting for the end of the frame is still there
    engine.Frame(0.02f);
    EXPECT_EQ(holder->target, nullptr);
    EXPECT_EQ(holder->items[0], nullptr);
    EXPECT_EQ(holder->items[1], b);
    EXPECT_EQ(bind.target, nullptr);
    EXPECT_FALSE(mg::FireBinding(bind));
    // A component destroyed alone, and an object destroyed at once.
    engine.Destroy(button);
    engine.Frame(0.02f);
    EXPECT_EQ(holder->button, nullptr);
    engine.DestroyImmediate(b);
    EXPECT_EQ(holder->items[1], nullptr);
    // Reflection reads it as none too.
    auto* field = holder->type().Field("target");
    EXPECT_TRUE(std::holds_alternative<mg::GameObject*>(field->get(holder)));
    EXPECT_EQ(std::get<mg::GameObject*>(field->get(holder)), nullptr);
}

TEST_F(Refs, ANewObjectInTheFreedSlotIsNotTheOldOne) {
    auto* a = engine.CreateObject("A");
    holder->target = a;
    mg::Handle old = a->handle();
    engine.DestroyImmediate(a);
    // Make objects until one reuses the slot (the table hands the freed slot out first).
    auto* c = engine.CreateObject("C");
    EXPECT_EQ(c->handle().slot, old.slot);
    EXPECT_NE(c->handle().generation, old.generation);
    EXPECT_EQ(holder->target, nullptr);
    holder->target = c;
    EXPECT_EQ(holder->target, c);
}

TEST_F(Refs, ASceneUnloadEndsEveryHandleOfIt) {
    auto* a = engine.CreateObject("A");
    auto* kid = engine.CreateObject("Kid", a);
    mg::Ref<mg::GameObject> ra = a, rk = kid;
    mg::Ref<Holder> rh = holder;
    std::size_t live = mg::handles::Live();
    engine.NewScene("Other", 2);  // replaces the scene
    EXPECT_EQ(ra, nullptr);
    EXPECT_EQ(rk, nullptr);
    EXPECT_EQ(rh, nullptr);
    EXPECT_LT(mg::handles::Live(), live);
}

}  // namespace
