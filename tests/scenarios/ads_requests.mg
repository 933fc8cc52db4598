# Where the menu and the level ask for ads: the menu's panel 5 and its launch, the banner at each level start,
# an interstitial at every pause and at the first clear and the first fail of a level visit. Which ad answers is
# the show rules' business (ads_show_rules): here every full-screen ad is cut short, and pacing is off, so that
# each request finds one ready.
# A player who has cleared level 1: past a new player's grace (ads_rhythm has that).
set pref:3star1 1
set AdNetworkSettings::interstitialPacing 0
set AdNetworkSettings::videoLength 0.1
seconds 0.4
call @MenuGui.Menu_functionality 5
frames 3
expect journal ad.interstitial.show == 1
seconds 0.4
call @MenuGui.Load_level
frames 3
expect journal ad.fallback.video.show == 1
seconds 3.1
expect scene.buildIndex == 1
expect journal ad.banner.show == 1

journal clear
call @GamePlay.Paused 0
frames 3
expect journal ad.fallback.video.show == 1
call @GamePlay.Paused 1
seconds 0.4
call @GamePlay.Paused 0
frames 3
expect journal ad.fallback.video.show == 2
call @GamePlay.Paused 1

# A clear asks once per visit, once its panel has shown for 1.5 s; so does a fail (in a visit of its own: a
# cleared visit is not failed after).
seconds 0.4
call @GamePlay.ClearCall
seconds 0.4
call @GamePlay.ClearCall
seconds 0.6
expect journal ad.fallback.video.show == 2
seconds 0.6
expect journal ad.fallback.video.show == 3
call @GamePlay.FailCall
seconds 1.6
expect journal ad.fallback.video.show == 3
load 1
seconds 0.4
call @GamePlay.FailCall
seconds 0.4
call @GamePlay.FailCall
seconds 1.2
expect journal ad.fallback.video.show == 4

# A restart is a new visit: a new banner show and a new clear interstitial.
journal clear
load 1
frames 5
expect journal ad.banner.show == 1
call @GamePlay.ClearCall
seconds 1.6
expect journal ad.fallback.video.show == 1

# A player who leaves the fail panel before its 1.5 s gets the fail's ad as the level goes, not never.
seconds 0.4
load 1
frames 2
call @GamePlay.FailCall
seconds 0.5
expect journal ad.fallback.video.show == 1
call @GamePlay.Paused 2
frames 2
expect journal ad.fallback.video.show == 2
