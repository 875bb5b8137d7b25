#!/usr/bin/env python3
"""Writes the game's seven worlds into assets/Worlds in the world file format the engine reads:
the intro with its logos, the main menu, game-over and win worlds with their backdrops, and the
three Murkvale levels (a tiled floor, solid walls with colliders, the room layout, the player, an
obelisk and a lava pool). Every world has its main camera entity "Camera" (Camera, Position,
UICenter, the transition passes in PostProcessingComponent and the TransitionBehavior that drives
them); a level's camera also carries the death vignette and the shake. The player and the obelisk
are copies of their archetypes in assets/Archetype, placed where the level puts them.

To add content, extend the entity lists below and run the script again; the worlds are rewritten
from scratch every time."""

import importlib.util
import json
import os

from archetype_values import ARCHETYPES, collider, color, component, material, meshes, prim, vec

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
WORLDS = os.path.join(ROOT, 'assets', 'Worlds')

VERSION = 3
GL_NEAREST, GL_LINEAR = 9728, 9729
GL_REPEAT, GL_CLAMP_TO_EDGE = 10497, 33071
OPAQUE, TRANSPARENT = 0, 1


def load_menu_builders():
    """The menu archetype script's builders, so buttons look and behave as the menu pages do."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'make-menu-archetypes.py')
    spec = importlib.util.spec_from_file_location('menu_archetypes', path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


MENU = load_menu_builders()

# The systems every world of a kind runs. The reader adds them in file order. Every world runs the
# animation system: the fades of world changes are skeletons it poses. The settings page over the
# main menu leads to the scrolling credits.
INTRO_SYSTEMS = ['BehaviorSystem', 'AnimationSystem', 'RenderSystem']
MENU_SYSTEMS = ['BehaviorSystem', 'ButtonSystem', 'CreditsMenuSystem', 'AnimationSystem',
                'RenderSystem']
LEVEL_SYSTEMS = ['BehaviorSystem', 'LayerSystem', 'DestroyableObjectSystem', 'CollisionSystem',
                 'BehaviorPostCollisionSystem', 'CollisionResolution', 'EnemyCollision',
                 'PlayerCollision', 'CollisionCleanup', 'HealthSystem', 'AnimationSystem',
                 'ParticleSystem', 'RenderSystem', 'ButtonSystem', 'CreditsMenuSystem',
                 'PauseMenuSystem']


def position(x, y, z=0.0):
    return component('Position', value=vec('vec3', x, y, z))


def scale(x, y):
    return component('Scale', value=vec('vec3', x, y, 1.0))


def renderer(texture, mesh='unit_square', blend=TRANSPARENT, tint=(1.0, 1.0, 1.0, 1.0)):
    return component('Renderer', Mesh=meshes(mesh), Material=material('unlit', blend, tint, texture))


def entity(name, *data):
    return {'Is Archetype?': False, 'Entity Name': name, 'Data': list(data)}


def transition_pass():
    return component('TransitionPostProcessing', TransitionOffset=prim('float', 0.0))


def camera(orthographic_size, level=False):
    """The main camera: the transition passes over the scene and the interface, driven by its
    TransitionBehavior; in a level also the death vignette pass with its behaviour, and the
    shake."""
    passes = [transition_pass()]
    behaviours = [component('TransitionBehavior')]
    if level:
        passes.append(component('DeathVignettePostProcessing'))
        behaviours += [component('DeathVignetteBehavior'), component('ShakeBehavior')]
    return entity('Camera',
                  component('Camera', **{
                      'Orthographic Size': prim('float', float(orthographic_size)),
                      'Z Far': prim('float', 10.0),
                      'Z Near': prim('float', -10.0),
                      'Set As Main Camera': prim('bool', True)}),
                  component('LocalToWorldMatrix'),
                  position(0, 0),
                  component('PostProcessingComponent', PostProcessingComponent={
                      'Passes': passes, 'UI Passes': [transition_pass()]}),
                  component('UICenter', value=vec('vec2', 0, 0)),
                  *behaviours)


def from_archetype(archetype, name, x, y):
    """An entity holding a copy of the archetype's components, standing at (x, y)."""
    with open(os.path.join(ARCHETYPES, archetype + '.arch')) as source:
        stored = json.load(source)['value0']
    data = []
    for index in range(stored['Component Count']):
        value = stored['value%d' % index]
        data.append(position(x, y, value['value']['z']['float']) if value['type'] == 'Position'
                    else value)
    return entity(name, *data)


