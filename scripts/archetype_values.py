"""The reflected values of the engine's archetype file format, shared by the scripts that write
archetypes and worlds: primitives, vectors, colours, components, materials, renderers, transforms,
colliders, animations, particle emitters, and the archetype file itself."""

import importlib.util
import os
import struct

import engine_json

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
ARCHETYPES = os.path.join(SCRIPTS, '..', 'assets', 'Archetype')


def load_script(file_name, module_name):
    """Another script of this folder as a module, for the values and builders it defines; its
    main part does not run."""
    spec = importlib.util.spec_from_file_location(module_name, os.path.join(SCRIPTS, file_name))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def prim(kind, value):
    return {'type': kind, kind: value}

def f(value):
    # Stored as the engine stores it: a single-precision value written out in double precision.
    return prim('float', struct.unpack('<f', struct.pack('<f', value))[0])

def d(value):
    return prim('double', float(value))

def b(value):
    return prim('bool', bool(value))

def i(value):
    return prim('int', int(value))

def s(value):
    return prim('std::string', value)

def vec(kind, *values):
    out = {'type': kind}
    for key, value in zip('xyzw', values):
        out[key] = f(value)
    return out

def vec2(x, y):
    return vec('vec2', x, y)

def vec3(x, y, z):
    return vec('vec3', x, y, z)

def color(r, g, bl, a=1.0):
    return {'type': 'Color', 'r': f(r), 'g': f(g), 'b': f(bl), 'a': f(a)}

def component(kind, **properties):
    out = {'type': kind}
    out.update(properties)
    return out

def props(kind, pairs):
    """A component whose property names hold spaces: pairs of (name, value)."""
    out = {'type': kind}
    for name, value in pairs:
        out[name] = value
    return out

def texture(name):
    return {'type': 'Texture', 'Texture': {'value0': name}}

# The float properties a shader declares besides its colour and texture, with their defaults: a
# material holds every property of its shader, and the engine writes them all.
SHADER_FLOATS = {'enemy': [('Cutoff', 1.0)]}


def material(shader, blend=1, rgba=(1, 1, 1, 1), image='WhiteTexture'):
    fields = {'Render Type': blend, 'shaderName': shader, 'Color': color(*rgba)}
    for name, value in SHADER_FLOATS.get(shader, []):
        fields[name] = f(value)
    fields['texture0'] = texture(image)
    return {'type': 'Graphics::Material', 'Graphics::Material': fields}

def meshes(*names):
    return {'type': 'vector<Graphics::Mesh>',
            'value0': [{'type': 'Graphics::Mesh', 'Graphics::Mesh': {'value0': n}} for n in names]}

def renderer_value(shader, rgba=(1, 1, 1, 1), mesh_names=(), image='WhiteTexture'):
    return {'type': 'Renderer', 'Mesh': meshes(*mesh_names),
            'Material': material(shader, rgba=rgba, image=image)}

def transform(x=0, y=0, z=0, scale=(1, 1, 1)):
    return [component('Position', value=vec3(x, y, z)), component('Rotation', value=f(0)),
            component('Scale', value=vec3(*scale)), component('LocalToWorldMatrix')]

def collider(width, height, offset=(0, 0), trigger=False):
    return props('Collider', [('size', vec2(width, height)), ('Is Trigger', b(trigger)),
                              ('offset', vec2(*offset))])

def animation(asset, state, loop=True):
    return props('Animation', [('Animation Name', s(asset)), ('State Name', s(state)),
                               ('Playing', b(True)), ('Loop', b(loop)), ('Skin Name', s('default'))])

def particles(count, looping, lifetime, spread, size, growth, interval, velocity_min, velocity_max,
              acceleration, life, start, end, image='WhiteTexture'):
    return props('ParticleSystemComponent', [
        ('Emission Timer', d(0)),
        ('Range X', d(spread[0])), ('Range Y', d(spread[1])), ('Lock Range', b(False)),
        ('Size X', d(size[0])), ('Size Y', d(size[1])),
        ('Growth Rate X', d(growth[0])), ('Growth Rate Y', d(growth[1])),
        ('Radius', d(0)), ('Emission Rate', d(interval)),
        ('Initial Velocity Min', vec2(*velocity_min)), ('Initial Velocity Max', vec2(*velocity_max)),
        ('Lock Velocity', b(False)), ('Acceleration', vec2(*acceleration)),
        ('Lifetime Min', d(life[0])), ('Lifetime Max', d(life[1])),
        ('Start Color', color(*start)), ('End Color', color(*end)),
        ('Renderer', renderer_value('unlit_particles', mesh_names=('unit_square',), image=image)),
        ('Is Looping', b(looping)), ('lifetime', f(lifetime)), ('emission Count', f(count)),
    ])

SHOT_GLOW = 'assets/Art/Enemies/ShotGlow.png'

def shot_trail(count, size, shrink, spread, rise, life, start, end):
    """The glowing trail of a shot, carried by the shot itself: soft discs of its colour are born
    where it is, glowing round it, and stay behind in the world as it flies on, shrinking and
    fading out, so a person sees the line it came along. Bursts come at most every hundredth of a
    second: a paused game, with no frame time, adds none."""
    return particles(count=count, looping=True, lifetime=0, spread=spread, size=(size, size),
                     growth=(-shrink, -shrink), interval=0.01, velocity_min=(-rise[0], 0),
                     velocity_max=(rise[0], rise[1]), acceleration=(0, 0), life=life,
                     start=start, end=end, image=SHOT_GLOW)

def write(name, components):
    archetype = {'Archetype Name': name, 'Component Count': len(components)}
    for index, value in enumerate(components):
        archetype['value%d' % index] = value
    with open(os.path.join(ARCHETYPES, name + '.arch'), 'w') as out:
        out.write(engine_json.dumps({'value0': archetype}))
