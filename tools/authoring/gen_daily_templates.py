#!/usr/bin/env python3
"""Writes the daily-challenge templates of assets/prefabs/dailychallenge.

Run by hand after changing it; its output is committed. Sizes are reference
pixels of the 1080 x 1920 canvas; everything stays within 860 pixels across so
that the narrowest window (9:21, 880 wide) shows it whole.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "prefabs", "dailychallenge")
SHEET = "@dailyWood#"
TEX = "@textures/textures.ab:"
FONT = "@fonts/fonts.ab:DejaVuSansBold"
CJK = "@fonts/fonts.ab:NotoSansCJKBold"
CREAM, BROWN, DARK = "#FFF6DC", "#4A2408", "#5A2C0E"


def node(name, pos=(0, 0), size=(100, 100), components=(), children=(), **extra):
    n = {"name": name, "pos": list(pos), "size": list(size)}
    n.update(extra)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def stretch(name, components=(), children=(), **extra):
    return node(name, size=(0, 0), components=components, children=children, anchorMin=[0, 0], anchorMax=[1, 1],
                **extra)


def image(sprite=None, color=None, sliced=False, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(size, color=CREAM, align="MiddleCenter", outline=BROWN, min_size=20, **extra):
    c = {"type": "Text", "text": "", "fontSize": size, "color": color, "font": FONT, "fallbacks": [CJK],
         "alignment": align, "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False,
         "bestFit": True, "minFontSize": min_size}
    if outline:
        c["outline"] = outline
        c["outlineDistance"] = [3, -3]
    c.update(extra)
    return c


def label(name, pos, size, font_size, **kw):
    return node(name, pos, size, [text(font_size, **kw)])


def button(name, pos, size, sprite, children=(), sliced=False):
    look = image(sprite, sliced=sliced, raycast=True) if sprite else image(color="#00000000", raycast=True)
    return node(name, pos, size, [look, {"type": "Button"},
                                  {"type": "BtnClickEffect"}], children)


def icon_button(name, pos, icon, size=120):
    return button(name, pos, (size, size), SHEET + "btnRound",
                  [node("Icon", size=(size * 0.66, size * 0.66), components=[image(icon)])])


def arrow_button(name, x, facing):
    return button(name, (x, 0), (120, 120), None, [
        node("Icon", size=(96, 96), components=[image(SHEET + "arrow")], scale=[facing, 1])])


def dim_root(name, children):
    return {"name": name, "anchorMin": [0, 0], "anchorMax": [1, 1],
            "components": [image(color="#1A0C02B3", raycast=True)], "children": children}


def calendar():
    cells_h = 5 * 136
    month = node("month", (0, 560), (480, 96), [text(64, min_size=30)], [
        node("trophyLight", (0, 170), (300, 300), [image(SHEET + "light")]),
        node("trophy", (0, 170), (170, 170), [image(TEX + "otherUI3#trophy1")], [
            label("Text", (0, -104), (160, 50), 38, min_size=20)]),
        arrow_button("leftBtn", -330, 1),
        arrow_button("rightBtn", 330, -1),
    ])
    down = node("down", (0, -560), (860, 420), children=[
        node("bar", (0, 150), (640, 52), [image(SHEET + "barSlot", sliced=True)], [
            node("percenter", (0, 0), (616, 34), [image(SHEET + "barFill", imageType="Filled",
                                                        fillMethod="Horizontal", fillOrigin=0, fillAmount=0)])]),
        node("Unsolved", (0, 62), (640, 80), children=[
            label("Text", (-90, 0), (440, 72), 44, align="MiddleRight", min_size=22),
            label("num", (200, 0), (90, 72), 56, color="#FFE27A", align="MiddleLeft")]),
        button("StartBtn", (0, -88), (420, 150), TEX + "otherUIWood#Play-kuaiwood", [
            label("Text", (0, 4), (360, 100), 60, outline="#0F8415", min_size=28)], sliced=True),
        icon_button("RankBtn", (-330, -88), SHEET + "iconPodium", 130),
        icon_button("InfoBtn", (330, -88), SHEET + "iconInfo", 130),
    ])
    return dim_root("DailyChallengeUI", [
        node("panel", (0, 10), (860, 1660), [image(SHEET + "panelWood", sliced=True)]),
        node("grid", (0, 110), (840, cells_h + 24), [image(SHEET + "plateWood", sliced=True)]),
        node("middle", (0, 110), (840, cells_h)),
        node("select", (0, 0), (132, 132), [image(SHEET + "selectDay")]),
        icon_button("CloseBtn", (-340, 750), SHEET + "iconClose", 130),
        button("TrophyBtn", (325, 750), (150, 150), SHEET + "btnRound", [
            node("Icon", size=(110, 110), components=[image(TEX + "otherUI3#trophy1")])]),
        month,
        down,
        node("Tutorial", (0, -760), (420, 300), active=False, children=[
            node("Hand", (60, -40), (160, 200), [image("@preload/preload.ab:loadingUIWood#turorialhand1")])]),
    ])


def day_cell():
    return {"name": "DailyChallengeItem", "size": [116, 116],
            "components": [image(color="#00000000", raycast=True), {"type": "Button"}],
            "children": [
                node("bg", size=(112, 112), components=[image(SHEET + "cellDay")]),
                label("Text", (0, 6), (100, 70), 46, min_size=24),
                node("medal", (32, -32), (66, 66), [image(TEX + "otherUI2#img_Medal")], active=False),
            ]}


def task_list():
    rows = []
    for i in range(1, 7):
        rows.append(button("task%d" % i, (0, 440 - (i - 1) * 160), (740, 148), SHEET + "plateWood", [
            node("itemImg", (-300, 0), (116, 116), [image(TEX + "blocksWood#item20wood")]),
            label("itemNum", (-300, 0), (104, 80), 48, color="#FFFFFF"),
            label("middleTxt1", (-60, 30), (300, 56), 38, align="MiddleLeft", min_size=18),
            label("middleTxt2", (-60, -30), (300, 56), 42, color="#FFE27A", align="MiddleLeft", min_size=18),
            node("right", (230, 14), (230, 96), [image(TEX + "otherUI2#btn_vip_play", sliced=True)], [
                label("btnTxt", (0, 2), (200, 70), 40, min_size=18),
                label("rewardtxt", (0, -74), (230, 44), 30, color="#FFE27A", min_size=14)]),
        ], sliced=True))
    rows.append(label("Text", (0, -520), (720, 100), 38, min_size=18))
    return dim_root("DailyPlayUI", [
        node("Bg", (0, -20), (840, 1500), [image(SHEET + "panelWood", sliced=True)], [
            node("ScrollView", (0, -90), (760, 1160), children=[
                stretch("Viewport", children=[node("Content", (0, 0), (760, 1160), children=rows)])])]),
        label("title", (0, 630), (560, 110), 72, min_size=30),
        icon_button("CloseBtn", (350, 680), SHEET + "iconClose", 120),
    ])


def statistics():
    rows, y = [], 480
    def heading(name, y):
        return node(name, (0, y), (740, 96), [image(SHEET + "plateWood", sliced=True)], [
            label("Text", (0, 0), (700, 80), 48, color="#FFE27A", min_size=22)])
    def item(i, y):
        return node("item%d" % i, (0, y), (740, 92), children=[
            label("txt1", (-90, 0), (540, 80), 38, align="MiddleLeft", min_size=16),
            label("txt2", (270, 0), (180, 80), 44, color="#FFE27A", align="MiddleRight", min_size=18)])
    rows.append(heading("bg1", y)); y -= 104
    for i in (1, 2):
        rows.append(item(i, y)); y -= 96
    y -= 14
    rows.append(heading("bg2", y)); y -= 104
    for i in range(3, 10):
        rows.append(item(i, y)); y -= 96
    return dim_root("DailyChallengeInfo", [
        node("Bg", (0, 0), (840, 1340), [image(SHEET + "panelWood", sliced=True)]),
        node("Scroll View", (0, -10), (760, 1200), children=[
            stretch("Viewport", children=[node("Content", (0, 0), (760, 1200), children=rows)])]),
        icon_button("CloseBtn", (350, 620), SHEET + "iconClose", 120),
    ])


def trophies():
    items = []
    for i in range(12):
        col, row = i % 3, i // 3
        items.append(button(str(i), ((col - 1) * 250, 330 - row * 230), (220, 220), SHEET + "cellDay", [
            node("Image", (0, 18), (150, 150), [image(TEX + "otherUI3#trophy%d" % (i + 1))]),
            label("Text", (0, -84), (220, 50), 34, min_size=16)]))
    return {"name": "DailyChallengeTrophy", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "components": [image(color="#1A0C0299", raycast=True)],
            "children": [node("bg", (0, 0), (840, 1260), [image(SHEET + "panelWood", sliced=True)], [
                label("title", (0, 540), (560, 100), 68, min_size=30),
                label("Year", (0, 450), (300, 70), 46, color="#FFE27A"),
                icon_button("CloseBtn", (350, 540), SHEET + "iconClose", 120),
                node("Scroll View", (0, -100), (760, 940), children=[
                    stretch("Viewport", children=[node("Content", size=(760, 940), children=[
                        node("DailyChangeTrophyItem", size=(760, 940), children=[
                            node("Trophy", size=(760, 940), children=items)])])])])])]}


def rank():
    row_w, row_h, gap = 760, 110, 10
    content = node("Content", (0, 0), (row_w, 0), anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1])
    return dim_root("DailyRankUI", [
        node("Bg", (0, -20), (840, 1420), [image(SHEET + "panelWood", sliced=True)], [
            label("Text", (0, 610), (560, 100), 68, min_size=30),
            node("myRank", (0, 470), (760, 130), [image(SHEET + "plateWood", sliced=True)], rank_row_parts()),
            node("ScrollView", (0, -130), (760, 1040), [
                {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
                 "vertical": True, "movementType": "Elastic"},
                {"type": "ScrollContent", "MaxPerLine": 1, "CellWidth": row_w, "CellHeight": row_h,
                 "CellWidthSpace": 0, "CellHeightSpace": gap, "MyScrollDir": "Vertical",
                 "MyScrollContent": "Viewport/Content", "ItemTemplate": "@DailyRankItem", "ViewCount": 10},
                {"type": "ScrollMain"}], [
                stretch("Viewport", [image(color="#00000001", raycast=True), {"type": "Mask"}], [content])]),
        ]),
        icon_button("CloseBtn", (350, 680), SHEET + "iconClose", 120),
    ])


def rank_row_parts():
    return [
        node("medal", (-320, 0), (84, 84), [image(TEX + "otherUI2#img_gold medal")]),
        label("index", (-210, 0), (110, 80), 46, color="#FFE27A"),
        label("name", (20, 0), (340, 80), 40, align="MiddleLeft", min_size=18, richText=False),
        label("score", (290, 0), (140, 80), 46, color="#FFE27A", align="MiddleRight"),
    ]


def rank_item():
    return {"name": "DailyRankItem", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [760, 110],
            "components": [image(SHEET + "plateWood", sliced=True)],
            "children": rank_row_parts()}


SPRITES = [
    ("panelWood", [240, 240], [64, 64, 64, 64]), ("plateWood", [160, 100], [40, 40, 40, 40]),
    ("btnRound", [120, 120], None), ("iconClose", [96, 96], None), ("iconPodium", [96, 96], None),
    ("iconInfo", [96, 96], None), ("barSlot", [120, 48], [24, 22, 24, 22]), ("barFill", [120, 48], None),
    ("cellDay", [120, 120], None), ("selectDay", [140, 140], None), ("arrow", [96, 96], None),
    ("light", [256, 256], None),
]


def main():
    templates = {"DailyChallengeUI": calendar(), "DailyChallengeItem": day_cell(), "DailyPlayUI": task_list(),
                 "DailyChallengeInfo": statistics(), "DailyChallengeTrophy": trophies(), "DailyRankUI": rank(),
                 "DailyRankItem": rank_item()}
    sheet = []
    for name, size, border in SPRITES:
        s = {"name": name, "svg": name + ".svg", "size": size}
        if border:
            s["border"] = border
        sheet.append(s)
    assets = [{"name": "dailyWood", "type": "sheet", "sprites": sheet}]
    for name, tree in templates.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(tree, f, indent=1, ensure_ascii=False)
            f.write("\n")
        assets.append({"name": name, "type": "template", "file": name + ".json"})
    with open(os.path.join(OUT, "bundle.json"), "w") as f:
        json.dump({"assets": assets}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
