# A long ad-heavy session, the thread sanitizer's workout (`ctest --preset tsan`): twelve rounds of menu videos
# (the primary network's and the fallback's, watched or skipped), level launches with their interstitial (closed
# by its button every other round), banner taps, pauses with their ads, clears and fails, a spell offline, and
# returns to the menu: some 16,000 frames with the networks' threads answering all along. Videos last 2 s here
# (closable after 1 s) and pacing is off, so that every request finds an ad.
set AdNetworkSettings::videoLength 2
set AdNetworkSettings::skippableAfter 1
set AdNetworkSettings::interstitialPacing 0
seconds 0.4
# Round 1: level 1.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 50
set AdNetworkSettings::skipVideo false
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 100
call @MenuGui.Levels 1
call @MenuGui.Load_level
seconds 6
expect scene.buildIndex == 1
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 200
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 2: level 2, the fallback video skipped.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 250
set AdNetworkSettings::skipVideo true
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 250
call @MenuGui.Levels 2
call @MenuGui.Load_level
seconds 1.2
click /AdScreen/AdFullScreen/AdClose
seconds 3.5
expect scene.buildIndex == 2
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 350
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 3: level 3.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 400
set AdNetworkSettings::skipVideo false
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 450
call @MenuGui.Levels 3
call @MenuGui.Load_level
seconds 6
expect scene.buildIndex == 3
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 550
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 4: level 4, the fallback video skipped.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 600
set AdNetworkSettings::skipVideo true
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 600
call @MenuGui.Levels 4
call @MenuGui.Load_level
seconds 1.2
click /AdScreen/AdFullScreen/AdClose
seconds 3.5
expect scene.buildIndex == 4
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.FailCall
seconds 3
expect pref:Score == 600
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 5: level 5.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 650
set AdNetworkSettings::skipVideo false
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 700
call @MenuGui.Levels 5
call @MenuGui.Load_level
seconds 6
expect scene.buildIndex == 5
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 800
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 6: level 6, the fallback video skipped.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 850
set AdNetworkSettings::skipVideo true
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 850
call @MenuGui.Levels 6
call @MenuGui.Load_level
seconds 1.2
click /AdScreen/AdFullScreen/AdClose
seconds 3.5
expect scene.buildIndex == 6
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 950
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 7: level 1.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 1000
set AdNetworkSettings::skipVideo false
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 1050
call @MenuGui.Levels 1
call @MenuGui.Load_level
seconds 6
expect scene.buildIndex == 1
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 1150
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 8: level 2, the fallback video skipped, offline in the level.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 1200
set AdNetworkSettings::skipVideo true
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 1200
call @MenuGui.Levels 2
call @MenuGui.Load_level
seconds 1.2
click /AdScreen/AdFullScreen/AdClose
seconds 3.5
expect scene.buildIndex == 2
click /AdScreen/AdBanner
set AdNetworkSettings::offline true
call @AdController.RequestAndLoadInterstitialAd
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
set AdNetworkSettings::offline false
call @GamePlay.FailCall
seconds 3
expect pref:Score == 1200
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 9: level 3.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 1250
set AdNetworkSettings::skipVideo false
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 1300
call @MenuGui.Levels 3
call @MenuGui.Load_level
seconds 6
expect scene.buildIndex == 3
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 1400
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 10: level 4, the fallback video skipped.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 1450
set AdNetworkSettings::skipVideo true
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 1450
call @MenuGui.Levels 4
call @MenuGui.Load_level
seconds 1.2
click /AdScreen/AdFullScreen/AdClose
seconds 3.5
expect scene.buildIndex == 4
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 1550
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 11: level 5.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 1600
set AdNetworkSettings::skipVideo false
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 1650
call @MenuGui.Levels 5
call @MenuGui.Load_level
seconds 6
expect scene.buildIndex == 5
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.ClearCall
seconds 3
expect pref:Score == 1750
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

# Round 12: level 6, the fallback video skipped.
call @AdController.RequestAndLoadRewardedAd
call @AdController.RequestAndLoadInterstitialAd
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
expect pref:Score == 1800
set AdNetworkSettings::skipVideo true
seconds 0.4
call @MenuGui.RewardVideo
seconds 2.2
set AdNetworkSettings::skipVideo false
expect pref:Score == 1800
call @MenuGui.Levels 6
call @MenuGui.Load_level
seconds 1.2
click /AdScreen/AdFullScreen/AdClose
seconds 3.5
expect scene.buildIndex == 6
click /AdScreen/AdBanner
call @GamePlay.Paused 0
seconds 3
call @GamePlay.Paused 1
seconds 1
call @GamePlay.Paused 0
seconds 0.5
call @GamePlay.Paused 1
seconds 3
call @GamePlay.FailCall
seconds 3
expect pref:Score == 1800
call @GamePlay.Paused 4
seconds 0.5
expect scene.name == "Menu"

expect pref:Lock == 6
expect journal ad.rewarded.reward >= 12
expect journal ad.banner.click >= 12
