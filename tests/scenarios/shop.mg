# The in-level shop: opening and closing it, health and shield refills for 100 coins, the notices, and the
# level's video button.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
load 1
frames 1
set @GamePlay.Timer 80

# Opening it stops the countdown but not the game: the time scale stays 1.
click /Canvas/PlayScreen/ShopButton
expect /Canvas/Shop.active == true
expect /Canvas/PlayScreen.active == false
expect /Canvas/PlayScreen/Map.active == false
expect @Joystick.visible == false
expect @Joystick.activated == false
expect @AttackButton.visible == false
expect GamePlay::flagTimer == 0
expect time.timeScale == 1
frames 30
expect @GamePlay.Timer == 80

# Health at 0.5 with 250 coins: two refills leave 0.9 on both meters and 50 coins, each with the buy sound.
set /Canvas/PlayScreen/Life.Image.fillAmount 0.5
set /Canvas/Shop/Shop_Life.Image.fillAmount 0.5
set pref:Score 250
journal clear
click /Canvas/Shop/Health
click /Canvas/Shop/Health
expect /Canvas/PlayScreen/Life.Image.fillAmount == 0.9
expect /Canvas/Shop/Shop_Life.Image.fillAmount == 0.9
expect pref:Score == 50
expect journal sound == 2
frames 1
expect /Canvas/Shop/Coins.Text.text == "50"
# A third press: not enough coins, and nothing else. The notice stays until it is put away (the +50 video it
# offers is in ads_shop_video.mg).
click /Canvas/Shop/Health
expect /Canvas/Shop/NotEnoughCoins.active == true
expect /Canvas/PlayScreen/Life.Image.fillAmount == 0.9
expect pref:Score == 50
expect journal sound "purchase" == 2
expect journal sound "not enough coins" == 1
seconds 3
expect /Canvas/Shop/NotEnoughCoins.active == true
click /Canvas/Shop/NotEnoughCoins/Close
expect /Canvas/Shop/NotEnoughCoins.active == false

# 0.9 and 100 coins: the refill stops at full (1, not 1.1); the next press shows the full notice with the buy
# sound for 2 s and takes nothing.
set pref:Score 100
click /Canvas/Shop/Health
expect /Canvas/PlayScreen/Life.Image.fillAmount == 1
expect /Canvas/Shop/Shop_Life.Image.fillAmount == 1
expect pref:Score == 0
journal clear
click /Canvas/Shop/Health
expect /Canvas/HealthFull.active == true
expect journal sound "purchase" == 1
expect journal sound "notice" == 1
expect pref:Score == 0
seconds 2
expect /Canvas/HealthFull.active == false

# The overlay meter and its shop copy disagree about being full: a press does nothing at all, either way.
set pref:Score 500
set /Canvas/Shop/Shop_Life.Image.fillAmount 0.5
journal clear
click /Canvas/Shop/Health
expect /Canvas/Shop/Shop_Life.Image.fillAmount == 0.5
expect /Canvas/PlayScreen/Life.Image.fillAmount == 1
set /Canvas/PlayScreen/Life.Image.fillAmount 0.5
set /Canvas/Shop/Shop_Life.Image.fillAmount 1
click /Canvas/Shop/Health
expect /Canvas/PlayScreen/Life.Image.fillAmount == 0.5
expect /Canvas/Shop/Shop_Life.Image.fillAmount == 1
expect pref:Score == 500
expect journal sound == 0
expect /Canvas/HealthFull.active == false
expect /Canvas/Shop/NotEnoughCoins.active == false

# The meter filled above has cleared this eating level, and a decided visit sells nothing: a fresh visit, with
# the shop open and the meters as they were, for the rest.
load 1
frames 1
set @GamePlay.Timer 80
click /Canvas/PlayScreen/ShopButton
set /Canvas/PlayScreen/Life.Image.fillAmount 0.5
set /Canvas/Shop/Shop_Life.Image.fillAmount 1

# The shield follows the same rule on its own meters and notice.
set /Canvas/PlayScreen/Shield.Image.fillAmount 0.3
set /Canvas/Shop/Shop_Sheild.Image.fillAmount 0.3
click /Canvas/Shop/Shield
expect /Canvas/PlayScreen/Shield.Image.fillAmount == 0.5
expect /Canvas/Shop/Shop_Sheild.Image.fillAmount == 0.5
expect pref:Score == 400
set /Canvas/PlayScreen/Shield.Image.fillAmount 1
set /Canvas/Shop/Shop_Sheild.Image.fillAmount 1
click /Canvas/Shop/Shield
expect /Canvas/ShieldFull.active == true
expect /Canvas/HealthFull.active == false
expect pref:Score == 400

# 4 and 5 sell nothing; Info (6) shows the description panel and its close (7) hides it.
call @GamePlay.OpanHealthBox 4
call @GamePlay.OpanHealthBox 5
expect pref:Score == 400
expect /Canvas/PlayScreen/Shield.Image.fillAmount == 1
expect /Canvas/PlayScreen/Life.Image.fillAmount == 0.5
expect /Canvas/Shop.active == true
click /Canvas/Shop/Info
expect /Canvas/Shop/Diss.active == true
click /Canvas/Shop/Diss/Close
expect /Canvas/Shop/Diss.active == false

# Closing it brings back the overlay and the controls and re-arms the countdown.
click /Canvas/Shop/Close
expect /Canvas/Shop.active == false
expect /Canvas/PlayScreen.active == true
expect /Canvas/PlayScreen/Map.active == true
expect @Joystick.visible == true
expect @Joystick.activated == true
expect @AttackButton.visible == true
expect GamePlay::flagTimer == 1
frames 1
expect @GamePlay.Timer < 80

# The video button: offline neither network has a video, and past 3 counted videos none is offered; either way
# the no-video notice for 2 s (its button closes it at once), and nothing is paid.
click /Canvas/PlayScreen/VideoButton
expect /Canvas/NoVideo.active == true
expect pref:Score == 400
seconds 2
expect /Canvas/NoVideo.active == false
set pref:Watch 4
click /Canvas/PlayScreen/VideoButton
expect /Canvas/NoVideo.active == true
seconds 2
expect /Canvas/NoVideo.active == false
click /Canvas/PlayScreen/VideoButton
click /Canvas/NoVideo/Ok
expect /Canvas/NoVideo.active == false
