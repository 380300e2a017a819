#pragma once
// The commands of the test group, by the files that hold them, and what they share.
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"

namespace kvtest {

// Adds a new entity to the current space and leaves it open; deletes it and answers a null id
// when it cannot be added.
AcDbObjectId add(AcDbEntity* entity);
// The same, closed.
AcDbObjectId addClosed(AcDbEntity* entity);
// The host's single-entity selection with the prompt; false when nothing was picked.
bool pick(const wchar_t* prompt, AcDbObjectId& id);
// Puts the entity, open for write in the drawing, on the user's layer of a standard layer name.
void onUserLayer(AcDbEntity* entity, const wchar_t* standard);

// Samples and galleries.
void perfis();
void dob();
void lam();
void furo();
void vigaI();
void cota();
void kvul();
void kvil();
void zDob();
void uul();
void ul();
void bndl();
void bnl();
void ccl();
void clc();
void ctel();
void cul();
void czl();
void uula();
void furo3d();
void ob();
void ch();
void idob();
void br();
void tub();
void furo2();
void kvbox();
void clone();
void corte();
void sec();
void cud();
void exbulge();
void testeSetPoints();

// Operations on a picked entity.
void testSwitchVista();
void teste();
void tst();
void testeName();
void testeIniEnd();
void testeMelhorChapa();
void testeSecao();
void cf();
void tmove();
void testeCopyFrom();
void kvTesteHatch();
void kvTesteExtension();
void testSplit();
void testSetEspChapa();

}  // namespace kvtest