def lava_pool(x, y):
    """A hazard: the player is hurt on stepping in; walkers pass over it."""
    return entity('Lava Pool', collider(5, 5, trigger=True),
                  component('Hazard', Damage=prim('int', 10)),
                  component('LocalToWorldMatrix'), position(x, y, HAZARD_Z), renderer('Lava'),
                  scale(4, 4))


def sprite(name, texture, x, y, z, width, height, mesh='unit_square', blend=TRANSPARENT):
    return entity(name, component('LocalToWorldMatrix'), position(x, y, z),
                  renderer(texture, mesh, blend), scale(width, height))


def vertex(x, y, u, v):
    return {'Vertex Position': {'x': x, 'y': y, 'z': 0.0}, 'U Coordinate': u,
            'V Coordinate': v, 'Vertex Color': {'x': 1.0, 'y': 1.0, 'z': 1.0, 'w': 1.0}}


def tiled_square(name, columns, rows):
    """A unit square whose texture repeats columns by rows times: scaled to columns by rows world
    units, each tile covers one unit."""
    return name, {'vertex': [vertex(0.5, 0.5, columns, rows), vertex(0.5, -0.5, columns, 0.0),
                             vertex(-0.5, -0.5, 0.0, 0.0), vertex(-0.5, 0.5, 0.0, rows)],
                  'index': [0, 1, 3, 1, 2, 3], 'value0': name}


def tiled(name, texture, x, y, z, columns, rows, meshes, solid=False):
    """An entity covered with a texture repeated once per world unit; solid ones block movers."""
    mesh_name = 'tiles_%gx%g' % (columns, rows)
    meshes[mesh_name] = tiled_square(mesh_name, columns, rows)[1]
    data = [component('LocalToWorldMatrix'), position(x, y, z),
            renderer(texture, mesh_name, OPAQUE), scale(columns, rows)]
    if solid:
        data.insert(0, collider(columns, rows))
    return entity(name, *data)


def write_world(file_name, world_name, textures, systems, entities, meshes=None):
    # cereal reads repeated member names in order; a dict cannot hold them, so the header is
    # written by hand below.
    header = [('value0', VERSION), ('World Name', world_name), ('value1', len(textures))]
    for name, (path, filter_mode, wrapping) in sorted(textures.items()):
        header += [(name, path), ('filter', filter_mode), ('wrapping', wrapping)]
    all_meshes = dict(meshes or {})
    header.append(('value2', len(all_meshes)))
    header += sorted(all_meshes.items())
    header += [('Systems', systems), ('Entities', entities)]
    members = ',\n'.join('        %s: %s' % (json.dumps(key), indent(json.dumps(value, indent=4)))
                         for key, value in header)
    with open(os.path.join(WORLDS, file_name), 'w') as out:
        out.write('{\n    "value0": {\n' + members + '\n    }\n}')


def indent(text):
    return text.replace('\n', '\n        ')


def texture(path, filter_mode=GL_LINEAR, wrapping=GL_CLAMP_TO_EDGE):
    return (path, filter_mode, wrapping)


def intro():
    """The three splash logos, one over the other in the middle of the screen; the intro manager
    fades each in and out in turn and then goes on to the main menu."""
    logos = [('Northwick Logo', 'NorthwickLogo'), ('Game Team Logo', 'TeamLogo'),
             ('Audio Logo', 'AudioLogo')]
    textures = {art: texture('assets/Art/Intro/%s.png' % art) for _, art in logos}
    entities = [camera(10)]
    entities += [sprite(name, art, 0.0, 0.0, 0.0, 8.0, 4.0) for name, art in logos]
    entities.append(entity('Intro', component('IntroManager', **{
        'Nortwick Logo Name': prim('std::string', 'Northwick Logo'),
        'Game Team Logo Name': prim('std::string', 'Game Team Logo'),
        'FMOD Logo Name': prim('std::string', 'Audio Logo')})))
    write_world('Intro.world', 'Intro', textures, INTRO_SYSTEMS, entities)


# The pages opened over a backdrop world's buttons lie above them and their dimmed backdrop covers
# them (make-menu-archetypes.py).
BACKDROP_WORLD_BUTTON_ORDER = 0.5


def menu_button(name, kind, face, y):
    return entity(name, *MENU.button(kind, face, 0.0, y, order=BACKDROP_WORLD_BUTTON_ORDER))


