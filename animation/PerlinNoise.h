#pragma once

// One-dimensional gradient noise: smooth, 0 at every whole number, within
// -0.5..0.5, repeating every 256 units. Its tables come from the program's
// random generator, so the pattern differs between runs.

// Builds the tables; once at start-up, before anything reads the noise.
void InitPerlinNoise();

// Before InitPerlinNoise, and for an infinite or undefined t, the value is 0.
float PerlinNoise1(double t);
