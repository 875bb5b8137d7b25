#!/usr/bin/env bash
# Writes the editor's own images: the move, rotate and scale icons of the gizmo toolbar and the
# team mascot the editor loads as its "Test" texture. Plain shapes with ImageMagick's convert; the
# same script gives the same bytes. Run from anywhere; the images go under assets/Art.
set -euo pipefail
cd "$(dirname "$0")/.."

ART="assets/Art"
PLAIN=(-strip -define png:exclude-chunks=date,time)
mkdir -p "$ART/Icons"

# icon <file> <draw commands...>: a 64 by 64 white symbol on a transparent square.
icon() {
    local file="$1"
    shift
    convert -size 64x64 xc:none -stroke white -strokewidth 5 -fill none "$@" \
        "${PLAIN[@]}" "PNG32:$file"
}

# Move: a cross of four arrows.
icon "$ART/Icons/Position.png" \
    -draw "line 32,8 32,56" -draw "line 8,32 56,32" -stroke none -fill white \
    -draw "polygon 32,2 22,14 42,14" -draw "polygon 32,62 22,50 42,50" \
    -draw "polygon 2,32 14,22 14,42" -draw "polygon 62,32 50,22 50,42"
# Rotate: an open circle with an arrow head.
icon "$ART/Icons/Rotate.png" \
    -draw "arc 10,10 54,54 -60,250" -stroke none -fill white -draw "polygon 44,4 58,14 42,22"
# Scale: a small box in the corner of a large one, joined by a diagonal arrow.
icon "$ART/Icons/Scale.png" \
    -draw "rectangle 6,6 58,58" -draw "rectangle 6,38 26,58" -draw "line 26,38 50,14" \
    -stroke none -fill white -draw "polygon 54,10 38,12 52,26"

# The mascot: a friendly green wyrm's head with its name under it.
convert -size 256x256 xc:"#1b263b" \
    -fill "#2a9d8f" -stroke "#e9f5db" -strokewidth 4 -draw "ellipse 128,110 80,64 0,360" \
    -fill "#e9f5db" -stroke none -draw "circle 100,96 100,110" -draw "circle 156,96 156,110" \
    -fill "#1b263b" -draw "circle 102,98 102,104" -draw "circle 158,98 158,104" \
    -fill "#f4a261" -draw "polygon 80,60 92,20 108,52" -draw "polygon 176,60 164,20 148,52" \
    -stroke "#1b263b" -strokewidth 4 -fill none -draw "arc 96,120 160,150 20,160" \
    -stroke none -fill "#e9f5db" -font DejaVu-Sans-Bold -pointsize 30 -gravity south \
    -annotate +0+18 "WYRMY" -strip -quality 92 "$ART/Team_Mascot.jpeg"
