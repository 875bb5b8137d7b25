#!/usr/bin/env python3
"""Writes fuzz/corpus/game/TenThousandEmitters.world: the first level with ten thousand looping
emitters added as archetype records, the flood the game fuzz target's own mutator makes. The game
target starts from it beside the shipped worlds, so a world that costs more than the target's time
limit allows fails its run. The level's text is kept as it is (its repeated "filter" and
"wrapping" keys included); the records are appended to its "Entities"."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL = os.path.join(ROOT, 'assets', 'Worlds', 'MurkvaleLevelOne.world')
SEED = os.path.join(ROOT, 'fuzz', 'corpus', 'game', 'TenThousandEmitters.world')
EMITTERS = 10000
RECORD = ',{"Is Archetype?":true,"Entity Name":"PlayerWalkParticles","Data":[]}'


def main():
    with open(LEVEL, encoding='utf-8') as level:
        text = level.read()
    # The last ']' closes "Entities", the world object's last member.
    end = text.rindex(']')
    with open(SEED, 'w', encoding='utf-8') as seed:
        seed.write(text[:end].rstrip() + RECORD * EMITTERS + text[end:])


if __name__ == '__main__':
    main()
