// The UI as the window lays it out and as the pointer works it, on small canvases built in code.
#include <gtest/gtest.h>

#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/gfx/ui_input.h"
#include "platform/gfx/ui_layout.h"
#include "platform/ui/ui.h"

namespace {

using mg::gfx::Rect;

class Counter : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Counter>& t) { t.op("Hit", &Counter::Hit).op("Down", &Counter::Down); }
    int hits = 0, downs = 0;
    void Hit() { ++hits; }
    void Down() { ++downs; }
};

class Ui : public ::testing::Test {
protected:
    void SetUp() override {
        mg::RegisterEngineTypes();
        mg::Registry::Get().Register<Counter>("Counter");
        engine.NewScene("Ui", 0);
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<mg::Canvas>();
        counter = engine.CreateObject("Counter")->AddComponent<Counter>();
    }

    // A child of `parent` placed by a RectTransform.
    mg::GameObject* Place(const char* name, mg::GameObject* parent, mg::Vec3 aMin, mg::Vec3 aMax, mg::Vec3 pos,
                          mg::Vec3 size) {
        auto* o = engine.CreateObject(name, parent);
        auto* rt = o->AddComponent<mg::RectTransform>();
        rt->anchorMin = aMin, rt->anchorMax = aMax, rt->anchoredPosition = pos, rt->sizeDelta = size;
        return o;
    }
    mg::Button* MakeButton(mg::GameObject* o) {
        o->AddComponent<mg::Image>();
        auto* b = o->AddComponent<mg::Button>();
        b->onClick = {{counter->gameObject(), "Hit", false, 0}};
        b->onDown = {{counter->gameObject(), "Down", false, 0}};
        return b;
    }
    mg::gfx::UiLayout Layout(int w = 1280, int h = 720) { return mg::gfx::LayoutUi(engine, w, h); }
    static void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
        EXPECT_NEAR(r.x0, x0, 0.01f);
        EXPECT_NEAR(r.y0, y0, 0.01f);
        EXPECT_NEAR(r.x1, x1, 0.01f);
        EXPECT_NEAR(r.y1, y1, 0.01f);
    }

    mg::Engine engine;
    mg::Ref<mg::GameObject> canvas;
    Counter* counter = nullptr;
};

