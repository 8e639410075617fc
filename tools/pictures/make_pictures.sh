#!/usr/bin/env bash
# Draws the program's built-in pictures with ImageMagick and the WenQuanYi Zen Hei font: the
# stage background, the picture buttons and the panel faces of the draw screen. Writes them to
# resources/pictures/ (or the folder given as the first argument). The build uses the committed
# files; run this only to remake them, then look at them and commit.
set -euo pipefail
export LC_ALL=C.UTF-8  # the Chinese words are split into characters below

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=${1:-$ROOT/resources/pictures}
FONT=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

if command -v magick >/dev/null 2>&1; then
  IM=(magick)
elif command -v convert >/dev/null 2>&1; then
  IM=(convert)
else
  echo "ImageMagick is missing (scripts/setup installs it)" >&2
  exit 1
fi
[ -f "$FONT" ] || { echo "the font $FONT is missing (fonts-wqy-zenhei)" >&2; exit 1; }

mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

im() { "${IM[@]}" "$@"; }

# Final writers: GIF with one 256-colour table and no transparency; PNG as opaque RGB without
# time stamps; both reproducible from run to run.
write_gif() { im "$1" -alpha off +dither -colors 256 "GIF:$2"; }
write_png() { im "$1" -alpha off -strip -define png:exclude-chunks=date,time "PNG24:$2"; }

# Keeps the parts of image $1 that mask $2 (white) covers; writes $3.
masked() { im "$1" -alpha off "$2" -alpha off -compose copy_opacity -composite "$3"; }

# ---- The start/stop button: a glossy round button on the grey of the button panel ----------

# round_button BASE LIGHT DARK TEXT OUT: drawn four times larger, then reduced to 99 x 73.
round_button() {
  local base=$1 light=$2 dark=$3 text=$4 out=$5 t="$WORK/round"
  mkdir -p "$t"
  im -size 396x292 xc:'#BBBBBB' "$t/ground.miff"
  im -size 396x292 xc:none -fill 'rgba(0,0,0,0.55)' -draw "circle 198,156 198,290" \
     -blur 0x10 "$t/shadow.miff"
  im -size 396x292 xc:none -fill "$dark" -draw "circle 198,146 198,278" "$t/rim.miff"
  im -size 300x300 radial-gradient:"$light"-"$base" -gravity center -crop 248x248+0+26 +repage \
     "$t/gradient.miff"
  im -size 248x248 xc:black -fill white -draw "circle 124,124 124,0" "$t/body_mask.miff"
  masked "$t/gradient.miff" "$t/body_mask.miff" "$t/body.miff"
  im -size 200x120 gradient:'rgba(255,255,255,0.85)'-'rgba(255,255,255,0.08)' "$t/gloss.miff"
  im -size 200x120 xc:black -fill white -draw "ellipse 100,60 98,58 0,360" "$t/gloss_shape.miff"
  im "$t/gloss.miff" -alpha extract "$t/gloss_shape.miff" -compose multiply -composite \
     "$t/gloss_mask.miff"
  masked "$t/gloss.miff" "$t/gloss_mask.miff" "$t/gloss_cut.miff"
  im -size 396x292 xc:none -font "$FONT" -pointsize 88 -gravity center -fill "$dark" \
     -stroke "$dark" -strokewidth 6 -annotate +0+12 "$text" -blur 0x4 "$t/text_shadow.miff"
  im -size 396x292 xc:none -font "$FONT" -pointsize 88 -gravity center -fill white \
     -stroke white -strokewidth 3 -annotate +0+6 "$text" "$t/text.miff"
  im "$t/ground.miff" "$t/shadow.miff" -compose over -composite "$t/rim.miff" -composite \
     "$t/body.miff" -geometry +74+22 -composite "$t/gloss_cut.miff" -geometry +98+30 -composite \
     "$t/text_shadow.miff" -geometry +0+0 -composite "$t/text.miff" -composite \
     -filter Triangle -resize 99x73 "$t/button.miff"
  write_gif "$t/button.miff" "$out"
}

