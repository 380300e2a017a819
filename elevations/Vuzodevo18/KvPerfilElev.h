#pragma once
// Profile objects drawn from bar records, and the commands that draw them directly.
#include "Vuzodevo18/KvBarraElev.h"

// Whether the record's profile can be drawn: a family of 1 to 5 and a position of 1 to 5.
bool PerfilDesenhavel(const KvBarraElev& barra);
// Builds and appends the record's profile object; false with the warning when it draws
// nothing. A side view is turned to run towards increasing x (upwards when vertical).
bool DesenhaPerfilElev(KvBarraElev& barra);
// The base plate (and grout) under a column whose start is its raised foot.
void DesenhaBase(const KvBarraElev& barra);

int PutBase(resbuf* args);
int DrawSecao(resbuf* args);
