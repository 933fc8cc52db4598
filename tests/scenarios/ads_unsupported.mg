# On a device the fallback network does not support, its placement-content interface stays uninitialised: with
# the primary ads used up, the shows do nothing.
set AdNetworkSettings::fallbackSupported false
frames 10
expect journal ad.fallback.init == 1
call @AdController.ShowInterstitialAd
call @AdController.ShowRewardedAd
frames 5
journal clear
call @AdController.ShowInterstitialAd
call @AdController.ShowRewardedAd
frames 5
expect journal ad.fallback.video.show == 0
expect journal ad.fallback.rewardedVideo.show == 0
expect journal ad.interstitial.show == 0
expect journal ad.rewarded.show == 0
