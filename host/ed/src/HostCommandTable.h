#pragma once
// The host's own commands: one table for the command line and for acedCommand.
#include <string>

#include "core/core.h"

namespace kved::host {

using Body = void (*)();

struct HostCommand {
  const ACHAR* name;  // global and local name
  Body body;
  bool transparent = false;  // may run inside another command ('ZOOM)
};

// Edits.
void copyCommand();
void moveCommand();
void eraseCommand();
void rotateCommand();
void mirrorCommand();
void explodeCommand();
void arrayCommand();
void breakCommand();
void scaleCommand();
void filletCommand();
void offsetCommand();
void stretchCmd();
void gripDragCmd();
// Inquiry.
void listCommand();
// Drawing.
void lineCommand();
void plineCommand();
void peditCommand();
void textCommand();
void circleCommand();
void arcCommand();
void donutCommand();
void leaderCommand();
// Settings and views.
void layerCommand();
void ucsCommand();
void undoCommand();
void zoomCommand();
void vpointCommand();
void regenCommand();
void redrawCommand();
void pspaceCommand();
void mspaceCommand();
void cvportCommand();
void mslideCommand();
void vslideCommand();
void dimstyleCommand();
void dimCommand();
void insertCommand();
void toolbarCommand();
void browserCommand();

// A system variable typed as a command: asks for its new value.
void setVariableCommand(const std::wstring& name);

// True while the command runs from acedCommand's arguments (EXPLODE takes one object then).
bool fromArguments();

}  // namespace kved::host
