// Projection on resize, and turning the scene by dragging with the left mouse button.
#pragma once

#include <cstdint>

constexpr double DRAG_DEGREES_PER_PIXEL = 0.2;
// The browser edition's opening view, a three-quarter view from above in which all sixteen
// poles stand apart: the board turned a third of a turn about its axis, so that its rows run
// back to front as the key block's do (board row 3, the top key row, at the back and, as the
// keyboard staggers its rows, furthest left) and its columns left to right, then tilted by
// 44 degrees. Of the views so laid out, it keeps any two pieces of different poles furthest
// apart on the screen (three quarters of a piece's width on a full board) while the poles
// stay a tenth of a unit apart. A drag of whole pixels from the side view reaches it.
constexpr double PAGE_VIEW_ANGLE_X = 44.0;
constexpr double PAGE_VIEW_ANGLE_Y = 120.0;
// Half of the projection's span across the window's shorter side.
constexpr double HALF_SPAN = 2.0;

// The drag state: the latest increments, the last pointer position and whether the left
// button is held.
extern double deltaAngleX;
extern double deltaAngleY;
extern int32_t lastMouseX;
extern int32_t lastMouseY;
extern int32_t leftDragging;

// GLUT reshape callback: an orthographic projection whose shorter side spans -HALF_SPAN to
// HALF_SPAN.
void reshapeView(int w, int h);

// GLUT mouse callback: the left button starts and ends a drag; other buttons are ignored.
void mouseButton(int button, int state, int x, int y);

// GLUT motion callback: turns the scene by the pointer's motion while the left button is held.
void mouseDrag(int x, int y);

// Sets the view angles and requests a redraw, as a drag that reached them would.
void turnView(double angleX, double angleY);
