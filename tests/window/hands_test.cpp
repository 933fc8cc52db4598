// What the player's hands are on decides the words on the screen: a phone starts on touch and a desktop on the
// keyboard, and then the last thing used wins: a key press brings the key names, a finger or a gamepad's button
// takes them away. Level 1's first hint follows.
#include <gtest/gtest.h>

#include <string>

#include "app/boot.h"
#include "app/options.h"
#include "app/window_input.h"
#include "platform/engine.h"
#include "platform/gfx/ui_layout.h"
#include "platform/ui/ui.h"

namespace {

using Hands = mg::Input::Hands;
using Kind = mg::gfx::WindowEvent::Kind;

std::string FirstHint(mg::Engine& engine) {
    engine.Frame(1.0f / 60);
    auto* label = engine.FindByName("HintPanel", true)->Find("Label")->GetComponent<mg::Text>();
    return label->text;
}

TEST(Hands, APhoneStartsOnTouchADesktopOnTheKeyboardAndTheLastThingUsedWins) {
    for (const char* platform : {"desktop", "android", "iphone"}) {
        mg::Engine engine;
        app::Options opt;
        opt.headless = true;
        opt.store = ":memory:";
        opt.assets = MG_TEST_ASSETS;
        opt.scene = "1";
        opt.platform = platform;
        std::string error;
        ASSERT_TRUE(app::Boot(opt, "", engine, error)) << error;
        const bool desktop = std::string(platform) == "desktop";
        EXPECT_EQ(engine.input.hands(), desktop ? Hands::Keyboard : Hands::Touch) << platform;
        EXPECT_EQ(FirstHint(engine), desktop ? "Drag the stick (or W A S D) to walk" : "Drag the stick to walk")
            << platform;

        const mg::gfx::UiLayout layout = mg::gfx::LayoutUi(engine, 1080, 2400);
        app::WindowInput input(engine, layout);
        struct Step {
            Kind kind;
            const char* key;
            Hands after;
            const char* hint;
        } steps[] = {
            {Kind::KeyDown, "w", Hands::Keyboard, "Drag the stick (or W A S D) to walk"},
            {Kind::KeyUp, "w", Hands::Keyboard, "Drag the stick (or W A S D) to walk"},
            {Kind::TouchDown, "", Hands::Touch, "Drag the stick to walk"},
            {Kind::TouchUp, "", Hands::Touch, "Drag the stick to walk"},
            {Kind::KeyDown, "escape", Hands::Keyboard, "Drag the stick (or W A S D) to walk"},
            {Kind::PadButtonDown, "b", Hands::Pad, "Drag the stick to walk"},
        };
        for (const Step& s : steps) {
            mg::gfx::WindowEvent e;
            e.kind = s.kind;
            e.key = s.key;
            e.x = 10, e.y = 10;  // a finger on the sky, far from every button
            if (s.kind == Kind::TouchDown || s.kind == Kind::TouchUp) input.Touch(e);
            else if (s.kind == Kind::PadButtonDown) input.PadButton(e, true);
            else input.Key(e, s.kind == Kind::KeyDown);
            EXPECT_EQ(engine.input.hands(), s.after) << platform << " after " << s.key;
            EXPECT_EQ(FirstHint(engine), s.hint) << platform << " after " << s.key;
        }
    }
}

}  // namespace