round_button '#F10000' '#FF7A6E' '#8A0000' '开始' "$OUT/start.gif"
round_button '#F10080' '#FF7CC4' '#8A0049' '开始' "$OUT/start_highlight.gif"
round_button '#F1AC00' '#FFE07A' '#8A5C00' '停止' "$OUT/stop.gif"

# ---- The two wide buttons: glossy rounded buttons of 119 x 34 ------------------------------

# pill_button TOP BOTTOM BORDER INK SHADE TEXT OUT: the shape drawn four times larger and
# reduced; the words written at their final size so that they stay crisp.
pill_button() {
  local top=$1 bottom=$2 border=$3 ink=$4 shade=$5 text=$6 out=$7 t="$WORK/pill"
  mkdir -p "$t"
  im -size 476x136 xc:'#BBBBBB' "$t/ground.miff"
  im -size 476x136 xc:none -fill 'rgba(0,0,0,0.45)' -draw "roundrectangle 6,10 469,133 44,44" \
     -blur 0x5 "$t/shadow.miff"
  im -size 476x136 xc:none -fill "$border" -draw "roundrectangle 4,4 471,127 44,44" "$t/rim.miff"
  im -size 460x116 gradient:"$top"-"$bottom" "$t/gradient.miff"
  im -size 460x116 xc:black -fill white -draw "roundrectangle 0,0 459,115 38,38" "$t/mask.miff"
  masked "$t/gradient.miff" "$t/mask.miff" "$t/body.miff"
  im -size 440x52 gradient:'rgba(255,255,255,0.75)'-'rgba(255,255,255,0.10)' "$t/gloss.miff"
  im -size 440x52 xc:black -fill white -draw "roundrectangle 0,0 439,60 30,30" \
     "$t/gloss_shape.miff"
  im "$t/gloss.miff" -alpha extract "$t/gloss_shape.miff" -compose multiply -composite \
     "$t/gloss_mask.miff"
  masked "$t/gloss.miff" "$t/gloss_mask.miff" "$t/gloss_cut.miff"
  im "$t/ground.miff" "$t/shadow.miff" -compose over -composite "$t/rim.miff" -composite \
     "$t/body.miff" -geometry +8+8 -composite "$t/gloss_cut.miff" -geometry +18+12 -composite \
     -filter Triangle -resize 119x34\! \
     -font "$FONT" -pointsize 15 -gravity center \
     -fill "$shade" -annotate +1+1 "$text" -fill "$ink" -annotate +0+0 "$text" "$t/button.miff"
  write_gif "$t/button.miff" "$out"
}

# 超级按钮_有请下一位领导: green, red, orange, in the order the button stores them.
pill_button '#5FD35F' '#0E8A0E' '#075207' white '#063d06' '有请下一位领导' \
  "$OUT/next_leader_green.gif"
pill_button '#FF6B6B' '#C80000' '#6E0000' white '#5a0000' '有请下一位领导' \
  "$OUT/next_leader_red.gif"
pill_button '#FFC061' '#F07800' '#8A4500' white '#6e3600' '有请下一位领导' \
  "$OUT/next_leader_orange.gif"
# 超级按钮_抽奖数据初始化: purple, black, light grey (dark words on the light button).
pill_button '#B77BE0' '#6A1FA0' '#3B0E5C' white '#2e0a48' '摇奖数据初始化' \
  "$OUT/reset_purple.gif"
pill_button '#6A6A6A' '#111111' '#000000' white '#000000' '摇奖数据初始化' \
  "$OUT/reset_black.gif"
pill_button '#FAFAFA' '#CDCDCD' '#8C8C8C' '#333333' '#FFFFFF' '摇奖数据初始化' \
  "$OUT/reset_grey.gif"

# ---- Panel faces: light grey rounded panels, some with a coloured title bar ---------------

