#pragma once
// Reading whole lines of a text file, whatever their length.
#include <cstdio>

#include "KV_MorIX/KvString.h"

namespace kvmorix {

// The next line with its line end (when it has one); false at the end of the file with
// nothing read. A line longer than the read buffer still comes back as one line.
bool readLine(FILE* file, KvString& line);

// The same without the line end: the final "\n" is dropped, every other character kept.
bool readLineNoEnd(FILE* file, KvString& line);

}  // namespace kvmorix
