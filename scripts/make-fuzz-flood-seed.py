#!/usr/bin/env python3
"""Writes the flood seeds of the game fuzz target, in fuzz/corpus/game: the first level with
ten thousand looping emitters added as archetype records (TenThousandEmitters.world, the flood the
target's own mutator makes), and the first level with a thousand identical 16 by 1 wall pieces
stacked at one spot in the player's way (StackedWalls.world), and the first level with two
thousand obelisks around the player's start, each firing every other frame
(TwoThousandObelisks.world). The game target starts from them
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


if __name__ == '__main__':
    main()
