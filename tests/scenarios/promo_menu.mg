# The promotion buttons on the menu's "More games" panel (tagged "Promo"): they rotate from the menu's first frame
# on, whether the panel is open or not, and each opens the store listing page of its own app.
frames 1
click /Canvas/Main/More
frames 1
expect /Canvas/MoreGames.active == true

# As placed, the first app's button shows alone; from half a second after the menu's start, one drawn button
# every 3 s.
expect tag:Promo.count == 1
expect /Canvas/MoreGames/Promo/App0.active == true
seconds 0.5
expect tag:Promo.count == 1
set /Canvas/MoreGames/Promo/App0.active false
set /Canvas/MoreGames/Promo/App1.active false
set /Canvas/MoreGames/Promo/App2.active false
set /Canvas/MoreGames/Promo/App3.active false
set /Canvas/MoreGames/Promo/App4.active false
seconds 2.9
expect tag:Promo.count == 0
seconds 0.1
expect tag:Promo.count == 1

# A click on the button shown opens one page.
journal clear
click tag:Promo[0]
expect journal url == 1
journal
expect tag:Promo.count == 1

# Every button, shown by hand, is bound to its own app's number and opens one page (printed after the page it
# should be).
set /Canvas/MoreGames/Promo/App0.active true
set /Canvas/MoreGames/Promo/App1.active true
set /Canvas/MoreGames/Promo/App2.active true
set /Canvas/MoreGames/Promo/App3.active true
set /Canvas/MoreGames/Promo/App4.active true
expect /Canvas/MoreGames/Promo/App0.Button.onClick[0] == "/Promo.AdsButton 0"
click /Canvas/MoreGames/Promo/App0
expect journal url == 1
echo expect: url https://apps.example.com/store/apps/details?id=com.example.crumbcourier
journal
expect /Canvas/MoreGames/Promo/App1.Button.onClick[0] == "/Promo.AdsButton 1"
click /Canvas/MoreGames/Promo/App1
expect journal url == 1
echo expect: url https://apps.example.com/store/apps/details?id=com.example.thimbleraft
journal
expect /Canvas/MoreGames/Promo/App2.Button.onClick[0] == "/Promo.AdsButton 2"
click /Canvas/MoreGames/Promo/App2
expect journal url == 1
echo expect: url https://apps.example.com/store/apps/details?id=com.example.acornlantern
journal
expect /Canvas/MoreGames/Promo/App3.Button.onClick[0] == "/Promo.AdsButton 3"
click /Canvas/MoreGames/Promo/App3
expect journal url == 1
echo expect: url https://apps.example.com/store/apps/details?id=com.example.mossmazemole
journal
expect /Canvas/MoreGames/Promo/App4.Button.onClick[0] == "/Promo.AdsButton 4"
click /Canvas/MoreGames/Promo/App4
expect journal url == 1
echo expect: url https://apps.example.com/store/apps/details?id=com.example.hedgerowpost
journal
