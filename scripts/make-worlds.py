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

import engine_json
from archetype_values import (ARCHETYPES, collider, color, component, f, material, meshes, prim,
                              vec)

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


def sprite(name, texture, x, y, z, width, height, mesh='unit_square', blend=TRANSPARENT):
    return entity(name, component('LocalToWorldMatrix'), position(x, y, z),
                  renderer(texture, mesh, blend), scale(width, height))


def vertex(x, y, u, v):
    return {'Vertex Position': {'x': x, 'y': y, 'z': 0.0}, 'U Coordinate': float(u),
            'V Coordinate': float(v), 'Vertex Color': {'x': 1.0, 'y': 1.0, 'z': 1.0, 'w': 1.0}}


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


BUILT_IN_TEXTURES = ('WhiteTexture', 'ErrorTexture')


def used_textures(value):
    """The names of the textures the value (an entity, a component, ...) refers to."""
    if isinstance(value, dict):
        if value.get('type') == 'Texture':
            return {value['Texture']['value0']}
        return set().union(*[used_textures(inner) for inner in value.values()])
    if isinstance(value, list):
        return set().union(*[used_textures(inner) for inner in value])
    return set()


def with_used_textures(textures, entities):
    """The world's textures and every other one its entities use, loaded from its path, so that
    the world lists all it draws with (the engine adds a missing one to the world on load)."""
    listed = dict(textures)
    for name in used_textures(entities) - set(listed) - set(BUILT_IN_TEXTURES):
        listed[name] = texture(name)
    return listed


def in_file_order(entities):
    """Each entity's components grouped by the first letter of their type, in the order given
    among those sharing it: the order the engine writes them in."""
    for entity in entities:
        entity['Data'] = sorted(entity['Data'], key=lambda value: value['type'][0])
    return entities


def unique_names(entities):
    """Entities that share a name are numbered in order ("Crate 1", "Crate 2"): the engine keeps
    names unique, and a world read and written again keeps the names it had."""
    names = [entity['Entity Name'] for entity in entities]
    seen = {}
    for entity, name in zip(entities, names):
        if names.count(name) > 1:
            seen[name] = seen.get(name, 0) + 1
            entity['Entity Name'] = '%s %d' % (name, seen[name])
    return entities


def write_world(file_name, world_name, textures, systems, entities, meshes=None):
    # cereal reads repeated member names in order; a dict cannot hold them, so the header is
    # written by hand below.
    entities = in_file_order(unique_names(entities))
    textures = with_used_textures(textures, entities)
    header = [('value0', VERSION), ('World Name', world_name), ('value1', len(textures))]
    for name, (path, filter_mode, wrapping) in sorted(textures.items()):
        header += [(name, path), ('filter', filter_mode), ('wrapping', wrapping)]
    # The engine's own square is in every world it writes.
    all_meshes = dict(meshes or {}, unit_square=tiled_square('unit_square', 1, 1)[1])
    header.append(('value2', len(all_meshes)))
    header += sorted(all_meshes.items())
    header += [('Systems', systems), ('Entities', entities)]
    members = ',\n'.join('        %s: %s' % (engine_json.dumps(key), engine_json.dumps(value, 2))
                         for key, value in header)
    with open(os.path.join(WORLDS, file_name), 'w') as out:
        out.write('{\n    "value0": {\n' + members + '\n    }\n}')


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


# Characters and props are layered by their feet: their z runs from -8.9 at the top of a level to
# 8.9 at the bottom. Everything flat on the ground - the floor, the hazards, the walls seen from
# above and the doors set in them - lies behind all of them (the camera sees z from -10 to 10), so
# a character standing in front of a wall or near the top of a room is never hidden by it.
FLOOR_Z, HAZARD_Z, WALL_Z, DOORWAY_Z, DOOR_Z = -9.5, -9.2, -9.4, -9.35, -9.3

