#!/usr/bin/env bash
# Writes the placeholder images of the enemies' companions and shots and of the destructible
# props, at the paths the game recognises the props by: stone pillars, a stone boulder and a wooden
# crate (the two exterior obstacles) and three crystals. Plain shapes and colours made with ImageMagick's
# convert, so a person can tell a pillar from a crate from a crystal. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

# No creation dates or other metadata: the same script gives the same bytes.
PLAIN=(-strip -define png:exclude-chunks=date,time)
ENEMIES="assets/Art/Enemies"
INTERIOR="assets/Props/Interior Props"
EXTERIOR="assets/Art/Props"
CRYSTALS="assets/Art/Props/InteriorProps"
mkdir -p "$ENEMIES" "$INTERIOR" "$EXTERIOR" "$CRYSTALS"

# Stun marker: a yellow spiral of stars; shadow: a soft dark ellipse.
convert -size 128x128 xc:none -fill none -stroke "#ffd60a" -strokewidth 8 \
    -draw "arc 24,24 104,104 0,300" -draw "arc 44,44 84,84 90,360" \
    -fill "#fff3b0" -stroke none -draw "circle 64,64 64,56" "${PLAIN[@]}" "PNG32:$ENEMIES/SpiralStun.png"
convert -size 128x64 xc:none -fill "#00000090" -draw "ellipse 64,32 60,26 0,360" \
    -blur 0x4 "${PLAIN[@]}" "PNG32:$ENEMIES/EnemyShadow.png"

# The shots must be seen coming on the mossy green floor, the pale walls and the lava alike: each is
# drawn hot and light inside a dark rim, in a colour found nowhere else in the levels, and trails a
# glow of its own colour (the particles of its archetype, drawn with the disc below).
#
# The obelisk's bolt fills its bar to the edges, which is where it hurts: a dark violet rim round a
# hot magenta body with a white-hot core.
convert -size 128x64 xc:none \
    -fill "#3d0a4a" -draw "roundrectangle 0,0 127,63 10,10" \
    -fill "#ff3ddc" -draw "roundrectangle 7,7 120,56 8,8" \
    -fill "#fff0fb" -draw "roundrectangle 24,21 103,42 6,6" "${PLAIN[@]}" "PNG32:$ENEMIES/ObeliskBolt.png"
# The captain draws its fireball at twice its own scale, twelve units square, so the ball fills the
# middle of a large clear square: 42.7 pixels a unit. Its dark rim (0.94 units round) holds the
# corners of its box, the white-hot core sits in a red-orange body, and an orange halo glows out to
# 1.5 units round it.
convert -size 512x512 xc:"#ff7a0000" \
    -fill "#ff7a00c0" -draw "circle 256,256 256,196" -channel A -blur 0x10 +channel \
    -fill "#6e0b00" -draw "circle 256,256 256,216" \
    -fill "#ff4a00" -draw "circle 256,256 256,221" \
    -fill "#ffae00" -draw "circle 256,256 256,230" \
    -fill "#fff7d6" -draw "circle 256,256 256,242" "${PLAIN[@]}" "PNG32:$ENEMIES/CaptainProjectile.png"
# The white disc the shots' trails are drawn with; their particles tint it. Its edge is sharp:
# particles write depth, so a see-through fringe would cut into the particles drawn after it.
convert -size 64x64 xc:"#ffffff00" -fill white -draw "circle 32,32 32,1" \
    "${PLAIN[@]}" "PNG32:$ENEMIES/ShotGlow.png"

# pillar <file> <height>: a grey fluted stone column with capital and base.
pillar() {
    convert -size 96x256 xc:none \
        -fill "#8d8d8d" -draw "rectangle 8,$((256 - $2)) 87,$((276 - $2))" \
        -fill "#a7a7a7" -draw "rectangle 18,$((276 - $2)) 77,235" \
        -fill "#7a7a7a" -draw "line 32,$((280 - $2)) 32,232 line 48,$((280 - $2)) 48,232 line 64,$((280 - $2)) 64,232" \
        -fill "#8d8d8d" -draw "rectangle 6,236 89,255" "${PLAIN[@]}" "PNG32:$1"
}
pillar "$INTERIOR/QSLA_Wyrmgates_Props_Pillars.png" 256
pillar "$INTERIOR/QSLA_Wyrmgates_Props_Pillars_Small.png" 160

# Exterior obstacle 1: a mossy grey boulder; obstacle 2: a wooden crate with planks and a cross.
convert -size 192x160 xc:none -fill "#6c6f73" -draw "ellipse 96,96 88,62 0,360" \
    -fill "#85898e" -draw "ellipse 80,82 50,34 0,360" \
    -fill "#5b7f3a" -draw "ellipse 120,48 30,12 0,360" \
    "${PLAIN[@]}" "PNG32:$EXTERIOR/QSLB_Wyrmgates_Environment_ExteriorObstacle1_refurbished.png"
convert -size 160x160 xc:none -fill "#9c6b3c" -draw "rectangle 8,8 151,151" \
    -fill "#b5834f" -draw "rectangle 20,20 139,139" \
    -stroke "#6b4423" -strokewidth 10 -draw "line 20,20 139,139 line 139,20 20,139" \
    -fill none -draw "rectangle 8,8 151,151" \
    "${PLAIN[@]}" "PNG32:$EXTERIOR/QSLB_Wyrmgates_Environment_ExteriorObstacle2_refurbishe.png"

# crystal <file> <dark> <light>: a faceted gem standing on its point.
crystal() {
    convert -size 128x192 xc:none -fill "$2" -draw "polygon 64,4 116,64 64,188 12,64" \
        -fill "$3" -draw "polygon 64,4 88,64 64,188 40,64" "${PLAIN[@]}" "PNG32:$1"
}
crystal "$CRYSTALS/QSLA_Wyrmgates_Props_Interior_Crystal01.png" "#3a0ca3" "#7b6cf6"
crystal "$CRYSTALS/QSLA_Wyrmgates_Props_Interior_Crystal02.png" "#0a9396" "#94d2bd"
crystal "$CRYSTALS/QSLA_Wyrmgates_Props_Interior_Crystal03.png" "#9d0208" "#f48c06"