TEST(CanvasScale, FollowsTheShorterSideOnPhonesTabletsAndDesktopsEitherWayUp) {
    const struct {
        int w, h;
        float scale;
    } cases[] = {{1280, 720, 1},   {3840, 2160, 3},   {640, 360, 0.5f},  {720, 1280, 1},
                 {1920, 720, 1},   {2400, 1080, 1.5f}, {1080, 2400, 1.5f}, {2048, 1536, 1536 / 720.0f}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(mg::gfx::CanvasScale({1280, 720, 0}, c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST_F(Ui, RectTransformsPlaceByAnchorsPivotPositionSizeAndScale) {
    // A top-left corner box, a stretched panel with margins, a centred child of it pivoted at its bottom, and a
    // child scaled to half about its pivot.
    auto* corner = Place("Corner", canvas, {0, 1, 0}, {0, 1, 0}, {30, -30, 0}, {100, 50, 0});
    corner->GetComponent<mg::RectTransform>()->pivot = {0, 1, 0};
    auto* panel = Place("Panel", canvas, {0, 0, 0}, {1, 1, 0}, {0, 0, 0}, {-200, -100, 0});
    auto* child = Place("Child", panel, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 10, 0}, {200, 40, 0});
    child->GetComponent<mg::RectTransform>()->pivot = {0.5f, 0, 0};
    auto* half = Place("Half", panel, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 0}, {100, 100, 0});
    half->localScale = {0.5f, 0.5f, 1};

    auto l = Layout();
    ExpectRect(l.Find(corner)->rect, 30, 30, 130, 80);
    ExpectRect(l.Find(panel)->rect, 100, 50, 1180, 670);
    ExpectRect(l.Find(child)->rect, 540, 310, 740, 350);
    ExpectRect(l.Find(half)->rect, 615, 335, 665, 385);

    // At 4K everything triples; upright, the shorter side is the width: the sizes stay, the corners move out.
    auto big = Layout(3840, 2160);
    ExpectRect(big.Find(corner)->rect, 90, 90, 390, 240);
    EXPECT_FLOAT_EQ(big.Find(child)->scale, 3);
    auto tall = Layout(720, 1280);
    ExpectRect(tall.Find(corner)->rect, 30, 30, 130, 80);
    EXPECT_NEAR(tall.Find(child)->rect.w(), 200, 0.01f);

    // RectOf finds the same place for an object that is not shown.
    panel->SetActive(false);
    EXPECT_EQ(Layout().Find(child), nullptr);
    Rect r;
    ASSERT_TRUE(mg::gfx::RectOf(child, 1280, 720, r));
    ExpectRect(r, 540, 310, 740, 350);
    EXPECT_FALSE(mg::gfx::RectOf(counter->gameObject(), 1280, 720, r));
}

TEST_F(Ui, DrawOrderFollowsCanvasSortingThenHierarchyAndSkipsHiddenThings) {
    auto* top = engine.CreateObject("Top");
    top->AddComponent<mg::Canvas>()->sortingOrder = 5;
    auto* a = Place("A", canvas, {0, 0, 0}, {1, 1, 0}, {}, {});
    auto* a1 = Place("A1", a, {0, 0, 0}, {1, 1, 0}, {}, {});
    auto* b = Place("B", canvas, {0, 0, 0}, {1, 1, 0}, {}, {});
    auto* off = Place("Off", canvas, {0, 0, 0}, {1, 1, 0}, {}, {});
    Place("UnderOff", off, {0, 0, 0}, {1, 1, 0}, {}, {});
    off->SetActive(false);
    auto* stick = Place("Stick", canvas, {0, 0, 0}, {0, 0, 0}, {150, 150, 0}, {200, 200, 0});
    stick->AddComponent<mg::Joystick>()->visible = false;
    Place("Knob", stick, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {}, {50, 50, 0});
    auto* t1 = Place("T1", top, {0, 0, 0}, {1, 1, 0}, {}, {});

    auto l = Layout();
    std::vector<std::string> order;
    for (auto& n : l.nodes) order.push_back(n.object->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "A", "A1", "B", "Top", "T1"}));
    EXPECT_EQ(l.Find(a)->end, l.index.at(mg::gfx::UiLayout::Key(b)));  // a's subtree is A and A1
    EXPECT_EQ(l.Find(a1)->end, l.index.at(mg::gfx::UiLayout::Key(b)));
    EXPECT_NE(l.Find(t1), nullptr);
    stick->GetComponent<mg::Joystick>()->visible = true;
    EXPECT_NE(Layout().Find(stick), nullptr);
}

TEST_F(Ui, TopmostElementTakesThePointerAndPassesItToItsButton) {
    auto* below = Place("Below", canvas, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {}, {200, 100, 0});
    MakeButton(below);
    auto* label = Place("Label", below, {0, 0, 0}, {1, 1, 0}, {}, {});
    label->AddComponent<mg::Text>()->text = "Go";
    auto l = Layout();
    // The label over the button hands the press to it.
    auto hit = mg::gfx::HitTest(l, 640, 360);
    ASSERT_NE(hit.node, nullptr);
    EXPECT_EQ(hit.node->object, label);
    ASSERT_NE(hit.handler, nullptr);
    EXPECT_EQ(hit.handler->object, below);
    EXPECT_EQ(mg::gfx::HitTest(l, 10, 10).node, nullptr);

    // A panel drawn over the button swallows the press; one that does not take rays lets it through.
    auto* cover = Place("Cover", canvas, {0, 0, 0}, {1, 1, 0}, {}, {});
    auto* img = cover->AddComponent<mg::Image>();
    l = Layout();
    hit = mg::gfx::HitTest(l, 640, 360);
    EXPECT_EQ(hit.node->object, cover);
    EXPECT_EQ(hit.handler, nullptr);
    img->raycastTarget = false;
    EXPECT_EQ(mg::gfx::HitTest(Layout(), 640, 360).handler->object, below);
}

