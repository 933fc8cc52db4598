# Full-screen ads in the game: while one is up the game's time is held (timed calls wait with it) and resumes at
# the scale it had, the game's audio is muted, and only the ad's own button takes input; its close (or skip)
# button shows from 5 s on, and a rewarded video pays only when it plays to its end, with a "+50 coins" notice.
# The banner shows at its place with its badge. Reached headless through the ad screen's objects.
# A player who has cleared level 1: past a new player's grace (ads_rhythm has that).
set pref:3star1 1
seconds 0.4

# The launch's interstitial holds the 3 s launch: the level comes 3 s of game time after the ad is closed.
call @MenuGui.Levels 3
journal clear
call @MenuGui.Load_level
frames 2
expect journal ad.interstitial.show == 1
expect journal audio.mute "on" == 1
expect /AdScreen/AdFullScreen.active == true
expect /AdScreen/AdFullScreen/AdBadge/Label.Text.text == "Ad"
expect /AdScreen/AdFullScreen/AdClose.active == false
expect time.deltaTime == 0
# The game reads no input meanwhile: a drag over the showcase does not turn it the other way.
pointer down
pointerx 2
frames 3
expect /Showcase/Mouse0.SpinLogic.i_direction == 1
pointer up
pointerx 0
seconds 4
expect scene.name == "Menu"
click /AdScreen/AdFullScreen/AdClose
expect journal ad.screen.close == 0
seconds 1
expect /AdScreen/AdFullScreen/AdClose.active == true
expect /AdScreen/AdFullScreen/AdClose/Label.Text.text == "Close"
click /AdScreen/AdFullScreen/AdClose
frames 1
expect journal ad.screen.close == 1
expect journal audio.mute "off" == 1
expect /AdScreen/AdFullScreen.active == false
expect time.deltaTime > 0
seconds 2.9
expect scene.name == "Menu"
seconds 0.2
frames 1
expect scene.name == "Level3"

# The banner the level start showed, at the bottom (the menu's scene data), with its badge; a tap on it is
# the banner's click and opens the advertiser's page.
expect /AdScreen/AdBanner.active == true
expect /AdScreen/AdBanner.RectTransform.anchorMin == 0.5,0,0
expect /AdScreen/AdBanner/AdBadge/Label.Text.text == "Ad"
journal clear
click /AdScreen/AdBanner
expect journal ad.banner.click == 1
expect journal url == 1

# Pacing: 30 s after the launch's interstitial neither network offers another one, so a pause shows none.
journal clear
click /Canvas/PlayScreen/PauseButton
frames 2
expect journal ad.screen.open == 0
click /Canvas/Pause/Resume
expect time.timeScale == 1

# The level's video button: the rewarded video holds the countdown; skipped at 5 s it pays nothing, and the
# level runs on at the scale it had.
set @GamePlay.Timer 100
journal clear
click /Canvas/PlayScreen/VideoButton
frames 2
expect journal ad.rewarded.show == 1
seconds 3
expect @GamePlay.Timer == 100
expect /AdScreen/AdFullScreen/AdClose.active == false
seconds 2.1
expect /AdScreen/AdFullScreen/AdClose/Label.Text.text == "Skip"
click /AdScreen/AdFullScreen/AdClose
frames 2
expect journal ad.rewarded.reward == 0
expect pref:Score == 0
expect time.timeScale == 1
seconds 1
expect @GamePlay.Timer < 99.1

# The fallback's rewarded video, watched to its end: +50 coins and the notice for 2 s.
click /Canvas/PlayScreen/VideoButton
frames 2
expect journal ad.fallback.rewardedVideo.show == 1
seconds 15
expect pref:Score == 50
expect /AdScreen/AdRewardNotice.active == true
expect /AdScreen/AdRewardNotice/Label.Text.text == "+50 coins"
expect journal ad.screen.notice "+50 coins" == 1
seconds 2.1
expect /AdScreen/AdRewardNotice.active == false

# Paused under an ad, the game resumes paused: the scale it had.
set AdNetworkSettings::interstitialPacing 0
seconds 0.4
click /Canvas/PlayScreen/PauseButton
frames 2
expect journal ad.fallback.video.show == 1
expect time.timeScale == 0
# Nothing but the ad takes a click while it is up: the pause panel's resume does nothing.
click /Canvas/Pause/Resume
expect /Canvas/Pause.active == true
seconds 15.1
expect /AdScreen/AdFullScreen.active == false
expect time.timeScale == 0
expect /Canvas/Pause.active == true
