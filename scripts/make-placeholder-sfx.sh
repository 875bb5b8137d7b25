#!/usr/bin/env bash
# Writes the placeholder sounds and the bank pair in assets/SFX (Master.bank, Master.strings.bank)
# with sox. Every event and snapshot path the game plays is here; footsteps, ambience and
# snapshots loop, everything else plays once. Ids are derived from the paths, so running it again
# gives the same banks.
set -euo pipefail
cd "$(dirname "$0")/../assets/SFX"
mkdir -p Sounds

guid() {
    local hash
    hash=$(printf '%s' "$1" | md5sum | cut -c1-32)
    echo "{${hash:0:8}-${hash:8:4}-${hash:12:4}-${hash:16:4}-${hash:20:12}}"
}

# path | sound file (in Sounds/) | loop | bus | volume | sox synth effects
EVENTS=(
    "event:/Music/Credits/Credits|credits.ogg|true|Music|0.6|synth 4 pluck C3 pluck E3 pluck G3 tremolo 2 40 fade 0.2 4 1"
    "event:/SFX/Enemy/Captain/Attack|captain_attack.wav|false|SFX|0.8|synth 0.3 brownnoise highpass 300 fade 0 0.3 0.25"
    "event:/SFX/Enemy/Captain/Death|captain_death.wav|false|SFX|0.9|synth 0.7 sawtooth 160:50 fade 0 0.7 0.5"
    "event:/SFX/Enemy/Captain/Movement|captain_steps.wav|true|SFX|0.5|synth 0.5 brownnoise lowpass 250 tremolo 4 90"
    "event:/SFX/Enemy/Captain/hurt|captain_hurt.wav|false|SFX|0.8|synth 0.25 square 220:110 fade 0 0.25 0.2"
    "event:/SFX/Enemy/Knight/Attack|knight_attack.wav|false|SFX|0.8|synth 0.2 whitenoise highpass 1500 fade 0 0.2 0.18"
    "event:/SFX/Enemy/Knight/Death|knight_death.wav|false|SFX|0.9|synth 0.5 sawtooth 200:60 fade 0 0.5 0.4"
    "event:/SFX/Enemy/Knight/Hurt|knight_hurt.wav|false|SFX|0.8|synth 0.2 square 330:160 fade 0 0.2 0.15"
    "event:/SFX/Enemy/Knight/Movement|knight_steps.wav|true|SFX|0.5|synth 0.4 brownnoise lowpass 400 tremolo 5 90"
    "event:/SFX/Enemy/Obelisk/Death|obelisk_death.wav|false|SFX|0.9|synth 0.6 sine 600:80 fade 0 0.6 0.4"
    "event:/SFX/Enemy/Obelisk/Hurt|obelisk_hurt.wav|false|SFX|0.8|synth 0.15 sine 900:500 fade 0 0.15 0.1"
    "event:/SFX/Enemy/Obelisk/Shoot|obelisk_shoot.wav|false|SFX|0.7|synth 0.2 sine 300:1200 fade 0 0.2 0.1"
    "event:/SFX/Enemy/Obelisk/Snuff|obelisk_snuff.wav|false|SFX|0.6|synth 0.12 pinknoise lowpass 1200 fade 0 0.12 0.1"
    "event:/SFX/Environment/Ambience/Castle|castle_ambience.ogg|true|Ambience|0.5|synth 2 brownnoise lowpass 300 tremolo 0.5 30"
    "event:/SFX/Environment/Ambience/Forest|forest_ambience.ogg|true|Ambience|0.5|synth 2 pinknoise bandpass 2500 1000h tremolo 1 50"
    "event:/SFX/Environment/Breakable Objects/Gem Break|gem_break.wav|false|SFX|0.8|synth 0.4 sine 2400:1200 fade 0 0.4 0.35"
    "event:/SFX/Environment/Breakable Objects/Gem Hit|gem_hit.wav|false|SFX|0.7|synth 0.12 sine 2000 fade 0 0.12 0.1"
    "event:/SFX/Environment/Breakable Objects/Stone Break|stone_break.wav|false|SFX|0.8|synth 0.4 brownnoise fade 0 0.4 0.35"
    "event:/SFX/Environment/Breakable Objects/Stone Hit|stone_hit.wav|false|SFX|0.7|synth 0.1 brownnoise highpass 200 fade 0 0.1 0.08"
    "event:/SFX/Environment/Breakable Objects/Wood Break|wood_break.wav|false|SFX|0.8|synth 0.35 pinknoise bandpass 700 400h fade 0 0.35 0.3"
    "event:/SFX/Environment/Breakable Objects/Wood Hit|wood_hit.wav|false|SFX|0.7|synth 0.1 pinknoise bandpass 900 300h fade 0 0.1 0.08"
    "event:/SFX/Environment/Objects/Fog_Door|fog_door.wav|false|SFX|0.7|synth 1 pinknoise lowpass 800 fade 0.3 1 0.5"
    "event:/SFX/Environment/Objects/Stone_Door|stone_door.wav|false|SFX|0.8|synth 1 brownnoise lowpass 200 tremolo 12 60 fade 0.05 1 0.3"
    "event:/SFX/Player/Attack/Heavy Attack|heavy_attack.wav|false|SFX|0.9|synth 0.3 whitenoise lowpass 900 fade 0 0.3 0.25"
    "event:/SFX/Player/Attack/Light Attack|light_attack.wav|false|SFX|0.8|synth 0.15 whitenoise highpass 2500 fade 0 0.15 0.12"
    "event:/SFX/Player/Attack/Stomp|stomp.wav|false|SFX|0.9|synth 0.35 sine 90:40 fade 0 0.35 0.3"
    "event:/SFX/Player/Dash|dash.wav|false|SFX|0.7|synth 0.2 pinknoise highpass 800 fade 0.05 0.2 0.15"
    "event:/SFX/Player/Death|player_death.wav|false|SFX|0.9|synth 0.9 triangle 440:110 fade 0 0.9 0.6"
    "event:/SFX/Player/Hurt|player_hurt.wav|false|SFX|0.8|synth 0.2 triangle 520:260 fade 0 0.2 0.15"
    "event:/SFX/Player/Movement|player_steps.wav|true|SFX|0.5|synth 0.3 brownnoise lowpass 500 tremolo 6.67 90"
    "event:/SFX/Splash/FMOD Splash|splash_audio.wav|false|UI|0.8|synth 0.8 sine 523 sine 784 fade 0.05 0.8 0.4"
    "event:/SFX/Splash/Northwick Splash|splash_school.wav|false|UI|0.8|synth 0.8 sine 392 sine 587 fade 0.05 0.8 0.4"
    "event:/SFX/Splash/Team Logo Spash|splash_team.wav|false|UI|0.8|synth 0.8 sine 440 sine 659 fade 0.05 0.8 0.4"
    "event:/SFX/UI/Menu/Cursor Move|cursor_move.wav|false|UI|0.6|synth 0.05 sine 880 fade 0 0.05 0.04"
    "event:/SFX/UI/Menu/Select|select.wav|false|UI|0.7|synth 0.12 sine 660:1320 fade 0 0.12 0.08"
)

