// The seam between the game's C++ and its page: every contract across it, listed once here.
//
// Calls into the page: each is defined with EM_JS, in page_calls.cpp, search_calls.cpp and
// webgl_calls.cpp, and calls the page's Module.cube4<Name> for its page<Name> (page.js in the
// game, bench_page.js in the bench page); the webgl ones draw on Module.cube4Gl. The Node
// tests' host, tests/web/page_host.cpp, defines them natively, so that the rest of the
// browser build's C++ runs under the page's scripts there too.
// Calls from the page: each is marked CUBE4_EXPORT, and the page calls it as Module._<name>.
// The search workers' module has a seam of its own with worker_pool.js: search_worker.cpp.
//
// Module's other properties that cross the seam:
//   thisProgram       set by the page: the program's path, argv[0], which the game makes the
//                     window's title and pageOpenWindow the page's
//   cube4Gl           set by the page once the window opens: the WebGL context, or null where
//                     the browser has none; the tests read the canvas through it
//   cube4GlLights     set by webglSetUp: where the shader takes the lights, for webglLights
//   cube4Busy()       the page's: whether the game has more to do (a computer to move or
//                     thinking, a frame to draw, inputs waiting), which tests and tools wait on
// The bench page hands the bench its arguments and positions as emscripten's own
// Module.arguments and Module.stdin, and hears it through Module.print and Module.printErr.
//
// The runtime that the page uses: UTF8ToString, for cube4Game's text; the heap as HEAPU8,
// HEAP32, HEAPU32, HEAPU16 and HEAPF32; Asyncify.handleSleep, for pageScoreRootPoles.
//
// Memory that both sides read or write, in the layouts asserted below: a board of 64 int32
// cells in the game's encoding, the int poles of a choice, each PoleScore of the results,
// bytes of standard input and output, and floats and uint16 indices for WebGL. cube4Game's
// text is JSON, its fields told in game_reading.cpp; among them the key block, from the
// game's key table, and Enter's key code, which the page sends for Enter.
#pragma once

#include <cstddef>
#include <cstdint>

// Exports a function for the page to call, where emscripten builds the module.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define CUBE4_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define CUBE4_EXPORT
#endif

#include "game/board.hpp"
#include "players/search_context.hpp"

static_assert(sizeof(Board) == CELL_COUNT * 4, "the page reads a board as 64 int32 cells");
static_assert(sizeof(int) == 4, "the page reads a choice's poles as int32");
static_assert(sizeof(PoleScore) == 16 && offsetof(PoleScore, value) == 0 &&
                  offsetof(PoleScore, nodes) == 8 && sizeof(PoleScore::nodes) == 8,
              "the page writes each result as an int32 value and a uint64 count at 8");

extern "C" {

// Into the page: standard input and output, the window and its event loop.

// Waits for the page's next input and copies up to size bytes of it; 0 at its end.
int pageReadInput(char* buffer, int size);
// Hands the page some of standard output's bytes, Shift-JIS.
void pageWrite(const char* bytes, int size);
// Makes the canvas the window: its title, its largest size and a WebGL context; the page
// then tells the size it has through cube4Reshape.
void pageOpenWindow(const char* title, int width, int height);
// Asks for a call of cube4Step on the browser's next frame; idleOnly where that call has
// only the idle callback to run, which the page may hold back to pace a watched game.
void pageRequestStep(int idleOnly);
// Hands the game to the page's events; never resumes.
void pageRunEvents();

// Into the page: the computer's search on its workers.

// The number of the page's workers, the default thread count of a choice.
int pageSearchWorkers();
// Hands poles[i] of the board, for side with leaves at depthLimit, to up to threads workers
// and waits for results[i] of each; 0, at once or after a wait, where none could search them.
int pageScoreRootPoles(const int32_t* board, int32_t depthLimit, int32_t side, const int* poles,
                       int count, int threads, PoleScore* results);

// Into the page: WebGL.

// Sets up the context to light and fill triangles from vertices of floatsPerVertex floats
// each, five vectors of four (a clip position, an eye normal and shininess, and the material's
// ambient, diffuse and specular), under lightCount lights.
void webglSetUp(int floatsPerVertex, int lightCount);
// Sets the lights, four vectors of four each (a direction, and an ambient, diffuse and
// specular colour), floatCount floats in all.
void webglLights(const float* lights, int floatCount);
// Clears the colour buffer to (r, g, b, a) where colour is set and the depth buffer where
// depth is.
void webglClear(float r, float g, float b, float a, int colour, int depth);
void webglViewport(int x, int y, int width, int height);
// Draws indexCount / 3 triangles by their indices into the vertices, floatCount floats in
// all, depth tested or not.
void webglTriangles(const float* vertices, int floatCount, const uint16_t* triangles,
                    int indexCount, int depthTest);

// From the page: the window's events, as GLUT's callbacks hear them.

// One turn of the event loop: a pending display, or else the idle callback once.
void cube4Step();
// The canvas's size in device pixels, whenever it changes.
void cube4Reshape(int width, int height);
// A key, as GLUT's keyboard callback hears it.
void cube4Key(int key);
// A mouse button pressed (state 0) or released (1), and the pointer's motion while one is
// held.
void cube4Mouse(int button, int state, int x, int y);
void cube4Motion(int x, int y);

// From the page: what it needs of the game.

// The key of the pole that a tap at (x, y) on a width x height board presses, or 0.
int cube4TapKey(double x, double y, double width, double height, double tolerance);
// Turns the board to the view angles, in degrees.
void cube4TurnView(double angleX, double angleY);
// The game as JSON, or null before the players exist.
const char* cube4Game();

}  // extern "C"
