#pragma once
// The test commands that cut, cope, split, limit and project a picked member.

// Registers them in the command group.
void addCutCommands(const wchar_t* group);
