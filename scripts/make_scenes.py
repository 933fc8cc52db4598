#!/usr/bin/env python3
"""Writes the first version of the game's scene data for the menu-to-level-and-back loop.

It wrote, below assets/:
  build.json                        the build list: 0 "Menu", 1..18 "Level1".."Level18"
  scenes/Menu.json                  the main menu with its six panels
  scenes/Level1..Level18.json       one small file per level
  prefabs/Level/LevelController.json  the level controller (GamePlay) with the whole level UI
  prefabs/Level/Arena.json          the placeholder ground and walls
  prefabs/Player/Mouse.json         the placeholder player

The JSON files are the source of truth from now on: edit them directly. This script stays as the record of how
they were laid out (and to start over from); running it again overwrites every file above, hand edits included.

Usage: scripts/make_scenes.py [ASSETS_DIR]   (default: assets/ of this repository)
Standard library only.
"""

import json
import os
import sys

# ---------------------------------------------------------------- tuning

LEVELS = 18
# Time limit (GamePlay.Timer) of each level in seconds, level 1 first: grows with the level.
TIME_LIMITS = [90, 100, 120, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 225, 240, 255, 270, 300]
SKINS = [f"MouseSkin{i}" for i in range(6)]

# Colours of the UI ("#rrggbb", or "#rrggbbaa" with transparency).
PANEL = "#161a22e0"
BUTTON = "#eda333"
WHITE = "#ffffff"
GOLD = "#ffd126"
CLEAR = "#00000000"
HEALTH = "#d93333"
SHIELD = "#408cf2"

# ---------------------------------------------------------------- JSON output

WIDTH = 118


