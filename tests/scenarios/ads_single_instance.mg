# The menu's ad controller is the only one for the whole run: it survives the loads, and the copy that each later
# load of the menu brings destroys its own object, fallback components included. Start-up runs once.
# A player who has cleared level 1: past a new player's grace (ads_rhythm has that).
set pref:3star1 1
frames 1
set @AdController.rewardValue 99
load 2
frames 1
expect @AdController.rewardValue == 99
expect @FallbackRewardedVideo.gameObject.name == "Ads"
load 0
frames 2
expect @AdController.rewardValue == 99
load 0
seconds 0.4
expect @AdController.rewardValue == 99
expect journal ad.init == 1
expect journal ad.interstitial.load == 1
expect journal ad.fallback.init == 2
expect journal ad.banner.load == 1
# The kept controller still serves the level.
call @AdController.ShowInterstitialAd
frames 3
expect journal ad.interstitial.show == 1
