# The shop's not-enough-coins notice offers the +50 video there and then, through the same rewarded video as the
# menu's: it pays only when the video plays to its end, and the notice goes once it has paid. "Not now" puts the
# notice away; until then it stays. The ad networks are online; level 1 has no creature to bite the shopper.
seconds 0.4
load 1
frames 2
click /Canvas/PlayScreen/ShopButton
expect pref:Score == 0
click /Canvas/Shop/Shield
expect /Canvas/Shop/NotEnoughCoins.active == true
expect /Canvas/Shop/NotEnoughCoins/Video.activeInHierarchy == true
seconds 3
expect /Canvas/Shop/NotEnoughCoins.active == true
click /Canvas/Shop/NotEnoughCoins/Close
expect /Canvas/Shop/NotEnoughCoins.active == false
expect /Canvas/Shop.active == true

# A video skipped at 5 s pays nothing: the notice is still there to try again.
click /Canvas/Shop/Shield
journal clear
click /Canvas/Shop/NotEnoughCoins/Video
frames 1
expect journal ad.screen.open "rewarded" == 1
seconds 5.1
click /AdScreen/AdFullScreen/AdClose
frames 2
expect journal ad.screen.close == 1
expect pref:Score == 0
expect /Canvas/Shop/NotEnoughCoins.active == true

# Watched to its end (15 s) it pays 50 coins, and the notice goes; the shop shows the new balance.
journal clear
click /Canvas/Shop/NotEnoughCoins/Video
frames 1
expect journal ad.screen.open == 1
seconds 14.8
expect pref:Score == 0
expect /Canvas/Shop/NotEnoughCoins.active == true
seconds 0.4
expect journal ad.screen.notice "+50 coins" == 1
expect pref:Score == 50
frames 1
expect /Canvas/Shop/NotEnoughCoins.active == false
expect /Canvas/Shop/Coins.Text.text == "50"
# Still short of a refill: the next press says so again, and nothing is bought.
click /Canvas/Shop/Shield
expect /Canvas/Shop/NotEnoughCoins.active == true
expect /Canvas/Shop/Shop_Sheild.Image.fillAmount == 0
# Closing the shop takes the notice with it; the shop opens again without it.
click /Canvas/Shop/Close
click /Canvas/PlayScreen/ShopButton
expect /Canvas/Shop/NotEnoughCoins.active == false