def backdrop_world(file_name, world_name, art, buttons=(), behaviours=()):
    """A backdrop filling the view, the buttons of the world (name, kind, face) stacked below its
    title, and entities of the given behaviours. The picture is not named "Backdrop": that name
    belongs to the dimmed screen under the menu pages, which the pages destroy by name."""
    textures = {art: texture('assets/Art/Backdrops/%s.png' % art)}
    entities = [camera(10), sprite('Background', art, 0.0, 0.0, -5.0, 160.0 / 9.0, 10.0,
                                   blend=OPAQUE)]
    for index, (name, kind, face) in enumerate(buttons):
        entities.append(menu_button(name, kind, face, -0.6 - 1.3 * index))
    entities += [entity(kind, component(kind)) for kind in behaviours]
    write_world(file_name, world_name, textures, MENU_SYSTEMS, entities)


# Characters and props are layered by height: their z runs from -8.9 at the top of a level to 8.9
# at the bottom. The floor and the hazards on it lie behind all of them (the camera sees z from -10
# to 10), or a character near the top of a room would vanish behind the floor.
FLOOR_Z, HAZARD_Z, WALL_Z = -9.5, -9.2, 0.0


# Each level's ambience, played from its start: the forest in level one until its first stone door
# switches to the castle, which the later levels keep playing (a change to them keeps the running
# sounds) or start when entered another way.
AMBIENCE = {'Level 1': 'event:/SFX/Environment/Ambience/Forest',
            'Level 2': 'event:/SFX/Environment/Ambience/Castle',
            'Level 3': 'event:/SFX/Environment/Ambience/Castle'}


def ambience_source(world_name):
    return entity('Ambience', component('AudioSource', SoundName=prim('std::string',
                                                                      AMBIENCE[world_name])))


def door(x, y, level, teleport=0.0, interior=False, level_change=False, kills=0):
    """A door of the given level at (x, y), 1 by 3, opening once kills enemies of the world are
    dead; an area door moves the player teleport units along x, a level-change door leads to the
    next level once every door of the level is passed."""
    art = 'StoneDoor' if interior else 'FogDoor'
    return entity('Door', collider(1.0, 3.0, trigger=True), component('LocalToWorldMatrix'),
                  position(x, y, -1.0), renderer(art), scale(1.0, 3.0),
                  component('DoorBehavior', **{
                      'Teleport Distance': prim('double', float(teleport)),
                      'Enemy Kill Requirement': prim('int', kills),
                      'Camera Teleport Distance': prim('double', 0.0),
                      'Is Interior?': prim('bool', interior),
                      'Interior Y Displacement': prim('float', 3.0 if interior else 0.0),
                      'Transition Length': prim('float', 1.0),
                      'Level Change': prim('bool', level_change),
                      'Door Level': prim('int', level)}))


def level(file_name, world_name, width, height, inner_walls, content):
    """A walled room width by height units around the origin (walls included), floored inside,
    with inner wall segments (x, y, columns, rows) splitting it, the given entities in it and the
    player's health bar."""
    textures = {'Floor': texture('assets/Art/Tiles/Floor.png', GL_NEAREST, GL_REPEAT),
                'Wall': texture('assets/Art/Tiles/Wall.png', GL_NEAREST, GL_REPEAT),
                'Lava': texture('assets/Art/Hazards/Lava.png'),
                'FogDoor': texture('assets/Art/Doors/FogDoor.png'),
                'StoneDoor': texture('assets/Art/Doors/StoneDoor.png')}
    meshes = {}
    half_w, half_h = width / 2.0, height / 2.0
    entities = [camera(12, level=True),
                tiled('Floor', 'Floor', 0.0, 0.0, FLOOR_Z, width - 2, height - 2, meshes)]
    outer = [('North Wall', 0.0, half_h - 0.5, width, 1), ('South Wall', 0.0, -half_h + 0.5, width, 1),
             ('West Wall', -half_w + 0.5, 0.0, 1, height - 2),
             ('East Wall', half_w - 0.5, 0.0, 1, height - 2)]
    for name, x, y, columns, rows in outer:
        entities.append(tiled(name, 'Wall', x, y, WALL_Z, columns, rows, meshes, solid=True))
    for x, y, columns, rows in inner_walls:
        entities.append(tiled('Inner Wall', 'Wall', x, y, WALL_Z, columns, rows, meshes,
                              solid=True))
    entities += content + player_health_bar()
    entities.append(ambience_source(world_name))
    write_world(file_name, world_name, textures, LEVEL_SYSTEMS, entities, meshes)