# A level fills the view: the camera shows LEVEL_VIEW units from top to bottom, and a level is
# LEVEL_WIDTH by LEVEL_HEIGHT units, walls included, around the origin.
LEVEL_VIEW, LEVEL_WIDTH, LEVEL_HEIGHT = 20, 35, 20
WALL = 1.0
# Characters stand on their feet and rise up to 5.5 units above them. The north wall is as deep as
# that, and solid all the way down: a character pressed against it stays whole on the screen and
# clear of the health bars along the top, and overlaps only the wall behind it.
NORTH_WALL = 5.0
# The inside of the outer walls.
INNER_EAST = LEVEL_WIDTH / 2.0 - WALL
INNER_NORTH = LEVEL_HEIGHT / 2.0 - NORTH_WALL
INNER_SOUTH = -LEVEL_HEIGHT / 2.0 + WALL

# A door stands in a wall (a continuous one: a shut door must not let anyone through). Its trigger
# reaches DOOR_REACH beyond each face of the wall, so a player pressing against the wall there
# touches it; passing an area door moves the player DOOR_TELEPORT along x, clear of the trigger
# on the far side.
DOOR_WIDTH, DOOR_HEIGHT, DOOR_REACH, DOOR_TELEPORT = 1.6, 3.5, 0.4, 4.0


# Each level's ambience, played from its start: the forest in level one until its first stone door
# switches to the castle, which the later levels keep playing (a change to them keeps the running
# sounds) or start when entered another way.
AMBIENCE = {'Level 1': 'event:/SFX/Environment/Ambience/Forest',
            'Level 2': 'event:/SFX/Environment/Ambience/Castle',
            'Level 3': 'event:/SFX/Environment/Ambience/Castle'}


def ambience_source(world_name):
    return entity('Ambience', component('AudioSource', SoundName=prim('std::string',
                                                                      AMBIENCE[world_name])))


def door(x, y, level, interior=False, level_change=False, kills=0):
    """A door of the given level set in the wall at (x, y), with a dark doorway behind it that
    shows once it opens. It opens once kills enemies of the world are dead; an area door moves the
    player through the wall, a level-change door leads to the next level once every door of the
    level is passed."""
    art = 'StoneDoor' if interior else 'FogDoor'
    doorway = sprite('Doorway', 'Doorway', x, y, DOORWAY_Z, DOOR_WIDTH, DOOR_HEIGHT)
    passage = entity('Door', collider(WALL + 2 * DOOR_REACH, DOOR_HEIGHT, trigger=True),
                     component('LocalToWorldMatrix'), position(x, y, DOOR_Z), renderer(art),
                     scale(DOOR_WIDTH, DOOR_HEIGHT),
                     component('DoorBehavior', **{
                         'Teleport Distance': prim('double',
                                                   0.0 if level_change else DOOR_TELEPORT),
                         'Enemy Kill Requirement': prim('int', kills),
                         'Camera Teleport Distance': prim('double', 0.0),
                         'Is Interior?': prim('bool', interior),
                         'Interior Y Displacement': prim('float',
                                                         DOOR_HEIGHT if interior else 0.0),
                         'Transition Length': prim('float', 1.0),
                         'Level Change': prim('bool', level_change),
                         'Door Level': prim('int', level)}))
    return [doorway, passage]


def exit_door(y, level, kills, interior=False):
    """The level-change door in the middle of the east wall."""
    return door(INNER_EAST + WALL / 2.0, y, level, interior=interior, level_change=True,
                kills=kills)


# The textures every level names, by the names its entities use.
LEVEL_TEXTURES = {'Floor': texture('assets/Art/Tiles/Floor.png', GL_NEAREST, GL_REPEAT),
                  'Wall': texture('assets/Art/Tiles/Wall.png', GL_NEAREST, GL_REPEAT),
                  'Lava': texture('assets/Art/Hazards/Lava.png'),
                  'Pit': texture('assets/Art/Hazards/Pit.png'),
                  'Doorway': texture('assets/Art/Doors/Doorway.png'),
                  'FogDoor': texture('assets/Art/Doors/FogDoor.png'),
                  'StoneDoor': texture('assets/Art/Doors/StoneDoor.png')}


