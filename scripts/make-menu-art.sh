#!/usr/bin/env bash
# Writes the images of the menu pages: every button face in its three states (static, active under
# the mouse, pressed), the page plates, the labels and key caps of the controls page (the keys are
# read from the shipped key layout, so the page shows what the game binds), the exit question and
# the eleven credit cards, and the fog and stone door sprites of the levels. Made with
# ImageMagick's convert and a real font so every word is legible. Run from anywhere; the images go
# under assets/Art/UI and assets/Art/Doors.
set -euo pipefail
cd "$(dirname "$0")/.."

FONT="DejaVu-Sans-Bold"
UI="assets/Art/UI"
FACES="$UI/Pause_Menu"
PAGES="$UI/Menus"
CREDITS="$UI/Credits"
mkdir -p "$FACES" "$PAGES" "$CREDITS"

# face <name> <word>: QSLB_Wyrmgates_UI_Button<name>_{Static,Active,Pressed}.png, 384 by 112.
face() {
    local base="$FACES/QSLB_Wyrmgates_UI_Button$1"
    plate "${base}_Static.png" "#2b2118" "#c9a66b" "#f3e9d2" "$2" 0
    plate "${base}_Active.png" "#5a3e1b" "#ffd166" "#ffffff" "$2" 0
    plate "${base}_Pressed.png" "#140f0a" "#8c6d3f" "#ffd166" "$2" 4
}

# plate <file> <fill> <border> <text colour> <word> <press offset>
plate() {
    convert -size 384x112 xc:none \
        -fill "$2" -stroke "$3" -strokewidth 6 -draw "roundrectangle 6,$((6 + $6)) 377,$((105)) 24,24" \
        -stroke none -fill "$4" -font "$FONT" -pointsize 46 -gravity center \
        -annotate "+0+$(($6 / 2))" "$5" -define png:exclude-chunks=date,time "PNG32:$1"
}

# panel <file> <width> <height> <title>: a page plate with its title at the top, opaque so that
# nothing under a page (the main menu's buttons) shows through it.
panel() {
    convert -size "$2x$3" xc:none \
        -fill "#1a140e" -stroke "#c9a66b" -strokewidth 8 \
        -draw "roundrectangle 6,6 $(($2 - 7)),$(($3 - 7)) 40,40" \
        -stroke none -fill "#ffd166" -font "$FONT" -pointsize 64 -gravity north \
        -annotate +0+36 "$4" -define png:exclude-chunks=date,time "PNG32:$1"
}

# label <file> <text>: light text on nothing, 512 by 96.
label() {
    convert -size 512x96 xc:none -fill "#f3e9d2" -font "$FONT" -pointsize 44 -gravity center \
        -annotate +0+0 "$2" -define png:exclude-chunks=date,time "PNG32:$1"
}

# keycap <file> <text>: a key cap, wide enough for "SHIFT".
keycap() {
    convert -size 192x128 xc:none \
        -fill "#3b3026" -stroke "#f3e9d2" -strokewidth 6 -draw "roundrectangle 6,6 185,121 18,18" \
        -stroke none -fill "#ffffff" -font "$FONT" -pointsize 52 -gravity center \
        -annotate +0+0 "$2" -define png:exclude-chunks=date,time "PNG32:$1"
}

face Play "PLAY"
face Options "OPTIONS"
face QuitGame "QUIT GAME"
face ResumeGame "RESUME"
face Controls "CONTROLS"
face Back "BACK"
face Credits "CREDITS"
face Yes "YES"
face No "NO"
face VolumeDown "VOLUME -"
face VolumeUp "VOLUME +"
face Mute "MUTE"
face Menu "MENU"