def level_one_enemies_and_props():
    """Two knights in the east chamber, one by the gap: they notice the player at once but the
    dividing wall holds them until the player comes through the gap, so the level opens with a
    moment to look around. Breakable props stand along the walls where the player's swings reach
    them. An enemy's position is 2.3 units above its feet (its collider), so each stands with its
    feet clear of the walls."""
    return [from_archetype('MeleeEnemy', 'Knight Chamber', 7.0, 0.5),
            from_archetype('MeleeEnemy', 'Knight Gap', 5.0, 4.0),
            from_archetype('Crate', 'Crate', -3.5, -3.8),
            from_archetype('Boulder', 'Boulder', 0.0, -3.6),
            from_archetype('PillarSmall', 'Pillar', -8.3, 3.0),
            from_archetype('CrystalViolet', 'Crystal', 8.5, -0.5),
            from_archetype('Crate', 'Crate', 4.5, -3.8)]


def level_three_boss():
    """The captain on the east side and its health bar along the top of the screen, which finds
    the captain by its entity name."""
    return [from_archetype('CaptainEnemy', 'CaptainEnemy', 7.5, 2.3),
            from_archetype('CaptainHealthBarFrame', 'Captain Health Bar Frame', 0.0, 0.0),
            from_archetype('CaptainHealthBar', 'Captain Health Bar', 0.0, 0.0)]


def player_health_bar():
    """The player's health at the top left of the screen; the bar finds the player by its entity
    name."""
    return [from_archetype('PlayerHealthBarFrame', 'Player Health Bar Frame', 0.0, 0.0),
            from_archetype('PlayerHealthBar', 'Player Health Bar', 0.0, 0.0)]


def main():
    os.makedirs(WORLDS, exist_ok=True)
    intro()
    backdrop_world('MainMenu.world', 'Main Menu', 'MainMenu',
                   [('Play Button', 'Play', 'Play'),
                    ('Settings Button', 'SettingsMainMenu', 'Options'),
                    ('Exit Button', 'Exit', 'QuitGame')])
    backdrop_world('GameOver.world', 'Game Over', 'GameOver',
                   [('Retry Button', 'Retry', 'Play'),
                    ('Main Menu Button', 'ReturnToMainMenu', 'Menu')],
                   ['LoseTransitionState'])
    backdrop_world('Win.world', 'Win', 'Win', [('Main Menu Button', 'ReturnToMainMenu', 'Menu')])
    # Level one: the player starts in a west hall with a short ledge; a fog door in the gap at the
    # top of the dividing wall leads to the east chamber, where an obelisk guards a lava pool and
    # the stone door out of the level opens once both knights are dead. Level two: three rooms
    # joined by doors at the ends of its walls. Level three: the door to the win world opens when
    # the captain falls.
    level('MurkvaleLevelOne.world', 'Level 1', 21, 12,
          [(2.5, -1.5, 1, 7), (-5.5, 1.5, 5, 1)],
          [from_archetype('Player', 'Player', -6.0, -2.5),
           from_archetype('Obelisk', 'Obelisk', 7.5, 2.5),
           lava_pool(6.5, -2.5),
           door(2.5, 3.5, 1, teleport=3.0),
           door(8.8, 1.0, 1, interior=True, level_change=True, kills=2)]
          + level_one_enemies_and_props())
    level('MurkvaleLevelTwo.world', 'Level 2', 21, 12,
          [(-3.5, 1.0, 1, 8), (3.5, -1.0, 1, 8)],
          [from_archetype('Player', 'Player', -7.5, -2.5),
           from_archetype('Obelisk', 'Obelisk', 0.0, 3.0),
           lava_pool(0.0, -2.5),
           door(-3.5, -4.0, 2, teleport=3.0),
           door(3.5, 4.0, 2, teleport=3.0, interior=True),
           door(8.8, 0.0, 2, level_change=True)])
    level('MurkvaleLevelThree.world', 'Level 3', 21, 12,
          [(-4.5, 2.5, 4, 1), (4.5, 2.5, 4, 1), (-4.5, -2.5, 4, 1), (4.5, -2.5, 4, 1)],
          [from_archetype('Player', 'Player', 0.0, 0.0),
           from_archetype('Obelisk', 'Obelisk', -7.5, 3.5),
           from_archetype('Obelisk', 'Obelisk', 7.5, -3.5),
           door(8.8, 0.0, 3, interior=True, level_change=True, kills=1)] + level_three_boss())


if __name__ == '__main__':
    main()
