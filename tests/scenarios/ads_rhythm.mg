# A phone player's rhythm of ads. A new install sees no full-screen ad before it has cleared level 1: not at its
# first Play, not at a pause, not at a fail. A rewarded video, which the player asks for, is not held back. The
# first clear shows its panel for 1.5 s before the interstitial covers it, and after that ad no other comes for
# 120 s.
seconds 0.4
click /Canvas/Main/Play
frames 1
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 1
click /Canvas/Characters/Next
frames 2
expect journal ad.screen.open == 0
seconds 3.2
expect scene.name == "Level1"
click /Canvas/PlayScreen/PauseButton
frames 1
expect /Canvas/Pause.active == true
expect journal ad.screen.open == 0
click /Canvas/Pause/Resume
call @GamePlay.FailCall
seconds 2
expect /Canvas/Fail.active == true
expect journal ad.screen.open == 0

# The video button plays a rewarded video at once, grace or not. Skipped, it says that it earned nothing; the
# next one, watched to its end, pays.
load 1
frames 1
click /Canvas/PlayScreen/VideoButton
frames 1
expect journal ad.screen.open "rewarded" == 1
seconds 5
click /AdScreen/AdFullScreen/AdClose
frames 3
expect journal ad.screen.notice "Video skipped: no reward earned" == 1
expect /AdScreen/AdRewardNotice/Label.Text.text == "Video skipped: no reward earned"
expect pref:Score == 0
seconds 0.5
click /Canvas/PlayScreen/VideoButton
frames 1
seconds 15.1
expect pref:Score == 50
expect journal ad.screen.notice "+50 coins" == 1

# The first clear: its panel alone for 1.5 s, then the interstitial.
journal clear
call @GamePlay.ClearCall
seconds 1.4
expect /Canvas/Clear.active == true
expect journal ad.screen.open == 0
seconds 0.2
expect journal ad.screen.open "interstitial" == 1
seconds 15
expect journal ad.screen.close "interstitial" == 1

# The next level's launch and its pause within 120 s of that ad: no ad.
click /Canvas/Clear/Levels
seconds 1
click /Canvas/Levels/Level2
click /Canvas/Levels/Next
frames 1
click /Canvas/Characters/Next
seconds 3.2
expect scene.name == "Level2"
click /Canvas/PlayScreen/PauseButton
frames 1
expect journal ad.screen.open == 1