panel "$PAGES/PauseMenu.png" 640 800 "PAUSED"
panel "$PAGES/SettingsMenu.png" 960 900 "SETTINGS"
panel "$PAGES/ControlsMenu.png" 1280 900 "CONTROLS"
panel "$PAGES/ExitTextBox.png" 960 480 ""
label "$PAGES/AreYouSure.png" "ARE YOU SURE?"
label "$PAGES/Volume.png" "VOLUME"
label "$PAGES/Fullscreen.png" "FULL SCREEN"
label "$PAGES/Movement.png" "MOVE"
label "$PAGES/Attacks.png" "ATTACKS"
label "$PAGES/Light.png" "LIGHT"
label "$PAGES/Heavy.png" "HEAVY"
label "$PAGES/Quick.png" "SLAM"
label "$PAGES/Dash.png" "DASH"

# The key caps show the keys of the shipped layout, in action order: left, right, up, down, the
# three attacks, dash.
mapfile -t KEYS < <(python3 - <<'PY'
import json
names = {32: 'SPACE', 256: 'ESC', 257: 'ENTER', 258: 'TAB', 262: 'RIGHT', 263: 'LEFT', 264: 'DOWN',
         265: 'UP', 340: 'SHIFT', 341: 'CTRL', 342: 'ALT', 344: 'SHIFT', 345: 'CTRL', 0: 'LMB', 1: 'RMB'}
with open('assets/CustomKeys/KeysLayout.txt') as layout:
    codes = json.load(layout)['value0']
for action in range(8):
    code = codes['value%d' % action]
    print(names.get(code, chr(code) if 33 <= code <= 126 else '?'))
PY
)
CAPS=(KeyA KeyD KeyW KeyS KeyO KeyI KeyP KeyShift)
for index in "${!CAPS[@]}"; do
    keycap "$PAGES/${CAPS[$index]}.png" "${KEYS[$index]}"
done

# card <number> <heading> <lines...>: one credit page, 960 by 540.
card() {
    local file="$CREDITS/Credits$1.png" heading="$2"
    shift 2
    convert -size 960x540 xc:none -fill "#ffd166" -font "$FONT" -gravity north \
        -pointsize 64 -annotate +0+90 "$heading" \
        -fill "#f3e9d2" -pointsize 38 -annotate +0+220 "$(printf '%s\n' "$@")" -define png:exclude-chunks=date,time "PNG32:$file"
}

card 1 "WYRMGATE" "A game of the Murkvale"
card 2 "DIRECTION" "Game director" "Creative lead"
card 3 "DESIGN" "Level design" "Combat design"
card 4 "PROGRAMMING" "Engine" "Gameplay" "Tools"
card 5 "ART" "Characters" "Environments"
card 6 "ANIMATION" "Skeletal animation" "Effects"
card 7 "AUDIO" "Music" "Sound design"
card 8 "USER INTERFACE" "Menus" "Screen effects"
card 09 "QUALITY" "Testing" "Feedback"
card 10 "THANKS" "Family and friends" "Everyone who played"
card 11 "THANK YOU" "for playing"

# The door sprites of the levels: a fog door (its colour fades it out when it opens) and a stone
# door (it slides up), 128 by 192.
DOORS="assets/Art/Doors"
mkdir -p "$DOORS"
convert -size 128x192 xc:none -fill "#c8d0d8c0" -draw "roundrectangle 4,4 123,187 30,30" \
    -fill "#e8eef4d0" -draw "ellipse 64,70 40,30 0,360" -draw "ellipse 50,130 34,26 0,360" \
    -fill "#405060" -font "$FONT" -pointsize 26 -gravity center -annotate +0+0 "FOG" \
    -define png:exclude-chunks=date,time "PNG32:$DOORS/FogDoor.png"
convert -size 128x192 xc:"#5b5148" -fill "#7a6f63" \
    -draw "rectangle 6,6 121,60" -draw "rectangle 6,68 121,122" -draw "rectangle 6,130 121,185" \
    -fill "#e0d6c8" -font "$FONT" -pointsize 24 -gravity center -annotate +0+0 "STONE" \
    -define png:exclude-chunks=date,time "PNG32:$DOORS/StoneDoor.png"
