#include "view/pole_picking.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "game/game_state.hpp"
#include "support/drawn_scene.hpp"
#include "support/positions.hpp"
#include "view/scene.hpp"
#include "view/view_control.hpp"

namespace {

// A 500 x 500 window shows the board at 125 pixels a unit around its centre: a pole of row k
// (column k, seen from above) stands at 250 + (k * 0.7333 - 1.1) * 125, from y 125 (top) to
// 375 (foot); a piece of level l is centred at y 350 - 50 l.
constexpr double SIZE = 500;
constexpr double TOLERANCE = 6;
double poleX(int k) { return 250 + (k * 0.7333333333333334 - 1.1) * 125; }

std::optional<Pole> pick(const Board& cells, double angleX, double x, double y,
                         double tolerance = TOLERANCE) {
    return poleAt(cells, angleX, 0, x, y, SIZE, SIZE, tolerance);
}

const Board EMPTY = boardWith({});

TEST(PolePickingTest, FromTheSideATapTakesTheFrontPoleOfItsRowWithinTheTolerance) {
    for (int row = 0; row < BOARD_SIZE; ++row) {
        EXPECT_EQ(pick(EMPTY, 0, poleX(row), 200), (Pole{row, 3})) << row;
        EXPECT_EQ(pick(EMPTY, 0, poleX(row) + 8, 200), (Pole{row, 3})) << row;
        EXPECT_EQ(pick(EMPTY, 0, poleX(row) + 8, 200, 0), std::nullopt) << row;
        EXPECT_EQ(pick(EMPTY, 0, poleX(row) - 10, 200), std::nullopt) << row;
        EXPECT_EQ(pick(EMPTY, 0, poleX(row), 120), (Pole{row, 3})) << "above its top";
        // Just below the foot lies the slab's front face, which hides the pole's foot.
        EXPECT_EQ(pick(EMPTY, 0, poleX(row), 380), std::nullopt) << row;
    }
    // Any pixel size: three times the pixels, three times the tolerance.
    EXPECT_EQ(poleAt(EMPTY, 0, 0, 3 * (poleX(2) + 8), 600, 3 * SIZE, 3 * SIZE, 3 * TOLERANCE),
              (Pole{2, 3}));
    EXPECT_EQ(poleAt(EMPTY, 0, 0, 100, 100, 0, 0, TOLERANCE), std::nullopt) << "no window";
}

TEST(PolePickingTest, FromAboveEachPoleIsTakenWhereItStands) {
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col)
            EXPECT_EQ(pick(EMPTY, 90, poleX(row) + 2, poleX(col) - 2), (Pole{row, col}));
    // Turned a quarter about the vertical axis too, rows run up the window, columns to the
    // right.
    EXPECT_EQ(poleAt(EMPTY, 90, 90, poleX(0), poleX(3), SIZE, SIZE, TOLERANCE), (Pole{0, 0}));
    EXPECT_EQ(poleAt(EMPTY, 90, 90, poleX(1), poleX(2), SIZE, SIZE, TOLERANCE), (Pole{1, 1}));
    EXPECT_EQ(pick(EMPTY, 90, 250, 250), std::nullopt) << "between the poles";
}

TEST(PolePickingTest, APieceTakesItsPoleAndHidesThePolesBehindIt) {
    // Row 1's pieces: one on the back pole, then one in front of it two poles nearer.
    Board cells = boardWith({{1, 0, 0}});
    const double beside = poleX(1) + 20;  // on the sphere, well away from the pole in front
    EXPECT_EQ(pick(cells, 0, beside, 350), (Pole{1, 0}));
    EXPECT_EQ(pick(cells, 0, poleX(1), 350), (Pole{1, 3})) << "the front pole is nearer";
    cells = boardWith({{1, 0, 0}}, {{1, 2, 0}});
    EXPECT_EQ(pick(cells, 0, beside, 350), (Pole{1, 2}));
    EXPECT_EQ(pick(cells, 0, beside, 300), std::nullopt) << "the level above is empty";
    // Seen from below, the slab hides the pieces and poles above it.
    EXPECT_EQ(pick(cells, -80, beside, 250), std::nullopt);
}

