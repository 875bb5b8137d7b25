#!/usr/bin/env python3
"""Writes the archetypes of the player and the obelisk into assets/Archetype, in the archetype file
format of the engine's serialiser: "Player", its hitbox-free effects "PlayerHitParticles" and
"PlayerWalkParticles", "Obelisk" and the "ObeliskBullet" it fires. Values are the game's tuning."""

import os

from archetype_values import *  # noqa: F403 (the value helpers)

def attack_data(damage, stun, impact, knockback, size, duration, delay):
    return props('PlayerAttackData', [
        ('Damage', f(damage)), ('Stun Time', f(stun)), ('Impact', f(impact)),
        ('Knockback', f(knockback)), ('Attack Size', vec2(*size)),
        ('Attack Duration', f(duration)), ('Attack Delay', f(delay))])

# ---------------------------------------------------------------- archetypes
PLAYER_SCALE = (3.5, 3.5, 1)
# The player's health bar (make-enemy-archetypes.py) starts full at this value as well.
PLAYER_HEALTH = 100
# The player's position is where its soles stand. Its box is the ground under its feet, like the
# enemies' boxes: walls stop the feet, and the body is free to stand in front of them.
PLAYER_FEET = collider(1.2, 0.8, offset=(0, 0.4))

# The player's attacks: damage, stun time, impact, knockback, size, duration, delay. A knight falls
# to a few seconds of any of them at a person's pace (to 8 light hits, 6 heavy or 5 slams), the
# captain to well under a minute. A knight is thrown back only once the impacts of several hits add
# up to its threshold, and not so far that it is long out of the player's reach: the throw is the
# distance between the two times the knockback times a fifth of a second. Wherever a knight's or
# the captain's swing hurts the player, the player's light swing, made facing the enemy, strikes it
# back: it reaches a little further than either enemy's swing, ahead and north and south of the feet
# (2.4 ahead of an enemy's feet box and 1.5 about it), and the heavy swing further still.
ATTACKS = [
    ('Light Attack Data', (30, 0.3, 1, 1, (3.2, 3.2), 0.3, 0.15)),
    ('Heavy Attack Data', (40, 0.6, 2, 2, (3.8, 3.6), 0.4, 0.3)),
    ('Slam Attack Data', (50, 1.0, 3, 2, (6, 5), 0.35, 0.45)),
    ('Kick Attack Data', (0, 0, 0, 0, (0, 0), 0, 0)),
]

def player():
    return transform(scale=PLAYER_SCALE) + [
        renderer_value('unlit'),
        animation('Player', 'idle'),
        PLAYER_FEET,
        component('Velocity', Value=vec3(0, 0, 0)),
        props('PlayerData', [('speed', f(0))]),
        props('LayerComponent', [('Ent Position', vec3(0, 0, 0)), ('Ent Scale', vec3(0, 0, 0)),
                                 ('Y offset', f(0)), ('MaxY', f(0))]),
        props('PlayerController', [
            ('Health', i(PLAYER_HEALTH)), ('Hit Cooldown', f(0.4)), ('Death Cooldown', f(0.5)),
            ('Camera Shake Amount', f(0.1)), ('Camera Shake Duration', f(0.1)),
            ('Camera Shake Intensity', f(40.1))]),
        props('PlayerAttack', [(name, attack_data(*values)) for name, values in ATTACKS]),
        component('PlayerGodModeIndicator'),
    ]

def hit_particles():
    return transform() + [particles(
        count=12, looping=False, lifetime=0.1, spread=(0.3, 0.6), size=(0.35, 0.35),
        growth=(-0.6, -0.6), interval=0.02, velocity_min=(-4, -1), velocity_max=(4, 5),
        acceleration=(0, -8), life=(0.2, 0.4), start=(1, 0.25, 0.2, 1), end=(0.5, 0, 0, 0))]

def walk_particles():
    return transform() + [particles(
        count=1, looping=True, lifetime=0, spread=(0.6, 0.1), size=(0.3, 0.3),
        growth=(0.4, 0.4), interval=0.08, velocity_min=(-0.5, 0.2), velocity_max=(0.5, 0.8),
        acceleration=(0, 0), life=(0.3, 0.5), start=(0.7, 0.65, 0.55, 0.7),
        end=(0.6, 0.55, 0.5, 0))]

# The obelisk's hurt box holds its whole picture in every pose, from the foot of its base to the top
# of its bobbing crystal and across the glow that swells as it shoots: a blow that lands on the
# picture, from below as from beside the crystal, lands on the obelisk. Its bottom is the base's
# foot, where the obelisk is sorted among the sprites.
OBELISK_HURT_BOX = collider(3.7, 3.7, offset=(0, 1.85), trigger=True)

def obelisk():
    return transform(scale=(3, 3, 1)) + [
        renderer_value('unlit'),
        animation('Obelisk', 'idle'),
        OBELISK_HURT_BOX,
        props('ObeliskBehavior', [
            ('Max Health', f(100)), ('CurrentHealth', f(100)), ('Cooldown Time', f(1.5)),
            ('Bullet Speed', f(8)), ('bullet Damage', f(10)), ('Max Distance', f(14)),
            ('Shooting Offset', vec2(0, 2.6)), ('Bullet Archetype Name', s('ObeliskBullet'))]),
        # Hit and broken like the props; its sprite's atlas page tells it the obelisk's sounds.
        props('Destructible', [('Health', i(60)), ('Set Shake', b(True)),
                               ('Shake Speed', f(40.1)), ('Shake Amount', f(0.1))]),
    ]

# The bolt's bar is where it hurts (its collider is kept to the bar as it turns), so its size stays;
# the picture fills the bar, and a magenta glow round it trails a little over two units behind.
def obelisk_bullet():
    return transform(scale=(0.8, 0.4, 1)) + [
        renderer_value('unlit', mesh_names=('unit_square',),
                       image='assets/Art/Enemies/ObeliskBolt.png'),
        collider(0.5, 0.5),
        component('Velocity', Value=vec3(0, 0, 0)),
        props('ObeliskBullet', [('current velocity', vec3(0, 0, 0)), ('Angle in degrees', f(0))]),
        shot_trail(count=1, size=1.6, shrink=3.0, spread=(0.05, 0.05), rise=(0.2, 0.2),
                   life=(0.35, 0.35), start=(1, 0.3, 0.85, 0.75), end=(0.6, 0.15, 1, 0)),
    ]

if __name__ == '__main__':
    os.makedirs(ARCHETYPES, exist_ok=True)
    write('Player', player())
    write('PlayerHitParticles', hit_particles())
    write('PlayerWalkParticles', walk_particles())
    write('Obelisk', obelisk())
    write('ObeliskBullet', obelisk_bullet())
