// Which pole a tap on the window shows, for playing by touch, and where a piece shows, for
// the marks that the browser edition draws over the board.
#pragma once

#include <optional>

#include "game/board.hpp"

struct Pole {
    int row;
    int col;
    bool operator==(const Pole& other) const { return row == other.row && col == other.col; }
};

struct WindowPoint {
    double x;
    double y;
};

// The pole under window position (x, y), with y growing downwards, in a window of width x
// height drawn with the view angles: the front-most pole or piece drawn there, the slab
// hiding what lies behind it. Where none is drawn, the pole whose axis or piece passes within
// tolerance of the point, the nearest first. All lengths are in the same unit, any size of
// pixel.
std::optional<Pole> poleAt(const Board& cells, double angleX, double angleY, double x, double y,
                           double width, double height, double tolerance);

// Where the centre of a piece at (row, col, level) shows in a window of width x height drawn
// with the view angles, y growing downwards, in the unit of the sizes.
WindowPoint pieceInWindow(double angleX, double angleY, int row, int col, int level, double width,
                          double height);

// A piece's radius in a window of width x height, in the unit of the sizes.
double pieceRadiusInWindow(double width, double height);
