# With no connection neither network has a rewarded video: "+50 coins" in the menu and in a level says so with the
# no-video notice and its sound, puts nothing on screen and pays nothing. Back online, the fallback network fills
# its rewarded placement again within its retry interval (10 s) and the same buttons play a video that pays.
set AdNetworkSettings::offline true
seconds 1
journal clear
click /Canvas/Main/Video
expect /Canvas/NoVideo.active == true
expect journal sound "notice" == 1
frames 2
expect journal ad.screen.open == 0
expect journal ad.fallback.rewardedVideo.show == 0
expect pref:Score == 0
seconds 2.1
expect /Canvas/NoVideo.active == false

# In a level: the play screen's "+50" and the shop's not-enough-coins video.
load 1
frames 2
journal clear
click /Canvas/PlayScreen/VideoButton
expect /Canvas/NoVideo.active == true
expect journal sound "notice" == 1
seconds 2.1
expect /Canvas/NoVideo.active == false
click /Canvas/PlayScreen/ShopButton
click /Canvas/Shop/Shield
journal clear
click /Canvas/Shop/NotEnoughCoins/Video
expect /Canvas/NoVideo.active == true
expect journal sound "notice" == 1
frames 2
expect journal ad.screen.open == 0
expect pref:Score == 0
click /Canvas/NoVideo/Ok
click /Canvas/Shop/NotEnoughCoins/Close
click /Canvas/Shop/Close

# Back online, in the menu: the notice stays away and the video plays to its end (15 s) and pays 50.
load 0
frames 2
set AdNetworkSettings::offline false
seconds 11
journal clear
click /Canvas/Main/Video
frames 1
expect /Canvas/NoVideo.active == false
expect journal sound "notice" == 0
expect journal ad.fallback.rewardedVideo.show == 1
seconds 15.1
expect journal ad.fallback.rewardedVideo.finish == 1
expect pref:Score == 50

# And in a level, once the placement has filled again after that show.
load 1
frames 2
seconds 1
journal clear
click /Canvas/PlayScreen/VideoButton
frames 1
expect /Canvas/NoVideo.active == false
expect journal ad.fallback.rewardedVideo.show == 1
seconds 15.1
expect pref:Score == 100
