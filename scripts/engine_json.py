"""JSON text exactly as the engine's writer (cereal's archive over RapidJSON's pretty writer) gives
it, so that a file a script writes is byte for byte the file the editor saves from it.

Layout: four spaces per level, one member or element a line, "[]" and "{}" when empty. Numbers:
integers as they are; every float through RapidJSON's Grisu2 digit generation, whose digits are
not always the shortest that read back to the value (Python's repr gives -9.399999618530273 where
the engine writes -9.399999618530274, the same double), placed as RapidJSON places them (1e-7,
0.00001, 1e21, 100.0). Strings: UTF-8 as it is, with only quotes, backslashes and control
characters escaped."""

import struct
from fractions import Fraction

INDENT = '    '
MASK64 = (1 << 64) - 1

# A double's fields, and the width of the digit generator's fixed-point numbers.
SIGNIFICAND_BITS = 52
HIDDEN_BIT = 1 << SIGNIFICAND_BITS
EXPONENT_BIAS = 0x3FF + SIGNIFICAND_BITS
DIY_BITS = 64


def dumps(value, level=0):
    """The value (dict, list, str, bool, int, float or None) as the engine writes it at that
    nesting level."""
    if isinstance(value, dict):
        return _container('{', '}', [dumps(key) + ': ' + dumps(item, level + 1)
                                     for key, item in value.items()], level)
    if isinstance(value, (list, tuple)):
        return _container('[', ']', [dumps(item, level + 1) for item in value], level)
    if isinstance(value, str):
        return _string(value)
    if value is None:
        return 'null'
    if isinstance(value, bool):
        return 'true' if value else 'false'
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return number(value)
    raise TypeError('no JSON form for %r' % (value,))


def _container(opening, closing, lines, level):
    if not lines:
        return opening + closing
    inner = '\n' + INDENT * (level + 1)
    return opening + inner + (',' + inner).join(lines) + '\n' + INDENT * level + closing


def _string(text):
    out = ['"']
    for character in text:
        code = ord(character)
        if character in '"\\':
            out.append('\\' + character)
        elif code < 0x20:
            short = {'\b': 'b', '\f': 'f', '\n': 'n', '\r': 'r', '\t': 't'}.get(character)
            out.append('\\' + short if short else '\\u%04X' % code)
        else:
            out.append(character)
    out.append('"')
    return ''.join(out)


def number(value):
    """A double as the engine's writer prints it."""
    if value != value or value in (float('inf'), float('-inf')):
        raise ValueError('the engine writes no NaN or infinity: %r' % value)
    if value == 0.0:
        return '-0.0' if str(value).startswith('-') else '0.0'
    sign = '-' if value < 0.0 else ''
    digits, exponent = _grisu2(abs(value))
    return sign + _place(digits, exponent)


class _DiyFp:
    """A number f * 2^e with a 64-bit f, as the digit generator computes with."""

    def __init__(self, f, e):
        self.f = f
        self.e = e

    def times(self, other):
        # The 128-bit product's high half, rounded by the low half's top bit.
        product = self.f * other.f
        return _DiyFp(((product >> 64) + ((product >> 63) & 1)) & MASK64, self.e + other.e + 64)

    def normalized(self):
        shift = DIY_BITS - self.f.bit_length()
        return _DiyFp(self.f << shift, self.e - shift)


def _diy_of(value):
    bits = struct.unpack('<Q', struct.pack('<d', value))[0]
    biased = bits >> SIGNIFICAND_BITS
    significand = bits & (HIDDEN_BIT - 1)
    if biased:
        return _DiyFp(significand + HIDDEN_BIT, biased - EXPONENT_BIAS)
    return _DiyFp(significand, 1 - EXPONENT_BIAS)


