# One outcome per level visit, decided at the frame it happens, even though its panel follows after a delay: from
# then on the other outcome grants nothing and shows nothing, and the shop sells nothing.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true

# Level 1 (eating). The mouse dies: the visit is failed from that frame.
load Level1
dt 0.02
frames 1
expect GamePlay::Outcome == 0
set @GamePlay.Life.fillAmount 0.04
set @GamePlay.Shop_Life.fillAmount 0.04
frames 1
expect GamePlay::Outcome == 2
# A dead mouse buys nothing: no coins leave, the meter stays.
set pref:Score 500
call @GamePlay.OpanHealthBox 0
call @GamePlay.OpanHealthBox 2
call @GamePlay.OpanHealthBox 3
expect pref:Score == 500
expect @GamePlay.Life.fillAmount == 0.04
call @GamePlay.OpanHealthBox 1
# The meter full after all (here by hand) would clear an eating level 3 s later: not this visit.
set @GamePlay.Life.fillAmount 1
set @GamePlay.Shop_Life.fillAmount 1
seconds 6
expect @GamePlay.Fail.active == true
expect @GamePlay.Clear.active == false
expect pref:Score == 500
expect pref:Lock == 0
expect pref:3star1 == 0
expect pref:1star1 == 0
# Even a direct clear call does nothing now.
call @GamePlay.ClearCall
expect @GamePlay.Clear.active == false
expect pref:Score == 500

# Cleared first (the full meter), then dead before the clear panel: the clear stands, no fail panel ever.
load Level1
frames 1
set @GamePlay.Life.fillAmount 1
set @GamePlay.Shop_Life.fillAmount 1
frames 1
expect GamePlay::Outcome == 1
# Nothing is bought in a decided visit either.
set @GamePlay.Shield.fillAmount 0.2
set @GamePlay.Shop_Sheild.fillAmount 0.2
call @GamePlay.OpanHealthBox 3
expect pref:Score == 500
set @GamePlay.Life.fillAmount 0.04
set @GamePlay.Shop_Life.fillAmount 0.04
seconds 8
expect @GamePlay.Clear.active == true
expect @GamePlay.Fail.active == false
expect pref:Score == 600
expect pref:Lock == 1

# The countdown reaching 0 fails the visit at once; a clear in the 2 s before the fail panel grants nothing.
load 3
frames 1
set @GamePlay.Timer 0.1
frames 10
expect GamePlay::Outcome == 2
call @GamePlay.ClearCall
expect @GamePlay.Clear.active == false
expect pref:Score == 600
expect pref:Lock == 1
seconds 2
expect @GamePlay.Fail.active == true
expect @GamePlay.Clear.active == false

# An enemy-kill level with no enemy left is cleared from that frame: the countdown running out in the 5 s before
# the panel fails nothing.
load 4
frames 1
set @GamePlay.Timer 1
set tag:Enemy.active false
frames 1
expect GamePlay::Outcome == 1
seconds 6
expect @GamePlay.Clear.active == true
expect @GamePlay.Fail.active == false
expect pref:Score == 700
expect pref:Lock == 4