PANEL_BORDER='#9C9C9C'
PANEL_FILL='#EEEEEE'
FLOOR_GROUND='#D2D2D2'  # the floor of the background, around the lower panels
WALL_GROUND='#B3121B'   # the red wall, around the round counter

# panel_face W H LEFT TOP RIGHT BOTTOM RADIUS GROUND FILL OUT [BAR_TOP BAR_BOTTOM BAR_HEIGHT TITLE]
# The rounded panel covers LEFT..RIGHT and TOP..BOTTOM, the part of the picture that its box
# shows; the ground fills the corners. Drawn four times larger, then reduced; the title is
# written at the final size.
panel_face() {
  local w=$1 h=$2 l=$3 tp=$4 r=$5 b=$6 radius=$7 ground=$8 fill=$9 out=${10}
  local bar_top=${11:-} bar_bottom=${12:-} bar_height=${13:-0} title=${14:-} t="$WORK/face"
  mkdir -p "$t"
  local W=$((w * 4)) H=$((h * 4)) L=$((l * 4)) T=$((tp * 4)) R=$((r * 4 + 3)) B=$((b * 4 + 3))
  local RAD=$((radius * 4))
  im -size ${W}x${H} xc:"$ground" \
     -fill "$PANEL_BORDER" -draw "roundrectangle $L,$T $R,$B $RAD,$RAD" \
     -fill '#FFFFFF' -draw "roundrectangle $((L + 4)),$((T + 4)) $((R - 4)),$((B - 4)) $((RAD - 4)),$((RAD - 4))" \
     -fill "$fill" -draw "roundrectangle $((L + 8)),$((T + 8)) $((R - 4)),$((B - 6)) $((RAD - 6)),$((RAD - 6))" \
     "$t/panel.miff"
  if [ -n "$title" ]; then
    local BW=$((R - L - 7)) BH=$((bar_height * 4))
    im -size ${BW}x${BH} gradient:"$bar_top"-"$bar_bottom" "$t/bar_colour.miff"
    im -size ${BW}x${BH} xc:black -fill white \
       -draw "roundrectangle 0,0 $((BW - 1)),$((BH + RAD)) $((RAD - 4)),$((RAD - 4))" "$t/bar_mask.miff"
    masked "$t/bar_colour.miff" "$t/bar_mask.miff" "$t/bar.miff"
    im -size ${BW}x$((BH / 2)) gradient:'rgba(255,255,255,0.45)'-'rgba(255,255,255,0.05)' \
       "$t/bar_gloss.miff"
    im "$t/panel.miff" "$t/bar.miff" -geometry +$((L + 4))+$((T + 4)) -compose over -composite \
       "$t/bar_gloss.miff" -geometry +$((L + 4))+$((T + 4)) -composite \
       -fill '#F2C14E' -draw "rectangle $((L + 4)),$((T + 4 + BH)) $((R - 4)),$((T + 4 + BH + 5))" \
       "$t/panel.miff"
  fi
  im "$t/panel.miff" -filter Triangle -resize "${w}x${h}!" "$t/small.miff"
  if [ -n "$title" ]; then
    local cx=$(((l + r) / 2 - w / 2)) cy=$((tp + 1 + bar_height / 2 - h / 2)) at shadow_at
    at=$(printf '%+d%+d' "$cx" "$cy")
    shadow_at=$(printf '%+d%+d' $((cx + 1)) $((cy + 1)))
    im "$t/small.miff" -font "$FONT" -pointsize 16 -gravity center \
       -fill 'rgba(70,0,0,0.75)' -annotate "$shadow_at" "$title" \
       -fill white -annotate "$at" "$title" "$t/small.miff"
  fi
  write_png "$t/small.miff" "$out"
}

# 图片框_抽奖信息显示 and 图片框_中奖人员临时表: shown at their own size, shifted left by 6
# and 5 pixels and up by 2 inside their 263-wide panels.
panel_face 276 176 6 2 268 173 10 "$FLOOR_GROUND" "$PANEL_FILL" "$OUT/panel_statistics.png" \
  '#EE4242' '#B00A10' 34 '中奖人员信息统计'
