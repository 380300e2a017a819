#pragma once
// Within the library: erasing the drawing marks of a row that leaves a list.
#include "KV__MaterialList18/Linha.h"

namespace kvlista {

// Erases every mark of the row that still opens; the row's list is left as it is.
void eraseMarcas(const Linha& row);

}  // namespace kvlista
