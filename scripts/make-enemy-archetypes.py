#!/usr/bin/env python3
"""Writes the archetypes of the enemies and the destructible props into assets/Archetype, in the
archetype file format of the engine's serialiser: the knight "MeleeEnemy" and the captain
"CaptainEnemy" with the companions, particles and projectile they spawn, the health bars, and one
prop archetype per prop kind. Images come from make-enemy-art.sh; the value helpers are
archetype_values'."""

import os

import archetype_values as P

ENEMY_ART = 'assets/Art/Enemies/'
PLAYER_HEALTH = P.load_script('make-player-archetypes.py', 'player_archetypes').PLAYER_HEALTH


def sprite_renderer(texture, shader='unlit', rgba=(1, 1, 1, 1)):
    material = P.material(shader, rgba=rgba, image=texture)
    return {'type': 'Renderer', 'Mesh': P.meshes('unit_square'), 'Material': material}


def layer():
    return P.props('LayerComponent', [('Ent Position', P.vec3(0, 0, 0)),
                                      ('Ent Scale', P.vec3(0, 0, 0)), ('Y offset', P.f(0)),
                                      ('MaxY', P.f(0))])


def skeleton(asset, skin):
    return P.props('Animation', [('Animation Name', P.s(asset)), ('State Name', P.s('idle')),
                                 ('Playing', P.b(True)), ('Loop', P.b(True)),
                                 ('Skin Name', P.s(skin))])


def follower(offset_y, target='', hold_place=False):
    # The enemy that spawns it, or the level that places it, sets the target of a follower that
    # moves with it; "Target" stays empty in the file. One that holds its place names its target.
    return P.props('Follower', [('Target', P.s(target)), ('Offset', P.vec2(0, offset_y)),
                                ('Hold Place', P.b(hold_place))])


# ---------------------------------------------------------------- companions and effects
def spiral_stun():
    return P.transform(scale=(2, 2, 1)) + [
        sprite_renderer(ENEMY_ART + 'SpiralStun.png'), follower(3.2),
        P.component('StateTriggerComponent')]


def enemy_shadow():
    return P.transform(scale=(3.5, 1.4, 1)) + [
        sprite_renderer(ENEMY_ART + 'EnemyShadow.png'), follower(-3.0)]


def hit_particles():
    return P.transform() + [P.particles(
        count=14, looping=False, lifetime=0.1, spread=(0.4, 0.8), size=(0.4, 0.4),
        growth=(-0.8, -0.8), interval=0.02, velocity_min=(-5, -1), velocity_max=(5, 6),
        acceleration=(0, -10), life=(0.2, 0.35), start=(1, 0.9, 0.4, 1), end=(0.8, 0.1, 0, 0))]


def knockback_trail(start, end):
    return P.transform() + [P.particles(
        count=2, looping=True, lifetime=0, spread=(0.8, 0.3), size=(0.5, 0.5),
        growth=(0.6, 0.6), interval=0.03, velocity_min=(-0.4, 0.1), velocity_max=(0.4, 0.6),
        acceleration=(0, 0), life=(0.25, 0.45), start=start, end=end)]


def destruction_particles():
    return P.transform() + [P.particles(
        count=16, looping=False, lifetime=0.1, spread=(0.8, 1.2), size=(0.35, 0.35),
        growth=(-0.5, -0.5), interval=0.02, velocity_min=(-6, 0), velocity_max=(6, 8),
        acceleration=(0, -14), life=(0.3, 0.5), start=(0.75, 0.7, 0.6, 1),
        end=(0.4, 0.35, 0.3, 0))]


def captain_projectile():
    # The captain scales it to twice its own size; the ball and its halo fill the middle of the
    # image, a quarter of it across. Flames of its colour rise from it and trail behind it.
    return P.transform() + [
        sprite_renderer(ENEMY_ART + 'CaptainProjectile.png'),
        P.collider(1.2, 1.2, trigger=True),
        P.component('Velocity', Value=P.vec3(0, 0, 0)),
        P.shot_trail(count=2, size=1.1, shrink=1.8, spread=(0.25, 0.3), rise=(0.5, 1.5),
                     life=(0.3, 0.45), start=(1, 0.55, 0.1, 0.8), end=(0.8, 0.1, 0, 0))]


