// cube4-screenshot: plays the opening of a game in a private X server and writes what the
// window shows as a binary PPM image, for the README; or, with --still, the window's first
// frame in the browser edition's opening view, SIZE pixels square, which the page shows while
// its question waits.
//
//   cube4-screenshot OUTPUT.ppm
//   cube4-screenshot --still SIZE OUTPUT.ppm
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "support/game_window.hpp"

int main(int argc, char** argv) {
    const bool still = argc == 4 && std::string(argv[1]) == "--still";
    if (argc != 2 && !still) {
        std::fprintf(stderr, "usage: cube4-screenshot [--still SIZE] OUTPUT.ppm\n");
        return 2;
    }
    const char* out = argv[argc - 1];
    try {
        GameWindow game("1");
        game.settle();
        if (still) {
            game.turnToPageView();
            game.x().resize(game.window(), std::atoi(argv[2]), std::atoi(argv[2]));
        } else {
            // Five moves of the user's, each answered by the computer, then a pole selected.
            for (const char* key : {"s", "s", "z", "c", "x"}) {
                game.press(key);
                game.press("Return");
            }
            game.press("e");
            // Tilt the board towards the viewer and turn it a little, as a player would.
            game.x().drag(game.window(), Button1, 200, 150, 260, 280);
        }
        if (!writePpm(game.settle(), out)) {
            std::fprintf(stderr, "cube4-screenshot: cannot write %s\n", out);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cube4-screenshot: %s\n", error.what());
        return 1;
    }
    return 0;
}