# path | bus volumes while the snapshot plays
SNAPSHOTS=(
    'snapshot:/Pause_State|{"bus:/SFX": 0.25, "bus:/Ambience": 0.5, "bus:/Music": 0.6}'
    'snapshot:/Credits_State|{"bus:/SFX": 0.2, "bus:/Ambience": 0.2}'
)

BUSES=(SFX Music Ambience UI)

join() {
    local separator="$1"
    shift
    local first=1
    for item in "$@"; do
        if [ $first -eq 0 ]; then printf '%s' "$separator"; fi
        printf '%s' "$item"
        first=0
    done
}

bus_entries=()
event_entries=()
snapshot_entries=()
strings=()
for bus in "${BUSES[@]}"; do
    bus_entries+=("        {\"id\": \"$(guid "bus:/$bus")\", \"path\": \"bus:/$bus\", \"volume\": 1.0}")
    strings+=("        {\"id\": \"$(guid "bus:/$bus")\", \"path\": \"bus:/$bus\"}")
done
for row in "${EVENTS[@]}"; do
    IFS='|' read -r path file loop bus volume effects <<<"$row"
    # shellcheck disable=SC2086
    if [[ "$file" == *.ogg ]]; then
        sox -n -r 22050 -c 1 "Sounds/$file" $effects
    else
        sox -n -r 16000 -c 1 -b 16 "Sounds/$file" $effects
    fi
    id=$(guid "$path")
    event_entries+=("        {\"id\": \"$id\", \"sound\": \"Sounds/$file\", \"loop\": $loop, \"volume\": $volume, \"bus\": \"bus:/$bus\"}")
    strings+=("        {\"id\": \"$id\", \"path\": \"$path\"}")
done
for row in "${SNAPSHOTS[@]}"; do
    IFS='|' read -r path volumes <<<"$row"
    id=$(guid "$path")
    snapshot_entries+=("        {\"id\": \"$id\", \"buses\": $volumes}")
    strings+=("        {\"id\": \"$id\", \"path\": \"$path\"}")
done

{
    printf '{\n    "buses": [\n%s\n    ],\n' "$(join $',\n' "${bus_entries[@]}")"
    printf '    "events": [\n%s\n    ],\n' "$(join $',\n' "${event_entries[@]}")"
    printf '    "snapshots": [\n%s\n    ]\n}\n' "$(join $',\n' "${snapshot_entries[@]}")"
} >Master.bank
printf '{\n    "strings": [\n%s\n    ]\n}\n' "$(join $',\n' "${strings[@]}")" >Master.strings.bank
echo "Wrote Master.bank, Master.strings.bank and ${#EVENTS[@]} sounds in $(pwd)"
