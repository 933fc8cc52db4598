# The windowed game played through as a person would: the lines "echo DO ..." ask the test to click, drag or
# press keys on the real window while the following frames run; screenshots go to the working folder.
# The ad networks stay offline until the ads' own part at the end.
set AdNetworkSettings::offline true
frames 5
screenshot menu.png
echo DO click Menu Canvas/Main/Play
seconds 3
expect MenuGui::number == 2
screenshot levels.png

# The settings panel: the music slider follows a drag of the mouse.
click /Canvas/Levels/Back
frames 2
click /Canvas/Main/Settings
frames 2
echo DO drag Menu Canvas/Settings/SliderMusic 0.9 0.25
seconds 3
expect @MenuGui.SliderMusic.value > 0.15
expect @MenuGui.SliderMusic.value < 0.35
screenshot settings.png
echo DO key Escape
seconds 2
expect MenuGui::number == 0

# Level 1 through the level selection and its launch.
click /Canvas/Main/Play
frames 2
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 1
click /Canvas/Characters/Next
seconds 3
frames 2
expect scene.name == "Level1"
seconds 1
screenshot level.png

# Escape pauses (the pause button's key) and resumes (the resume button's).
echo DO key Escape
seconds 2
expect /Canvas/Pause.active == true
expect time.timeScale == 0
screenshot pause.png
echo DO key Escape
seconds 2
expect /Canvas/Pause.active == false
expect time.timeScale == 1

# A gamepad: start pauses, the d-pad moves the focus onto the first button (Resume), the south button presses it.
device pad attach
frames 2
device pad button start down
frames 1
device pad button start up
frames 2
expect /Canvas/Pause.active == true
device pad button dpdown down
device pad button dpdown up
frames 1
screenshot pause_focus.png
device pad button a down
frames 1
device pad button a up
frames 2
expect /Canvas/Pause.active == false
expect time.timeScale == 1

# A clear, with its way on to the next level, and back to the level selection with level 2 open.
call @GamePlay.ClearCall
frames 2
expect /Canvas/Clear.active == true
expect /Canvas/Clear/Next.active == true
screenshot clear.png
click /Canvas/Clear/Levels
seconds 1
expect scene.name == "Menu"
expect /Canvas/Levels/Level2.Button.interactable == true

# The roster shows the coins beside its prices.
set pref:Score 420
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 2
expect /Canvas/Characters/Coins.Text.text == "Coins: 420"
screenshot roster.png

click /Canvas/Characters/Back
frames 2

# The ads, each format on screen: the networks online, every format loaded again, pacing off.
set AdNetworkSettings::offline false
set AdNetworkSettings::interstitialPacing 0
click /Canvas/Levels/Back
frames 2
call @AdController.RequestBannerAd
call @AdController.RequestAndLoadInterstitialAd
call @AdController.RequestAndLoadRewardedAd
call @NativeAdCaller.NativeADCaller
seconds 0.5
call @AdController.ShowBanner
frames 2
expect /AdScreen/AdBanner.active == true
expect /NativeAd/Headline.Text.text == "Test native ad 1"
screenshot ad_native.png
screenshot ad_banner.png

# The interstitial over everything: its label, picture and countdown; its close button from 5 s on.
call @AdController.ShowInterstitialAd
seconds 1
expect /AdScreen/AdFullScreen.active == true
expect /AdScreen/AdFullScreen/AdClose.active == false
expect time.deltaTime == 0
screenshot ad_interstitial.png
seconds 4.5
expect /AdScreen/AdFullScreen/AdClose.active == true
screenshot ad_interstitial_close.png
click /AdScreen/AdFullScreen/AdClose
frames 2
expect /AdScreen/AdFullScreen.active == false

# The rewarded video, watched to its end, and its reward notice.
call @AdController.ShowRewardedAd
seconds 6
expect /AdScreen/AdFullScreen/AdClose/Label.Text.text == "Skip"
screenshot ad_rewarded.png
seconds 9.5
expect /AdScreen/AdRewardNotice.active == true
screenshot ad_reward.png

# A fight on the fight bench, played with fingers on the screen: the bite with its number over the rat and its
# bar draining, the mouse bitten (its number, the red rim), the stick and the bite at once, and the kill under
# the kill camera. Touch positions are fractions of the window: the stick's middle, the bite button's middle.
# (The reward notice of the ads above goes first, and the level's banner, which would move the HUD up out of its
# strip and the touches' targets with it.)
seconds 2.5
load TestFight
frames 1
call @AdController.DestroyBannerAd
frames 2
device touch down 1 0.875 0.778
device touch up 1
frames 4
expect @floatinghealth.health == 1480
screenshot bite.png
frames 24
expect journal sound "bitten" >= 2
screenshot bitten.png
device touch down 1 0.133 0.764
device touch move 1 0.2 0.764
device touch down 2 0.875 0.778
device touch up 2
frames 10
expect @floatinghealth.health == 1460
expect /Player.rotation.y > 5
device touch up 1
set /Rat.floatinghealth.health 20
device touch down 1 0.875 0.778
device touch up 1
frames 24
expect /Rat.active == false
expect /KillCamera.Camera.enabled == true
screenshot kill.png

# The cast at the level camera's distance: the mouse, a rat, the hedgehog, the cat, food, water and props.
load TestCast
seconds 1
screenshot cast.png