panel_face 276 176 5 2 267 173 10 "$FLOOR_GROUND" "$PANEL_FILL" "$OUT/panel_round_list.png" \
  '#FFB050' '#E06A00' 34 '中奖人员临时表'
# 图片框_抽奖信息录入 and 图片框_所有中奖人员信息表: stretched to boxes that reach 6 and 15
# pixels beyond their panels on either side.
panel_face 266 176 6 1 259 174 10 "$FLOOR_GROUND" "$PANEL_FILL" "$OUT/panel_inputs.png"
panel_face 717 176 15 1 701 174 10 "$FLOOR_GROUND" "$PANEL_FILL" "$OUT/panel_winners.png"
# 图片框_本次抽奖累计: over the red wall, shifted by one pixel inside its panel.
panel_face 183 40 1 1 181 38 8 "$WALL_GROUND" '#ECECEC' "$OUT/panel_counter.png"

# 图片框_所有中奖人员信息外形框_文字: "中奖人员信息表" top to bottom in grey, on the panel's fill.
vertical_words() {
  local t="$WORK/words" text='中奖人员信息表' args=() i
  mkdir -p "$t"
  for ((i = 0; i < ${#text}; i++)); do
    local y=$((2 + i * 195 / 10))
    args+=(-fill '#FFFFFF' -annotate "+1+$((y + 1))" "${text:i:1}")
    args+=(-fill '#707070' -annotate "+0+$y" "${text:i:1}")
  done
  im -size 25x138 xc:"$PANEL_FILL" -font "$FONT" -pointsize 17 -gravity north "${args[@]}" \
     "$t/words.miff"
  write_png "$t/words.miff" "$OUT/panel_winners_text.png"
}
vertical_words

# ---- The default background: a festive stage, 1024 x 768 --------------------------------
# A red wall with lanterns and a valance over the upper half, a light grey floor over the
# lower half, a round red stage in the middle with a red carpet over three steps, balloons on
# the left and a microphone on a stand on the right. The middle of the wall stays calm: the
# titles, the name line and the marquee are written over it.

BG_W=1024
BG_H=768
HORIZON=384

# lantern OUT: a red lantern with gold caps, a gold 福 and a tassel, on a 140 x 200 canvas.
lantern() {
  local t="$WORK/lantern"
  mkdir -p "$t"
  im -size 92x100 radial-gradient:'#FFC070'-'#E0141C' "$t/body_colour.miff"
  im -size 92x100 xc:black -fill white -draw "ellipse 46,50 45,49 0,360" "$t/body_mask.miff"
  im "$t/body_colour.miff" -fill none -stroke 'rgba(150,20,10,0.8)' -strokewidth 1.6 \
     -draw "ellipse 46,50 30,49 0,360" -draw "ellipse 46,50 13,49 0,360" \
     -draw "line 46,1 46,99" "$t/ribbed.miff"
  masked "$t/ribbed.miff" "$t/body_mask.miff" "$t/body.miff"
  im -size 140x200 xc:none -fill 'rgba(255,190,60,0.55)' -draw "ellipse 70,86 54,58 0,360" \
     -blur 0x10 \
     -stroke '#8A6A1A' -strokewidth 2 -draw "line 70,0 70,34" \
     "$t/body.miff" -geometry +24+36 -composite \
     -fill none -stroke '#7A0008' -strokewidth 1.2 -draw "ellipse 70,86 45,49 0,360" \
     -stroke '#7A5410' -strokewidth 1 -fill '#F5C542' \
     -draw "roundrectangle 50,30 90,42 3,3" -draw "roundrectangle 52,132 88,144 3,3" \
     -stroke none -fill '#FFE38A' -draw "rectangle 52,32 88,34" -draw "rectangle 54,134 86,136" \
     -font "$FONT" -pointsize 34 -gravity north \
     -fill '#5A0008' -annotate +1+69 '福' -fill '#FFD23A' -annotate +0+67 '福' \
     -gravity northwest \
     -stroke '#E8B53A' -strokewidth 2 -draw "line 70,144 70,156" \
     -stroke none -fill '#E8B53A' -draw "circle 70,158 70,162" \
     -fill '#D0101E' -draw "polygon 64,162 76,162 80,190 60,190" \
     -stroke '#F5C542' -strokewidth 1 -draw "line 64,166 62,188" -draw "line 68,166 67,189" \
     -draw "line 72,166 73,189" -draw "line 76,166 78,188" \
     "$1"
}

# balloon LIGHT BASE DARK OUT: a shiny balloon of 48 x 60 with its knot, on a 48 x 66 canvas.
balloon() {
  local t="$WORK/balloon"
  mkdir -p "$t"
  im -size 80x96 radial-gradient:"$1"-"$2" -crop 48x60+22+26 +repage "$t/colour.miff"
  im -size 48x60 xc:black -fill white -draw "ellipse 24,30 23.5,29.5 0,360" "$t/mask.miff"
  masked "$t/colour.miff" "$t/mask.miff" "$t/body.miff"
  im -size 48x66 xc:none "$t/body.miff" -geometry +0+0 -compose over -composite \
     -fill "$3" -draw "polygon 20,62 28,62 24,57" \
     -fill 'rgba(255,255,255,0.75)' -draw "ellipse 15,17 5,9 0,360" \
     -fill none -stroke "$3" -strokewidth 1 -draw "ellipse 24,30 23.5,29.5 0,360" "$4"
}

background() {
  local t="$WORK/stage"
  mkdir -p "$t"

  # The wall: deep red, darker at the top, with the soft folds of a draped cloth.
  im -size ${BG_W}x${HORIZON} gradient:'#6E0008'-'#C8141E' "$t/wall_colour.miff"
  im -size ${BG_W}x1 xc: \
     -fx '0.5+0.3*sin(i/1024*2*pi*14)+0.2*sin(i/1024*2*pi*31+1.3)' \
     -scale ${BG_W}x${HORIZON}\! +level 38%,62% "$t/folds.miff"
  im "$t/wall_colour.miff" "$t/folds.miff" -compose softlight -composite "$t/wall.miff"
  # Warm light from two spotlights on the wall, left and right of the middle.
  im -size ${BG_W}x${HORIZON} xc:black -fill '#7A4A20' \
     -draw "ellipse 200,250 170,150 0,360" -draw "ellipse 824,250 170,150 0,360" -blur 0x60 \
     "$t/glow.miff"
  im "$t/wall.miff" "$t/glow.miff" -compose screen -composite "$t/wall.miff"

  # The floor: light grey, a little lighter towards the front, with the wall's shadow.
  im -size ${BG_W}x$((BG_H - HORIZON)) gradient:'#CDCDCD'-'#D8D8D8' \
     \( -size ${BG_W}x24 gradient:'rgba(0,0,0,0.28)'-'rgba(0,0,0,0)' \) -geometry +0+0 \
     -compose over -composite "$t/floor.miff"
  im "$t/wall.miff" "$t/floor.miff" -append "$t/room.miff"

  # A gold skirting where wall and floor meet.
  im "$t/room.miff" -fill '#7A0810' -draw "rectangle 0,$((HORIZON - 10)) $BG_W,$HORIZON" \
     -fill '#E8B53A' -draw "rectangle 0,$((HORIZON - 11)) $BG_W,$((HORIZON - 9))" \
     "$t/room.miff"

  # The valance along the top: a dark red band with gold-trimmed swags and tassels.
  local swags=() x
  for ((x = 0; x < BG_W; x += 64)); do
    swags+=(-draw "path 'M $x,14 Q $((x + 32)),54 $((x + 64)),14 Z'")
  done
  im -size ${BG_W}x70 xc:none -fill '#8E0A12' -draw "rectangle 0,0 $BG_W,16" \
     -fill '#A60E18' -stroke '#E8B53A' -strokewidth 2 "${swags[@]}" \
     -stroke none -fill '#E8B53A' -draw "rectangle 0,12 $BG_W,15" "$t/valance.miff"
  local tassels=()
  for ((x = 0; x <= BG_W; x += 64)); do
    tassels+=(-draw "circle $x,18 $((x + 4)),18" -draw "polygon $((x - 3)),20 $((x + 3)),20 $((x + 4)),36 $((x - 4)),36")
  done
  im "$t/valance.miff" -fill '#F5C542' "${tassels[@]}" "$t/valance.miff"
  im "$t/valance.miff" \( +clone -background black -shadow 60x4+0+4 \) +swap \
     -background none -layers merge +repage "$t/valance_shadowed.miff"
  im "$t/room.miff" "$t/valance_shadowed.miff" -geometry -8-4 -compose over -composite \
     "$t/room.miff"

  # Confetti and sparkles around the edges of the wall, clear of the words.
  local confetti=()
  mapfile -t confetti < <(awk -v w=$BG_W -v h=$HORIZON 'BEGIN {
    srand(2013)
    split("#F5C542 #FFE38A #FF7AB6 #7AD0FF #9AE07A #FFFFFF", colour, " ")
    for (n = 0; n < 260; n++) {
      x = int(rand() * w); y = 30 + int(rand() * (h - 60))
      if (x > 220 && x < w - 220) continue
      c = colour[1 + int(rand() * 6)]
      a = rand() * 3.14159
      dx = int(5 * cos(a)); dy = int(5 * sin(a))
      printf "-stroke\n%s\n-draw\nline %d,%d %d,%d\n", c, x - dx, y - dy, x + dx, y + dy
    }
  }')
  im "$t/room.miff" -strokewidth 2.5 "${confetti[@]}" "$t/room.miff"

  # Lanterns: a large and a small one in each upper corner, clear of the titles' words.
  lantern "$t/lantern.miff"
  im "$t/lantern.miff" -resize 70% "$t/lantern_small.miff"
  im "$t/room.miff" \
     "$t/lantern.miff" -geometry +20+20 -composite \
     "$t/lantern_small.miff" -geometry +132+16 -composite \
     "$t/lantern.miff" -geometry +$((BG_W - 160))+20 -composite \
     "$t/lantern_small.miff" -geometry +$((BG_W - 230))+16 -composite \
     "$t/room.miff"

  # The stage: a round red platform with a gold rim, its shadow on the floor.
  local cx=512 top_y=438 rx=318 ry=56 side=36
  im -size ${BG_W}x${BG_H} xc:none -fill 'rgba(0,0,0,0.45)' \
     -draw "ellipse $cx,$((top_y + side + 10)) $((rx + 24)),$((ry + 14)) 0,360" -blur 0x14 \
     "$t/stage_shadow.miff"
  im -size $((rx * 2))x$((side + ry * 2)) gradient:'#8C0A12'-'#5E0409' "$t/side_colour.miff"
  im -size $((rx * 2))x$((side + ry * 2)) xc:black -fill white \
     -draw "rectangle 0,$ry $((rx * 2)),$((ry + side))" \
     -draw "ellipse $rx,$((ry + side)) $rx,$ry 0,180" "$t/side_mask.miff"
  masked "$t/side_colour.miff" "$t/side_mask.miff" "$t/side.miff"
  im -size $((rx * 2 + 80))x$((ry * 2 + 40)) radial-gradient:'#F04048'-'#A80C16' \
     -resize $((rx * 2))x$((ry * 2))\! "$t/top_colour.miff"
  im -size $((rx * 2))x$((ry * 2)) xc:black -fill white \
     -draw "ellipse $rx,$ry $((rx - 1)),$((ry - 1)) 0,360" "$t/top_mask.miff"
  masked "$t/top_colour.miff" "$t/top_mask.miff" "$t/top.miff"
  # Gold studs along the middle of the stage's side.
  local studs=()
  mapfile -t studs < <(awk -v cx=$cx -v cy=$((top_y + side / 2)) -v rx=$rx -v ry=$ry 'BEGIN {
    for (n = 1; n < 24; n++) {
      a = n * 3.14159265 / 24
      printf "-draw\ncircle %.1f,%.1f %.1f,%.1f\n", cx - rx * cos(a), cy + ry * sin(a), cx - rx * cos(a) + 2.2, cy + ry * sin(a)
    }
  }')
  im "$t/room.miff" "$t/stage_shadow.miff" -compose over -composite \
     "$t/side.miff" -geometry +$((cx - rx))+$((top_y - ry)) -composite \
     -fill none -stroke '#F5C542' -strokewidth 2 \
     -draw "ellipse $cx,$((top_y + side - 4)) $rx,$ry 0,180" \
     -stroke none -fill '#F5C542' "${studs[@]}" \
     "$t/top.miff" -geometry +$((cx - rx))+$((top_y - ry)) -composite \
     -fill none -stroke '#F5C542' -strokewidth 3 -draw "ellipse $cx,$top_y $rx,$ry 0,360" \
     -stroke 'rgba(255,214,90,0.55)' -strokewidth 1.5 \
     -draw "ellipse $cx,$top_y $((rx - 46)),$((ry - 9)) 0,360" \
     -draw "ellipse $cx,$top_y $((rx - 140)),$((ry - 26)) 0,360" \
     "$t/room.miff"

  # Three steps in front of the stage and the red carpet that runs down them to the front.
  local steps=() s y0 half
  for s in 0 1 2; do
    y0=$((top_y + ry + 2 + s * 22))
    half=$((112 + s * 14))
    steps+=(-fill '#EDE6DA' -draw "rectangle $((cx - half)),$y0 $((cx + half)),$((y0 + 8))")
    steps+=(-fill '#A89C8C' -draw "rectangle $((cx - half)),$((y0 + 8)) $((cx + half)),$((y0 + 22))")
    steps+=(-fill '#F5C542' -draw "rectangle $((cx - half)),$((y0 + 7)) $((cx + half)),$((y0 + 8))")
  done
  im "$t/room.miff" "${steps[@]}" "$t/room.miff"
  local carpet_top=$((top_y + ry - 6))
  local bottom_y=$((top_y + ry + 2 + 3 * 22))
  im "$t/room.miff" \
     -fill '#C0102A' -draw "polygon $((cx - 62)),$carpet_top $((cx + 62)),$carpet_top $((cx + 76)),$bottom_y $((cx + 150)),$BG_H $((cx - 150)),$BG_H $((cx - 76)),$bottom_y" \
     -fill none -stroke '#F2C14E' -strokewidth 3 \
     -draw "polyline $((cx - 56)),$carpet_top $((cx - 69)),$bottom_y $((cx - 138)),$BG_H" \
     -draw "polyline $((cx + 56)),$carpet_top $((cx + 69)),$bottom_y $((cx + 138)),$BG_H" \
     -stroke 'rgba(0,0,0,0.25)' -strokewidth 2 \
     -draw "line $((cx - 70)),$((top_y + ry + 10)) $((cx + 70)),$((top_y + ry + 10))" \
     -draw "line $((cx - 72)),$((top_y + ry + 32)) $((cx + 72)),$((top_y + ry + 32))" \
     -draw "line $((cx - 74)),$((top_y + ry + 54)) $((cx + 74)),$((top_y + ry + 54))" \
     "$t/room.miff"

  # Balloons on the left, their strings gathered low behind the statistics panel.
  balloon '#FF8A8A' '#E0101E' '#8A0010' "$t/b_red.miff"
  balloon '#FFF2A0' '#F2B705' '#9A6A00' "$t/b_gold.miff"
  balloon '#FFC0E0' '#F0509A' '#90204E' "$t/b_pink.miff"
  balloon '#FFD0A0' '#FF8A14' '#9A4A00' "$t/b_orange.miff"
  balloon '#D8B0FF' '#9A4AE0' '#502080' "$t/b_purple.miff"
  balloon '#B0E0FF' '#2A8AE0' '#10508A' "$t/b_blue.miff"
  local knot_x=120 knot_y=440 strings=() b bx by
  local -a cluster=(b_gold:40:196 b_pink:86:176 b_blue:130:204 b_purple:22:250
                    b_orange:70:236 b_red:116:258 b_gold:60:292 b_pink:160:262)
  for b in "${cluster[@]}"; do
    IFS=: read -r _ bx by <<<"$b"
    strings+=(-draw "path 'M $((bx + 24)),$((by + 64)) Q $(((bx + 24 + knot_x) / 2 + 10)),$(((by + 64 + knot_y) / 2)) $knot_x,$knot_y'")
  done
  im "$t/room.miff" -fill none -stroke 'rgba(255,255,255,0.7)' -strokewidth 1 "${strings[@]}" \
     "$t/room.miff"
  local layers=()
  for b in "${cluster[@]}"; do
    IFS=: read -r name bx by <<<"$b"
    layers+=("$t/$name.miff" -geometry "+$bx+$by" -composite)
  done
  im "$t/room.miff" -compose over "${layers[@]}" "$t/room.miff"

  # A microphone on a stand at the right, turned towards the stage.
  local mx=884
  im "$t/room.miff" \
     -fill 'rgba(0,0,0,0.3)' -draw "ellipse $mx,636 40,8 0,360" \
     -stroke '#2A2A2A' -strokewidth 4 \
     -draw "line $mx,560 $((mx - 36)),634" -draw "line $mx,560 $((mx + 36)),634" \
     -draw "line $mx,560 $((mx + 4)),640" \
     -stroke '#3A3A3A' -strokewidth 6 -draw "line $mx,300 $mx,600" \
     -stroke '#9A9A9A' -strokewidth 1.5 -draw "line $((mx - 1)),300 $((mx - 1)),600" \
     -stroke none -fill '#202020' -draw "roundrectangle $((mx - 7)),292 $((mx + 7)),306 3,3" \
     -fill '#151515' -draw "polygon $((mx - 6)),296 $((mx + 5)),296 $((mx - 8)),262 $((mx - 20)),266" \
     "$t/room.miff"
  im -size 40x40 radial-gradient:'#F4F4F4'-'#6A6A6A' "$t/mic_colour.miff"
  im -size 40x40 xc:black -fill white -draw "circle 20,20 20,2" "$t/mic_mask.miff"
  im "$t/mic_colour.miff" -fill none -stroke 'rgba(60,60,60,0.55)' -strokewidth 1 \
     -draw "line 4,14 36,14" -draw "line 2,20 38,20" -draw "line 4,26 36,26" \
     -draw "line 14,3 14,37" -draw "line 20,2 20,38" -draw "line 26,3 26,37" "$t/mic_grille.miff"
  masked "$t/mic_grille.miff" "$t/mic_mask.miff" "$t/mic_head.miff"
  im "$t/room.miff" "$t/mic_head.miff" -geometry +$((mx - 36))+226 -compose over -composite \
     -fill none -stroke '#4A4A4A' -strokewidth 1.5 -draw "circle $((mx - 16)),246 $((mx - 16)),228" \
     -stroke '#C0C0C0' -strokewidth 3 -draw "line $((mx - 26)),262 $((mx - 7)),258" \
     "$t/room.miff"

  # Baseline JPEG, three components without subsampling, 72 dots per inch.
  im "$t/room.miff" -strip -interlace none -sampling-factor 1x1,1x1,1x1 -quality 95 \
     -density 72 -units PixelsPerInch "JPEG:$OUT/background.jpg"
  # JFIF 1.02 in the application header.
  printf '\001\002' | dd of="$OUT/background.jpg" bs=1 seek=11 conv=notrunc status=none
}
background
