// The display memory: 80 x 25 cells, each a 16-bit word with the code page 437 character in the
// low byte and the attribute in the high byte, row-major. Everything that draws writes here and
// only a backend reads it out to the outside world.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace gazette::platform {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kScreenCells = kScreenRows * kScreenCols;

using Cell = std::uint16_t;

constexpr Cell MakeCell(std::uint8_t ch, std::uint8_t attr) {
  return static_cast<Cell>((attr << 8) | ch);
}
constexpr std::uint8_t CellChar(Cell cell) { return static_cast<std::uint8_t>(cell & 0xFF); }
constexpr std::uint8_t CellAttr(Cell cell) { return static_cast<std::uint8_t>(cell >> 8); }

// A blank in light grey on black, what a cleared PC text screen holds.
constexpr Cell kBlankCell = MakeCell(' ', 0x07);

// Besides its cells, a screen knows which of them nothing has written yet: the program starts
// over whatever the terminal shows, and leaves that in place until it draws there.
class Screen {
 public:
  Screen() {
    cells_.fill(kBlankCell);
    untouched_.set();
  }

  // 1-based row and column; cells outside the screen read as 0 and writes to them are dropped.
  Cell At(int row, int col) const { return Inside(row, col) ? cells_[Index(row, col)] : Cell{0}; }
  void Put(int row, int col, Cell cell) {
    if (Inside(row, col)) PutAt(Index(row, col), cell);
  }
  // 0-based cell index, as the display memory is addressed; out of range is dropped.
  Cell AtIndex(int index) const {
    return index >= 0 && index < kScreenCells ? cells_[static_cast<std::size_t>(index)] : Cell{0};
  }
  void PutIndex(int index, Cell cell) {
    if (index >= 0 && index < kScreenCells) PutAt(static_cast<std::size_t>(index), cell);
  }
  void Fill(Cell cell) {
    cells_.fill(cell);
    untouched_.reset();
  }

  const std::array<Cell, kScreenCells>& Cells() const { return cells_; }
  // Every cell to write as the caller likes: each counts as written.
  std::array<Cell, kScreenCells>& WritableCells() {
    untouched_.reset();
    return cells_;
  }
  // Whether nothing has written the cell (0-based index) yet; and whether any cell is so.
  bool Untouched(std::size_t index) const { return untouched_.test(index); }
  bool AnyUntouched() const { return untouched_.any(); }

  friend bool operator==(const Screen&, const Screen&) = default;

  static constexpr bool Inside(int row, int col) {
    return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
  }

 private:
  static constexpr std::size_t Index(int row, int col) {
    return static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1));
  }
  void PutAt(std::size_t index, Cell cell) {
    cells_[index] = cell;
    untouched_.reset(index);
  }
  std::array<Cell, kScreenCells> cells_;
  std::bitset<kScreenCells> untouched_;
};

// The program's one display memory.
Screen& TheScreen();

}  // namespace gazette::platform