# ---------------------------------------------------------------- enemies
# The knight's swing runs for its 0.6-second animation over the attack animation speed before the
# knight can strike again, and lands as its blade is drawn striking, 0.55 of the way through.
# Slowed to about a second, a knight alone takes ten seconds to kill a player who does nothing, and
# leaves a person the wind-up to step away or strike first.
KNIGHT_HEALTH = 240
CAPTAIN_HEALTH = 560
KNIGHT_ATTACK_ANIMATION_SPEED = 0.55


# An enemy's box is the ground under its feet, as the player's: from its soles (0.6 times its scale
# below its position, where its shadow lies) up 0.8. The behaviours set the same box at start.
def knight():
    return P.transform(scale=(5, 5, 5)) + [
        sprite_renderer('WhiteTexture', shader='enemy'),
        skeleton('MeleeEnemy', 'Knight'),
        P.collider(1.8, 0.8, offset=(0, -2.6)),
        P.component('Velocity', Value=P.vec3(0, 0, 0)),
        layer(),
        P.component('MeleeEnemy'),
        P.props('EnemyBehavior', [
            ('Health', P.i(KNIGHT_HEALTH)), ('Atk Dmg', P.i(0)), ('Move Speed', P.f(2.0)),
            ('Knockback Threshhold', P.f(5.0)), ('Aggro Range', P.f(25.0)),
            ('Atk Range', P.i(4)), ('Atk Animation Speed', P.f(KNIGHT_ATTACK_ANIMATION_SPEED)),
            ('Animation Speed', P.f(1.0)), ('Decay Timer', P.d(4.0))]),
    ]


def captain():
    # The captain sets no shader itself: the archetype gives it the enemies' dissolving one, whose
    # "Cutoff" its death step drives.
    return P.transform(scale=(6, 6, 6)) + [
        sprite_renderer('WhiteTexture', shader='enemy'),
        skeleton('CaptainEnemy', 'Captain'),
        P.collider(3.6, 0.8, offset=(0, -3.2)),
        P.component('Velocity', Value=P.vec3(0, 0, 1)),
        layer(),
        P.props('CaptainBehavior', [
            ('Health', P.i(CAPTAIN_HEALTH)), ('Atk Dmg', P.i(15)), ('Rng Atk Freq', P.f(5.2)),
            ('Rng Atk Vel', P.f(8.0)), ('Move Speed', P.f(4.5)),
            ('Knockback Threshhold', P.f(8.0)), ('Aggro Range', P.f(20.0)),
            ('Atk Range', P.f(5.0)), ('Atk Ani Speed', P.f(1.7)), ('Ani Speed', P.f(1.0)),
            ('Decay Timer', P.d(4.0))]),
    ]


def ui_plate(x, y, width, height, rgba, order):
    """An interface rectangle of one colour, centred on (x, y) in interface units."""
    return [
        P.props('UITransform', [('Position', P.vec2(x, y)), ('Rotation', P.f(0)),
                                ('Scale', P.vec2(width, height)), ('Render Order', P.f(order))]),
        sprite_renderer('WhiteTexture', rgba=rgba),
    ]


def health_bar(target, full, x, y, width, height, rgba):
    """An interface bar following the health of the entity named target. It holds its target's
    starting health as its own, full, as the game shows it once the bar finds its target."""
    return ui_plate(x, y, width, height, rgba, 1) + [
        P.props('Health', [('max health', P.i(full)), ('health', P.i(full)),
                           ('target', P.s(target))]),
    ]


def health_bar_frame(x, y, width, height):
    """The dark plate behind a health bar, a little larger, so the health lost shows as the
    plate's bare part. It is opaque: the interface covers the world, so nothing the world draws
    (a stunned knight's spinning marker) shows through the bar."""
    return ui_plate(x, y, width + 0.12, height + 0.12, (0.08, 0.06, 0.05, 1.0), 0.5)


# The interface is 10 units high and 16:9: x runs from -8.9 to 8.9, y from -5 to 5. The captain's
# bar runs along the top middle, the player's at the top left, clear of it. The captain's bar and
# its frame go as the captain falls, held in their place by a Follower; the player's stay, since
# the player's death leads to the game-over world.
HEALTH_BARS = [
    # archetype, target, its health, centre, size, colour, goes with its target
    ('CaptainHealthBar', 'CaptainEnemy', CAPTAIN_HEALTH, (0, 4.6), (8, 0.4), (0.85, 0.1, 0.1, 1),
     True),
    ('PlayerHealthBar', 'Player', PLAYER_HEALTH, (-6.45, 4.6), (4.2, 0.4), (0.2, 0.75, 0.3, 1),
     False),
]


