#pragma once
// Rnd and Randomize: the language's own 24-bit generator, so a seeded sequence repeats.
namespace rt {

// Rnd: the next number in [0, 1).
double rnd();

// Rnd(n): n > 0 the next number; n = 0 the number given last; n < 0 the same number for the
// same n each time (the generator restarts from n).
double rnd(double n);

// Randomize: reseeds from the wall clock's Timer.
void randomize();

// Randomize n: reseeds from n; the same n after the same history gives the same sequence.
void randomize(double seed);

} // namespace rt
