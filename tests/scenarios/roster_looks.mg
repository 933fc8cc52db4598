# Each mouse of the roster has a name and a look of its own: its accessory, moved under the joint it follows,
# and its ears and tail sized; the level's mouse wears the chosen one's. A purchase without the coins offers the
# +50 video right there.
frames 2
call @MenuGui.Menu_functionality 6
frames 1
expect /Canvas/Characters/Name.Text.text == "Pip"
click /Canvas/Characters/Right
frames 2
expect /Canvas/Characters/Name.Text.text == "Hazel"
expect /Showcase/Mouse1/Skeleton/Root/Chest/Scarf.active == true
click /Canvas/Characters/Right
frames 2
expect /Canvas/Characters/Name.Text.text == "Clover"
expect /Showcase/Mouse2/Skeleton/Root/Chest/Head/Glasses.active == true
expect /Showcase/Mouse2/Skeleton/Root/Chest/Head/EarL.localScale.x == 1.25

# Short of the price: the video to earn coins is offered under it, and in the not-enough-coins notice.
expect /Canvas/Characters/CashVideo.active == true
click /Canvas/Characters/Price/Buy
frames 1
expect /Canvas/Characters/NoCash.active == true
expect /Canvas/Characters/NoCash/Video.activeInHierarchy == true
set pref:Score 300
frames 1
expect /Canvas/Characters/CashVideo.active == false

# The level's mouse wears the chosen mouse's look.
set MenuGui::value_count 3
load 1
frames 2
expect /Player/Body/Skeleton/Root/Chest/Head/Tophat.active == true
expect /Player/Body/Scarf.active == false
expect /Player/Body/Skeleton/Root/Hips/Tail1.localScale.x == 1
expect /Player/Body/Skeleton/Root/Chest/Head/EarL.localScale.x == 0.85
