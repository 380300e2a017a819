#pragma once
// Reading the misc text of a 3D bar: "H=100.000000 B=50.000000 ... ANG=0.000000".
#include <string>

// The number after the first "KEY=" of the text, cut at the next blank. 0 when the key is
// missing, the text after it is no number, or the number lies beyond the module's limit.
double kvMiscValue(const wchar_t* misc, const wchar_t* key);
// The same, false when there is no number to take.
bool kvMiscNumber(const wchar_t* text, double& value);
