# The coin balance holds at the 32-bit maximum instead of wrapping round to a negative balance.
set pref:Score 2147483600
load 3
frames 1
call @GamePlay.ClearCall
expect pref:Score == 2147483647
load Menu
frames 1
call @AdController.OnRewardVideoCompleted 0
expect pref:Score == 2147483647
expect @MenuGui.Score1.text == "2147483647"
# Spending still works from there.
set MenuGui::value_count 1
call @MenuGui.onclick_buy
expect pref:Score == 2147483347
expect pref:unlock_player1 == 1