def level(file_name, world_name, inner_walls, content):
    """A walled level filling the view, floored inside, with inner wall segments (x, y, columns,
    rows) splitting it into rooms, the given entities in it, a health bar over each of its knights
    and the player's health bar."""
    textures = dict(LEVEL_TEXTURES)
    meshes = {}
    width, height = LEVEL_WIDTH, LEVEL_HEIGHT
    half_w, half_h = width / 2.0, height / 2.0
    entities = [camera(LEVEL_VIEW, level=True),
                tiled('Floor', 'Floor', 0.0, 0.0, FLOOR_Z, width - 2, height - 2, meshes)]
    side_y, side_rows = (INNER_NORTH + INNER_SOUTH) / 2.0, INNER_NORTH - INNER_SOUTH
    outer = [('North Wall', 0.0, half_h - NORTH_WALL / 2.0, width, NORTH_WALL),
             ('South Wall', 0.0, -half_h + 0.5, width, 1),
             ('West Wall', -half_w + 0.5, side_y, 1, side_rows),
             ('East Wall', half_w - 0.5, side_y, 1, side_rows)]
    for name, x, y, columns, rows in outer:
        entities.append(tiled(name, 'Wall', x, y, WALL_Z, columns, rows, meshes, solid=True))
    for x, y, columns, rows in inner_walls:
        entities.append(tiled('Inner Wall', 'Wall', x, y, WALL_Z, columns, rows, meshes,
                              solid=True))
    entities += content + knight_health_bars(content) + player_health_bar()
    entities.append(ambience_source(world_name))
    write_world(file_name, world_name, textures, LEVEL_SYSTEMS, entities, meshes)


def vertical_wall(x, bottom, top):
    """An inner wall segment one unit thick along x, from y bottom to y top."""
    return (x, (bottom + top) / 2.0, 1, top - bottom)


def horizontal_wall(y, left, right):
    return ((left + right) / 2.0, y, right - left, 1)


# A hazard's picture is a disc 113 of its 128 pixels across, drawn 4 times larger; its collider is
# the square round that disc (the game sets both when it loads a hazard).
HAZARD_SCALE = 4
HAZARD_BOX = HAZARD_SCALE * 113 / 128


def lava_pool(x, y):
    """A hazard: the player is hurt on stepping in; walkers pass over it."""
    return entity('Lava Pool', collider(HAZARD_BOX, HAZARD_BOX, trigger=True),
                  component('Hazard', Damage=prim('int', 10)),
                  component('LocalToWorldMatrix'), position(x, y, HAZARD_Z), renderer('Lava'),
                  scale(HAZARD_SCALE, HAZARD_SCALE))


def pitfall(x, y):
    """A hole: a knight knocked or stunned into it falls to its death; the player stepping in is
    hurt, and bullets fly over it. The knights recognise it by "Pitfall" in its name."""
    return entity('Pitfall', collider(HAZARD_BOX, HAZARD_BOX, trigger=True),
                  component('Hazard', Damage=prim('int', 10)),
                  component('LocalToWorldMatrix'), position(x, y, HAZARD_Z), renderer('Pit'),
                  scale(HAZARD_SCALE, HAZARD_SCALE))


def knight(name, x, y, aggro=None, health=None):
    """A knight standing at (x, y) (its feet are 3 units lower). One waiting in a room the player
    has not reached notices the player only within aggro units, or it would walk against the
    walls between them all game. A lighter one takes fewer blows than the archetype's."""
    knight_entity = from_archetype('MeleeEnemy', name, x, y)
    behaviour = next(value for value in knight_entity['Data'] if value['type'] == 'EnemyBehavior')
    if aggro is not None:
        behaviour['Aggro Range'] = prim('float', float(aggro))
    if health is not None:
        behaviour['Health'] = prim('int', health)
    return knight_entity


# An obelisk's bolt comes out 2.6 units above its feet (the archetype's "Shooting Offset"), a box
# 0.5 across round that point, and goes out on the first wall or prop it touches: an obelisk's
# feet stand no higher than this, so its bolts come out clear of the north wall's face and fly.
OBELISK_HIGHEST = INNER_NORTH - 3.5


def obelisk(x, y, reach):
    """An obelisk standing at (x, y) that fires at a player within reach units of its feet. The
    reach is the level's own, much shorter than the archetype's, which covers a whole room: an
    obelisk guards a hazard or the way to a door, and the ground where the room's knights are
    fought and where a door sets the player down lie beyond it, so a player is never under fire
    and a knight's blows at once. Its bolts fly 8 units a second: the ground it guards lies some
    six units from its muzzle, 2.6 above its feet, so a bolt is seen coming before it strikes."""
    obelisk_entity = from_archetype('Obelisk', 'Obelisk', x, y)
    behaviour = next(value for value in obelisk_entity['Data']
                     if value['type'] == 'ObeliskBehavior')
    behaviour['Max Distance'] = f(reach)
    return obelisk_entity


