#pragma once
// The module's own bookkeeping, which the entity reports to.

// Told when an axis is held by a drawing: from then on the module stays loaded and its class
// registered, since the drawing's objects need both.
void kvSimetriaHeldByDrawing();
// Whether a drawing has held an axis since the module was loaded.
bool kvSimetriaHeld();

// The commands.
void kvSimetriaCommand();
void kvSimetriaEixoCommand();
