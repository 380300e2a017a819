#pragma once
// The text helpers of the connections: numeric field checks, blank-filled field buffers,
// cutting a line read from a file or written by number formatting, and help texts wrapped for
// a list tile.
#include "core/core.h"

// 1 when the first n characters hold an unsigned decimal number (digits with at most one '.',
// each '.' followed by a digit), then only blanks and terminators; an empty field is valid.
int IsValidNumber(const ACHAR* text, int n);
// Sets the first n characters to blanks (no terminator).
ACHAR* FillBlanks(ACHAR* buffer, int n);
// Cuts a final line feed or a final '.' found within the first n positions, in place.
ACHAR* TrimLine(ACHAR* line, int n);
// The value with that many significant digits, as the run time's _gcvt writes it (an integral
// value keeps its point: pass it through TrimLine). dest holds digits + 16 characters.
ACHAR* kvDoubleToStr(double value, int digits, ACHAR* dest);

// A help text wrapped into at most ten lines of at most 47 characters, broken after a blank
// (dropped) or a '.', or where a stretch of 47 has neither.
class Texto {
 public:
  static constexpr int kMaxLinhas = 10;
  static constexpr int kLargura = 48;

  explicit Texto(const ACHAR* texto);
  virtual ~Texto() = default;

  // Line i (1 to GetCount()); "" for any other i.
  const ACHAR* GetLinha(int i) const;
  int GetCount() const { return count_; }

 private:
  int count_ = 0;
  ACHAR linhas_[kMaxLinhas][kLargura] = {};
};
