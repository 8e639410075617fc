#!/usr/bin/env python3
"""Makes the six skin files of the program in our skin format (see src/skin_engine/skin_file.h).

    tools/skins/make_skins.py [OUTPUT_DIR]     (default: resources/skins)

The files are committed; run this again after changing a colour here.
"""
import os
import struct
import sys

# The colour slots, in the order of SkinColour in skin_file.h.
SLOTS = [
    "caption_top", "caption_bottom", "caption_inactive_top", "caption_inactive_bottom",
    "caption_text", "caption_inactive_text", "caption_line",
    "frame_outer", "frame", "frame_inactive", "frame_inner",
    "background", "text",
    "button_top", "button_bottom", "button_border", "button_text",
    "button_hot_top", "button_hot_bottom", "button_pressed_top", "button_pressed_bottom",
    "button_disabled_text",
    "edit_background", "edit_text", "edit_border", "read_only_background",
    "caption_button", "caption_button_hot", "caption_button_pressed", "caption_button_glyph",
    "close_button_hot", "focus",
]

GRADIENT, GLASS, STRIPES, FLOW = 0, 1, 2, 3

SKINS = [
    dict(file="zhongguo_dahong", name="中国大红", id=1, style=GLASS, radius=4, round=0, gloss=45,
         colours=dict(
             caption_top=(232, 48, 36), caption_bottom=(158, 8, 8),
             caption_inactive_top=(206, 126, 116), caption_inactive_bottom=(172, 96, 90),
             caption_text=(255, 226, 122), caption_inactive_text=(252, 234, 214),
             caption_line=(250, 200, 60),
             frame_outer=(104, 0, 0), frame=(186, 20, 18), frame_inactive=(176, 112, 106),
             frame_inner=(246, 196, 62),
             background=(253, 234, 222), text=(122, 0, 0),
             button_top=(242, 78, 56), button_bottom=(182, 18, 14), button_border=(128, 0, 0),
             button_text=(255, 242, 204),
             button_hot_top=(255, 112, 80), button_hot_bottom=(214, 40, 24),
             button_pressed_top=(150, 8, 4), button_pressed_bottom=(206, 48, 30),
             button_disabled_text=(236, 176, 164),
             edit_background=(255, 250, 244), edit_text=(84, 0, 0), edit_border=(190, 40, 30),
             read_only_background=(250, 226, 214),
             caption_button=(198, 30, 24), caption_button_hot=(236, 84, 60),
             caption_button_pressed=(132, 4, 4), caption_button_glyph=(255, 226, 122),
             close_button_hot=(255, 150, 40), focus=(246, 196, 62))),
    dict(file="wenxin_jiayuan", name="温馨家园", id=2, style=GRADIENT, radius=6, round=1, gloss=30,
         colours=dict(
             caption_top=(255, 178, 92), caption_bottom=(232, 116, 38),
             caption_inactive_top=(232, 206, 178), caption_inactive_bottom=(214, 182, 150),
             caption_text=(255, 255, 255), caption_inactive_text=(252, 244, 234),
             caption_line=(255, 232, 176),
             frame_outer=(164, 86, 28), frame=(240, 150, 70), frame_inactive=(222, 192, 162),
             frame_inner=(255, 222, 172),
             background=(255, 246, 230), text=(92, 50, 18),
             button_top=(255, 238, 204), button_bottom=(250, 200, 140), button_border=(200, 128, 58),
             button_text=(92, 46, 10),
             button_hot_top=(255, 246, 218), button_hot_bottom=(255, 216, 160),
             button_pressed_top=(238, 176, 108), button_pressed_bottom=(255, 220, 170),
             button_disabled_text=(184, 152, 122),
             edit_background=(255, 253, 245), edit_text=(72, 40, 10), edit_border=(222, 150, 80),
             read_only_background=(250, 238, 216),
             caption_button=(246, 158, 72), caption_button_hot=(255, 196, 122),
             caption_button_pressed=(208, 108, 38), caption_button_glyph=(255, 255, 255),
             close_button_hot=(228, 78, 40), focus=(220, 120, 40))),
    dict(file="meili_heise", name="美丽黑色", id=3, style=GLASS, radius=3, round=0, gloss=50,
         colours=dict(
             caption_top=(84, 84, 90), caption_bottom=(8, 8, 10),
             caption_inactive_top=(112, 112, 112), caption_inactive_bottom=(72, 72, 72),
             caption_text=(242, 242, 242), caption_inactive_text=(172, 172, 172),
             caption_line=(150, 150, 162),
             frame_outer=(0, 0, 0), frame=(34, 34, 38), frame_inactive=(90, 90, 90),
             frame_inner=(104, 104, 114),
             background=(46, 46, 50), text=(232, 232, 232),
             button_top=(96, 96, 102), button_bottom=(38, 38, 42), button_border=(8, 8, 8),
             button_text=(246, 246, 246),
             button_hot_top=(124, 124, 132), button_hot_bottom=(60, 60, 66),
             button_pressed_top=(28, 28, 30), button_pressed_bottom=(72, 72, 78),
             button_disabled_text=(120, 120, 120),
             edit_background=(24, 24, 28), edit_text=(242, 242, 242), edit_border=(112, 112, 124),
             read_only_background=(60, 60, 64),
             caption_button=(58, 58, 62), caption_button_hot=(102, 102, 110),
             caption_button_pressed=(18, 18, 18), caption_button_glyph=(232, 232, 232),
             close_button_hot=(200, 40, 40), focus=(162, 162, 172))),
    dict(file="qq2008", name="QQ2008", id=4, style=GLASS, radius=8, round=1, gloss=60,
         colours=dict(
             caption_top=(124, 194, 252), caption_bottom=(36, 116, 218),
             caption_inactive_top=(172, 202, 232), caption_inactive_bottom=(140, 170, 206),
             caption_text=(255, 255, 255), caption_inactive_text=(236, 242, 250),
             caption_line=(204, 232, 255),
             frame_outer=(28, 78, 158), frame=(70, 150, 236), frame_inactive=(150, 180, 214),
             frame_inner=(182, 222, 255),
             background=(226, 240, 255), text=(10, 40, 92),
             button_top=(250, 252, 255), button_bottom=(198, 224, 250), button_border=(88, 138, 200),
             button_text=(10, 40, 92),
             button_hot_top=(255, 255, 255), button_hot_bottom=(168, 214, 255),
             button_pressed_top=(148, 194, 240), button_pressed_bottom=(202, 228, 255),
             button_disabled_text=(140, 160, 190),
             edit_background=(255, 255, 255), edit_text=(0, 30, 80), edit_border=(110, 160, 222),
             read_only_background=(236, 244, 255),
             caption_button=(88, 160, 236), caption_button_hot=(142, 202, 255),
             caption_button_pressed=(28, 98, 188), caption_button_glyph=(255, 255, 255),
             close_button_hot=(230, 72, 60), focus=(60, 130, 220))),
    dict(file="zise_liuguang", name="紫色流光", id=5, style=FLOW, radius=5, round=0, gloss=35,
         colours=dict(
             caption_top=(88, 18, 140), caption_bottom=(204, 112, 232),
             caption_inactive_top=(150, 122, 170), caption_inactive_bottom=(192, 172, 206),
             caption_text=(255, 255, 255), caption_inactive_text=(236, 226, 242),
             caption_line=(232, 192, 255),
             frame_outer=(48, 0, 80), frame=(120, 50, 170), frame_inactive=(170, 150, 186),
             frame_inner=(212, 172, 242),
             background=(244, 236, 250), text=(62, 10, 92),
             button_top=(236, 216, 250), button_bottom=(190, 150, 226), button_border=(110, 60, 160),
             button_text=(50, 0, 80),
             button_hot_top=(246, 232, 255), button_hot_bottom=(212, 172, 242),
             button_pressed_top=(160, 110, 206), button_pressed_bottom=(202, 162, 236),
             button_disabled_text=(162, 142, 182),
             edit_background=(253, 250, 255), edit_text=(50, 10, 80), edit_border=(150, 100, 200),
             read_only_background=(238, 228, 248),
             caption_button=(140, 70, 190), caption_button_hot=(182, 122, 226),
             caption_button_pressed=(80, 20, 120), caption_button_glyph=(255, 255, 255),
             close_button_hot=(222, 60, 122), focus=(150, 80, 210))),
    dict(file="qicai_tiaofu", name="七彩条幅", id=6, style=STRIPES, radius=2, round=0, gloss=25,
         stripes=[(230, 50, 50), (245, 140, 30), (240, 210, 40), (60, 180, 75), (40, 180, 200),
                  (50, 100, 210), (140, 70, 190)],
         colours=dict(
             caption_top=(230, 50, 50), caption_bottom=(140, 70, 190),
             caption_inactive_top=(190, 190, 196), caption_inactive_bottom=(150, 150, 158),
             caption_text=(255, 255, 255), caption_inactive_text=(246, 246, 246),
             caption_line=(240, 210, 40),
             frame_outer=(40, 40, 48), frame=(72, 72, 84), frame_inactive=(150, 150, 158),
             frame_inner=(240, 210, 40),
             background=(250, 250, 240), text=(30, 30, 30),
             button_top=(204, 242, 204), button_bottom=(120, 200, 130), button_border=(40, 140, 60),
             button_text=(10, 60, 20),
             button_hot_top=(228, 252, 228), button_hot_bottom=(150, 222, 160),
             button_pressed_top=(90, 170, 100), button_pressed_bottom=(142, 212, 152),
             button_disabled_text=(130, 160, 136),
             edit_background=(255, 255, 255), edit_text=(0, 0, 0), edit_border=(50, 100, 210),
             read_only_background=(246, 246, 236),
             caption_button=(60, 60, 72), caption_button_hot=(104, 104, 116),
             caption_button_pressed=(28, 28, 34), caption_button_glyph=(255, 255, 255),
             close_button_hot=(230, 50, 50), focus=(50, 100, 210))),
]


def colour(rgb):
    r, g, b = rgb
    return r | g << 8 | b << 16


def record(tag, payload):
    return struct.pack("<HH", tag, len(payload)) + payload


def fnv1a(data):
    h = 2166136261
    for byte in data:
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return h


def skin_file(skin):
    assert sorted(skin["colours"]) == sorted(SLOTS), skin["file"]
    records = [
        record(1, skin["name"].encode("utf-16-le")),
        record(2, b"".join(struct.pack("<I", colour(skin["colours"][s])) for s in SLOTS)),
        record(3, bytes([skin["id"], skin["style"], skin["radius"], skin["round"], skin["gloss"]])),
    ]
    if "stripes" in skin:
        records.append(record(4, b"".join(struct.pack("<I", colour(c)) for c in skin["stripes"])))
    body = struct.pack("<HHI", 1, len(records), 0) + b"".join(records)
    length = 16 + len(body)
    return b"PDSKIN\x1a\x01" + struct.pack("<II", length, fnv1a(body)) + body


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "skins")
    os.makedirs(out, exist_ok=True)
    for skin in SKINS:
        with open(os.path.join(out, skin["file"] + ".pdskin"), "wb") as f:
            f.write(skin_file(skin))


if __name__ == "__main__":
    main()
