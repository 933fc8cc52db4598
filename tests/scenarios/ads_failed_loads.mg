# Primary ads that fail to load fire the failed-to-load hook once each and are not retried: the shows go to the
# fallback network from the first call. A rewarded interstitial that failed leaves its show to the fallback
# listener interface, which shows "rewardedVideo" without a reward.
# A player who has cleared level 1: past a new player's grace (ads_rhythm has that).
set pref:3star1 1
set AdNetworkSettings::failInterstitial true
set AdNetworkSettings::failRewarded true
set AdNetworkSettings::failRewardedInterstitial true
seconds 0.4
expect journal ad.interstitial.failed == 1
expect journal ad.rewarded.failed == 1
expect journal ad.rewardedInterstitial.failed == 1
expect journal ad.interstitial.load == 1

call @AdController.ShowInterstitialAd
frames 2
expect journal ad.fallback.video.show == 1
seconds 15
call @AdController.ShowRewardedAd
seconds 15.1
expect journal ad.fallback.rewardedVideo.finish == 1
expect pref:Score == 50

# The listener's default placement is the paced "video": it is ready again 120 s after that video closed.
seconds 105
call @AdController.ShowRewardedInterstitialAd
seconds 15.1
expect journal ad.rewardedInterstitial.show == 0
expect journal ad.fallback.rewardedVideo.finish == 2
expect pref:Score == 50
expect pref:Reward == 0
