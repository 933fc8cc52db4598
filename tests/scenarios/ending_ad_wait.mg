# An interstitial over the last level's clear panel holds the way home: the ending comes only once the ad is gone
# and the panel has shown for its while (2.5 s), never under the ad.
set pref:3star1 1
load 18
frames 1
journal clear
call @GamePlay.ClearCall
seconds 1.6
expect journal ad.screen.open "interstitial" == 1
seconds 4
expect scene.name == "Level18"
expect @Ending.clearFor < 2.5
seconds 12
expect journal ad.screen.close "interstitial" == 1
expect scene.name == "Menu"
expect /Canvas/Ending.active == true