// What a frame shows at each point of its window, as its own quads and spheres fall there:
// the pole whose box or piece is drawn front-most, the slab, or nothing.
class ShownFrame {
public:
    enum Kind { NOTHING, SLAB, POLE };
    struct Shown {
        Kind kind;
        Pole pole;
    };

    // The frame that displayScene draws of game at the view angles, in a size x size window.
    ShownFrame(GameState& game, double angleX, double angleY, double size) : size_(size) {
        UseGame use(game);
        viewAngleX = angleX;
        viewAngleY = angleY;
        recording_gl::resetAll();
        displayScene();
        const Drawn drawn = replay(recording_gl::calls());
        viewAngleX = viewAngleY = 0;
        const double cx = std::cos(drawn.angles.at(0) * DEGREE);
        const double sx = std::sin(drawn.angles.at(0) * DEGREE);
        const double cy = std::cos(drawn.angles.at(1) * DEGREE);
        const double sy = std::sin(drawn.angles.at(1) * DEGREE);
        // GL's rotation about y, then about x.
        const auto toEye = [&](const Values& p) {
            const double x = p[0] * cy + p[2] * sy, z = -p[0] * sy + p[2] * cy;
            return Values{x, p[1] * cx - z * sx, p[1] * sx + z * cx};
        };
        for (const Quad& quad : drawn.quads) {
            EyeQuad eye{{}, ownerOf(quad.centre())};
            for (int k = 0; k < 4; ++k) eye.corners[k] = toEye(quad.corners[k]);
            quads_.push_back(eye);
        }
        for (const Sphere& sphere : drawn.spheres)
            spheres_.push_back({toEye(sphere.centre), sphere.size[0], ownerOf(sphere.centre)});
    }

    // What shows at window point (x, y), y growing downwards.
    Shown at(double x, double y) const {
        const double ex = (x - size_ / 2) * 4 / size_, ey = (size_ / 2 - y) * 4 / size_;
        Shown shown{NOTHING, {}};
        double nearest = -1e9;
        const auto take = [&](double depth, const Shown& what) {
            if (depth > nearest) {
                nearest = depth;
                shown = what;
            }
        };
        for (const EyeQuad& quad : quads_) {
            const auto& c = quad.corners;
            const Values n = {(c[1][1] - c[0][1]) * (c[2][2] - c[0][2]) -
                                  (c[1][2] - c[0][2]) * (c[2][1] - c[0][1]),
                              (c[1][2] - c[0][2]) * (c[2][0] - c[0][0]) -
                                  (c[1][0] - c[0][0]) * (c[2][2] - c[0][2]),
                              (c[1][0] - c[0][0]) * (c[2][1] - c[0][1]) -
                                  (c[1][1] - c[0][1]) * (c[2][0] - c[0][0])};
            if (std::abs(n[2]) < 1e-12) continue;  // seen edge-on
            bool inside = true;
            for (int k = 0; k < 4 && inside; ++k) {
                const Values& a = c[k];
                const Values& b = c[(k + 1) % 4];
                const double cross = (b[0] - a[0]) * (ey - a[1]) - (b[1] - a[1]) * (ex - a[0]);
                inside = cross * n[2] >= 0;
            }
            if (inside)
                take(c[0][2] - (n[0] * (ex - c[0][0]) + n[1] * (ey - c[0][1])) / n[2], quad.owner);
        }
        for (const EyeSphere& sphere : spheres_) {
            const double d2 = (ex - sphere.centre[0]) * (ex - sphere.centre[0]) +
                              (ey - sphere.centre[1]) * (ey - sphere.centre[1]);
            if (d2 <= sphere.radius * sphere.radius)
                take(sphere.centre[2] + std::sqrt(sphere.radius * sphere.radius - d2),
                     sphere.owner);
        }
        return shown;
    }

private:
    static constexpr double DEGREE = 3.14159265358979323846 / 180.0;
    struct EyeQuad {
        std::array<Values, 4> corners;
        Shown owner;
    };
    struct EyeSphere {
        Values centre;
        double radius;
        Shown owner;
    };

