# The show rules on the menu's ad controller: the primary network's ad when it is loaded, else the fallback
# video placement when it is ready, else nothing. The simulated networks answer 0.05 s to 0.3 s after a request;
# a full-screen ad plays for 15 s. Pacing is off here (it has a scenario of its own).
# A player who has cleared level 1: past a new player's grace (ads_rhythm has that).
set pref:3star1 1
set AdNetworkSettings::interstitialPacing 0
expect scene.name == "Menu"
frames 1
expect journal ad.interstitial.load == 1
expect journal ad.rewarded.load == 1
expect journal ad.rewardedInterstitial.load == 1

# Nothing has loaded yet and the fallback placements are still filling: a show does nothing.
call @AdController.ShowInterstitialAd
call @AdController.ShowRewardedAd
expect journal ad.interstitial.show == 0
expect journal ad.rewarded.show == 0
expect journal ad.fallback.video.show == 0
expect journal ad.fallback.rewardedVideo.show == 0
seconds 0.4
expect journal ad.banner.load == 1

# Loaded: the primary interstitial. It is used up, and nothing reloads it, so the next one is the fallback
# "video" placement, which pays nothing.
journal clear
call @AdController.ShowInterstitialAd
frames 5
expect journal ad.interstitial.show == 1
expect journal ad.fallback.video.show == 0
seconds 15
expect journal ad.interstitial.close == 1
call @AdController.ShowInterstitialAd
seconds 15.1
expect journal ad.interstitial.show == 1
expect journal ad.fallback.video.show == 1
expect journal ad.fallback.video.finish == 1
expect pref:Score == 0
expect journal store.save == 0

# The primary rewarded ad pays through its earned-reward hook, which the menu scene binds to the reward grant.
# The fallback rewarded video that finishes pays 50 too; each forces the store to disk.
call @AdController.ShowRewardedAd
seconds 15.1
expect journal ad.rewarded.show == 1
expect journal ad.rewarded.reward == 1
expect pref:Score == 50
expect journal store.save == 1
set pref:Score 0
call @AdController.ShowRewardedAd
seconds 15.1
expect journal ad.fallback.rewardedVideo.finish == 1
expect pref:Score == 50
expect journal store.save == 2

# A skipped video warns, pays nothing and tells the player so; a failed one logs an error and pays nothing.
set AdNetworkSettings::skipVideo true
seconds 0.4
call @AdController.ShowRewardedAd
seconds 5.1
expect journal ad.fallback.rewardedVideo.skip == 1
expect journal log.warning == 1
expect journal ad.screen.notice "Video skipped: no reward earned" == 1
expect /AdScreen/AdRewardNotice.active == true
set AdNetworkSettings::failVideo true
seconds 0.4
call @AdController.ShowRewardedAd
frames 2
expect journal ad.fallback.rewardedVideo.fail == 1
expect journal log.error == 1
expect pref:Score == 50
expect journal store.save == 2

# The reward grant by hand: always 50, whatever the argument.
call @AdController.OnRewardVideoCompleted 7
expect pref:Score == 100
expect journal store.save == 3

# No fill anywhere: nothing is shown and nobody is told.
set AdNetworkSettings::fallbackNoFill true
journal clear
call @AdController.ShowInterstitialAd
call @AdController.ShowRewardedAd
seconds 1
expect journal ad.fallback.video.show == 0
expect journal ad.fallback.rewardedVideo.show == 0
expect journal ad.interstitial.show == 0
expect journal ad.rewarded.show == 0
expect pref:Score == 100
