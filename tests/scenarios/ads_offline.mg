# A spell offline: every request fails while the network is gone, and once it is back the fallback network
# fills its placements again within its retry interval (10 s), so the player's rewarded video comes back.
set AdNetworkSettings::offline true
seconds 1
expect journal ad.rewarded.failed == 1
call @AdController.ShowRewardedAd
frames 2
expect journal ad.fallback.rewardedVideo.show == 0

set AdNetworkSettings::offline false
seconds 11
call @AdController.ShowRewardedAd
seconds 15.1
expect journal ad.fallback.rewardedVideo.show == 1
expect journal ad.fallback.rewardedVideo.finish == 1
expect pref:Score == 50
