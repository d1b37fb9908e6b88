#!/usr/bin/env python3
"""Writes the templates of the results, milestone, rating and notification
screens (assets/prefabs/ui/{OverUI,Show20UI,RateUI,NotifyUI}.json).

The object names are the contract with the screens' code (screens/Layer/*Paths.h);
run it again after changing the layout here:  python3 tools/authoring/gen_result_screens.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "prefabs", "ui")
FONT = "@fonts/fonts.ab:DejaVuSansBold"
CJK = "@fonts/fonts.ab:NotoSansCJKBold"
CREAM, BROWN = "#FFF6DC", "#4A2408"
SHEET = "@overUIWood#"
UI = "@gameUIWood#"


def node(name, pos=(0, 0), size=(0, 0), components=None, children=None, **extra):
    n = {"name": name, "pos": list(pos), "size": list(size)}
    n.update(extra)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite=None, sliced=False, ray=False, color=None, **extra):
    c = {"type": "Image", "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(size, color=CREAM, align="MiddleCenter", outline=BROWN, wrap=False, min_size=24):
    c = {"type": "Text", "text": "", "fontSize": size, "color": color, "font": FONT, "fallbacks": [CJK],
         "alignment": align, "horizontalOverflow": "Wrap" if wrap else "Overflow", "verticalOverflow": "Overflow",
         "raycastTarget": False, "bestFit": True, "minFontSize": min_size}
    if outline:
        c["outline"] = outline
        c["outlineDistance"] = [3, -3]
    return c


def label(name, pos, size, font_size, **kw):
    return node(name, pos, size, [text(font_size, **kw)])


def button(name, pos, size, sprite, children, sliced=True):
    return node(name, pos, size, [image(sprite, sliced=sliced, ray=True), {"type": "Button"}, {"type": "BtnClickEffect"}],
                children)


def round_button(name, x, icon):
    return button(name, (x, 0), (136, 136), UI + "btnRound",
                  [node("Icon", (0, 4), (84, 84), [image(icon)])], sliced=False)


def rays(name, pos, size, color=None):
    # Turning light rays in four quarters, each a quarter of the size: the
    # software renderer draws large turned quads wrongly. At 780 or less a
    # turned quarter stays inside the narrowest canvas.
    half = size / 2
    quarters = [node(f"Q{k}", (0, 0), (half, half), [image(SHEET + "raysQuarter", color=color)], pivot=[0, 0],
                     rotation=90 * k) for k in range(4)]
    return node(name, pos, (size, size), children=quarters)


def screen(name, dim, children):
    return {"name": name, "anchorMin": [0, 0], "anchorMax": [1, 1],
            "components": [{"type": "Image", "color": dim, "raycastTarget": True}], "children": children}


def box(name, y, value_size, label_name):
    return node(name, (0, y), (700, 150), [image(UI + "panelWood", sliced=True)], [
        label(label_name, (0, 36), (420, 56), 42, color="#5E3012", outline=None),
        label("Text", (0, -24), (440, 80), 68),
    ])


# The marker goes to a difficulty button's position plus this offset; the
# buttons' pivots sit that far from their centres, so it frames the tile.
MARK_OFFSET = (25, -20)
TILE = 140


def tile(name, x):
    # A difficulty button: the tile of its starting number (drawn by the code).
    pivot = [0.5 - MARK_OFFSET[0] / TILE, 0.5 - MARK_OFFSET[1] / TILE]
    return node(name, (x - MARK_OFFSET[0], -30 - MARK_OFFSET[1]), (TILE, TILE),
                [image(ray=True), {"type": "Button"}, {"type": "BtnClickEffect"}],
                [label("Text", (0, 0), (130, 130), 60)], pivot=pivot)


# ---------------------------------------------------------------- the lock of the daily button
LOCK = {
    "parts": [
        {"name": "shackle", "sprite": "lockShackle", "x": 0, "y": 22},
        {"name": "body", "sprite": "lockBody", "x": 0, "y": -16},
    ],
    "animations": {
        "animation": {
            "duration": 1.1,
            "loop": False,
            "tracks": {
                "body": {
                    "rotation": [[0, 0], [0.1, -12], [0.2, 12], [0.3, -9], [0.4, 9], [0.5, 0]],
                    "scale": [[0, 1, 1], [0.5, 1, 1], [0.75, 1.25, 1.25], [1.1, 1.5, 1.5]],
                    "alpha": [[0, 1], [0.75, 1], [1.1, 0]],
                },
                "shackle": {
                    "rotation": [[0, 0], [0.1, -12], [0.2, 12], [0.3, -9], [0.4, 9], [0.5, 0], [0.75, 28]],
                    "position": [[0, 0, 22], [0.5, 0, 22], [0.65, 14, 52], [1.1, 30, 70]],
                    "scale": [[0, 1, 1], [0.5, 1, 1], [0.75, 1.25, 1.25], [1.1, 1.5, 1.5]],
                    "alpha": [[0, 1], [0.75, 1], [1.1, 0]],
                },
            },
        }
    },
}

DAILY_Y = -560


def over_ui():
    trophy = node("Jiangbei", (0, 250), (0, 0), children=[
        rays("Hight", (0, 0), 780),
        rays("Hight (1)", (0, 0), 700, "#FFFFFFA0"),
        node("Hight1", (-190, 170), (150, 150), [image(SHEET + "sparkle")]),
        node("Hight2", (200, -120), (120, 120), [image(SHEET + "sparkle")]),
        # Where the trophy settles: the left end of the best-score box.
        node("jiangbeiYinying", (-282, -20), (560, 560), [image(SHEET + "trophyOutline")], scale=0.22),
        node("jiangbei", (0, 0), (560, 560), [image(SHEET + "trophy")]),
    ])
    daily = button("DailyChangeBtn", (0, DAILY_Y), (430, 136), UI + "btnWood", [
        label("Text", (0, 0), (380, 100), 46),
        node("Mask", (0, 0), (430, 136), [
            image(UI + "btnWood", sliced=True, color="#3A2A20A8"),
            {"type": "CanvasGroup", "blocksRaycasts": False},
            {"type": "SkeletonAnimation", "skeleton": LOCK, "sprites": "@overUIWood"},
        ]),
    ])
    children = [
        node("Title", (0, 641), (760, 170), [image(UI + "panelWood", sliced=True)],
             [label("Text", (0, 0), (680, 120), 84)]),
        box("Rect1", 400, 68, "Score"),
        box("Rect2", 230, 68, "BestScore"),
        node("Rect5", (0, 70), (420, 130), [image(UI + "plateWood", sliced=True)], [
            node("Image", (-90, 0), (110, 110), [image()], [label("Text", (0, 0), (104, 104), 48)]),
            label("Text", (70, 0), (200, 100), 64, align="MiddleLeft"),
        ]),
        node("Rect4", (0, -170), (700, 260), [image(UI + "panelWood", sliced=True)], [
            label("Text", (0, 88), (620, 60), 42, color="#5E3012", outline=None),
            tile("img1", -200),
            tile("img2", 0),
            tile("img3", 200),
            node("Image", (-200, -30), (172, 172), [image(SHEET + "markFrame")]),
        ]),
        button("ReplayBtn", (0, -390), (560, 160), UI + "btnGreen",
               [node("Icon", (0, 0), (96, 96), [image(UI + "iconReplay")])]),
        daily,
        node("BtnRoots", (0, -750), (0, 0), children=[
            round_button("HomeBtn", -270, UI + "iconHome"),
            round_button("EmailBtn", -90, SHEET + "iconMail"),
            round_button("RankBtn", 90, UI + "iconRank"),
            round_button("ShareBtn", 270, SHEET + "iconShare"),
        ]),
        node("Mask", anchorMin=[0, 0], anchorMax=[1, 1], components=[
            image(color="#1A0C02D0", ray=False), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}]),
        trophy,
        node("DailyTutorial", anchorMin=[0, 0], anchorMax=[1, 1], components=[
            {"type": "CanvasGroup", "blocksRaycasts": False}], children=[
            # Scaled up, so that the hole's end size frames the daily button.
            node("HollowOutImg", (0, DAILY_Y), (2000, 3000), [
                image(color="#1A0C02C8", material="@HollowOutDaily")], scale=1.5),
            node("Hand", (90, DAILY_Y - 110), (160, 200), [
                image("@preload/preload.ab:loadingUIWood#turorialhand1")], active=False,
                pivot=[0.31, 0.96]),
        ]),
    ]
    for c in children:
        if c["name"] in ("Mask", "DailyTutorial"):
            c.pop("pos"), c.pop("size")
    return screen("OverUI", "#1A0C02E0", children)


def show20_ui():
    return screen("Show20UI", "#1A0C02E0", [
        rays("Hight", (0, 250), 780),
        rays("Hight (1)", (0, 250), 700, "#FFFFFFA0"),
        node("Stars", (0, 250), (0, 0), children=[
            node("Image", (0, 0), (820, 820), [image(SHEET + "starsA"), {"type": "CanvasGroup"}]),
            node("Image (1)", (0, 0), (820, 820), [image(SHEET + "starsB"), {"type": "CanvasGroup", "alpha": 0}]),
        ]),
        node("Image", (0, 250), (300, 300), [image()], [label("Text", (0, 0), (290, 290), 140)]),
        node("OverTxt", (0, 600), (780, 150), [image(UI + "panelWood", sliced=True)],
             [label("Text", (0, 0), (700, 110), 80)]),
        node("Image (1)", (0, -110), (820, 170), [image(UI + "panelWood", sliced=True)],
             [label("Text", (0, 0), (740, 120), 72)]),
        node("DailyBar", (0, -300), (640, 56), [image(UI + "barSlot", sliced=True)], [
            node("percenter", (0, 0), (626, 40), [
                image(UI + "barFill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)]),
            node("Image (1)", (-76, 0), (96, 96), [image(SHEET + "medal1")]),
            node("Image (3)", (128, 0), (96, 96), [image(SHEET + "medal2")]),
            node("Image (4)", (320, 0), (96, 96), [image(SHEET + "medal3")]),
        ], active=False),
        button("Button (1)", (0, -500), (480, 140), UI + "btnWood", [
            node("Icon", (-160, 0), (80, 80), [image(SHEET + "iconShare")]),
            label("Text (1)", (40, 0), (300, 90), 52),
        ]),
        button("Button", (0, -700), (480, 150), UI + "btnGreen",
               [node("Icon", (0, 0), (96, 96), [image(UI + "iconPlay")])]),
    ])


def rate_ui():
    stars = [button(f"Star{k}", (-280 + 140 * (k - 1), -40), (130, 130), SHEET + "starEmpty",
                    [node("Image", (0, 0), (130, 130), [image(SHEET + "starFull")])], sliced=False)
             for k in range(1, 6)]
    return screen("RateUI", "#1A0C02C8", [
        node("Bg", (0, 40), (820, 860), [image(UI + "panelWood", sliced=True)]),
        node("Title", (0, 370), (0, 0), children=[label("Text", (0, 0), (720, 110), 70)]),
        label("Text", (0, 170), (700, 200), 44, color="#5E3012", outline=None, wrap=True),
        *stars,
        button("Next", (0, -260), (440, 140), UI + "btnWood", [label("Text", (0, 0), (380, 100), 54)]),
    ])


def notify_ui():
    return screen("NotifyUI", "#1A0C02C8", [
        node("Bg", (0, 30), (820, 920), [image(UI + "panelWood", sliced=True)],
             [node("Bell", (0, 300), (180, 180), [image(SHEET + "bell")])]),
        label("Text", (0, 150), (720, 130), 60, wrap=True),
        label("Text1", (0, -10), (700, 170), 44, color="#5E3012", outline=None, wrap=True),
        button("YesBtn", (0, -180), (520, 150), UI + "btnGreen", [label("Text", (0, 0), (460, 100), 56)]),
        button("NoBtn", (0, -320), (440, 120), UI + "btnWood", [label("Text", (0, 0), (380, 90), 46)]),
    ])


for name, make in (("OverUI", over_ui), ("Show20UI", show20_ui), ("RateUI", rate_ui), ("NotifyUI", notify_ui)):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(make(), f, indent=1, ensure_ascii=False)
        f.write("\n")
