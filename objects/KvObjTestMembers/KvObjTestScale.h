#pragma once
// The test commands that scale and chamfer a picked member.

// Registers them in the command group.
void addScaleCommands(const wchar_t* group);
