// What the page reads of the game to name the poles and announce the moves.
#include <cstdio>
#include <string>

#include "flow/turn_control.hpp"
#include "game/game_state.hpp"
#include "game/lines.hpp"
#include "game/position_text.hpp"
#include "players/player.hpp"
#include "view/pole_picking.hpp"
#include "view/scene.hpp"
#include "view/window.hpp"
#include "web/page.hpp"

namespace {

// A number as JSON writes it: by default to the digits that it takes to read back the same
// double.
std::string number(double value, int digits = 17) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

}  // namespace

extern "C" {

// The game as JSON, or null before the players exist, each side named by its piece in
// positions as text ('X' the first mover's): active, moveCount, toMove, the winner's piece
// or "", computer (by piece, 1 or 0), the selected row and column, poles (each pole's pieces
// from the bottom up, at row * 4 + col), the key block (each key with its pole, row by row
// from the top left), Enter's key code, the owned lines, each its four cells as
// [pole, level], the view angles viewAngleX and viewAngleY, and where each cell's piece shows
// on a square board: places, by pole, each level's [x, y] from the board's top left as
// fractions of its side, and pieceRadius, a piece's radius as such a fraction. The text lives
// until the next call.
CUBE4_EXPORT const char* cube4Game() {
    static std::string json;
    if (gameState == nullptr || players[0] == nullptr || players[1] == nullptr) return nullptr;
    const GameState& game = *gameState;
    const auto piece = [](int32_t side) {
        return std::string(1, side == FIRST_SIDE ? FIRST_CHAR : SECOND_CHAR);
    };
    const std::string cells = formatPosition(game.cells);
    std::string poles;
    for (int pole = 0; pole < POLE_COUNT; ++pole) {
        const std::string stack = cells.substr(pole * BOARD_SIZE, BOARD_SIZE);
        poles += (pole == 0 ? "\"" : ",\"") + stack.substr(0, stack.find(EMPTY_CHAR)) + "\"";
    }
    std::string block;
    for (const KeyPole& entry : KEY_BLOCK) {
        block += std::string(block.empty() ? "[" : ",[") + "\"" + entry.key + "\"," +
                 std::to_string(entry.row * BOARD_SIZE + entry.col) + "]";
    }
    std::string lines;
    for (const Line& line : SCAN_ORDER) {
        const int32_t first = game.cells[line[0]];
        bool owned = first != EMPTY_CELL;
        for (uint8_t cell : line) owned = owned && game.cells[cell] == first;
        if (!owned) continue;
        lines += std::string(lines.empty() ? "[" : ",[");
        for (int t = 0; t < BOARD_SIZE; ++t) {
            lines += (t == 0 ? "[" : ",[") + std::to_string(line[t] / BOARD_SIZE) + "," +
                     std::to_string(line[t] % BOARD_SIZE) + "]";
        }
        lines += "]";
    }
    std::string places;
    for (int pole = 0; pole < POLE_COUNT; ++pole) {
        places += pole == 0 ? "[" : ",[";
        for (int level = 0; level < BOARD_SIZE; ++level) {
            const WindowPoint at = pieceInWindow(viewAngleX, viewAngleY, pole / BOARD_SIZE,
                                                 pole % BOARD_SIZE, level, 1, 1);
            // A millionth of the side is well under a pixel.
            places += (level == 0 ? "[" : ",[") + number(at.x, 6) + "," + number(at.y, 6) + "]";
        }
        places += "]";
    }
    const int32_t winner = GameState::findWinner(game.cells);
    json = "{\"active\":" + std::to_string(game.active ? 1 : 0) +
           ",\"moveCount\":" + std::to_string(game.moveCount) + ",\"toMove\":\"" +
           piece(game.sideToMove) + "\",\"winner\":\"" +
           (winner == NO_WINNER ? std::string() : piece(winner)) + "\",\"computer\":{\"" +
           piece(FIRST_SIDE) + "\":" + std::to_string(players[FIRST_SIDE]->isComputer) + ",\"" +
           piece(SECOND_SIDE) + "\":" + std::to_string(players[SECOND_SIDE]->isComputer) +
           "},\"selected\":[" + std::to_string(game.selectedRow) + "," +
           std::to_string(game.selectedCol) + "],\"poles\":[" + poles + "],\"block\":[" + block +
           "],\"enter\":" + std::to_string(ENTER_KEY) + ",\"lines\":[" + lines +
           "],\"viewAngleX\":" + number(viewAngleX) + ",\"viewAngleY\":" + number(viewAngleY) +
           ",\"places\":[" + places + "],\"pieceRadius\":" + number(pieceRadiusInWindow(1, 1)) +
           "}";
    return json.c_str();
}

}  // extern "C"
