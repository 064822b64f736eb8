// The calls into the page for standard input and output, the window and its event loop, as
// emscripten makes them: each calls the page's Module.cube4<Name> for its page<Name>, waiting
// through Asyncify where the page answers later. web/page.hpp lists them; glut_page.cpp makes
// them.
#include <emscripten/emscripten.h>

#include "web/page.hpp"

// The waiting calls as JS of their own under another name, which a call from another file
// does not reach, and plain functions that call them.
EM_ASYNC_JS(int, waitForInput, (char* buffer, int size),
            { return await Module.cube4ReadInput(buffer, size); });
EM_ASYNC_JS(void, waitForEver, (), { await new Promise(function(){}); });

int pageReadInput(char* buffer, int size) { return waitForInput(buffer, size); }
void pageRunEvents() { waitForEver(); }

EM_JS(void, pageWrite, (const char* bytes, int size),
      { Module.cube4Write(HEAPU8.subarray(bytes, bytes + size)); });
EM_JS(void, pageOpenWindow, (const char* title, int width, int height),
      { Module.cube4OpenWindow(UTF8ToString(title), width, height); });
EM_JS(void, pageRequestStep, (int idleOnly), { Module.cube4RequestStep(idleOnly); });