def goes_with(target, goes):
    return [follower(0, target, hold_place=True)] if goes else []


# A knight's bar rides over its head: a Follower on the bar and on its frame keeps each where the
# interface is drawn over the knight's place shifted by the offset, in world units: between the top
# of its head, about 2 above its place, and the stun marker's spiral, from 2.5 up. The level names
# the knight in both targets. The bar is sized in interface units (a level's camera shows two world
# units in each), about as wide as the knight.
KNIGHT_HEALTH_BAR = ('KnightHealthBar', 2.3, (1.1, 0.1), (0.85, 0.1, 0.1, 1))


def riding_health_bar(offset_y, width, height, rgba):
    return health_bar('', KNIGHT_HEALTH, 0, 0, width, height, rgba) + [follower(offset_y)]


def riding_health_bar_frame(offset_y, width, height):
    return health_bar_frame(0, 0, width, height) + [follower(offset_y)]


# ---------------------------------------------------------------- props
PROPS = [
    # archetype, texture, sprite size, collider size, collider offset
    ('Pillar', 'assets/Props/Interior Props/QSLA_Wyrmgates_Props_Pillars.png',
     (1.5, 4.0), (1.2, 0.8), (0, -1.6)),
    ('PillarSmall', 'assets/Props/Interior Props/QSLA_Wyrmgates_Props_Pillars_Small.png',
     (1.5, 4.0), (1.2, 0.8), (0, -1.6)),
    ('Boulder', 'assets/Art/Props/QSLB_Wyrmgates_Environment_ExteriorObstacle1_refurbished.png',
     (3.0, 2.5), (2.6, 1.4), (0, -0.4)),
    ('Crate', 'assets/Art/Props/QSLB_Wyrmgates_Environment_ExteriorObstacle2_refurbishe.png',
     (2.0, 2.0), (1.8, 1.4), (0, -0.2)),
    ('CrystalViolet', 'assets/Art/Props/InteriorProps/QSLA_Wyrmgates_Props_Interior_Crystal01.png',
     (1.4, 2.1), (1.0, 0.8), (0, -0.6)),
    ('CrystalTeal', 'assets/Art/Props/InteriorProps/QSLA_Wyrmgates_Props_Interior_Crystal02.png',
     (1.4, 2.1), (1.0, 0.8), (0, -0.6)),
    ('CrystalEmber', 'assets/Art/Props/InteriorProps/QSLA_Wyrmgates_Props_Interior_Crystal03.png',
     (1.4, 2.1), (1.0, 0.8), (0, -0.6)),
]


def prop(texture, size, box, offset):
    return P.transform(scale=(size[0], size[1], 1)) + [
        sprite_renderer(texture),
        P.collider(box[0], box[1], offset=offset),
        layer(),
        P.props('Destructible', [('Health', P.i(150)), ('Set Shake', P.b(True)),
                                 ('Shake Speed', P.f(40.1)), ('Shake Amount', P.f(0.1))]),
    ]


if __name__ == '__main__':
    os.makedirs(P.ARCHETYPES, exist_ok=True)
    P.write('SpiralStun_Enemy', spiral_stun())
    P.write('EnemyShadow', enemy_shadow())
    P.write('EnemyHitParticles', hit_particles())
    P.write('EnemyKnockbackTrail', knockback_trail((0.6, 0.55, 0.5, 0.8), (0.5, 0.45, 0.4, 0)))
    P.write('CaptainKnockbackTrail', knockback_trail((0.7, 0.3, 0.9, 0.8), (0.3, 0.1, 0.5, 0)))
    P.write('CaptainProjectile', captain_projectile())
    P.write('DestructionParticleTemplateV3', destruction_particles())
    P.write('MeleeEnemy', knight())
    P.write('CaptainEnemy', captain())
    for name, target, full, (x, y), (width, height), rgba, goes in HEALTH_BARS:
        P.write(name, health_bar(target, full, x, y, width, height, rgba) + goes_with(target, goes))
        P.write(name + 'Frame', health_bar_frame(x, y, width, height) + goes_with(target, goes))
    name, offset_y, (width, height), rgba = KNIGHT_HEALTH_BAR
    P.write(name, riding_health_bar(offset_y, width, height, rgba))
    P.write(name + 'Frame', riding_health_bar_frame(offset_y, width, height))
    for name, texture, size, box, offset in PROPS:
        P.write(name, prop(texture, size, box, offset))