# Every gap a player can walk or dash into leaves at least the player's own box to spare across it
# (a 1.2 by 0.8 box: 2.4 wide, 1.6 deep), so it is left again at a person's aim; a prop that stands
# nearer a wall than the box's size closes the gap instead. The shipped-levels test checks it.
#
# Level one, where a new player learns to fight: the player starts in the west hall, under a ledge,
# with one knight coming for it from the far side of the hall. Its fall opens the door in the
# dividing wall, which heals the player on the way into the east chamber, where an obelisk in the
# north-east corner guards a lava pool and the way past it to the stone door out of the level, which
# opens once all three knights are dead. The obelisk's reach ends short of the ground where the
# chamber's knights are met and of the strip along the dividing wall where the door sets the player
# down. Its knights are lighter than the later levels' and the chamber's two meet a new player one
# at a time: one keeps the north side and sees only that far, the other waits in the corner by the
# door across the pit, beyond sight of the first. They stand farther apart than the two see
# together, so no spot of the chamber wakes both, and neither sees the spot where the door sets the
# player down.
LEVEL_ONE_WALLS = [vertical_wall(2.5, INNER_SOUTH, INNER_NORTH),
                   horizontal_wall(1.0, -14.0, -6.0)]
LEVEL_ONE_START = (-13.0, -6.0)
# Six light blows fell one of level one's knights, against the later levels' eight.
LEVEL_ONE_KNIGHT_HEALTH = 180


def level_one():
    return ([from_archetype('Player', 'Player', *LEVEL_ONE_START),
             knight('Knight Hall', -2.0, 3.5, health=LEVEL_ONE_KNIGHT_HEALTH)]
            + door(2.5, -6.0, 1, kills=1)
            + [knight('Knight Chamber', 7.0, 3.5, aggro=5, health=LEVEL_ONE_KNIGHT_HEALTH),
               knight('Knight Pit', 15.5, -5.5, aggro=6, health=LEVEL_ONE_KNIGHT_HEALTH),
               obelisk(15.8, OBELISK_HIGHEST, 4.6),
               lava_pool(12.5, -0.5),
               pitfall(10.5, -6.5),
               from_archetype('Crate', 'Crate', -15.0, -8.0),
               from_archetype('Boulder', 'Boulder', -8.0, 4.7),
               from_archetype('PillarSmall', 'Pillar', -15.3, 3.0),
               from_archetype('CrystalViolet', 'Crystal', 4.5, 3.5),
               from_archetype('Crate', 'Crate', 0.5, -8.0)]
            + exit_door(-3.0, 1, kills=3, interior=True))


# Level two: three rooms side by side, joined by doors in the walls between them. Each door opens
# once every knight of the rooms before it is dead, and sets the player down where no knight waits:
# the knights of the next room stand farther off than they look for the player. The middle room's
# two knights wait at its north end and by its stone door, farther apart than the two see
# together, so that no spot of the room wakes both. The exit in the east wall opens when the last
# knight falls and every door of the level has been passed; an obelisk beside it fires at a player
# coming to it, and at one by the pit before it, but not at the ground where the east room's
# knight is met or the door sets the player down. That knight waits north of the pit with its feet
# clear of it: a knight pays a pit no heed while it waits or fights, and one that stood over it
# drew the fight to the pit's edge.
LEVEL_TWO_WALLS = [vertical_wall(-7.5, INNER_SOUTH, INNER_NORTH),
                   vertical_wall(6.5, INNER_SOUTH, INNER_NORTH)]
LEVEL_TWO_START = (-15.5, -8.0)


