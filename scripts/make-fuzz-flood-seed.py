#!/usr/bin/env python3
"""Writes the flood seeds of the game fuzz target, in fuzz/corpus/game: the first level with
ten thousand looping emitters added as archetype records (TenThousandEmitters.world, the flood the
target's own mutator makes), and the first level with a thousand identical 16 by 1 wall pieces
stacked at one spot in the player's way (StackedWalls.world), the first level with two
thousand obelisks around the player's start, each firing every other frame
(TwoThousandObelisks.world), and the first level with six hundred knights in a maze round the
player's start, every one of them chasing the player through the gaps of its rows of walls
(SixHundredKnights.world). The game target starts from them
beside the shipped worlds, so a world that costs more than the target's time limit allows fails
its run. The level's text is kept as it is (its repeated "filter" and "wrapping" keys included);
the records are appended to its "Entities"."""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL = os.path.join(ROOT, 'assets', 'Worlds', 'MurkvaleLevelOne.world')
CORPUS = os.path.join(ROOT, 'fuzz', 'corpus', 'game')
EMITTERS = 10000
EMITTER = {"Is Archetype?": True, "Entity Name": "PlayerWalkParticles", "Data": []}
PIECES = 1000
# A few units to the right of where the player starts, on its row: the scripted walk runs into it.
STACK_AT = (-6.0, -6.0)
OBELISKS = 2000
# A grid of 50 by 40 a fifth of a unit apart round the player's start (-13, -6): the player is in
# range of all of them (10 units, the default) from the start.
OBELISK_ROWS = 40
OBELISKS_AT = (-18.0, -10.0)
# Knights in 30 columns of 20 rows, 6 units apart across and 8 apart down, centred on the player's
# start (none on it: the nearest stand 3 units to either side), with a row of maze walls midway
# between each two rows of knights. Each row of the maze is walls 16 long with gaps of 4, the gaps
# of a row halfway between those of the rows beside it, so a knight goes round to reach the player.
# Their aggro range reaches across the whole maze, so every one of them chases from the start.
KNIGHT_COLUMNS = 30
KNIGHT_ROWS = 20
KNIGHT_SPACING = (6.0, 8.0)
KNIGHT_AGGRO = 300.0
PLAYER_START = (-13.0, -6.0)
MAZE_WALL = 16.0
MAZE_GAP = 4.0


def number(kind, value):
    return {"type": kind, kind: value}


def vector(kind, *values):
    record = {"type": kind}
    for axis, value in zip('xyz', values):
        record[axis] = number('float', value)
    return record


def wall_piece():
    """A bare 16 by 1 wall at the stack's spot: its box is what the collision step sees, and an
    input must stay within the target's length limit (a megabyte)."""
    return {
        "Is Archetype?": False,
        "Entity Name": "Stacked Wall",
        "Data": [
            {"type": "Collider", "size": vector('vec2', 16.0, 1.0),
             "Is Trigger": number('bool', False), "offset": vector('vec2', 0.0, 0.0)},
            {"type": "Position", "value": vector('vec3', STACK_AT[0], STACK_AT[1], 0.0)},
        ],
    }


def obelisk(index):
    """A bare obelisk of no cooldown firing the shipped bullet at the default speed and range: it
    takes up its own collider and animation when it starts."""
    column, row = divmod(index, OBELISK_ROWS)
    x = OBELISKS_AT[0] + 0.2 * column
    y = OBELISKS_AT[1] + 0.2 * row
    return {
        "Is Archetype?": False,
        "Entity Name": "Obelisk",
        "Data": [
            {"type": "ObeliskBehavior", "Cooldown Time": number('float', 0.0),
             "Bullet Archetype Name": number('std::string', 'ObeliskBullet')},
            {"type": "Position", "value": vector('vec3', x, y, 0.0)},
        ],
    }


def knight(index):
    """A bare knight: it takes up its skeleton, collider, renderer and the rest when it starts."""
    column, row = divmod(index, KNIGHT_ROWS)
    x = PLAYER_START[0] + KNIGHT_SPACING[0] * (column - (KNIGHT_COLUMNS - 1) / 2.0)
    y = PLAYER_START[1] + KNIGHT_SPACING[1] * (row - KNIGHT_ROWS // 2)
    return {
        "Is Archetype?": False,
        "Entity Name": "Knight",
        "Data": [
            {"type": "EnemyBehavior", "Aggro Range": number('float', KNIGHT_AGGRO)},
            {"type": "Position", "value": vector('vec3', x, y, 0.0)},
        ],
    }


def maze_walls():
    """The rows of walls between the rows of knights, each a bare solid box 16 by 1."""
    half_width = KNIGHT_SPACING[0] * KNIGHT_COLUMNS / 2.0
    period = MAZE_WALL + MAZE_GAP
    walls = []
    for row in range(KNIGHT_ROWS + 1):
        y = PLAYER_START[1] + KNIGHT_SPACING[1] * (row - KNIGHT_ROWS // 2 - 0.5)
        shift = 0.0 if row % 2 == 0 else period / 2.0
        x = PLAYER_START[0] - half_width - shift
        while x < PLAYER_START[0] + half_width:
            walls.append({
                "Is Archetype?": False,
                "Entity Name": "Maze Wall",
                "Data": [
                    {"type": "Collider", "size": vector('vec2', MAZE_WALL, 1.0),
                     "Is Trigger": number('bool', False), "offset": vector('vec2', 0.0, 0.0)},
                    {"type": "Position",
                     "value": vector('vec3', x + MAZE_WALL / 2.0, y, 0.0)},
                ],
            })
            x += period
    return walls


def write_seed(name, records):
    with open(LEVEL, encoding='utf-8') as level:
        text = level.read()
    # The last ']' closes "Entities", the world object's last member.
    end = text.rindex(']')
    added = ''.join(',' + json.dumps(record, separators=(',', ':')) for record in records)
    with open(os.path.join(CORPUS, name), 'w', encoding='utf-8') as seed:
        seed.write(text[:end].rstrip() + added + text[end:])


def main():
    write_seed('TenThousandEmitters.world', [EMITTER] * EMITTERS)
    write_seed('StackedWalls.world', [wall_piece()] * PIECES)
    write_seed('TwoThousandObelisks.world', [obelisk(index) for index in range(OBELISKS)])
    write_seed('SixHundredKnights.world',
               maze_walls() + [knight(index) for index in range(KNIGHT_COLUMNS * KNIGHT_ROWS)])


if __name__ == '__main__':
    main()
