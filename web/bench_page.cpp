// The bench in a page: its standard input is the positions file that the page fetched before
// the program started.
#include <emscripten/emscripten.h>

#include <iostream>
#include <sstream>
#include <string>

#include "web/page.hpp"

EM_JS(int, pagePositionsLength, (), { return lengthBytesUTF8(Module.cube4Positions); });
EM_JS(void, pageCopyPositions, (char* buffer, int size),
      { stringToUTF8(Module.cube4Positions, buffer, size); });

namespace {

// Installed before main; the standard streams are set up before any other static object.
struct PagePositions {
    std::istringstream text;
    PagePositions() {
        std::string bytes(pagePositionsLength() + 1, '\0');
        pageCopyPositions(bytes.data(), static_cast<int>(bytes.size()));
        bytes.pop_back();
        text.str(bytes);
        std::cin.rdbuf(text.rdbuf());
    }
};
PagePositions pagePositions;

}  // namespace
