# Every full-screen ad the player meets (the menu's "More games", a level launch, a pause, a clear, a fail, a
# rewarded video) can be closed from `skippableAfter` on, and counts down to its close (or skip) button until
# then. Non-rewarded ones are paced across all those places: after one has closed, none comes for 120 s, on
# either network. The networks are online, and the ads say they are simulated test ads, not that they are
# offline. The player has cleared level 1 (a new player's grace is in ads_rhythm).
set pref:3star1 1
seconds 0.4

# "More games": the primary interstitial, with a countdown to its close button.
journal clear
click /Canvas/Main/More
frames 1
expect journal ad.interstitial.show == 1
expect /AdScreen/AdFullScreen.active == true
expect /AdScreen/AdFullScreen/Body.Text.text == "A simulated test ad"
expect /AdScreen/AdFullScreen/AdClose.active == false
expect /AdScreen/AdFullScreen/AdCloseCountdown.active == true
expect /AdScreen/AdFullScreen/AdCloseCountdown.Text.text == "Close in 5 s"
seconds 4.5
expect /AdScreen/AdFullScreen/AdCloseCountdown.Text.text == "Close in 1 s"
expect /AdScreen/AdFullScreen/AdClose.active == false
click /AdScreen/AdFullScreen/AdClose
expect journal ad.screen.close == 0
seconds 0.5
expect /AdScreen/AdFullScreen/AdClose.active == true
expect /AdScreen/AdFullScreen/AdCloseCountdown.active == false
expect /AdScreen/AdFullScreen/AdClose/Label.Text.text == "Close"
click /AdScreen/AdFullScreen/AdClose
frames 1
expect journal ad.screen.close == 1
expect /AdScreen/AdFullScreen.active == false
click /Canvas/MoreGames/Back
frames 1

# The launch of level 1 right after it: paced, no ad; the level comes after the 3 s launch. The banner says it is
# a test ad.
journal clear
click /Canvas/Main/Play
frames 1
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 1
click /Canvas/Characters/Next
seconds 3.2
expect scene.name == "Level1"
expect journal ad.screen.open == 0
expect /AdScreen/AdBanner/Copy.Text.text == "Test ad: tap to learn more"

# A pause at once, and again 118 s after that ad closed (after a long stay in the pause menu, where the countdown
# stands still): still paced, the pause menu at once.
click /Canvas/PlayScreen/PauseButton
frames 1
expect journal ad.screen.open == 0
expect /Canvas/Pause.active == true
seconds 114.3
click /Canvas/Pause/Resume
frames 1
click /Canvas/PlayScreen/PauseButton
frames 1
expect journal ad.screen.open == 0
expect /Canvas/Pause.active == true
click /Canvas/Pause/Resume
seconds 2.7

# 120 s on: the pause brings the fallback "video" (the primary interstitial is used up), closable after
# `skippableAfter`, here 2 s.
set AdNetworkSettings::skippableAfter 2
click /Canvas/PlayScreen/PauseButton
frames 1
expect journal ad.fallback.video.show == 1
expect /AdScreen/AdFullScreen/AdCloseCountdown.Text.text == "Close in 2 s"
seconds 1.9
expect /AdScreen/AdFullScreen/AdClose.active == false
seconds 0.1
expect /AdScreen/AdFullScreen/AdClose.active == true
click /AdScreen/AdFullScreen/AdClose
frames 1
expect journal ad.screen.close == 1
expect /Canvas/Pause.active == true
set AdNetworkSettings::skippableAfter 5

# A pause and then a clear within 120 s of it: neither brings an ad, not even once the clear panel has shown.
journal clear
click /Canvas/Pause/Resume
seconds 10
click /Canvas/PlayScreen/PauseButton
frames 1
click /Canvas/Pause/Resume
seconds 10
call @GamePlay.ClearCall
seconds 2
expect /Canvas/Clear.active == true
expect journal ad.screen.open == 0

# A new visit that fails 120 s after the last ad closed: its fail panel shows for 1.5 s, then the ad, which
# closes at 5 s.
seconds 97.5
load 1
frames 1
call @GamePlay.FailCall
seconds 1.4
expect /Canvas/Fail.active == true
expect journal ad.screen.open == 0
seconds 0.2
expect journal ad.screen.open "video" == 1
seconds 4.6
expect /AdScreen/AdFullScreen/AdClose.active == false
seconds 0.3
expect /AdScreen/AdFullScreen/AdClose.active == true
click /AdScreen/AdFullScreen/AdClose
frames 1
expect /Canvas/Fail.active == true

# A rewarded video is not paced: the level's video button plays one at once, with a countdown to its skip.
journal clear
call @GamePlay.Paused 1
click /Canvas/PlayScreen/VideoButton
frames 1
expect journal ad.screen.open == 1
expect /AdScreen/AdFullScreen/AdCloseCountdown.Text.text == "Skip in 5 s"
seconds 5
expect /AdScreen/AdFullScreen/AdClose/Label.Text.text == "Skip"
expect /AdScreen/AdFullScreen/AdClose.active == true
click /AdScreen/AdFullScreen/AdClose
frames 1
expect journal ad.screen.close == 1
