#pragma once
// The test command that crops a picked member by another one.

// Registers it in the command group.
void addCropCommands(const wchar_t* group);
