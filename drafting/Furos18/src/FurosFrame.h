#pragma once
// What the plug-in's sources share.
#include <string>

// The folder of the dialogs and slides, ending in a backslash; empty without the root.
std::wstring FurosPasta();
// Runs the dialogs from the round-hole one on: 1 when one of them was accepted.
int FurosDialogos();
// Draws the accepted pattern, group after group while the repeat switch asks for more.
void FurosDesenha();
