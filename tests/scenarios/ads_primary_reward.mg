# The primary network's rewarded video pays: the menu scene binds its earned-reward hook to the controller's
# reward grant, so a watched video adds 50 coins once, with the forced save, exactly as the fallback's does.
seconds 0.4
journal clear
call @MenuGui.RewardVideo
frames 2
expect journal ad.rewarded.show == 1
expect journal ad.rewarded.reward == 0
expect pref:Score == 0
# Paid only at the end of the video (15 s).
seconds 14.9
expect pref:Score == 0
seconds 0.2
expect journal ad.rewarded.reward == 1
expect pref:Score == 50
expect journal store.save == 1
# Used up and not reloaded: the next video is the fallback's, which pays its own 50 once.
call @MenuGui.RewardVideo
seconds 15.1
expect journal ad.fallback.rewardedVideo.finish == 1
expect pref:Score == 100
expect journal store.save == 2
seconds 5
expect pref:Score == 100
