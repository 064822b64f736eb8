// What a frame draws, read back from the GL calls that recording_gl recorded: the quads and
// spheres in world coordinates with their materials, and the view's rotations.
#pragma once

#include <array>
#include <vector>

#include "support/recording_gl.hpp"

using Values = std::vector<double>;

// A quad with its corners and the material they are lit with (ambient colour, then
// shininess; empty where its corners differ).
struct Quad {
    std::array<Values, 4> corners;
    Values material;
    Values centre() const;
};
struct Sphere {
    Values centre, size, material;
};
struct Drawn {
    Values angles;  // each glRotated's angle, in order: about x, then about y
    std::vector<Quad> quads;
    std::vector<Sphere> spheres;
};

Drawn replay(const std::vector<GlCall>& calls);

// The box low x, y, z, high x, y, z whose six faces the quads are, or nothing if they are not.
Values boxOf(const std::vector<Quad>& quads);
