#!/usr/bin/env python3
"""Writes the archetypes a level is built from into assets/Archetype: the level's camera, a floor,
a wall (and one standing upright), a door with the doorway behind it, the exit door, a lava pool
and a pitfall. Each is the entity the shipped levels are made of, built by make-worlds.py's own
builders, so a designer places them from the assets window and gets the depths, sizes, colliders
and behaviours the levels have. Two things differ from a world: textures are named by their paths
(a new world lists none), and a floor or wall piece carries its tiled mesh (a new world has none).
The player, its health bar, the enemies and the props have archetypes of their own."""

import archetype_values as P

# A floor piece is FLOOR_TILES by FLOOR_TILES world units, a wall piece WALL_TILES units long.
FLOOR_TILES = 8
WALL_TILES = 8


W = P.load_script('make-worlds.py', 'worlds')


def self_contained(value, meshes):
    """The value with texture names turned into their paths and named tiled meshes into their
    geometry."""
    if isinstance(value, list):
        return [self_contained(inner, meshes) for inner in value]
    if not isinstance(value, dict):
        return value
    if value.get('type') == 'Texture':
        name = value['Texture']['value0']
        return P.texture(W.LEVEL_TEXTURES[name][0] if name in W.LEVEL_TEXTURES else name)
    if value.get('type') == 'Graphics::Mesh' and value['Graphics::Mesh']['value0'] in meshes:
        return {'type': 'Graphics::Mesh', 'Graphics::Mesh': meshes[value['Graphics::Mesh']['value0']]}
    return {key: self_contained(inner, meshes) for key, inner in value.items()}


def write(name, entity, meshes=None):
    P.write(name, self_contained(entity['Data'], meshes or {}))


def tiled_piece(name, texture, z, columns, rows, solid):
    meshes = {}
    write(name, W.tiled(name, texture, 0.0, 0.0, z, columns, rows, meshes, solid=solid), meshes)


def held_camera():
    """The level's camera as an archetype holds it. "Set As Main Camera" says whether the camera is
    the one the interface and the mouse use, which only a camera in a world can be: the engine
    writes a held camera's as false, and a world with no main camera takes its first camera."""
    camera = W.camera(W.LEVEL_VIEW, level=True)
    for value in camera['Data']:
        if value['type'] == 'Camera':
            value['Set As Main Camera'] = P.b(False)
    return camera


def main():
    camera = held_camera()
    write(camera['Entity Name'], camera)
    tiled_piece('Floor', 'Floor', W.FLOOR_Z, FLOOR_TILES, FLOOR_TILES, solid=False)
    tiled_piece('Wall', 'Wall', W.WALL_Z, WALL_TILES, 1, solid=True)
    tiled_piece('WallUpright', 'Wall', W.WALL_Z, 1, WALL_TILES, solid=True)
    doorway, door = W.door(0.0, 0.0, 1)
    write('Doorway', doorway)
    write('Door', door)
    write('ExitDoor', W.door(0.0, 0.0, 1, interior=True, level_change=True)[1])
    write('Lava', W.lava_pool(0.0, 0.0))
    write('Pitfall', W.pitfall(0.0, 0.0))


if __name__ == '__main__':
    main()
