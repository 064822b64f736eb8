/*
 * Converts between the 64-character position text and a Board, and counts pieces. parsePosition
 * fills the board cell by cell while it checks, so on an error the board is left partly written.
 */
#include "game/position_text.hpp"

std::string parsePosition(std::string_view text, Board& board) {
    if (text.size() != CELL_COUNT)
        return "expected 64 characters, got " + std::to_string(text.size());
    int first = 0;
    int second = 0;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        switch (text[cell]) {
            case EMPTY_CHAR: board[cell] = EMPTY_CELL; break;
            case FIRST_CHAR:
                board[cell] = FIRST_SIDE;
                ++first;
                break;
            case SECOND_CHAR:
                board[cell] = SECOND_SIDE;
                ++second;
                break;
            default: return "unexpected character at cell " + std::to_string(cell);
        }
        // Levels above the bottom need the cell below them in the same pole filled. For example,
        // with four levels per pole, cell 5 is level 1 of pole 1, so it checks cell 4.
        if (cell % BOARD_SIZE != 0 && board[cell] != EMPTY_CELL && board[cell - 1] == EMPTY_CELL)
            return "piece above an empty cell at cell " + std::to_string(cell);
    }
    // For example, 3 X and 2 O passes, but 2 X and 3 O fails.
    if (first != second && first != second + 1)
        return "the first mover must have as many pieces as the second, or one more";
    return {};
}

std::string formatPosition(const Board& board) {
    std::string text;
    for (int32_t cell : board)
        text += cell == FIRST_SIDE ? FIRST_CHAR : cell == SECOND_SIDE ? SECOND_CHAR : EMPTY_CHAR;
    return text;
}

int pieceCount(const Board& board) {
    int count = 0;
    for (int32_t cell : board) count += cell != EMPTY_CELL;
    return count;
}