def level_two():
    return ([from_archetype('Player', 'Player', *LEVEL_TWO_START),
             knight('Knight West', -9.5, 1.5),
             from_archetype('Boulder', 'Boulder', -12.5, -4.0),
             from_archetype('CrystalTeal', 'Crystal', -15.8, 0.5)]
            + door(-7.5, 3.25, 2, kills=1)
            + [knight('Knight Middle', 5.0, 4.5, aggro=5),
               knight('Knight South', 5.0, -5.8, aggro=4),
               lava_pool(0.5, -2.0),
               from_archetype('Pillar', 'Pillar', -3.5, -5.0)]
            + door(6.5, -5.5, 2, interior=True, kills=3)
            + [knight('Knight East', 14.5, 6.0, aggro=7),
               obelisk(15.8, -3.0, 3.9),
               pitfall(13.0, 0.0),
               from_archetype('Crate', 'Crate', 15.0, -8.0),
               from_archetype('CrystalEmber', 'Crystal', 10.0, 3.5)]
            + exit_door(-6.0, 2, kills=4))


# Level three: the captain's hall, open so the captain can come at the player and be fought, with
# pillars along the walls; the door to the win world opens when the captain falls. Two obelisks,
# at the top and in the north-east corner, guard the way to it along the east half of the hall; the
# captain, who comes at the player from the start, is fought in the west half, out of their reach.
LEVEL_THREE_WALLS = [horizontal_wall(1.5, -12.0, -8.0), horizontal_wall(-5.5, -12.0, -8.0)]
LEVEL_THREE_START = (-14.0, -2.0)


def level_three():
    return ([from_archetype('Player', 'Player', *LEVEL_THREE_START),
             obelisk(12.0, OBELISK_HIGHEST, 6.0),
             obelisk(15.8, OBELISK_HIGHEST, 6.0),
             from_archetype('Pillar', 'Pillar', -4.0, 2.5),
             from_archetype('Pillar', 'Pillar', 4.0, 2.5),
             from_archetype('PillarSmall', 'Pillar', 8.0, -7.0),
             from_archetype('CrystalEmber', 'Crystal', -15.5, -8.0)]
            + level_three_boss() + exit_door(-2.0, 3, kills=1, interior=True))


def level_three_boss():
    """The captain on the east side and its health bar along the top of the screen, which finds
    the captain by its entity name."""
    return [from_archetype('CaptainEnemy', 'CaptainEnemy', 9.5, 1.0),
            from_archetype('CaptainHealthBarFrame', 'Captain Health Bar Frame', 0.0, 0.0),
            from_archetype('CaptainHealthBar', 'Captain Health Bar', 0.0, 0.0)]


def knight_health_bars(content):
    """A health bar with its frame over the head of every knight of the level, each finding its
    knight by its entity name (the knights' names are the level's own, unique)."""
    bars = []
    for knight_entity in content:
        values = {value['type']: value for value in knight_entity['Data']}
        if 'EnemyBehavior' not in values:
            continue
        name = knight_entity['Entity Name']
        place = values['Position']['value']
        bars += [riding(from_archetype(archetype, name + suffix, 0, 0), name,
                        (place['x']['float'], place['y']['float']))
                 for archetype, suffix in (('KnightHealthBarFrame', ' Health Bar Frame'),
                                           ('KnightHealthBar', ' Health Bar'))]
    return bars


# The interface view is 10 units high, centred where a level's camera looks.
INTERFACE_VIEW = 10.0


def riding(interface_entity, target, target_place):
    """The interface entity with its Follower, and its health bar if it is one, aimed at target,
    and standing where its follower puts it at the start, so the editor shows it there too."""
    values = {value['type']: value for value in interface_entity['Data']}
    values['Follower']['Target'] = prim('std::string', target)
    if 'Health' in values:
        values['Health']['target'] = prim('std::string', target)
    offset = values['Follower']['Offset']
    over = (target_place[0] + offset['x']['float'], target_place[1] + offset['y']['float'])
    values['UITransform']['Position'] = vec('vec2', *[at * INTERFACE_VIEW / LEVEL_VIEW
                                                      for at in over])
    return interface_entity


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
    level('MurkvaleLevelOne.world', 'Level 1', LEVEL_ONE_WALLS, level_one())
    level('MurkvaleLevelTwo.world', 'Level 2', LEVEL_TWO_WALLS, level_two())
    level('MurkvaleLevelThree.world', 'Level 3', LEVEL_THREE_WALLS, level_three())

if __name__ == '__main__':
    main()
