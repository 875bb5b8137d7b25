#pragma once

#include <string>

// Health and damage are ints a file may set to anything an int holds, and an attack's damage is a
// float a file may set to anything at all. The arithmetic on them saturates at int's limits
// instead of overflowing, so a value no designer meant can never wrap a dying character back to
// full health.

// health - damage within int's range (a negative damage heals).
int DamagedHealth(int health, int damage);
// health + amount within int's range.
int HealedHealth(int health, int amount);
// A float "Damage" as the whole damage it deals: truncated toward zero and clamped to int's range;
// NaN deals none. A value outside int's range or not finite is logged, naming the entity it came
// from and the property.
int WholeDamage(float damage, const std::string& entityName);
