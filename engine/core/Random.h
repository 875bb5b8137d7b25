#pragma once

// Random numbers from the C library generator, scaled into [a, b]. Each draw takes 15 bits of
// rand(), so b is reached exactly when those bits are all set, on any C library. The game seeds the
// generator at start-up; the editor leaves it unseeded.

double RandomDouble(double a, double b);
float RandomFloat(float a, float b);
// Rounds the scaled draw: the truncated value, plus 1 when the fraction above it exceeds 0.5
// (2.5 gives 2, 2.6 gives 3, -1.7 gives -1).
int RandomInt(int a, int b);
