#pragma once
// The piece-mark counter: marks a ... z, then a letter and a digit (a1 ... z1, a2 ...), the
// digit held apart so that a mark chosen by the user moves the letters but not the digit.
#include <string>

class ContadorMarca {
 public:
  // Stands just before a, so the first advance gives a. With alemDoNove the digits go on
  // past 9 (z9 gives a10), so that no mark of a run comes twice; without it z9 gives a.
  explicit ContadorMarca(bool alemDoNove = false);

  // The next mark: z gives a1; a mark not starting with z steps its letter (b1 gives c1); after
  // z followed by a digit comes a and the next digit, or a alone once the digit is 9.
  const std::wstring& Avanca();
  // Takes a mark of the counter's alphabet (one letter a-z, or a letter and a digit 1-9);
  // another one prints a message and leaves the counter as it was. True when taken.
  bool Define(const std::wstring& marca);

  const std::wstring& Texto() const { return m_texto; }
  int Digito() const { return m_digito; }

 private:
  std::wstring m_texto;
  int m_digito = 1;
  bool m_alemDoNove = false;
};