    // The pole that stands at a world point's x and z, or the slab.
    static Shown ownerOf(const Values& p) {
        const int row = static_cast<int>(std::lround((p[0] + 1.1) / 0.7333333333333334));
        const int col = static_cast<int>(std::lround((p[2] + 1.1) / 0.7333333333333334));
        const bool onPole = row >= 0 && row < BOARD_SIZE && col >= 0 && col < BOARD_SIZE &&
                            std::hypot(p[0] - (row * 0.7333333333333334 - 1.1),
                                       p[2] - (col * 0.7333333333333334 - 1.1)) < 0.1;
        return onPole ? Shown{POLE, {row, col}} : Shown{SLAB, {}};
    }

    double size_;
    std::vector<EyeQuad> quads_;
    std::vector<EyeSphere> spheres_;
};

// Boards that the views are tried on: empty, half full with poles of every height, and full.
std::vector<Board> triedBoards() {
    Board half = boardWith({});
    for (int pole = 0; pole < POLE_COUNT; ++pole)
        for (int level = 0; level < pole % 5; ++level)
            half[pole * BOARD_SIZE + level] = (pole + level) % 2 == 0 ? FIRST_SIDE : SECOND_SIDE;
    Board full = boardWith({});
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        full[cell] = cell % 3 == 0 ? FIRST_SIDE : SECOND_SIDE;
    return {boardWith({}), half, full};
}

// A tap selects what the frame draws under it, in every view that the window and the page
// offer: the side view, the page's view, a drag's and one from below. Where a pole's box or
// piece shows, its pole, with or without the tolerance; where the slab or nothing shows, no
// pole without the tolerance.
TEST(PolePickingTest, ATapTakesThePoleThatTheFrameShowsThere) {
    constexpr double WINDOW = 160;
    const double views[][2] = {{0, 0}, {PAGE_VIEW_ANGLE_X, PAGE_VIEW_ANGLE_Y}, {30, 0}, {-35, 200}};
    for (const Board& cells : triedBoards()) {
        GameState game = gameWith(cells);
        for (const auto& [angleX, angleY] : views) {
            const ShownFrame frame(game, angleX, angleY, WINDOW);
            int wrong = 0, poles = 0;
            for (double y = 0.5; y < WINDOW; ++y) {
                for (double x = 0.5; x < WINDOW; ++x) {
                    const ShownFrame::Shown shown = frame.at(x, y);
                    const auto exact = poleAt(cells, angleX, angleY, x, y, WINDOW, WINDOW, 0);
                    const auto near = poleAt(cells, angleX, angleY, x, y, WINDOW, WINDOW, 8);
                    const std::optional<Pole> expected =
                        shown.kind == ShownFrame::POLE ? std::optional(shown.pole) : std::nullopt;
                    poles += shown.kind == ShownFrame::POLE;
                    const bool right = exact == expected && (!expected || near == expected);
                    if (!right && ++wrong <= 3) {
                        ADD_FAILURE()
                            << "view " << angleX << ", " << angleY << " at " << x << ", " << y
                            << ": shows " << (expected ? expected->row * 4 + expected->col : -1)
                            << ", picks " << (exact ? exact->row * 4 + exact->col : -1);
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "view " << angleX << ", " << angleY;
            EXPECT_GT(poles, 0);
        }
    }
}

// In the page's view every pole shows, its box or pieces, on an empty, a half full and a full
// board.
TEST(PolePickingTest, ThePageViewShowsEveryPole) {
    constexpr double WINDOW = 200;
    for (const Board& cells : triedBoards()) {
        GameState game = gameWith(cells);
        const ShownFrame frame(game, PAGE_VIEW_ANGLE_X, PAGE_VIEW_ANGLE_Y, WINDOW);
        int shown[POLE_COUNT] = {};
        for (double y = 0.5; y < WINDOW; ++y) {
            for (double x = 0.5; x < WINDOW; ++x) {
                const ShownFrame::Shown at = frame.at(x, y);
                if (at.kind == ShownFrame::POLE) ++shown[at.pole.row * BOARD_SIZE + at.pole.col];
            }
        }
        for (int pole = 0; pole < POLE_COUNT; ++pole) EXPECT_GT(shown[pole], 40) << pole;
    }
}

}  // namespace
