// The game's screens laid out at the sizes players bring: long phones either way up, desktop windows, a tablet.
// What a player would notice is checked on the real scenes: the level HUD keeps to the corners without
// overlapping, every button is big enough for a thumb, every text is big enough to read, the result panels keep
// their buttons on screen, and the level grid fills the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "menu/MenuGui.h"
#include "platform/engine.h"
#include "platform/gfx/font.h"
#include "platform/gfx/pixel_int.h"
#include "platform/gfx/ui_layout.h"
#include "platform/minimap/minimap.h"
#include "platform/render/camera.h"
#include "platform/store/progress_store.h"
#include "platform/ui/ui.h"
#include "screen_sizes.h"

namespace {

using mg::gfx::Rect;

using testlevel::Name;
using testlevel::Size;
using testlevel::kSizes;

bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 0.5f && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 0.5f;
}

bool OnScreen(const Rect& r, Size s) { return r.x0 >= -0.5f && r.y0 >= -0.5f && r.x1 <= s.w + 0.5f && r.y1 <= s.h + 0.5f; }

class PhoneLayout : public ::testing::Test {
protected:
    void Load(const std::string& scene) {
        app::RegisterAllTypes();
        engine.SetStore(mg::ProgressStore::InMemory());
        mg::DataError err;
        ASSERT_TRUE(engine.assets.Load(MG_TEST_ASSETS, err)) << err.Message();
        ASSERT_TRUE(engine.LoadSceneNow(engine.assets.BuildIndexOf(scene), err)) << err.Message();
    }
    mg::GameObject* Get(const std::string& path) {
        auto slash = path.find('/');
        mg::GameObject* root = engine.FindByName(path.substr(0, slash), true);
        mg::GameObject* o = root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // The shown elements among `paths`, each once laid out: no two overlap, all on screen, buttons big enough to
    // tap and texts big enough to read (a share of the screen's shorter side).
    // With a banner's strip reserved the shares are of the screen that is left to the canvases.
    void ExpectClearLayout(const std::vector<std::string>& paths, Size s) {
        const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
        const mg::ScreenInsets& r = mg::Canvas::reserved;
        const float shorter = std::min(s.w - r.left - r.right, s.h - r.top - r.bottom);
        std::vector<std::pair<std::string, Rect>> shown;
        for (const auto& p : paths) {
            const mg::GameObject* o = Get(p);
            const auto* node = o ? layout.Find(o) : nullptr;
            if (!node) continue;
            shown.emplace_back(p, node->rect);
            EXPECT_TRUE(OnScreen(node->rect, s)) << p << " at " << Name(s);
            if (o->GetComponent<mg::Button>())
                EXPECT_GE(std::min(node->rect.w(), node->rect.h()), 0.07f * shorter) << p << " at " << Name(s);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
                    << shown[i].first << " and " << shown[j].first << " at " << Name(s);
        for (const auto& n : layout.nodes)
            if (const auto* text = n.object->GetComponent<mg::Text>(); text && !text->text.empty())
                EXPECT_GE(text->fontSize * n.scale, 0.025f * shorter - 0.01f)
                    << (n.object->parent() ? n.object->parent()->name + "/" : "") << n.object->name << " at " << Name(s);
    }
    mg::Engine engine;
};

TEST_F(PhoneLayout, TheLevelHudKeepsToTheCornersAndItsPanelsFitAtEverySize) {
    Load("Level4");
    const std::vector<std::string> hud = {
        "Level/Canvas/PlayScreen/Life",       "Level/Canvas/PlayScreen/Shield",      "Level/Canvas/PlayScreen/Energy",
        "Level/Canvas/PlayScreen/TimerBar",   "Level/Canvas/PlayScreen/PauseButton", "Level/Canvas/PlayScreen/KillsLabel",
        "Level/Canvas/PlayScreen/Kills",      "Level/Canvas/PlayScreen/CoinsLabel",  "Level/Canvas/PlayScreen/Coins",
        "Level/Canvas/PlayScreen/Map",        "Level/Canvas/PlayScreen/Map/Label",   "Level/Canvas/PlayScreen/ShopButton",  "Level/Canvas/PlayScreen/VideoButton",
        "Level/Canvas/PlayScreen/EatButton",  "Level/Canvas/PlayScreen/DrinkButton", "Level/Canvas/Joystick",
        "Level/Canvas/Attack",                "Level/Canvas/Attack/Boost",           "Level/Canvas/Collect",
        "Level/Canvas/FemaleBar"};
    // The context buttons show one at a time; each must keep clear of everything else.
    for (const char* context : {"EatButton", "DrinkButton", "Collect", "Drop"}) {
        for (const char* c : {"EatButton", "DrinkButton"}) Get("Level/Canvas/PlayScreen/" + std::string(c))->SetActive(false);
        for (const char* c : {"Collect", "Drop"}) Get("Level/Canvas/" + std::string(c))->SetActive(false);
        const bool onPlayScreen = std::string(context).find("Button") != std::string::npos;
        Get(std::string("Level/Canvas/") + (onPlayScreen ? "PlayScreen/" : "") + context)->SetActive(true);
        std::vector<std::string> paths = hud;
        paths.push_back("Level/Canvas/Drop");
        for (Size s : kSizes) ExpectClearLayout(paths, s);
    }

    // The result panels, one at a time over the hidden overlay.
    Get("Level/Canvas/PlayScreen")->SetActive(false);
    for (const char* panel : {"Clear", "Fail", "Shop", "Settings", "Pause"}) {
        mg::GameObject* p = Get("Level/Canvas/" + std::string(panel));
        p->SetActive(true);
        std::vector<std::string> children;
        // A star's dim slot lies under the star on purpose; the slots stand for the stars here.
        for (const auto* c : p->children())
            if (c->activeSelf() && !c->name.ends_with("Slot"))
                children.push_back("Level/Canvas/" + std::string(panel) + "/" + c->name);
        for (Size s : kSizes) ExpectClearLayout(children, s);
        p->SetActive(false);
    }
}

// The shop's not-enough-coins notice stands in for the shop's title: it covers none of the shop's buttons,
// meters or captions (it once lay over half the "+ Shield" button), and its own two buttons fit beside each other.
TEST_F(PhoneLayout, TheShopsNotEnoughCoinsNoticeCoversNoButtonAtEverySize) {
    Load("Level4");
    Get("Level/Canvas/PlayScreen")->SetActive(false);
    mg::GameObject* shop = Get("Level/Canvas/Shop");
    shop->SetActive(true);
    Get("Level/Canvas/Shop/NotEnoughCoins")->SetActive(true);
    std::vector<std::string> paths;
    for (const auto* c : shop->children())
        if (c->activeSelf() && c->name != "Title") paths.push_back("Level/Canvas/Shop/" + c->name);
    ASSERT_GE(paths.size(), 10u);
    for (Size s : kSizes) {
        ExpectClearLayout(paths, s);
        ExpectClearLayout({"Level/Canvas/Shop/NotEnoughCoins/Message", "Level/Canvas/Shop/NotEnoughCoins/Video",
                           "Level/Canvas/Shop/NotEnoughCoins/Close"},
                          s);
    }
}

// Every button of the level's panels wears the kit's look: a raised plate with rounded corners and a shadow, its
// words outlined. The pause menu's "Level goal" was once built by hand and drew as a flat rectangle among them.
TEST_F(PhoneLayout, EveryPanelButtonIsARaisedRoundedPlateWithOutlinedWords) {
    Load("Level4");
    int buttons = 0;
    std::vector<const mg::GameObject*> stack;
    for (const char* panel : {"Pause", "Settings", "Shop", "Clear", "Fail"}) stack.push_back(Get("Level/Canvas/" + std::string(panel)));
    while (!stack.empty()) {
        const mg::GameObject* o = stack.back();
        stack.pop_back();
        for (const auto* c : o->children()) stack.push_back(c);
        if (!o->GetComponent<mg::Button>()) continue;
        ++buttons;
        const auto* plate = o->GetComponent<mg::Image>();
        ASSERT_NE(plate, nullptr) << o->name;
        EXPECT_GT(plate->corner, 0) << o->parent()->name << "/" << o->name;
        EXPECT_GT(plate->shadow, 0) << o->parent()->name << "/" << o->name;
        for (const auto* c : o->children()) {
            if (const auto* words = c->GetComponent<mg::Text>()) {
                EXPECT_TRUE(words->outline) << o->parent()->name << "/" << o->name;
            }
        }
    }
    EXPECT_GE(buttons, 20);
}

// The menu's "More games" panel keeps its lines and buttons off the screen's edges: on an upright phone its line
// of text once ran from edge to edge.
TEST_F(PhoneLayout, MoreGamesKeepsAMarginAtEverySize) {
    Load("Menu");
    Get("Canvas/Main")->SetActive(false);
    mg::GameObject* panel = Get("Canvas/MoreGames");
    panel->SetActive(true);
    for (Size s : kSizes) {
        const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
        const float margin = 0.04f * s.w;
        for (const auto* c : panel->children()) {
            const auto* n = layout.Find(c);
            if (!n) continue;
            EXPECT_GE(n->rect.x0, margin) << c->name << " at " << Name(s);
            EXPECT_LE(n->rect.x1, s.w - margin) << c->name << " at " << Name(s);
        }
    }
}

// The cat levels' danger light and its caption plate sit beside the timer without touching it or the rest of
// the top of the HUD (on an upright phone they once lay over the timer's box).
TEST_F(PhoneLayout, TheCatLightKeepsClearOfTheTimerAtEverySize) {
    Load("Level9");
    const std::vector<std::string> top = {
        "Level/Canvas/PlayScreen/CatIndicator", "Level/Canvas/PlayScreen/CatIndicator/Badge/Caption",
        "Level/Canvas/PlayScreen/Life",         "Level/Canvas/PlayScreen/Shield",
        "Level/Canvas/PlayScreen/TimerBar",     "Level/Canvas/PlayScreen/PauseButton",
        "Level/Canvas/PlayScreen/KillsLabel",   "Level/Canvas/PlayScreen/Kills",
        "Level/Canvas/PlayScreen/CoinsLabel",   "Level/Canvas/PlayScreen/Coins",
        "Level/Canvas/PlayScreen/Map",          "Level/Canvas/PlayScreen/ShopButton",
        "Level/Canvas/PlayScreen/VideoButton"};
    for (Size s : kSizes) ExpectClearLayout(top, s);
}

// The target arrow, held at the screen's edge all the way round (as when the target is off screen) and hovering
// over targets across the view, never lands on a HUD control, bar or caption and stays on screen.
TEST_F(PhoneLayout, TheTargetArrowKeepsClearOfTheHudAtEverySize) {
    Load("Level4");
    auto* arrow = Get("Level/Canvas/PlayScreen/TargetArrow")->GetComponent<mg::ScreenArrow>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_FALSE(arrow->avoid.empty());
    arrow->visible = true;
    for (const char* c : {"PlayScreen/EatButton", "Collect"}) Get("Level/Canvas/" + std::string(c))->SetActive(true);
    const float margin = 0.07f;
    for (Size s : kSizes) {
        const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
        const auto* node = layout.Find(arrow->gameObject());
        ASSERT_NE(node, nullptr);
        std::vector<std::pair<std::string, Rect>> hud;
        for (const mg::GameObject* o : arrow->avoid)
            if (const auto* n = layout.Find(o)) hud.emplace_back(o->name, n->rect);
        ASSERT_GE(hud.size(), 10u) << Name(s);
        for (int deg = 0; deg < 360; deg += 5) {
            const float a = deg * 0.017453293f, dx = std::cos(a) * s.w, dy = std::sin(a) * s.h;
            const float k = std::min((0.5f - margin) * s.w / std::max(std::fabs(dx), 1e-3f),
                                     (0.5f - margin) * s.h / std::max(std::fabs(dy), 1e-3f));
            const mg::Vec3 edge{0.5f + dx * k / s.w, 0.5f + dy * k / s.h, 0};
            const float outwards = std::atan2(dy, dx) * 57.29578f;
            // At the edge pointing out, and in view pointing down at a target a little inside the edge.
            for (auto [at, angle] : {std::pair{edge, outwards}, std::pair{mg::Vec3{0.5f + (edge.x - 0.5f) * 0.9f,
                                                                                  0.5f + (edge.y - 0.5f) * 0.9f, 0},
                                                                       -90.0f}}) {
                arrow->position = at;
                arrow->angle = angle;
                const auto place = mg::gfx::PlaceArrow(layout, *arrow, node->rect, node->scale);
                EXPECT_TRUE(OnScreen(place.box, s)) << deg << " deg at " << Name(s);
                for (const auto& [name, r] : hud)
                    EXPECT_FALSE(Overlap(place.box, r)) << "arrow at " << deg << " deg (angle " << angle << ") on " << name
                                                        << " at " << Name(s);
            }
        }
    }
}

TEST_F(PhoneLayout, TheLevelGridFillsTwoThirdsOfTheScreenAtEverySize) {
    Load("Menu");
    Get("Canvas/Main")->SetActive(false);
    Get("Canvas/Levels")->SetActive(true);
    std::vector<std::string> paths;
    for (int i = 1; i <= 18; ++i) paths.push_back("Canvas/Levels/Level" + std::to_string(i));
    for (const char* c : {"Title", "Back", "Coins"}) paths.push_back("Canvas/Levels/" + std::string(c));
    for (Size s : kSizes) {
        ExpectClearLayout(paths, s);
        const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
        Rect all{1e9f, 1e9f, -1e9f, -1e9f};
        for (int i = 1; i <= 18; ++i) {
            const auto* node = layout.Find(Get("Canvas/Levels/Level" + std::to_string(i)));
            ASSERT_NE(node, nullptr);
            all = {std::min(all.x0, node->rect.x0), std::min(all.y0, node->rect.y0), std::max(all.x1, node->rect.x1),
                   std::max(all.y1, node->rect.y1)};
        }
        EXPECT_GE(all.w(), s.w * 2.0f / 3) << Name(s);
        EXPECT_GE(all.h(), s.h * 2.0f / 3) << Name(s);
    }
}

// A level tile's number, as the window draws it (its letters and their dark outline), keeps clear of the tile's
// padlock, its stars and the "play next" badge (at the top of its pulse) by a gap the eye sees, and all stay on the
// tile, on every tile at every size. The lock, the stars and the badge take turns in one place under the number (a
// closed level has no stars, the one to play next is open and not cleared), so they may share it.
TEST_F(PhoneLayout, TheLevelTilesKeepTheirNumberClearOfTheLockStarsAndBadgeAtEverySize) {
    mg::gfx::Font font;
    std::string error;
    ASSERT_TRUE(font.Load(mg::gfx::FindFontFile(mg::gfx::FontStyle::Bold), error, false)) << error;
    Load("Menu");
    Get("Canvas/Main")->SetActive(false);
    Get("Canvas/Levels")->SetActive(true);
    for (int i = 1; i <= 18; ++i) {
        const std::string tile = "Canvas/Levels/Level" + std::to_string(i);
        for (const char* part : {"/Lock", "/Next", "/Stars", "/Stars/Rating3"}) Get(tile + part)->SetActive(true);
        Get(tile + "/Next")->localScale = {1.08f, 1.08f, 1};
    }
    for (Size s : kSizes) {
        const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
        for (int i = 1; i <= 18; ++i) {
            const std::string tile = "Canvas/Levels/Level" + std::to_string(i);
            const auto* label = layout.Find(Get(tile + "/Label"));
            const auto* text = Get(tile + "/Label")->GetComponent<mg::Text>();
            ASSERT_TRUE(label && text) << tile;
            ASSERT_EQ(text->alignment, "center") << tile;
            const int px = mg::gfx::PixelInt(std::round(text->fontSize * label->scale), 1, mg::gfx::kMaxTextPx);
            const auto block = mg::gfx::LayoutTextBox(font, text->text, px, label->rect.x0, label->rect.y0,
                                                      label->rect.x1, label->rect.y1, mg::gfx::HAlign::Center,
                                                      mg::gfx::VAlign::Middle);
            EXPECT_EQ(block.px, px) << tile << "'s number is shrunk to fit at " << Name(s);
            const auto ink = mg::gfx::InkOf(font, block);
            ASSERT_LE(ink.x0, ink.x1) << tile;
            // The outline reaches a tenth of the size (at least 2 px) beyond the letters.
            const float o = std::max(2.0f, block.px / 10.0f);
            const Rect number{ink.x0 - o, ink.y0 - o, ink.x1 + o, ink.y1 + o};
            std::vector<std::pair<std::string, Rect>> parts{{"the number", number}};
            for (const char* part : {"Lock", "Next"}) parts.emplace_back(part, layout.Find(Get(tile + "/" + part))->rect);
            for (const auto* star : Get(tile + "/Stars/Rating3")->children())
                parts.emplace_back("a star", layout.Find(star)->rect);
            const Rect& box = layout.Find(Get(tile))->rect;
            const float gap = box.w() * 0.03f;  // a gap the eye sees between them
            for (const auto& [what, r] : parts) {
                EXPECT_TRUE(r.x0 >= box.x0 - 0.5f && r.y0 >= box.y0 - 0.5f && r.x1 <= box.x1 + 0.5f && r.y1 <= box.y1 + 0.5f)
                    << what << " leaves " << tile << " at " << Name(s);
                if (&r != &parts[0].second)
                    EXPECT_FALSE(Overlap({number.x0 - gap, number.y0 - gap, number.x1 + gap, number.y1 + gap}, r))
                        << "the number and " << what << " on " << tile << " at " << Name(s);
            }
        }
    }
}

TEST_F(PhoneLayout, ReservedStripsKeepTheHudOffTheBanner) {
    Load("Level4");
    const Size s{1280, 720};
    mg::Canvas::reserved.bottom = 90;
    const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
    mg::Canvas::reserved = {};
    for (const char* p : {"Level/Canvas/Joystick", "Level/Canvas/Attack", "Level/Canvas/Attack/Boost"}) {
        const auto* node = layout.Find(Get(p));
        ASSERT_NE(node, nullptr) << p;
        EXPECT_LE(node->rect.y1, s.h - 90 + 0.5f) << p;
    }
}

// With a banner's strip taken off the bottom the HUD lays out over what is left, as on a shorter screen: its
// corners keep their distances, so the bottom controls do not climb into the map and the bars.
TEST_F(PhoneLayout, TheHudStaysClearWithABannerStripAtEverySize) {
    Load("Level4");
    Get("Level/Canvas/PlayScreen/EatButton")->SetActive(true);
    const std::vector<std::string> hud = {
        "Level/Canvas/PlayScreen/Life",     "Level/Canvas/PlayScreen/Shield",      "Level/Canvas/PlayScreen/TimerBar",
        "Level/Canvas/PlayScreen/PauseButton", "Level/Canvas/PlayScreen/Map",      "Level/Canvas/PlayScreen/Map/Label",
        "Level/Canvas/PlayScreen/ShopButton", "Level/Canvas/PlayScreen/EatButton", "Level/Canvas/Joystick",
        "Level/Canvas/Attack",              "Level/Canvas/Attack/Boost"};
    for (Size s : kSizes) {
        mg::Canvas::reserved.bottom = std::min(s.w, s.h) / 9.0f;  // a banner's height on that screen
        ExpectClearLayout(hud, s);
    }
    mg::Canvas::reserved = {};
}

// The main menu at every size: the native ad, the logo, the balance and the video keep off the menu's buttons.
TEST_F(PhoneLayout, TheMainMenuKeepsItsButtonsClearOfTheNativeAdAtEverySize) {
    Load("Menu");
    const std::vector<std::string> main = {"Canvas/Main/Title",   "Canvas/Main/Play",    "Canvas/Main/Settings",
                                           "Canvas/Main/More",    "Canvas/Main/Credits", "Canvas/Main/Quit",
                                           "Canvas/Main/Video",   "Canvas/Main/Coins",   "Canvas/Main/NativeAd"};
    for (Size s : kSizes) ExpectClearLayout(main, s);
}

// Where an object stands on the screen (window pixels from the top left): the box around the points of a block
// `half` across each way and `height` high on its feet, as the level's camera sees them; empty when behind it.
Rect ScreenBox(const mg::Camera& cam, const mg::GameObject* o, float half, float height, Size s) {
    mg::Camera::screenWidth = static_cast<float>(s.w);
    mg::Camera::screenHeight = static_cast<float>(s.h);
    Rect box{1e9f, 1e9f, -1e9f, -1e9f};
    const mg::Vec3 p = o->position();
    for (float dx : {-half, half})
        for (float dz : {-half, half})
            for (float dy : {0.0f, height}) {
                const mg::Vec3 v = cam.WorldToScreenPoint({p.x + dx, p.y + dy, p.z + dz});
                if (v.z <= 0) continue;
                box = {std::min(box.x0, v.x), std::min(box.y0, s.h - v.y), std::max(box.x1, v.x),
                       std::max(box.y1, s.h - v.y)};
            }
    return box;
}

// The goal card and the first hint, up at a level's start, leave the mouse and the first threat in sight (the rat
// of level 4, the cat of level 9) and do not lie over each other, at every size.
TEST_F(PhoneLayout, TheGoalCardAndTheFirstHintLeaveTheMouseAndTheFirstThreatInSight) {
    const struct {
        const char* level;
        const char* threat;
        float half, height;  // the threat's size on the floor
    } cases[] = {{"Level1", nullptr, 0, 0}, {"Level4", "Rat1", 0.35f, 0.45f}, {"Level9", "Cat1", 0.6f, 1.9f}};
    for (const auto& c : cases) {
        Load(c.level);
        for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // the follow camera settles behind the mouse
        const auto* cam = mg::Camera::Main(engine);
        ASSERT_NE(cam, nullptr) << c.level;
        mg::GameObject* card = Get("Level/Canvas/GoalCard");
        ASSERT_TRUE(card && card->activeInHierarchy()) << c.level;
        mg::GameObject* hint = Get("Level/Canvas/PlayScreen/HintPanel");
        // With and without the ad banner's strip at the foot of the screen, which lifts the canvases above it.
        for (const bool banner : {false, true})
        for (Size s : kSizes) {
            mg::Canvas::reserved.bottom = banner ? std::min(s.w, s.h) / 9.0f : 0;
            const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
            const std::string at = Name(s) + (banner ? " with a banner" : "");
            std::vector<std::pair<std::string, Rect>> panels{{"the goal card", layout.Find(card)->rect}};
            if (const auto* n = layout.Find(hint); n && hint->activeInHierarchy()) panels.emplace_back("the hint", n->rect);
            std::vector<std::pair<std::string, Rect>> inSight{
                {"the mouse", ScreenBox(*cam, Get("Level/Player"), 0.3f, 0.35f, s)}};
            if (c.threat) inSight.emplace_back(c.threat, ScreenBox(*cam, Get(c.threat), c.half, c.height, s));
            for (const auto& [what, box] : inSight)
                for (const auto& [panel, r] : panels)
                    EXPECT_FALSE(Overlap(box, r)) << panel << " covers " << what << " on " << c.level << " at " << at;
            if (panels.size() == 2) {
                EXPECT_FALSE(Overlap(panels[0].second, panels[1].second)) << "card and hint at " << at;
            }
        }
        mg::Canvas::reserved = {};
        mg::Camera::screenWidth = 1280;
        mg::Camera::screenHeight = 720;
    }
}

// The ending at every size: its title, line of story, the visit's card, the credits and its two buttons keep clear
// of each other and on screen, so do the cards' contents, and none lies over the mouse at home or its mate once the
// menu camera has settled on them.
TEST_F(PhoneLayout, TheEndingLeavesTheMouseAtHomeAndItsMateInSightAtEverySize) {
    game::MenuGui::number = game::MenuGui::kPanelEnding;
    Load("Menu");
    for (int i = 0; i < 240; ++i) engine.Frame(1.0f / 60);  // the camera glides to the mouse
    game::MenuGui::number = game::MenuGui::kPanelMain;
    ASSERT_TRUE(Get("Canvas/Ending")->activeInHierarchy());
    const auto* cam = mg::Camera::Main(engine);
    ASSERT_NE(cam, nullptr);
    const std::vector<std::string> panel = {"Canvas/Ending/Title",   "Canvas/Ending/Story", "Canvas/Ending/Visit",
                                            "Canvas/Ending/Credits", "Canvas/Ending/Menu",  "Canvas/Ending/Levels"};
    for (Size s : kSizes) {
        ExpectClearLayout(panel, s);
        ExpectClearLayout({"Canvas/Ending/Visit/Heading", "Canvas/Ending/Visit/Star1", "Canvas/Ending/Visit/Star2",
                           "Canvas/Ending/Visit/Star3", "Canvas/Ending/Visit/Earned"},
                          s);
        ExpectClearLayout({"Canvas/Ending/Credits/Title", "Canvas/Ending/Credits/Lines"}, s);
        const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
        const std::pair<const char*, Rect> home[] = {{"the mouse", ScreenBox(*cam, Get("Showcase/Mouse0"), 0.2f, 0.36f, s)},
                                                     {"its mate", ScreenBox(*cam, Get("Showcase/Mate"), 0.18f, 0.32f, s)}};
        for (const auto& [what, box] : home) {
            EXPECT_TRUE(OnScreen(box, s)) << what << " at " << Name(s);
            for (const auto& p : panel)
                EXPECT_FALSE(Overlap(box, layout.Find(Get(p))->rect)) << p << " covers " << what << " at " << Name(s);
        }
    }
    mg::Camera::screenWidth = 1280;
    mg::Camera::screenHeight = 720;
}

}  // namespace
