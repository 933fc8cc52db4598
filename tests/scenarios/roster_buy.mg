# Buying a character for 300 coins: too few coins show the notice for 2 s and change nothing; enough coins are
# taken, the store is saved and the character is unlocked, and the lock and price go with the next refresh.
dt 0.1
frames 1
call @MenuGui.Menu_functionality 6
call @MenuGui.Right_Button
call @MenuGui.Right_Button
frames 1
expect /Canvas/Characters/Price/Buy.activeInHierarchy == true

set pref:Score 299
journal clear
click /Canvas/Characters/Price/Buy
expect journal sound "click" == 1
expect journal sound "not enough coins" == 1
expect /Canvas/Characters/NoCash.active == true
expect pref:Score == 299
expect pref:unlock_player2 == 0
expect journal store.save == 0
seconds 1.9
expect /Canvas/Characters/NoCash.active == true
seconds 0.2
expect /Canvas/Characters/NoCash.active == false
expect /Canvas/Characters/Lock.active == true

set pref:Score 300
journal clear
click /Canvas/Characters/Price/Buy
expect journal sound "purchase" == 1
expect pref:Score == 0
expect pref:unlock_player2 == 1
expect journal store.save == 1
expect /Canvas/Characters/NoCash.active == false
expect /Canvas/Characters/Lock.active == true
frames 1
expect /Canvas/Characters/Lock.active == false
expect /Canvas/Characters/Price.active == false
expect /Canvas/Characters/Next.Button.interactable == true
expect pref:unlock_player1 == 0
expect pref:unlock_player3 == 0

# The purchase does not ask whether the character is already usable: it takes 300 coins again, and so it does for
# the free character 0.
set pref:Score 700
call @MenuGui.onclick_buy
expect pref:Score == 400
set MenuGui::value_count 0
call @MenuGui.onclick_buy
expect pref:Score == 100
expect pref:unlock_player0 == 1
