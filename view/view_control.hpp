// Projection on resize, and turning the scene by dragging with the left mouse button.
#pragma once

#include <cstdint>

constexpr double DRAG_DEGREES_PER_PIXEL = 0.2;
// The view in which the board lies as the browser edition's pad and the key block do: turned
// a quarter about its axis, so that its rows run back to front (board row 3, the top key
// row, at the back) and its columns left to right, and tilted to be seen from above. A drag
// of whole pixels reaches it too.
constexpr double PAD_VIEW_ANGLE_X = 45.0;
constexpr double PAD_VIEW_ANGLE_Y = 90.0;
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

// Whether the view angles are exactly those of the view that lies as the pad does.
bool viewLiesAsPad();

// Sets the view angles to the view that lies as the pad does, or to the opening view (both
// 0), and requests a redraw, as a drag that reached them would.
void turnViewAsPad(bool asPad);
