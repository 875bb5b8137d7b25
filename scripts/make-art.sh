#!/usr/bin/env bash
# Writes the placeholder images the shipped worlds show: the three intro logos, the backdrops of
# the main menu, game-over and win worlds, the floor and wall tiles of the levels, and the timeout
# image. Plain shapes and colours with legible text, made with ImageMagick's convert, so a person
# can tell what each one is. Run from anywhere; the images go under assets/Art.
set -euo pipefail
cd "$(dirname "$0")/.."

FONT="DejaVu-Sans-Bold"
ART="assets/Art"
# No creation dates or other metadata: the same script gives the same bytes.
PLAIN=(-strip -define png:exclude-chunks=date,time)
mkdir -p "$ART/Intro" "$ART/Backdrops" "$ART/Tiles" "$ART/Hazards" "$ART/Doors"

# logo <file> <background> <foreground> <title> <subtitle>: a 512 by 256 card, transparent
# around its rounded plate.
logo() {
    convert -size 512x256 xc:none \
        -fill "$2" -stroke "$3" -strokewidth 6 -draw "roundrectangle 8,8 503,247 36,36" \
        -stroke none -fill "$3" -font "$FONT" -gravity north \
        -pointsize 44 -annotate +0+66 "$4" \
        -pointsize 26 -annotate +0+150 "$5" \
        "${PLAIN[@]}" "PNG32:$1"
}

# backdrop <file> <top colour> <bottom colour> <title colour> <title> <subtitle>: 960 by 540.
backdrop() {
    convert -size 960x540 "gradient:$2-$3" \
        -fill none -stroke "$4" -strokewidth 8 -draw "rectangle 24,24 935,515" \
        -stroke none -fill "$4" -font "$FONT" -gravity center \
        -pointsize 110 -annotate +0-150 "$5" \
        -pointsize 36 -annotate +0-50 "$6" \
        "${PLAIN[@]}" "PNG32:$1"
}

logo "$ART/Intro/NorthwickLogo.png" "#1d3557" "#f1faee" "NORTHWICK" "school of game design"
logo "$ART/Intro/TeamLogo.png" "#6a040f" "#ffba08" "WYRMGATE TEAM" "a game by our team"
logo "$ART/Intro/AudioLogo.png" "#2b2d42" "#8ecae6" "AUDIO STUDIO" "sound by our own studio"

backdrop "$ART/Backdrops/MainMenu.png" "#14213d" "#000000" "#fca311" "WYRMGATE" "Main Menu"
backdrop "$ART/Backdrops/GameOver.png" "#370617" "#000000" "#e5383b" "GAME OVER" "The wyrm prevails"
backdrop "$ART/Backdrops/Win.png" "#1b4332" "#081c15" "#ffd60a" "VICTORY" "Murkvale is free"

# Floor: mossy flagstones, one stone per tile with dark joints; walls: brick courses.
convert -size 64x64 xc:"#55624a" \
    -fill "#6b7a5c" -draw "rectangle 3,3 60,60" \
    -fill "#7d8c6a" -draw "rectangle 8,8 30,26" -draw "rectangle 36,34 56,54" \
    -fill "#3e4736" -draw "rectangle 0,0 63,2" -draw "rectangle 0,0 2,63" \
    "${PLAIN[@]}" "PNG32:$ART/Tiles/Floor.png"
convert -size 64x64 xc:"#d9c9a3" \
    -fill "#7f2f1d" -draw "rectangle 0,2 29,29" -draw "rectangle 34,2 63,29" \
    -draw "rectangle 0,34 13,61" -draw "rectangle 18,34 45,61" -draw "rectangle 50,34 63,61" \
    "${PLAIN[@]}" "PNG32:$ART/Tiles/Wall.png"

# Lava pool: a glowing orange disc whose edge fades out, with a darker crust ring. The disc's radius,
# 56 of the picture's 128 pixels, is how far a hazard hurts (Hazard.h).
convert -size 128x128 xc:none \
    -fill "#ff6d00" -draw "circle 64,64 64,8" \
    -fill "#ffd166" -draw "circle 64,64 64,36" \
    -fill "#fff3b0" -draw "circle 64,64 64,54" \
    -channel A -blur 0x6 +channel \
    "${PLAIN[@]}" "PNG32:$ART/Hazards/Lava.png"

# Pitfall: a black hole with a ragged rim of broken flagstones, fading out at its edge. Its disc is
# the lava pool's: a hazard hurts out to the edge of that disc (Hazard.h).
convert -size 128x128 xc:none \
    -fill "#3e4736" -draw "circle 64,64 64,8" \
    -fill "#1a1c18" -draw "circle 64,64 64,16" \
    -fill "#000000" -draw "circle 64,64 64,26" \
    -channel A -blur 0x3 +channel \
    "${PLAIN[@]}" "PNG32:$ART/Hazards/Pit.png"

# The dark opening a door leaves in its wall once it opens, framed in pale stone.
convert -size 128x192 xc:"#d9c9a3" -fill "#0c0a08" -draw "roundrectangle 10,10 117,191 40,40" \
    "${PLAIN[@]}" "PNG32:$ART/Doors/Doorway.png"

convert -size 512x288 xc:"#000000" -fill "#ffffff" -font "$FONT" -gravity center \
    -pointsize 64 -annotate +0+0 "TIME OUT" "${PLAIN[@]}" "$ART/Timeout.jpg"