def _boundaries(v):
    """The normalised neighbours half-way to the next double below and above."""
    plus = _DiyFp((v.f << 1) + 1, v.e - 1)
    while not plus.f & (HIDDEN_BIT << 1):
        plus = _DiyFp(plus.f << 1, plus.e - 1)
    shift = DIY_BITS - SIGNIFICAND_BITS - 2
    plus = _DiyFp(plus.f << shift, plus.e - shift)
    if v.f == HIDDEN_BIT:
        minus = _DiyFp((v.f << 2) - 1, v.e - 2)
    else:
        minus = _DiyFp((v.f << 1) - 1, v.e - 1)
    return _DiyFp(minus.f << (minus.e - plus.e), plus.e), plus


def _cached_power(exponent):
    """The power of ten (as a normalised, correctly rounded 64-bit number) and its decimal
    exponent K that the writer scales by, from its table of every eighth power from 10^-348."""
    dk = (-61 - exponent) * 0.30102999566398114 + 347
    k = int(dk)
    if dk - k > 0.0:
        k += 1
    decimal = -348 + (((k >> 3) + 1) << 3)
    power = Fraction(10) ** decimal
    e = power.numerator.bit_length() - power.denominator.bit_length() - DIY_BITS
    f = round(power / Fraction(2) ** e)
    while f >> DIY_BITS:
        e += 1
        f = round(power / Fraction(2) ** e)
    while not f >> (DIY_BITS - 1):
        e -= 1
        f = round(power / Fraction(2) ** e)
    return _DiyFp(f, e), -decimal


def _grisu2(value):
    """The digits and the decimal exponent the writer prints a positive double with."""
    v = _diy_of(value)
    minus, plus = _boundaries(v)
    power, k = _cached_power(plus.e)
    w = v.normalized().times(power)
    upper = plus.times(power)
    lower = minus.times(power)
    lower.f += 1
    upper.f -= 1
    return _digit_gen(w, upper, upper.f - lower.f, k)


def _digit_gen(w, upper, delta, k):
    one_e = -upper.e
    one_f = 1 << one_e
    distance = (upper.f - w.f) & MASK64
    p1 = upper.f >> one_e
    p2 = upper.f & (one_f - 1)
    digits = []
    kappa = len(str(p1))
    while kappa > 0:
        unit = 10 ** (kappa - 1)
        digit, p1 = divmod(p1, unit)
        if digit or digits:
            digits.append(digit)
        kappa -= 1
        rest = (p1 << one_e) + p2
        if rest <= delta:
            _round(digits, delta, rest, (10 ** kappa) << one_e, distance)
            return digits, k + kappa
    while True:
        p2 *= 10
        delta *= 10
        digit = p2 >> one_e
        if digit or digits:
            digits.append(digit)
        p2 &= one_f - 1
        kappa -= 1
        if p2 < delta:
            scale = 10 ** -kappa if -kappa < 9 else 0
            _round(digits, delta, p2, one_f, (distance * scale) & MASK64)
            return digits, k + kappa


def _round(digits, delta, rest, ten_kappa, distance):
    """Moves the last digit down while that brings the printed value nearer the double and keeps
    it inside the rounding interval."""
    while (rest < distance and delta - rest >= ten_kappa and
           (rest + ten_kappa < distance or distance - rest > rest + ten_kappa - distance)):
        digits[-1] -= 1
        rest += ten_kappa


def _place(digit_list, k):
    """Digits d1..dn times 10^k as the writer lays them out (it never truncates a double's
    digits at its default of 324 decimal places)."""
    digits = ''.join(str(digit) for digit in digit_list)
    length = len(digits)
    kk = length + k
    if 0 <= k and kk <= 21:
        return digits + '0' * k + '.0'
    if 0 < kk <= 21:
        return digits[:kk] + '.' + digits[kk:]
    if -6 < kk <= 0:
        return '0.' + '0' * -kk + digits
    if length == 1:
        return digits + 'e' + str(kk - 1)
    return digits[0] + '.' + digits[1:] + 'e' + str(kk - 1)
