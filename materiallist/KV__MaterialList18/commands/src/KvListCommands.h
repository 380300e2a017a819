#pragma once
// The list commands of group KVCFGLISTA, the handlers of the list's right-click items and the
// AutoLISP function TRE.
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

void kvAddToLista();
void kvAddToConjunto();
void kvAddConjunto();
void kvDdCfgLista();
void kvDdCfgMarca();
void kvDdCfgMarcaLoc();
void kvDdEditLista();
int kvEditarLista(const AcDbObjectId* id, int marker, const AcGePoint3d& point, unsigned a,
                  unsigned b);
int kvPropriedadesLista(const AcDbObjectId* id, int marker, const AcGePoint3d& point, unsigned a,
                        unsigned b);
int KvLspTre(resbuf* args);
