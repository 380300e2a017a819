#pragma once
// The module's own bookkeeping that its entities report to.

// Told when a bar is held by a drawing: from then on the module cannot be unloaded, since the
// drawing's objects need its classes and code.
void kvObject3dHeldByDrawing();
// Whether a drawing has held a bar since the module was loaded.
bool kvObject3dHeld();

// The test commands of the module.
void kvTesteObj3d();
void kvTesteAngle();
void kvTesteObj();
