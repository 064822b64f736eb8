// What the page asks of the board's view: the page's opening view, the pole under a tap, and
// turning the board.
#include "game/game_state.hpp"
#include "view/pole_picking.hpp"
#include "view/scene.hpp"
#include "view/view_control.hpp"
#include "view/window.hpp"
#include "web/page.hpp"

namespace {

// The page opens on its three-quarter view; a drag and the view button turn it from there.
[[maybe_unused]] const bool openedOnPageView = [] {
    viewAngleX = PAGE_VIEW_ANGLE_X;
    viewAngleY = PAGE_VIEW_ANGLE_Y;
    return true;
}();

}  // namespace

extern "C" {

// The key of the pole under a tap at (x, y) on a width x height board, or 0 where it finds
// no pole. Any unit of length will do, tolerance included.
CUBE4_EXPORT int cube4TapKey(double x, double y, double width, double height, double tolerance) {
    if (gameState == nullptr) return 0;
    const std::optional<Pole> pole =
        poleAt(gameState->cells, viewAngleX, viewAngleY, x, y, width, height, tolerance);
    if (!pole) return 0;
    for (const KeyPole& entry : KEY_BLOCK)
        if (entry.row == pole->row && entry.col == pole->col)
            return static_cast<unsigned char>(entry.key);
    return 0;
}

// Turns the board to the view angles, as a drag that reached them would.
CUBE4_EXPORT void cube4TurnView(double angleX, double angleY) { turnView(angleX, angleY); }

}  // extern "C"
