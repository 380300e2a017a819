/*
 * Counts the braced modules from n modulo 4, then walks the row in steps of two, an even row
 * changing the step once at its middle.
 */
#include "shared/RegraContravento.h"

int RegraContravento(int n, int* indices) {
  if (n <= 0) return 0;
  int qtd = 0;
  switch (n % 4) {
    case 1:
      qtd = (n - 1) / 2 + 1;
      break;
    case 2:
      qtd = n / 2 + 1;
      break;
    case 3:
      qtd = (n + 1) / 2;
      break;
    default:
      qtd = n / 2;
      break;
  }
  if (qtd > kMaxContraventados) qtd = kMaxContraventados;
  const bool par = n % 2 == 0;
  int j = 0;
  // For n = 8, qtd is 4 and the steps 2, 3, 2 give 0, 2, 5, 7.
  for (int k = 1; k <= qtd; ++k) {
    indices[k - 1] = j;
    if (k == qtd) break;
    if (par && k == qtd / 2 && n % 4 == 2)
      j += 1;
    else if (par && k == qtd / 2 && n % 4 == 0)
      j += 3;
    else
      j += 2;
  }
  return qtd;
}
