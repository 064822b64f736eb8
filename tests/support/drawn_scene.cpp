/*
 * Rebuilds world-space geometry from recorded GL calls. replay walks the calls once, tracking the
 * current material and a summed translation. It groups every four glVertex3dv calls into a Quad
 * and turns each glutSolidSphere into a Sphere. boxOf then checks whether a set of quads forms the
 * six faces of an axis-aligned box.
 */
#include "support/drawn_scene.hpp"

#include <GL/glut.h>

#include <algorithm>

Values Quad::centre() const {
    Values c(3);
    for (const Values& corner : corners)
        for (int k = 0; k < 3; ++k) c[k] += corner[k] / 4;
    return c;
}

Drawn replay(const std::vector<GlCall>& calls) {
    Drawn drawn;
    Values material(5), offset(3);
    int corner = 0;
    for (const GlCall& call : calls) {
        if (call.name == "glMaterialfv" && call.args[1] == GL_AMBIENT) {
            std::copy(call.args.begin() + 2, call.args.begin() + 6, material.begin());
        } else if (call.name == "glMaterialfv" && call.args[1] == GL_SHININESS) {
            material[4] = call.args[2];
        } else if (call.name == "glRotated") {
            drawn.angles.push_back(call.args[0]);
        } else if (call.name == "glTranslated") {
            // Translations add up over the whole recording, and the running sum is added to every
            // later vertex and sphere.
            for (int k = 0; k < 3; ++k) offset[k] += call.args[k];
        } else if (call.name == "glVertex3dv") {
            // Every fourth vertex opens a new quad with the material current at that moment;
            // glBegin and glEnd are not read, so grouping relies only on counting vertices.
            if (corner == 0) drawn.quads.push_back({{}, material});
            Quad& quad = drawn.quads.back();
            // A material change between a quad's corners empties its material, which marks the
            // quad as mixed.
            if (quad.material != material) quad.material.clear();
            quad.corners[corner] = {call.args[0] + offset[0], call.args[1] + offset[1],
                                    call.args[2] + offset[2]};
            corner = (corner + 1) % 4;
        } else if (call.name == "glutSolidSphere") {
            drawn.spheres.push_back({offset, call.args, material});
        }
    }
    return drawn;
}

Values boxOf(const std::vector<Quad>& quads) {
    Values box = {1e9, 1e9, 1e9, -1e9, -1e9, -1e9};
    for (const Quad& quad : quads)
        for (const Values& c : quad.corners)
            for (int k = 0; k < 3; ++k) {
                box[k] = std::min(box[k], c[k]);
                box[3 + k] = std::max(box[3 + k], c[k]);
            }
    std::vector<int> faces;
    for (const Quad& quad : quads)
        for (int face = 0; face < 6; ++face)
            if (std::all_of(quad.corners.begin(), quad.corners.end(),
                            [&](const Values& c) { return c[face % 3] == box[face]; }))
                faces.push_back(face);
    std::sort(faces.begin(), faces.end());
    // Requiring exactly 0 to 5 after sorting rejects both a missing face and a face covered twice.
    return faces == std::vector<int>{0, 1, 2, 3, 4, 5} ? box : Values{};
}
