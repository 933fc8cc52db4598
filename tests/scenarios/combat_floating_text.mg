# The floating text pool on the combat test bench: the pool sits at a world point that the main camera (10 units
# behind it, pitched 10 degrees down) shows at the middle of the screen's width, tan(10)/tan(30) * 360 = 109.95
# pixels above the middle; the canvas is at its reference size, so one canvas unit is one pixel. Each item
# shows for 1.5 s with its fade starting half way.
load TestCombat
dt 0.05
frames 1

# ---- One display: steps up at once and every 0.05 s, fades from 0.75 s to 1.5 s, idle at 2.25 s.
call @FloatingDamagePooler.CreateOrUseObj 25
expect @FloatingDamagePooler.pooler.count == 1
expect /Canvas/FloatingDamage.active == true
expect @FloatingDamagePooler.pooler[0].textDamage.text == "25"
expect @FloatingDamagePooler.pooler[0].gameObject.RectTransform.anchoredPosition == 640,469.9466,0
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 2
expect @FloatingDamagePooler.pooler[0].timeFadeStarts == 0.75
frames 15
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 32
expect @FloatingDamagePooler.pooler[0].textDamage.alpha == 1
frames 9
expect @FloatingDamagePooler.pooler[0].textDamage.alpha == 0.4
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 50
# A pause (time scale 0) freezes the slide, the fade and the timed calls.
set time.timeScale 0
frames 60
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 50
expect @FloatingDamagePooler.pooler[0].textDamage.alpha == 0.4
expect @FloatingDamagePooler.pooler[0].gameObject.active == true
set time.timeScale 1
frames 6
expect @FloatingDamagePooler.pooler[0].textDamage.alpha == 0
frames 14
expect @FloatingDamagePooler.pooler[0].gameObject.active == true
frames 1
expect @FloatingDamagePooler.pooler[0].gameObject.active == false
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 0
expect @FloatingDamagePooler.pooler[0].textDamage.alpha == 1

# ---- A busy item follows the first object tagged "well parked" and stays put when there is none. The world
# origin is 46.77 pixels above the middle of the screen.
call @FloatingDamagePooler.CreateOrUseObj 7
set /Rat2.position 0,0,0
set /Rat2.tag "well parked"
frames 1
expect @FloatingDamagePooler.pooler[1].gameObject.RectTransform.anchoredPosition == 640,406.7681,0
set /Rat2.tag "Enemy"
set /Rat2.position -12,0,5
frames 1
expect @FloatingDamagePooler.pooler[1].gameObject.RectTransform.anchoredPosition == 640,406.7681,0

# ---- With 3 items created and all idle, the 4th request still creates a 4th item.
load TestCombat
frames 1
call @FloatingDamagePooler.CreateOrUseObj 1
call @FloatingDamagePooler.CreateOrUseObj 2
call @FloatingDamagePooler.CreateOrUseObj 3
seconds 2.5
expect @FloatingDamagePooler.pooler[0].gameObject.active == false
expect @FloatingDamagePooler.pooler[2].gameObject.active == false
call @FloatingDamagePooler.CreateOrUseObj 4
expect @FloatingDamagePooler.pooler.count == 4
expect @FloatingDamagePooler.pooler[3].gameObject.active == true
expect @FloatingDamagePooler.pooler[3].textDamage.text == "4"
expect @FloatingDamagePooler.pooler[0].gameObject.active == false

# ---- 20 items at most: ten shown now, ten 0.5 s later.
load TestCombat
frames 1
call @FloatingDamagePooler.CreateOrUseObj 1
call @FloatingDamagePooler.CreateOrUseObj 2
call @FloatingDamagePooler.CreateOrUseObj 3
call @FloatingDamagePooler.CreateOrUseObj 4
call @FloatingDamagePooler.CreateOrUseObj 5
call @FloatingDamagePooler.CreateOrUseObj 6
call @FloatingDamagePooler.CreateOrUseObj 7
call @FloatingDamagePooler.CreateOrUseObj 8
call @FloatingDamagePooler.CreateOrUseObj 9
call @FloatingDamagePooler.CreateOrUseObj 10
frames 10
call @FloatingDamagePooler.CreateOrUseObj 11
call @FloatingDamagePooler.CreateOrUseObj 12
call @FloatingDamagePooler.CreateOrUseObj 13
call @FloatingDamagePooler.CreateOrUseObj 14
call @FloatingDamagePooler.CreateOrUseObj 15
call @FloatingDamagePooler.CreateOrUseObj 16
call @FloatingDamagePooler.CreateOrUseObj 17
call @FloatingDamagePooler.CreateOrUseObj 18
call @FloatingDamagePooler.CreateOrUseObj 19
call @FloatingDamagePooler.CreateOrUseObj 20
expect @FloatingDamagePooler.pooler.count == 20
# The 21st request, all 20 busy: dropped, nothing changes.
call @FloatingDamagePooler.CreateOrUseObj 21
expect @FloatingDamagePooler.pooler.count == 20
expect @FloatingDamagePooler.pooler[0].textDamage.text == "1"
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 22
# The first ten go idle 2.25 s after their show; the next requests reuse them, oldest first, from (0, 0).
frames 34
expect @FloatingDamagePooler.pooler[0].gameObject.active == true
frames 1
expect @FloatingDamagePooler.pooler[0].gameObject.active == false
expect @FloatingDamagePooler.pooler[9].gameObject.active == false
expect @FloatingDamagePooler.pooler[10].gameObject.active == true
call @FloatingDamagePooler.CreateOrUseObj 22
call @FloatingDamagePooler.CreateOrUseObj 23
expect @FloatingDamagePooler.pooler.count == 20
expect @FloatingDamagePooler.pooler[0].gameObject.active == true
expect @FloatingDamagePooler.pooler[0].textDamage.text == "22"
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 2
expect @FloatingDamagePooler.pooler[1].textDamage.text == "23"
expect @FloatingDamagePooler.pooler[2].gameObject.active == false
expect @FloatingDamagePooler.pooler[2].textDamage.text == "3"
