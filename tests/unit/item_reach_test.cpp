// The eat, drink and pick-up buttons as a thumb on the stick meets them. A player walks the mouse at the stick's
// full pace past an item (straight over it, or a little to one side), sees the button, and lets go of the stick a
// reaction time later: the button must have shown long enough to be seen, still be there where the mouse stopped,
// stay while the mouse stands there, and the press must take that item. Walking by well to the side shows
// nothing, and walking on takes the button away.
#include <gtest/gtest.h>

#include <string>

#include "level_engine.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kReaction = 0.35f;  // from the button showing to the thumb letting go of the stick

struct Item {
    const char* what;
    int scene;
    const char* item;    // its object
    const char* button;  // the button it shows
    const char* tag;     // the item's tag, to count what was taken
    bool held;           // the button is held (eat, drink) rather than tapped (pick up)
};

const Item kItems[] = {
    {"a crumb on level 1", 1, "Food1", "Level/Canvas/PlayScreen/EatButton", "Food", true},
    {"a water bowl on level 2", 2, "Water1", "Level/Canvas/PlayScreen/DrinkButton", "Water", true},
    {"a twig on level 3", 3, "Branch5", "Level/Canvas/Collect", "branches", false},
    {"seeds on level 8", 8, "Food5", "Level/Canvas/Collect", "branches", false},
    {"an apple on level 8", 8, "Food2", "Level/Canvas/Collect", "branches", false},
};

class ItemReach : public LevelFixture {
public:
    void Load(const Item& it) {
        mg::DataError err;
        ASSERT_TRUE(engine.LoadSceneNow(it.scene, err)) << err.Message();
        engine.Frame(kFrame);
        item = engine.FindByName(it.item);
        ASSERT_NE(item, nullptr);
        mg::GameObject* level = engine.FindByName("Level");
        button = level->Find(std::string(it.button).substr(6));
        ASSERT_NE(button, nullptr);
        mouse = engine.FindWithTag("Player");
    }
    // The mouse 2.5 units before the item, `aside` to its left, walking along +z.
    void StartBefore(float aside) {
        const mg::Vec3 at = item->position();
        mouse->SetPosition({at.x + aside, 0, at.z - 2.5f});
        mouse->SetRotation(mg::Quat::Euler(0, 0, 0));
        engine.Frame(kFrame);
    }
    bool Shown() const { return button->activeInHierarchy(); }
    int Count(const char* tag) { return static_cast<int>(engine.FindGameObjectsWithTag(tag).size()); }

    mg::Ref<mg::GameObject> item;
    mg::GameObject* button = nullptr;
    mg::GameObject* mouse = nullptr;
};

TEST_F(ItemReach, WalkingPastAnItemAtFullPaceLeavesItsButtonToPress) {
    for (const Item& it : kItems) {
        for (float aside : {0.0f, 0.3f}) {
            SCOPED_TRACE(std::string(it.what) + ", passing " + std::to_string(aside) + " to the side");
            Load(it);
            StartBefore(aside);
            ASSERT_FALSE(Shown());

            // Straight on at full pace, past the item: the button shows for twice a thumb's reaction.
            engine.input.SetAxis("Vertical", 1);
            float shown = 0;
            for (float t = 0; t < 1.4f; t += kFrame) {
                engine.Frame(kFrame);
                if (Shown()) shown += kFrame;
            }
            EXPECT_GE(shown, 0.4f);
            EXPECT_FALSE(Shown()) << "still shown 4.5 units on";

            // Again, letting go of the stick a reaction time after it shows: it is still there where the mouse
            // stopped, and stays while the mouse stands there.
            StartBefore(aside);
            int frames = 0;
            while (!Shown() && frames++ < 120) engine.Frame(kFrame);
            ASSERT_TRUE(Shown());
            for (float t = 0; t < kReaction; t += kFrame) engine.Frame(kFrame);
            engine.input.SetAxis("Vertical", 0);
            for (float t = 0; t < 2; t += kFrame) {
                engine.Frame(kFrame);
                ASSERT_TRUE(Shown()) << "gone " << t << " s after stopping";
            }

            // The press takes this item.
            const int before = Count(it.tag);
            auto* b = button->GetComponent<mg::Button>();
            if (it.held) {
                b->Press();
                for (float t = 0; t < 10.5f && item.get() && item->tag() == it.tag; t += kFrame) engine.Frame(kFrame);
                b->Release();
            } else {
                b->Click();
                engine.Frame(kFrame);
            }
            engine.Frame(kFrame);
            EXPECT_EQ(Count(it.tag), before - 1);
            EXPECT_TRUE(!item.get() || item->tag() != it.tag);
        }
    }
}

TEST_F(ItemReach, WalkingByWellToTheSideShowsNoButton) {
    for (const Item& it : kItems) {
        SCOPED_TRACE(it.what);
        Load(it);
        // A mouse's length and a half clear of the look's edge.
        const float clear = std::string(it.tag) == "Water" ? 1.6f : it.scene == 3 ? 1.7f : 1.3f;
        StartBefore(clear);
        engine.input.SetAxis("Vertical", 1);
        for (float t = 0; t < 1.2f; t += kFrame) {
            engine.Frame(kFrame);
            ASSERT_FALSE(Shown()) << t;
        }
    }
}

}  // namespace
