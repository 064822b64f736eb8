/*
 * Checks what displayScene records for the fixture's game by replaying the calls through
 * drawn_scene. The slab, pole and piece geometry and materials are then compared with expected
 * values. Tests set game fields or view angles as they need, then draw once. poleQuads finds a
 * pole's six faces by where their centres stand.
 */
#include "view/scene.hpp"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "support/drawn_scene.hpp"
#include "support/positions.hpp"
#include "support/recording_gl.hpp"

namespace {

// Materials as the tests tell them apart: ambient colour, then shininess.
const Values SLAB = {0.19125f, 0.0735f, 0.0225f, 1.0f, 12.8f};
// Like SLAB, these are float literals, so they equal exactly the GLfloat values that glMaterialfv
// recorded and can be compared with EXPECT_EQ.
const Values POLE = {0.25f, 0.25f, 0.25f, 1.0f, 76.8f};
const Values SELECTED_POLE = {0.1745f, 0.01175f, 0.01175f, 1.0f, 76.8f};
const Values FIRST_PIECE = {0.02f, 0.02f, 0.02f, 1.0f, 10.0f};
const Values SECOND_PIECE = {0.05f, 0.05f, 0.05f, 1.0f, 10.0f};
// Row or column k stands at k * S - 1.1, which runs from -1.1 at k = 0 to 1.1 at k = 3.
constexpr double S = 0.7333333333333334;  // the poles' spacing

void expectNear(const Values& actual, const Values& expected, const std::string& what) {
    // ASSERT_EQ returns only from this helper, not from the test. The 1e-12 margin absorbs
    // rounding in sums such as k * S - 1.1.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-12) << what;
}

class SceneTest : public ::testing::Test {
protected:
    GameState game;
    // Declared after game, so game is already constructed when use receives it.
    UseGame use{game};

    void SetUp() override {
        recording_gl::resetAll();
        viewAngleX = 0;
        viewAngleY = 0;
    }

    const std::vector<GlCall>& draw() {
        recording_gl::reset();
        displayScene();
        return recording_gl::calls();
    }

    // The quads of the pole at (row, col), found by where they stand.
    static std::vector<Quad> poleQuads(const Drawn& drawn, int row, int col) {
        std::vector<Quad> found;
        for (const Quad& quad : drawn.quads) {
            const Values c = quad.centre();
            // Slab quads are excluded by material; each remaining quad must centre within 0.1 of
            // the pole's x and z.
            if (quad.material != SLAB && std::abs(c[0] - (row * S - 1.1)) < 0.1 &&
                std::abs(c[2] - (col * S - 1.1)) < 0.1)
                found.push_back(quad);
        }
        return found;
    }
};

TEST_F(SceneTest, FrameOpensWithClearIdentityAndTheTwoRotations) {
    viewAngleX = -12.5;
    viewAngleY = 400.0;
    const auto& calls = draw();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0].name, "glClear");
    EXPECT_EQ(calls[0].args[0], GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(calls[1].name, "glLoadIdentity");
    EXPECT_EQ(calls[2].name, "glRotated");
    // The angles reach glRotated unwrapped: -12.5 about x comes first, then 400 about y.
    EXPECT_EQ(calls[2].args, (Values{-12.5, 1, 0, 0}));
    EXPECT_EQ(calls[3].name, "glRotated");
    EXPECT_EQ(calls[3].args, (Values{400.0, 0, 1, 0}));
    EXPECT_EQ(calls[4].name, "glBegin");
    EXPECT_EQ(calls[4].args[0], GL_QUADS);
    EXPECT_EQ(calls.back().name, "glutSwapBuffers");
}

TEST_F(SceneTest, EmptyBoardDrawsTheSlabAndSixteenPolesAndNoSphere) {
    const Drawn drawn = replay(draw());
    ASSERT_EQ(drawn.quads.size(), 6u * 17) << "a box of six faces for the slab and each pole";
    EXPECT_TRUE(drawn.spheres.empty());
    std::vector<Quad> slab;
    std::copy_if(drawn.quads.begin(), drawn.quads.end(), std::back_inserter(slab),
                 [](const Quad& quad) { return quad.material == SLAB; });
    ASSERT_EQ(slab.size(), 6u);
    // The slab's top is at y -1.0, which is where the poles' feet stand.
    EXPECT_EQ(boxOf(slab), (Values{-1.5, -1.25, -1.5, 1.5, -1.0, 1.5}));
}

TEST_F(SceneTest, PolesStandAtTheirPlacesAndOnlyTheSelectedOneIsRed) {
    game.selectedRow = 2;
    game.selectedCol = 3;
    const Drawn drawn = replay(draw());
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const std::string where = "pole " + std::to_string(row) + ", " + std::to_string(col);
            const std::vector<Quad> quads = poleQuads(drawn, row, col);
            ASSERT_EQ(quads.size(), 6u) << where;
            for (const Quad& quad : quads)
                EXPECT_EQ(quad.material, row == 2 && col == 3 ? SELECTED_POLE : POLE) << where;
            // Each pole is 0.05 wide and runs from y -1.0 to 1.0. For pole (2, 3), x = 2 * S -
            // 1.1, about 0.367, and z = 3 * S - 1.1 = 1.1.
            const double x = row * S - 1.1, z = col * S - 1.1;
            expectNear(boxOf(quads), {x - 0.025, -1.0, z - 0.025, x + 0.025, 1.0, z + 0.025},
                       where);
        }
    }
}

TEST_F(SceneTest, PiecesAreSpheresAtTheirCellsInTheirSidesMaterials) {
    game.cells[0] = FIRST_SIDE;    // row 0, col 0, level 0
    // 51 = 3 * 16 + 0 * 4 + 3, so the level varies fastest, then the column, then the row.
    game.cells[51] = SECOND_SIDE;  // row 3, col 0, level 3
    const Drawn drawn = replay(draw());
    ASSERT_EQ(drawn.spheres.size(), 2u);
    // glutSolidSphere's arguments: radius 0.2, then 20 slices and 20 stacks.
    for (const Sphere& sphere : drawn.spheres) EXPECT_EQ(sphere.size, (Values{0.2, 20, 20}));
    expectNear(drawn.spheres[0].centre, {-1.1, -0.8, -1.1}, "the first mover's piece");
    EXPECT_EQ(drawn.spheres[0].material, FIRST_PIECE);
    // The spheres come in cell order. Each level climbs 0.4 from -0.8, so level 3 sits at y 0.4.
    expectNear(drawn.spheres[1].centre, {1.1, 0.4, -1.1}, "the second mover's piece");
    EXPECT_EQ(drawn.spheres[1].material, SECOND_PIECE);
}

TEST_F(SceneTest, AFinishedGameIsDrawnAsItStands) {
    // An inactive game still draws its piece and keeps its selected pole red.
    game.active = false;
    game.cells[cellIndex(1, 2, 0)] = FIRST_SIDE;
    game.selectedRow = 1;
    game.selectedCol = 2;
    const Drawn drawn = replay(draw());
    ASSERT_EQ(drawn.spheres.size(), 1u);
    expectNear(drawn.spheres[0].centre, {1 * S - 1.1, -0.8, 2 * S - 1.1}, "the piece");
    for (const Quad& quad : poleQuads(drawn, 1, 2)) EXPECT_EQ(quad.material, SELECTED_POLE);
}

}  // namespace