def dumps(value, indent=0, lead=0):
    """JSON with short values on one line and long ones broken up, so the files read well in a diff.
    `indent` is the indentation of the value's lines, `lead` the width of what precedes it on its first line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + max(indent, lead) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {dumps(v, indent + 2, indent + 4 + len(json.dumps(k)))}"
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if all(not isinstance(v, (dict, list)) for v in value):
        # A list of plain values: as many a line as fit.
        lines, line = [], ""
        for v in value:
            item = json.dumps(v)
            if line and len(pad) + len(line) + len(item) + 2 > WIDTH:
                lines.append(line + ",")
                line = ""
            line = f"{line}, {item}" if line else item
        lines.append(line)
        return "[\n" + "\n".join(pad + ln for ln in lines) + "\n" + " " * indent + "]"
    items = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(root, rel, doc):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(doc) + "\n")


# ---------------------------------------------------------------- UI building blocks
# Positions are in a 1280x720 reference layout, measured from the anchor point inside the parent.

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    """A rectangle anchored at one point of its parent (anchors and pivot 0.5, 0.5 when left out)."""
    pivot = pivot if pivot is not None else anchor
    r = {"type": "RectTransform"}
    if tuple(anchor) != (0.5, 0.5):
        r["anchorMin"] = r["anchorMax"] = [anchor[0], anchor[1], 0]
    if tuple(pivot) != (0.5, 0.5):
        r["pivot"] = [pivot[0], pivot[1], 0]
    r["anchoredPosition"] = [pos[0], pos[1], 0]
    r["sizeDelta"] = [size[0], size[1], 0]
    return r


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0, 0], "anchorMax": [1, 1, 0], "sizeDelta": [0, 0, 0]}


def obj(name, components, children=None, active=True, tag=None, comment=None):
    o = {"name": name}
    if comment:
        o["comment"] = comment
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def text(name, s, pos=(0, 0), size=(300, 50), font=28, anchor=(0.5, 0.5), pivot=None, align="center",
         color=WHITE, active=True):
    t = {"type": "Text", "text": s, "fontSize": font}
    if align != "center":
        t["alignment"] = align
    if color != WHITE:
        t["color"] = color
    t["raycastTarget"] = False
    return obj(name, [rect(pos, size, anchor, pivot), t], active=active)


def label_of(s, font):
    """A text filling its parent: the caption of a button or a meter."""
    return obj("Label", [stretch(), {"type": "Text", "text": s, "fontSize": font, "raycastTarget": False}])


def image(name, pos=(0, 0), size=(100, 100), color=WHITE, anchor=(0.5, 0.5), pivot=None, fill=None, sprite=None,
          children=None, active=True):
    img = {"type": "Image"}
    if color != WHITE:
        img["color"] = color
    if sprite:
        img["sprite"] = sprite
    if fill:
        img["fillMethod"] = fill
        img["fillAmount"] = 1
    return obj(name, [rect(pos, size, anchor, pivot), img], children, active=active)


def panel(name, children, active=True, color=PANEL, comment=None):
    """A full-screen panel with a backdrop."""
    return obj(name, [stretch(), {"type": "Image", "color": color}], children, active=active, comment=comment)


def group(name, children, active=True, comment=None):
    """A full-screen container that draws nothing itself."""
    return obj(name, [stretch()], children, active=active, comment=comment)


def binding(target, op, arg=None):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, label, click, pos=(0, 0), size=(320, 64), anchor=(0.5, 0.5), pivot=None, color=BUTTON,
           font=28, interactable=True, extra_children=None, key=None):
    btn = {"type": "Button"}
    if not interactable:
        btn["interactable"] = False
    btn["onClick"] = click
    if key:
        btn["key"] = key
    children = [label_of(label, font)] if label is not None else []
    return obj(name, [rect(pos, size, anchor, pivot), {"type": "Image", "color": color}, btn],
               children + (extra_children or []))


def slider(name, pos, value=1.0, size=(420, 28)):
    return obj(name, [rect(pos, size), {"type": "Image", "color": "#40404d"},
                      {"type": "Slider", "minValue": 0, "maxValue": 1, "value": value}],
               [image("Handle", (0, 0), (30, 44), WHITE)])


def meter(name, label, pos, size, color, anchor=(0.5, 0.5), pivot=None):
    """A fill-amount meter (0..1, left to right) with its name on it."""
    return image(name, pos, size, color, anchor, pivot, fill="horizontal",
                 children=[label_of(label, 18)] if label else None)


def notice(name, message, children=None):
    """A message box in the middle of the screen; hidden until a rule shows it."""
    return obj(name, [rect((0, -40), (560, 140)), {"type": "Image", "color": "#260d0df2"}],
               [text("Message", message, (0, 20) if children else (0, 0), (520, 60), 30)] + (children or []),
               active=False)


# ---------------------------------------------------------------- the menu

MENU_TARGET = "Menu"


def menu_click(op, arg=None):
    return [binding(MENU_TARGET, op, arg)]


def level_button_pos(k):
    col, row = (k - 1) % 6, (k - 1) // 6
    return (-475 + 190 * col, 170 - 150 * row)


def rating(n, placement=None):
    """The display of an n-star rating: n stars in a row, hidden until the menu shows it."""
    stars = [image("Star", (30 * i - 15 * (n - 1), 0), (26, 26), GOLD, sprite="star") for i in range(n)]
    return obj(f"Rating{n}", [placement or stretch()], stars, active=False)


def level_button(k):
    # Level k has build index k. Levels 1..17 keep their ratings in a star panel (MenuGui.starShow, shown once the
    # level before is cleared); level 18 has no star panel, so its ratings sit on the button itself.
    if k < LEVELS:
        extra = [obj("Stars", [rect((0, -38), (130, 30))], [rating(n) for n in (1, 2, 3)])]
    else:
        extra = [rating(n, rect((0, -38), (130, 30))) for n in (1, 2, 3)]
    return button(f"Level{k}", str(k), menu_click("Levels", k), level_button_pos(k), (150, 120), font=44,
                  interactable=(k == 1), extra_children=extra)


def level_paths(k):
    base = f"Canvas/Levels/Level{k}"
    return base, (f"{base}/Stars" if k < LEVELS else base)


def menu_scene():
    def coins(name):
        return text(name, "0", (-40, -30), (220, 50), 34, (1, 1), (1, 1), "right", GOLD)

    main = panel("Main", [
        text("Title", "Mousegame", (0, 230), (900, 120), 88, color=GOLD),
        button("Play", "Play", menu_click("Menu_functionality", 2), (0, 90), (360, 80), font=36, key="space"),
        button("Settings", "Settings", menu_click("Menu_functionality", 1), (0, 0)),
        button("More", "More games", menu_click("Menu_functionality", 5), (0, -80)),
        button("Credits", "Credits", menu_click("Menu_functionality", 3), (0, -160)),
        button("Quit", "Quit", menu_click("Exit"), (0, -240), key="escape"),
        button("Video", "Watch a video: +50", menu_click("RewardVideo"), (40, -30), (300, 60), (0, 1), (0, 1),
               font=24),
        coins("Coins"),
    ], comment="Panel 0: the main menu")
    settings = panel("Settings", [
        text("Title", "Settings", (0, 230), (600, 90), 60),
        text("MusicLabel", "Music", (-330, 60), (200, 50), 30, align="right"),
        slider("SliderMusic", (40, 60)),
        text("SoundLabel", "Sound", (-330, -30), (200, 50), 30, align="right"),
        slider("SliderSound", (40, -30)),
        button("Back", "Back", menu_click("Menu_functionality", 0), (0, -200), key="escape"),
    ], comment="Panel 1: volumes")
    levels = panel("Levels", [text("Title", "Choose a level", (0, 290), (700, 80), 52)]
                   + [level_button(k) for k in range(1, LEVELS + 1)] + [
        dict(button("Next", "Play", menu_click("Load_level"), (-40, 40), (260, 80), (1, 0), (1, 0), font=36,
                    key="space"), active=False),
        button("Back", "Back", menu_click("Menu_functionality", 0), (40, 40), (200, 70), (0, 0), (0, 0),
               key="escape"),
        coins("Coins"),
    ], comment="Panel 2: level selection. Level k calls Levels k; Next launches the chosen level")
    credits = panel("Credits", [
        text("Title", "Credits", (0, 230), (600, 90), 60),
        text("Lines", "Made by a small studio of mouse lovers.\nThanks for playing!", (0, 40), (900, 160), 30),
        button("Back", "Back", menu_click("Menu_functionality", 0), (0, -200), key="escape"),
    ], comment="Panel 3: credits")
    loading = panel("Loading", [text("Label", "Loading...", (0, 0), (600, 90), 54)], color="#000000",
                    comment="Panel 4: shown from a level launch until the level replaces the menu")
    more = panel("MoreGames", [
        text("Title", "More games", (0, 230), (600, 90), 60),
        text("Lines", "More games from the studio are on their way.", (0, 40), (900, 100), 30),
        button("Back", "Back", menu_click("Menu_functionality", 0), (0, -200), key="escape"),
    ], comment="Panel 5: more games (opening it asks for an interstitial)")
    no_video = notice("NoVideo", "No video available right now",
                      [button("Ok", "OK", menu_click("OnCLiclvedio_button"), (0, -40), (160, 50))])

    canvas = obj("Canvas", [stretch(), {"type": "Canvas", "referenceResolution": [1280, 720, 0]}],
                 [main, settings, levels, credits, loading, more, no_video])

    gui = {
        "type": "MenuGui",
        "menu_items": ["Canvas/Main", "Canvas/Settings", "Canvas/Levels", "Canvas/Credits", "Canvas/Loading",
                       "Canvas/MoreGames"],
        "NextLvlBtn": "Canvas/Levels/Next",
        # Entry i opens the level at build index i + 2 once build index i + 1 is cleared.
        "interactable_btn": [level_paths(k)[0] for k in range(2, LEVELS + 1)],
        # Entry i: the star panel of build index i + 1.
        "starShow": [level_paths(k)[1] for k in range(1, LEVELS)],
        "star1": [level_paths(k)[1] + "/Rating1" for k in range(1, LEVELS + 1)],
        "star2": [level_paths(k)[1] + "/Rating2" for k in range(1, LEVELS + 1)],
        "star3": [level_paths(k)[1] + "/Rating3" for k in range(1, LEVELS + 1)],
        "Score1": "Canvas/Main/Coins",
        "Score2": "Canvas/Levels/Coins",
        "sound": "click",
        "music": "Menu/Music",
        "background": "Menu/Background",
        "SliderMusic": "Canvas/Settings/SliderMusic",
        "SliderSound": "Canvas/Settings/SliderSound",
        "no_vedio_availbe": "Canvas/NoVideo",
    }
    menu = obj("Menu", [gui], [
        obj("Music", [{"type": "AudioSource", "clip": "menu music", "loop": True, "playOnAwake": True}]),
        obj("Background", [{"type": "AudioSource", "clip": "ambience", "loop": True, "playOnAwake": True}]),
    ], comment="The menu controller; it redraws panels, open levels, stars and coins every frame")
    return {"name": "Menu", "objects": [menu, canvas]}


# ---------------------------------------------------------------- the level controller prefab

ROOT = "."  # inside a prefab, the root object carrying GamePlay


def paused(v):
    return [binding(ROOT, "Paused", v)]


def shop(v):
    return [binding(ROOT, "OpanHealthBox", v)]


def level_controller_prefab():
    def coins(name, pos, anchor=(0.5, 0.5), align="right"):
        return text(name, "00", pos, (140, 40), 32, anchor, None, align, GOLD)
    top_left, top_right, top = (0, 1), (1, 1), (0.5, 1)
    play_screen = group("PlayScreen", [
        meter("Life", "Health", (30, -30), (300, 26), HEALTH, top_left),
        meter("Shield", "Shield", (30, -66), (300, 26), SHIELD, top_left),
        meter("Energy", "Time", (0, -26), (400, 22), "#f2d940", top),
        text("TimerBar", "00:00", (0, -54), (200, 46), 36, top, align="center"),
        button("PauseButton", "II", paused(0), (-30, -30), (72, 72), top_right, font=32, key="escape"),
        text("KillsLabel", "Kills", (-260, -30), (100, 40), 24, top_right, align="right"),
        text("Kills", "00", (-120, -30), (120, 40), 30, top_right, align="right"),
        text("CoinsLabel", "Coins", (-260, -72), (100, 40), 24, top_right, align="right"),
        coins("Coins", (-120, -72), top_right),
        image("Map", (-30, -120), (200, 200), "#1a331ab3", top_right,
              children=[label_of("Map", 20)]),
        button("ShopButton", "Shop", shop(0), (30, -110), (160, 56), top_left, font=26),
        button("VideoButton", "Video: +50", [binding(ROOT, "RewardVideo")], (30, -176), (160, 56), top_left,
               font=22),
    ], comment="The in-play overlay")
    touch = obj("Touch", [stretch(), {"type": "Image", "color": CLEAR}],
                comment="The touch area of the overlay")
    joystick = obj("Joystick", [rect((170, 170), (220, 220), (0, 0), (0.5, 0.5)),
                                {"type": "Image", "color": "#ffffff40"},
                                {"type": "Joystick", "horizontalSpeed": 90, "verticalSpeed": 5}],
                   [image("Knob", (0, 0), (90, 90), "#ffffff99")])
    attack = obj("Attack", [rect((-160, 160), (160, 160), (1, 0), (0.5, 0.5)),
                            {"type": "Image", "color": "#e64d33cc"},
                            {"type": "Button", "onClick": [], "key": "space"},
                            {"type": "AttackButton"}],
                 [label_of("Bite", 32)])
    pause = panel("Pause", [
        text("Title", "Paused", (0, 250), (600, 90), 60),
        button("Resume", "Resume", paused(1), (0, 150), key="escape"),
        button("Restart", "Restart", paused(2), (0, 70)),
        button("Menu", "Main menu", paused(3), (0, -10)),
        button("Levels", "Level selection", paused(4), (0, -90)),
        button("Settings", "Settings", paused(5), (0, -170)),
    ], active=False)
    settings = panel("Settings", [
        text("Title", "Settings", (0, 230), (600, 90), 60),
        text("MusicLabel", "Music", (-330, 60), (200, 50), 30, align="right"),
        slider("SliderMusic", (40, 60)),
        text("SoundLabel", "Sound", (-330, -30), (200, 50), 30, align="right"),
        slider("SliderSound", (40, -30)),
        button("Back", "Back", paused(6), (0, -200), key="escape"),
    ], active=False)
    clear = panel("Clear", [
        text("Title", "Level cleared!", (0, 250), (800, 90), 64, color=GOLD),
        image("Star1", (-130, 120), (110, 110), GOLD, sprite="star"),
        image("Star2", (0, 145), (130, 130), GOLD, sprite="star"),
        image("Star3", (130, 120), (110, 110), GOLD, sprite="star"),
        text("CoinsLabel", "Coins", (-80, 10), (160, 50), 30, align="right"),
        coins("Coins", (80, 10), align="left"),
        button("Restart", "Restart", paused(2), (-230, -150), (200, 70)),
        button("Menu", "Main menu", paused(3), (0, -150), (200, 70)),
        button("Levels", "Levels", paused(4), (230, -150), (200, 70)),
    ], active=False)
    fail = panel("Fail", [
        text("Title", "Level failed", (0, 200), (800, 90), 64, color="#f2594d"),
        button("Restart", "Restart", paused(2), (-230, -100), (200, 70)),
        button("Levels", "Levels", paused(4), (0, -100), (200, 70)),
        button("Menu", "Main menu", paused(3), (230, -100), (200, 70)),
    ], active=False)
    diss = obj("Diss", [rect((0, 0), (700, 420)), {"type": "Image", "color": "#0d0d14f7"}], [
        text("Lines", "Health keeps you alive: creatures bite it away.\nShield is your armour.\n"
             "Each refill adds a fifth of a bar for 100 coins.", (0, 40), (640, 240), 26),
        button("Close", "Close", shop(7), (0, -150), (200, 60)),
    ], active=False)
    shop_panel = panel("Shop", [
        text("Title", "Shop", (0, 250), (600, 90), 60),
        text("HealthLabel", "Health", (-420, 110), (160, 50), 30, align="right"),
        meter("Shop_Life", "", (-100, 110), (400, 30), HEALTH),
        button("Health", "+ Health  100", shop(2), (300, 110), (240, 60), font=24),
        text("ShieldLabel", "Shield", (-420, 20), (160, 50), 30, align="right"),
        meter("Shop_Sheild", "", (-100, 20), (400, 30), SHIELD),
        button("Shield", "+ Shield  100", shop(3), (300, 20), (240, 60), font=24),
        text("CoinsLabel", "Coins", (-80, -70), (160, 50), 30, align="right"),
        coins("Coins", (80, -70), align="left"),
        button("Info", "Info", shop(6), (-150, -200), (200, 64)),
        button("Close", "Close", shop(1), (150, -200), (200, 64), key="escape"),
        diss,
    ], active=False)
    notices = [
        notice("HealthFull", "Health is already full"),
        notice("ShieldFull", "Shield is already full"),
        notice("EnergyFull", "Time is already full"),
        notice("NotEnoughCoins", "Not enough coins"),
        notice("NoVideo", "No video available right now",
               [button("Ok", "OK", [binding(ROOT, "OnCLiclvedio_button")], (0, -40), (160, 50))]),
    ]
    canvas = obj("Canvas", [stretch(), {"type": "Canvas", "referenceResolution": [1280, 720, 0]}],
                 [touch, play_screen, joystick, attack, pause, settings, clear, fail, shop_panel] + notices)

    ps, c = "Canvas/PlayScreen", "Canvas"
    gameplay = {
        "type": "GamePlay",
        "Timer": 120,
        "stars": [f"{c}/Clear/Star1", f"{c}/Clear/Star2", f"{c}/Clear/Star3"],
        "Pause": f"{c}/Pause",
        "Clear": f"{c}/Clear",
        "Fail": f"{c}/Fail",
        "PlayScreen": ps,
        "SetingScreen": f"{c}/Settings",
        "Map": f"{ps}/Map",
        "Touch": f"{c}/Touch",
        "Shop": f"{c}/Shop",
        "MouseBody": None,
        "MouseSkins": SKINS,
        "Energy": f"{ps}/Energy",
        "TimerBar": f"{ps}/TimerBar",
        "Kills": f"{ps}/Kills",
        "Score": [f"{ps}/Coins", f"{c}/Shop/Coins", f"{c}/Clear/Coins"],
        "GameMusic": "Music",
        "GameSound": "Sound",
        "SliderMusic": f"{c}/Settings/SliderMusic",
        "SliderSound": f"{c}/Settings/SliderSound",
        "Life": f"{ps}/Life",
        "Shop_Life": f"{c}/Shop/Shop_Life",
        "Shield": f"{ps}/Shield",
        "Shop_Sheild": f"{c}/Shop/Shop_Sheild",
        "HealthFull": f"{c}/HealthFull",
        "ShieldFull": f"{c}/ShieldFull",
        "EnergyFull": f"{c}/EnergyFull",
        "notenoughcoin": f"{c}/NotEnoughCoins",
        "Diss": f"{c}/Shop/Diss",
        "novideoavailable": f"{c}/NoVideo",
        "BuySound": "buy",
    }
    return obj("Level", [gameplay], [
        obj("Music", [{"type": "AudioSource", "clip": "level music", "loop": True, "playOnAwake": True}]),
        obj("Sound", [{"type": "AudioSource", "clip": "ambience", "loop": True, "playOnAwake": True}]),
        canvas,
    ], comment="The level controller with the whole level UI. A level scene sets Timer (its time limit) and "
               "MouseBody (the player's body), and points the joystick at the player")


# ---------------------------------------------------------------- placeholders of the 3D scene

def arena_prefab():
    def wall(name, pos, scale):
        return {"name": name, "transform": {"position": pos, "scale": scale},
                "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "Wall"}]}
    return {"name": "Environment", "comment": "Placeholder ground and walls of a level",
            "children": [
                {"name": "Ground", "transform": {"position": [0, 0, 0], "scale": [40, 1, 40]},
                 "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "Ground"}]},
                wall("WallNorth", [0, 1, 20], [40, 2, 0.5]),
                wall("WallSouth", [0, 1, -20], [40, 2, 0.5]),
                wall("WallEast", [20, 1, 0], [0.5, 2, 40]),
                wall("WallWest", [-20, 1, 0], [0.5, 2, 40]),
            ]}


def mouse_prefab():
    return {"name": "Player", "tag": "Player", "comment": "Placeholder player: the mouse the level dresses in a skin",
            "children": [{"name": "Body", "transform": {"position": [0, 0.15, 0], "scale": [0.3, 0.3, 0.3]},
                          "components": [{"type": "MeshRenderer", "mesh": "mouse", "material": SKINS[0]}]}]}


def level_scene(k):
    return {"name": f"Level{k}", "objects": [
        {"prefab": "Level/LevelController", "name": "Level", "overrides": {
            ".": {"GamePlay": {"Timer": TIME_LIMITS[k - 1], "MouseBody": "Player/Body"}},
            "Canvas/Joystick": {"Joystick": {"target": "Player"}},
        }},
        {"prefab": "Player/Mouse", "name": "Player", "tag": "Player",
         "transform": {"position": [0, 0, -15], "rotation": [0, 0, 0]}},
        {"prefab": "Level/Arena", "name": "Environment"},
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 6, -23], "rotation": [20, 0, 0]}, "components": [{"type": "Camera"}]},
    ]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                              "assets")
    assert len(TIME_LIMITS) == LEVELS
    scenes = [{"name": "Menu", "file": "scenes/Menu.json"}] + [
        {"name": f"Level{k}", "file": f"scenes/Level{k}.json"} for k in range(1, LEVELS + 1)]
    write(root, "build.json", {"scenes": scenes})
    write(root, "scenes/Menu.json", menu_scene())
    for k in range(1, LEVELS + 1):
        write(root, f"scenes/Level{k}.json", level_scene(k))
    write(root, "prefabs/Level/LevelController.json", level_controller_prefab())
    write(root, "prefabs/Level/Arena.json", arena_prefab())
    write(root, "prefabs/Player/Mouse.json", mouse_prefab())


if __name__ == "__main__":
    main()
