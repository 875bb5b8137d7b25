#!/usr/bin/env python3
"""Writes the game's skeletons into assets/Animation: for each name N the folder N with N.atlas
(Spine 3.8 text atlas), N.json (Spine 3.8 JSON skeleton) and the page image. The shapes are simple
coloured blocks; the names of skeletons, animations and skins are the ones the game plays."""

import json, math, os, struct, zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Animation')

def png(path, width, height, pixel):
    rows = b''.join(b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))

def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))

def page_of_cells(name, image, cells, cell=32, columns=4, shapes=None):
    """cells: list of (region name, 'rrggbb'); each gets one cell with a darker border."""
    rows = (len(cells) + columns - 1) // columns
    width, height = cell * columns, cell * max(rows, 1)
    lookup = {}
    for i, (region, colour) in enumerate(cells):
        lookup[(i % columns, i // columns)] = (region, hexrgb(colour))
    def pixel(x, y):
        key = (x // cell, y // cell)
        if key not in lookup:
            return (0, 0, 0, 0)
        region, rgb = lookup[key]
        lx, ly = x % cell, y % cell
        shape = (shapes or {}).get(region)
        if shape and not shape(lx / cell, ly / cell):
            return (0, 0, 0, 0)
        edge = lx < 2 or ly < 2 or lx >= cell - 2 or ly >= cell - 2
        shade = 0.55 if edge else (1.0 - 0.25 * ly / cell)
        return tuple(int(c * shade) for c in rgb) + (255,)
    png(os.path.join(ROOT, name, image), width, height, pixel)
    lines = ['', image, 'size: %d,%d' % (width, height), 'format: RGBA8888', 'filter: Linear,Linear', 'repeat: none']
    for i, (region, _) in enumerate(cells):
        lines += [region, '  rotate: false', '  xy: %d, %d' % ((i % columns) * cell, (i // columns) * cell),
                  '  size: %d, %d' % (cell, cell), '  orig: %d, %d' % (cell, cell), '  offset: 0, 0', '  index: -1']
    with open(os.path.join(ROOT, name, name + '.atlas'), 'w') as f:
        f.write('\n'.join(lines) + '\n')

def write_skeleton(name, bones, slots, skins, animations, size):
    data = {'skeleton': {'spine': '3.8.99', 'x': -size[0] / 2, 'y': 0, 'width': size[0], 'height': size[1]},
            'bones': bones, 'slots': slots, 'skins': skins, 'animations': animations}
    with open(os.path.join(ROOT, name, name + '.json'), 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')

def keys(kind, *frames):
    """frames: (time, value...) tuples; a trailing dict adds fields such as a curve."""
    out = []
    for frame in frames:
        extra = frame[-1] if isinstance(frame[-1], dict) else {}
        values = frame[:-1] if extra else frame
        key = {'time': values[0]}
        if kind == 'rotate':
            key['angle'] = values[1]
        elif kind == 'color':
            key['color'] = values[1]
        else:
            key['x'], key['y'] = values[1], values[2]
        key.update(extra)
        out.append(key)
    return out

EASE = {'curve': 0.25, 'c2': 0, 'c3': 0.75, 'c4': 1}

def region(path, x, y, width, height, rotation=0):
    return {'path': path, 'x': x, 'y': y, 'width': width, 'height': height, 'rotation': rotation}

# ---------------------------------------------------------------- humanoids
# The weapon is drawn from the hand outward, in line with the arm when its bone is not turned. At
# rest the bone is turned this far, so that the blade rests on the shoulder, pointing up and back.
REST_GRIP = 150
# How far the weapon's grip runs back from the hand.
GRIP = 60
# The blades reach, at their strikes, about the fronts of the swings' hitboxes: the player's light
# swing 3.2 ahead of its middle (3.8 the heavy), the knight's 3.3 and the captain's 4.2.
PLAYER_BLADE = 820
KNIGHT_BLADE = 440
CAPTAIN_BLADE = 480

HUMAN_BONES = [
    {'name': 'root'},
    {'name': 'hip', 'parent': 'root', 'y': 450},
    {'name': 'torso', 'parent': 'hip', 'length': 420},
    {'name': 'head', 'parent': 'torso', 'y': 420},
    {'name': 'armB', 'parent': 'torso', 'x': -40, 'y': 330},
    {'name': 'armF', 'parent': 'torso', 'x': 40, 'y': 330},
    {'name': 'weapon', 'parent': 'armF', 'y': -300, 'rotation': REST_GRIP},
    {'name': 'legB', 'parent': 'hip', 'x': -70},
    {'name': 'legF', 'parent': 'hip', 'x': 70},
]
HUMAN_SLOTS = [
    {'name': 'armB', 'bone': 'armB', 'attachment': 'arm', 'color': 'c8c8c8ff'},
    {'name': 'legB', 'bone': 'legB', 'attachment': 'leg', 'color': 'c8c8c8ff'},
    {'name': 'legF', 'bone': 'legF', 'attachment': 'leg'},
    {'name': 'body', 'bone': 'torso', 'attachment': 'body'},
    {'name': 'head', 'bone': 'head', 'attachment': 'head'},
    {'name': 'weapon', 'bone': 'weapon', 'attachment': 'weapon'},
    {'name': 'armF', 'bone': 'armF', 'attachment': 'arm'},
]

def human_parts(prefix, blade, blade_width=60):
    """blade: how far the weapon reaches out of the hand, in skeleton units."""
    return {
        'body': {'body': region(prefix + 'body', 0, 220, 300, 470)},
        'head': {'head': region(prefix + 'head', 0, 120, 260, 260)},
        'weapon': {'weapon': region(prefix + 'weapon', 0, (GRIP - blade) / 2, blade_width, blade + GRIP)},
    }

def human_default_skin(prefix, blade):
    attachments = {
        'armB': {'arm': region('limb', 0, -150, 90, 330)},
        'armF': {'arm': region('limb', 0, -150, 90, 330)},
        'legB': {'leg': region('limb', 0, -220, 110, 460)},
        'legF': {'leg': region('limb', 0, -220, 110, 460)},
    }
    attachments.update(human_parts(prefix, blade))
    return {'name': 'default', 'attachments': attachments}

def flash(colour, length):
    return {'body': {'color': keys('color', (0, colour), (length, 'ffffffff'))},
            'head': {'color': keys('color', (0, colour), (length, 'ffffffff'))}}

def idle(length=1.0):
    return {'bones': {
        'torso': {'scale': keys('scale', (0, 1, 1, EASE), (length / 2, 1.0, 1.04, EASE), (length, 1, 1))},
        'head': {'translate': keys('translate', (0, 0, 0, EASE), (length / 2, 0, -12, EASE), (length, 0, 0))},
        'armF': {'rotate': keys('rotate', (0, 0, EASE), (length / 2, 6, EASE), (length, 0))},
        'armB': {'rotate': keys('rotate', (0, 0, EASE), (length / 2, -6, EASE), (length, 0))}}}

def run(length):
    half, quarter = length / 2, length / 4
    return {'bones': {
        'legF': {'rotate': keys('rotate', (0, 30), (half, -30), (length, 30))},
        'legB': {'rotate': keys('rotate', (0, -30), (half, 30), (length, -30))},
        'armF': {'rotate': keys('rotate', (0, -25), (half, 25), (length, -25))},
        'armB': {'rotate': keys('rotate', (0, 25), (half, -25), (length, 25))},
        'hip': {'translate': keys('translate', (0, 0, 0), (quarter, 0, 35), (half, 0, 0),
                                  (3 * quarter, 0, 35), (length, 0, 0))},
        'torso': {'rotate': keys('rotate', (0, -6), (length, -6))}}}

def swing(wind_up, strike, length, strike_at, held_to, hold=False, torso=0, cock=20):
    """The arm winds up (to wind_up degrees, the blade cocked that much further back) by three
    tenths of the length, and strikes (to strike degrees, forward being negative) at strike_at of
    it, the blade in line with the arm. The strike is held, following through a little, to held_to
    of the length; then the blade goes back up over the head to rest on the shoulder. With hold the
    wind-up waits, and the strike comes at once at its time."""
    wound, struck, held = length * 0.3, length * strike_at, length * held_to
    stepped = {'curve': 'stepped'} if hold else {}
    # The bone's keys are turns from its rest; each turn between two keys is under half a circle,
    # the way the animation takes it, so the blade goes back over the top and not through the
    # ground.
    back = (held + length) / 2
    return {'bones': {
        'armF': {'rotate': keys('rotate', (0, 0), (wound, wind_up, stepped), (struck, strike),
                                (held, strike + 5, EASE), (length, 0))},
        'weapon': {'rotate': keys('rotate', (0, 0), (wound, cock - REST_GRIP, stepped),
                                  (struck, -REST_GRIP), (held, -REST_GRIP),
                                  (back, -REST_GRIP - (360 - REST_GRIP) / 2), (length, -360))},
        'torso': {'rotate': keys('rotate', (0, 0), (struck, torso), (held, torso), (length, 0))}}}

def hurt(lean, length=0.4):
    return {'bones': {'torso': {'rotate': keys('rotate', (0, lean, EASE), (length, 0))},
                      'head': {'translate': keys('translate', (0, -lean * 2, 0), (length, 0, 0))}},
            'slots': flash('ff4040ff', length)}

def toppled(angle, soles):
    """How far the root must move for a body turned by the angle (degrees) to keep its soles, that
    many skeleton units below the root, where they stood."""
    turn = math.radians(angle)
    return round(soles * math.sin(turn), 1), round(soles - soles * math.cos(turn), 1)

def fall(length, fade=None, soles=0):
    """The body topples over about its soles; with a fade its colour goes to that one as it falls.
    Turned about the root alone, a body whose root is above its soles would lie that far above the
    ground, its shadow left below it: the root moves with the turn, in steps close enough that the
    soles stay put all the way down."""
    if soles == 0:
        root = {'rotate': keys('rotate', (0, 0, EASE), (length * 0.6, -88), (length, -90))}
    else:
        times = [round(length * 0.1 * step, 3) for step in range(7)] + [length]
        # Eased in and out, as the curve of a fall about the root.
        angles = [round(-88 * u * u * (3 - 2 * u), 1) for u in (step / 6 for step in range(7))] + [-90]
        root = {'rotate': keys('rotate', *zip(times, angles)),
                'translate': keys('translate', *((time,) + toppled(angle, soles)
                                                 for time, angle in zip(times, angles)))}
    # The blade turns from the shoulder to lie along the body, and so along the ground with it.
    animation = {'bones': {'root': root,
                           'hip': {'translate': keys('translate', (0, 0, 0), (length * 0.6, 0, -300), (length, 0, -300))},
                           'weapon': {'rotate': keys('rotate', (0, 0), (length * 0.6, 180 - REST_GRIP))}}}
    if fade:
        animation['slots'] = {slot['name']: {'color': keys('color', (0, 'ffffffff'), (length, fade))}
                              for slot in HUMAN_SLOTS}
    return animation

def humanoid(name, cells, skins, animations, feet=0):
    """feet: where the soles stand in skeleton units, relative to the entity's position."""
    os.makedirs(os.path.join(ROOT, name), exist_ok=True)
    page_of_cells(name, name + '.png', cells)
    bones = [dict(bone, y=bone['y'] + feet) if bone['name'] == 'hip' else bone
             for bone in HUMAN_BONES]
    write_skeleton(name, bones, HUMAN_SLOTS, skins, animations, (700, 1400))

humanoid('Player',
         [('limb', '2e3d78'), ('body', '3f6fd8'), ('head', 'f0c8a0'), ('weapon', 'd0d8e0')],
         [human_default_skin('', PLAYER_BLADE)],
         {'idle': idle(), 'Run': run(0.6),
          'Dash': {'bones': {'torso': {'rotate': keys('rotate', (0, -22), (0.4, -22))},
                             'legF': {'rotate': keys('rotate', (0, 45), (0.4, 45))},
                             'legB': {'rotate': keys('rotate', (0, -45), (0.4, -45))},
                             'armF': {'rotate': keys('rotate', (0, -60), (0.4, -60))}}},
          'hurt': hurt(12), 'Death': fall(1.0, 'ffffffb0'),
          # The light swings strike half-way through, when their hitboxes come; the third is also
          # the heavy swing, whose hitbox comes at three quarters: it holds its strike till then.
          'attack1': swing(150, -95, 0.5, 0.5, 0.75), 'attack2': swing(110, -115, 0.5, 0.5, 0.75, torso=6),
          'attack3': swing(170, -92, 0.6, 0.5, 0.8, hold=True, torso=8),
          'Stamp': {'bones': {
              'root': {'translate': keys('translate', (0, 0, 0, EASE), (0.3, 0, 280), (0.42, 0, 0), (0.7, 0, 0)),
                       'scale': keys('scale', (0, 1, 1), (0.42, 1, 1), (0.5, 1.15, 0.8), (0.7, 1, 1))},
              'armF': {'rotate': keys('rotate', (0, 0), (0.3, 170), (0.42, -20), (0.7, 0))},
              # The blade stays up as the arm is raised over the head.
              'weapon': {'rotate': keys('rotate', (0, 0), (0.3, -REST_GRIP), (0.42, 0))}}}})

def enemy_animations(strike_at, held_to):
    # A dead enemy lies where it fell until its dissolve (the "enemy" shader's "Cutoff") takes it,
    # and its shadow goes with it: a body that faded out as it fell left its shadow behind.
    return {'idle': idle(1.2), 'run': run(0.7), 'attack': swing(140, -95, 0.6, strike_at, held_to, torso=8),
            'hurt': hurt(14), 'hurt 2': hurt(-14, 0.45), 'die': fall(1.0, soles=ENEMY_FEET)}

# An enemy's position is the middle of its body: the bottom of its collider and its shadow lie 0.6
# times its scale below it, which at the knight's scale 5 and the captain's 6 is the same 667
# skeleton units.
ENEMY_FEET = -667

def enemy(name, skin, cells, blade, strike_at, held_to):
    """The swing strikes at strike_at of its length and holds its strike to held_to of it: the
    enemy's behaviour makes its hitbox then (EnemyBehavior, CaptainBehavior)."""
    enemy_skin = {'name': skin, 'attachments': human_parts(skin.lower() + '_', blade)}
    humanoid(name, cells, [human_default_skin('', blade), enemy_skin], enemy_animations(strike_at, held_to),
             ENEMY_FEET)

enemy('MeleeEnemy', 'Knight', [('limb', '4a4a52'), ('body', '8a8a8a'), ('head', 'b0b0b0'), ('weapon', '909090'),
                               ('knight_body', 'a8b4c4'), ('knight_head', 'c8d0dc'), ('knight_weapon', 'e8eef4')],
      KNIGHT_BLADE, 0.55, 0.7)
enemy('CaptainEnemy', 'Captain', [('limb', '3a2a2a'), ('body', '8a8a8a'), ('head', 'b0b0b0'), ('weapon', '909090'),
                                  ('captain_body', 'a02828'), ('captain_head', 'd4a830'), ('captain_weapon', 'c0c0c8')],
      CAPTAIN_BLADE, 0.5, 0.75)

# ---------------------------------------------------------------- obelisk
os.makedirs(os.path.join(ROOT, 'Obelisk'), exist_ok=True)
diamond = lambda u, v: abs(u - 0.5) * 1.6 + abs(v - 0.5) <= 0.55
glow = lambda u, v: (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.25
page_of_cells('Obelisk', 'Obelisk.png', [('base', '504860'), ('crystal', '7040d0'), ('glow', 'c0a0ff')],
              shapes={'crystal': diamond, 'glow': glow})
write_skeleton('Obelisk',
               [{'name': 'root'}, {'name': 'crystal', 'parent': 'root', 'y': 700}, {'name': 'glow', 'parent': 'crystal'}],
               [{'name': 'base', 'bone': 'root', 'attachment': 'base'},
                {'name': 'glow', 'bone': 'glow', 'attachment': 'glow', 'color': 'ffffff66'},
                {'name': 'crystal', 'bone': 'crystal', 'attachment': 'crystal'}],
               [{'name': 'default', 'attachments': {
                   'base': {'base': region('base', 0, 200, 500, 400)},
                   'glow': {'glow': region('glow', 0, 0, 700, 700)},
                   'crystal': {'crystal': {'type': 'mesh', 'path': 'crystal', 'hull': 4,
                                           'uvs': [0.5, 0, 1, 0.5, 0.5, 1, 0, 0.5, 0.5, 0.5],
                                           'vertices': [0, 450, 220, 0, 0, -450, -220, 0, 0, 0],
                                           'triangles': [0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4]}}}}],
               {'idle': {'bones': {'crystal': {'translate': keys('translate', (0, 0, 0, EASE), (0.75, 0, 60, EASE), (1.5, 0, 0))}},
                         'slots': {'glow': {'color': keys('color', (0, 'ffffff66', EASE), (0.75, 'ffffffcc', EASE), (1.5, 'ffffff66'))}}},
                'Attack': {'bones': {'crystal': {'scale': keys('scale', (0, 1, 1), (0.2, 1.25, 1.25), (0.5, 1, 1))},
                                     'glow': {'scale': keys('scale', (0, 1, 1), (0.2, 1.6, 1.6), (0.5, 1, 1))}},
                           'slots': {'glow': {'color': keys('color', (0, 'ffffffcc'), (0.2, 'ffffffff'), (0.5, 'ffffff66'))}}}},
               (700, 1200))

# ---------------------------------------------------------------- raptor
os.makedirs(os.path.join(ROOT, 'raptor'), exist_ok=True)
page_of_cells('raptor', 'raptor.png', [('body', '3c8c3c'), ('head', '58a858'), ('leg', '2c6a2c'), ('tail', '4a9a4a')])
tail_vertices = []
for i, (x, y) in enumerate([(0, 60), (250, 45), (500, 10), (500, -10), (250, -45), (0, -60)]):
    # tail1 runs from the body backwards for 250 units, tail2 continues for another 250
    in_tail2 = max(0.0, min(1.0, (x - 125) / 250))
    tail_vertices += [2, 4, x, y, 1 - in_tail2, 5, x - 250, y, in_tail2]
write_skeleton('raptor',
               [{'name': 'root'}, {'name': 'body', 'parent': 'root', 'y': 450},
                {'name': 'neck', 'parent': 'body', 'x': 190, 'y': 60, 'rotation': 40},
                {'name': 'head', 'parent': 'neck', 'x': 110, 'rotation': -40},
                {'name': 'tail1', 'parent': 'body', 'x': -180, 'rotation': 180},
                {'name': 'tail2', 'parent': 'tail1', 'x': 250},
                {'name': 'legB', 'parent': 'body', 'x': -60}, {'name': 'legF', 'parent': 'body', 'x': 60}],
               [{'name': 'legB', 'bone': 'legB', 'attachment': 'leg', 'color': 'b0b0b0ff'},
                {'name': 'tail', 'bone': 'tail1', 'attachment': 'tail'},
                {'name': 'body', 'bone': 'body', 'attachment': 'body'},
                {'name': 'head', 'bone': 'head', 'attachment': 'head'},
                {'name': 'legF', 'bone': 'legF', 'attachment': 'leg'}],
               [{'name': 'default', 'attachments': {
                   'legB': {'leg': region('leg', 0, -200, 90, 420)},
                   'legF': {'leg': region('leg', 0, -200, 90, 420)},
                   'body': {'body': region('body', 0, 0, 460, 260)},
                   'head': {'head': region('head', 70, 0, 220, 140)},
                   'tail': {'tail': {'type': 'mesh', 'path': 'tail', 'hull': 6,
                                     'uvs': [0, 0, 0.5, 0.1, 1, 0.4, 1, 0.6, 0.5, 0.9, 0, 1],
                                     'vertices': tail_vertices,
                                     'triangles': [0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4]}}}}],
               {'walk': {'bones': {
                   'legF': {'rotate': keys('rotate', (0, 28), (0.4, -28), (0.8, 28))},
                   'legB': {'rotate': keys('rotate', (0, -28), (0.4, 28), (0.8, -28))},
                   'body': {'translate': keys('translate', (0, 0, 0), (0.2, 0, 30), (0.4, 0, 0), (0.6, 0, 30), (0.8, 0, 0))},
                   'tail1': {'rotate': keys('rotate', (0, 8, EASE), (0.4, -8, EASE), (0.8, 8))},
                   'tail2': {'rotate': keys('rotate', (0, 12, EASE), (0.4, -12, EASE), (0.8, 12))},
                   'neck': {'rotate': keys('rotate', (0, 0), (0.4, -8), (0.8, 0))}}},
                'idle': {'bones': {
                   'tail2': {'rotate': keys('rotate', (0, 0, EASE), (0.6, 15, EASE), (1.2, 0))},
                   'neck': {'rotate': keys('rotate', (0, 0, EASE), (0.6, 6, EASE), (1.2, 0))}}}},
               (1100, 900))

# ---------------------------------------------------------------- Darkness
# The world-change sweep. Drawn at scale 22 in interface units (0.0009 * 22 = 0.0198 units per
# skeleton unit), the black sheet spans x -10..10 and y -5.94..5.94, covering a 16:9 view of height
# 10 (x -8.89..8.89) with its soft edges outside the view, and slides 54.6 units to the left.
os.makedirs(os.path.join(ROOT, 'Darkness'), exist_ok=True)
def dark(x, y):
    edge = min(x, 63 - x)
    return (0, 0, 0, 255 if edge >= 3 else 60 + 65 * edge)
png(os.path.join(ROOT, 'Darkness', 'Darkness.png'), 64, 8, dark)
with open(os.path.join(ROOT, 'Darkness', 'Darkness.atlas'), 'w') as f:
    f.write('\nDarkness.png\nsize: 64,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n'
            'dark\n  rotate: false\n  xy: 0, 0\n  size: 64, 8\n  orig: 64, 8\n  offset: 0, 0\n  index: -1\n')
sweep = -54.6 / (0.0009 * 22)
write_skeleton('Darkness', [{'name': 'root'}, {'name': 'sweep', 'parent': 'root'}],
               [{'name': 'dark', 'bone': 'sweep', 'attachment': 'dark'}],
               [{'name': 'default', 'attachments': {'dark': {'dark': region('dark', 0, 0, 1010, 600)}}}],
               {'animation': {'bones': {'sweep': {'translate': keys('translate', (0, 0, 0, {'curve': 0.4, 'c2': 0, 'c3': 0.6, 'c4': 1}),
                                                                      (1.0, round(sweep, 4), 0))}}}},
               (1010, 600))
