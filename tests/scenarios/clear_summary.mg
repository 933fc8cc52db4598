# The clear panel says what the visit brought in (every coin the balance gained while the level ran: the clear's
# reward and a video's), the kills and the time left, above the balance; shop spending takes nothing from it.
set AdNetworkSettings::offline true
set pref:Score 250
load 4
frames 1
click /Canvas/PlayScreen/ShopButton
set /Canvas/PlayScreen/Life.Image.fillAmount 0.5
set /Canvas/Shop/Shop_Life.Image.fillAmount 0.5
click /Canvas/Shop/Health
frames 1
expect pref:Score == 150
click /Canvas/Shop/Close
set @GamePlay.Timer 42.3
set GamePlay::KillsCount 2
call @GamePlay.ClearCall
frames 1
expect /Canvas/Clear/Earned.Text.text == "+100 coins"
expect /Canvas/Clear/Kills.Text.text == "Kills: 2"
expect /Canvas/Clear/TimeLeft.Text.text == "Time left 0:43"
expect /Canvas/Clear/Coins.Text.text == "250"
# A rewarded video's coins over the clear panel count too.
set pref:Score 300
frames 1
expect /Canvas/Clear/Earned.Text.text == "+150 coins"

# The last level's clear is the end: no "Next level", "Home" in its place, and a little later (or at once from the
# button) the game goes home: the menu's ending, with the player's mouse beside its mate, the visit's stars and coins
# ("You made it home!" and the credits), and the way back to the menu.
load 18
frames 1
set @GamePlay.Timer 20
call @GamePlay.ClearCall
frames 1
expect /Canvas/Clear/Next.active == false
expect /Canvas/Clear/Home.active == true
seconds 2
expect scene.name == "Level18"
seconds 1
expect scene.name == "Menu"
expect MenuGui::number == 7
expect /Canvas/Ending.active == true
expect /Canvas/Ending/Title.Text.text == "You made it home!"
expect /Canvas/Ending/Visit/Earned.Text.text == "+100 coins"
expect /Canvas/Ending/Visit/Star1.active == true
expect /Canvas/Ending/Visit/Star2.active == false
expect /Showcase/Mate.active == true
load 18
frames 1
call @GamePlay.ClearCall
frames 1
click /Canvas/Clear/Home
frames 3
expect scene.name == "Menu"
expect /Canvas/Ending.active == true
click /Canvas/Ending/Menu
frames 1
expect /Canvas/Main.active == true
expect /Showcase/Mate.active == false

# Any other level leads on: no ending.
load 17
frames 1
call @GamePlay.ClearCall
seconds 3
expect scene.name == "Level17"
expect /Canvas/Clear/Next.active == true
expect /Canvas/Clear/Home.active == false
