// The seam between the game's C++ and its page, each call across it listed once here.
//
// Calls into the page: each is defined with EM_JS beside the code that makes it, and calls
// the page's Module.cube4<Name> for its page<Name> (page.js in the game, bench_page.js in the
// bench page); the webgl ones draw on Module.cube4Gl, the WebGL context, or on nothing
// where the page has none.
// Calls from the page: each is exported, and the page calls it as Module._<name>.
// The search workers' module has a seam of its own with worker_pool.js: search_worker.cpp.
// The bench page hands the bench its positions as emscripten's own Module.stdin.
#pragma once

#include <cstdint>

struct PoleScore;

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
// each, six vectors of four (a clip position, an eye normal and shininess, and the material's
// ambient, diffuse, specular and emission), under lightCount lights.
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

// The key that a tap at (x, y) on a width x height board presses, or 0.
int cube4TapKey(double x, double y, double width, double height, double tolerance);
// The game as JSON, or null before the players exist.
const char* cube4Game();

}  // extern "C"
