# The coins and the ring lying in level 3 pay when the mouse runs over them: 5 a coin and 10 the ring, at once,
# heard as "coins"; each goes, and the visit's finds show on the clear panel. Once the visit is decided nothing
# more pays.
set AdNetworkSettings::offline true
load Level3
frames 1
expect pref:Score == 0
expect /Level/Canvas/Clear/CoinsFound.Text.text == ""
journal clear
# Close by is not yet over it.
set /Player.position -3,0,-11.2
frames 2
expect pref:Score == 0
expect /Coin1.active == true
set /Player.position -3,0,-12
frames 2
expect pref:Score == 5
expect /Coin1.active == false
expect GamePlay::CoinsFound == 5
expect journal sound "coins" == 1
# Gone, it pays once.
frames 10
expect pref:Score == 5
set /Player.position 0,0,11
frames 2
expect pref:Score == 15
expect /Ring1.active == false
call @GamePlay.ClearCall
frames 1
expect /Level/Canvas/Clear/CoinsFound.Text.text == "+15 coins found"
expect pref:Score == 115
set /Player.position 3,0,-12
frames 2
expect pref:Score == 115
expect /Coin2.active == true

# A new visit counts afresh.
load Level3
frames 1
expect GamePlay::CoinsFound == 0