TEST_F(Ui, ButtonPressesOnDownAndClicksOnlyWhenReleasedOverIt) {
    auto* o = Place("Button", canvas, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {}, {200, 100, 0});
    auto* b = MakeButton(o);
    auto l = Layout();
    mg::gfx::UiPointer p;

    p.Down(engine, l, 640, 360);
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(counter->downs, 1);
    p.Up(engine, l, 645, 365);
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(counter->hits, 1);

    // Dragged off before the release: pressed and released, not clicked.
    p.Down(engine, l, 640, 360);
    p.Move(engine, l, 100, 100);
    p.Up(engine, l, 100, 100);
    EXPECT_EQ(counter->downs, 2);
    EXPECT_EQ(counter->hits, 1);

    // A button that is not interactable takes the press and does nothing.
    b->interactable = false;
    p.Down(engine, l, 640, 360);
    p.Up(engine, l, 640, 360);
    EXPECT_EQ(counter->downs, 2);
    EXPECT_EQ(counter->hits, 1);

    // Hover follows the pointer.
    b->interactable = true;
    p.Move(engine, l, 640, 360);
    EXPECT_EQ(p.hovered(), o);
    p.Move(engine, l, 10, 10);
    EXPECT_EQ(p.hovered(), nullptr);
}

TEST_F(Ui, SliderFollowsTheDragAndJoystickDragSetsTheAxes) {
    auto* so = Place("Slider", canvas, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 200, 0}, {400, 40, 0});
    auto* slider = so->AddComponent<mg::Slider>();
    slider->minValue = 0, slider->maxValue = 10;
    auto* stick = Place("Stick", canvas, {0, 0, 0}, {0, 0, 0}, {200, 200, 0}, {200, 200, 0});
    stick->AddComponent<mg::Joystick>();
    auto l = Layout();
    mg::gfx::UiPointer p;

    // The slider spans x 440..840 at y 140..180.
    p.Down(engine, l, 540, 160);
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    p.Move(engine, l, 2000, 600);  // off to the right: held at the maximum
    EXPECT_NEAR(slider->value(), 10, 1e-4f);
    p.Up(engine, l, 2000, 600);
    p.Move(engine, l, 440, 160);
    EXPECT_NEAR(slider->value(), 10, 1e-4f);  // no longer dragged
    slider->interactable = false;
    p.Down(engine, l, 440, 160);
    EXPECT_NEAR(slider->value(), 10, 1e-4f);
    p.Up(engine, l, 440, 160);

    // The stick's centre is at (200, 520) on screen, radius 100: right and up by half, then far beyond.
    p.Down(engine, l, 250, 470);
    EXPECT_NEAR(engine.input.Axis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(engine.input.Axis("Vertical"), 0.5f, 1e-4f);
    EXPECT_TRUE(p.steering());
    p.Move(engine, l, 200, 0);
    EXPECT_NEAR(engine.input.Axis("Horizontal"), 0, 1e-4f);
    EXPECT_NEAR(engine.input.Axis("Vertical"), 1, 1e-4f);
    p.Up(engine, l, 200, 0);
    EXPECT_EQ(engine.input.Axis("Vertical"), 0);
    EXPECT_FALSE(p.steering());

    // A stick that disappears mid-drag lets go of the axes.
    p.Down(engine, l, 299, 520);
    EXPECT_NEAR(engine.input.Axis("Horizontal"), 0.99f, 1e-4f);
    stick->SetActive(false);
    p.Refresh(engine, Layout());
    EXPECT_EQ(engine.input.Axis("Horizontal"), 0);
}

}  // namespace
