// The bench in a page: its standard input is the positions file that the page fetched before
// the program started.
#include <emscripten/emscripten.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

// Installed before main; the standard streams are set up before any other static object.
struct PagePositions {
    std::istringstream text;
    PagePositions() {
        const int size = EM_ASM_INT({ return lengthBytesUTF8(Module.cube4Positions); });
        std::string bytes(size + 1, '\0');
        EM_ASM({ stringToUTF8(Module.cube4Positions, $0, $1); }, bytes.data(), size + 1);
        bytes.resize(size);
        text.str(bytes);
        std::cin.rdbuf(text.rdbuf());
    }
};
PagePositions pagePositions;

}  // namespace
