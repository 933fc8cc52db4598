# Buying a character for 300 coins: too few coins show the notice for 2 s and change nothing (no question asked);
# with enough, Buy asks "Buy Clover for 300 coins?" first and spends nothing: Cancel keeps the coins, the question's
# Buy takes them, saves the store and unlocks the character, says so for 2 s, and the lock and price go with the
# next refresh.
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
expect /Canvas/Characters/BuyConfirm.active == false
click /Canvas/Characters/Price/Buy
expect /Canvas/Characters/BuyConfirm.active == true
expect /Canvas/Characters/BuyConfirm/Box/Question.Text.text == "Buy Clover for 300 coins?"
expect pref:Score == 300
expect pref:unlock_player2 == 0
click /Canvas/Characters/BuyConfirm/Box/Cancel
expect /Canvas/Characters/BuyConfirm.active == false
expect pref:Score == 300
expect pref:unlock_player2 == 0
expect /Canvas/Characters/Lock.active == true

click /Canvas/Characters/Price/Buy
journal clear
click /Canvas/Characters/BuyConfirm/Box/Buy
expect journal sound "purchase" == 1
expect /Canvas/Characters/BuyConfirm.active == false
expect /Canvas/Characters/Bought.active == true
expect /Canvas/Characters/Bought/Message.Text.text == "Clover is yours!"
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
seconds 2.1
expect /Canvas/Characters/Bought.active == false

# A question left open while the selection moves (a key press, the console) buys nothing for the other mouse.
set pref:Score 300
call @MenuGui.Right_Button
frames 1
call @MenuGui.ask_buy
call @MenuGui.Right_Button
frames 1
call @MenuGui.confirm_buy
expect pref:Score == 300
expect pref:unlock_player3 == 0
expect pref:unlock_player4 == 0
expect /Canvas/Characters/BuyConfirm.active == false
# Leaving the roster closes an open question.
call @MenuGui.ask_buy
call @MenuGui.Menu_functionality 2
expect /Canvas/Characters/BuyConfirm.active == false

# The purchase does not ask whether the character is already usable: it takes 300 coins again, and so it does for
# the free character 0.
set pref:Score 700
call @MenuGui.onclick_buy
expect pref:Score == 400
set MenuGui::value_count 0
call @MenuGui.onclick_buy
expect pref:Score == 100
expect pref:unlock_player0 == 1
