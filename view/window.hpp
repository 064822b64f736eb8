// The game's one window and the scene state that stays fixed while it is open.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "game/board.hpp"

struct KeyPole {
    char key;
    int32_t row;
    int32_t col;
};

// The keyboard's 4 x 4 block of pole keys, row by row from its top left: the top key row is
// board row 3, the bottom one row 0, and a row's keys pick columns 0 to 3 from the left. The
// one table of which key picks which pole; the browser edition's pad is laid out from it too.
inline constexpr KeyPole KEY_BLOCK[POLE_COUNT] = {
    {'1', 3, 0}, {'2', 3, 1}, {'3', 3, 2}, {'4', 3, 3}, {'q', 2, 0}, {'w', 2, 1},
    {'e', 2, 2}, {'r', 2, 3}, {'a', 1, 0}, {'s', 1, 1}, {'d', 1, 2}, {'f', 1, 3},
    {'z', 0, 0}, {'x', 0, 1}, {'c', 0, 2}, {'v', 0, 3},
};

// Pole key to (row, col); filled once by initScene.
extern std::map<signed char, std::pair<int32_t, int32_t>> keyMap;

// Opens the 500 x 500 window titled argv[0], registers the callbacks and runs GLUT's event
// loop, which ends the process when the window is closed.
void startWindow(int argc, char** argv);

// Fills keyMap and sets the clear colour, the five directional lights and depth testing.
void initScene();
