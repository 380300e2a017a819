#pragma once
// The fabrication detail of an end-plate connection, drawn beside the model at a point the
// user gives: the beam in section, elevation and top view, shortened at slanted breaks, the
// plate in its three views, the column and its plate when there is one, the stiffeners in
// every view, and the plate and a stiffener alone, dimensioned, the plate with its bolt axes.
// Every piece is a new entity; nothing of the detail is linked to the model.
#include "ApoiosDlg18/ApoiosExport.h"
#include "db/AcDbObjectId.h"

class CViga_Pilar;
class CChapa;
class CNervura;

// 1 when drawn, 0 when the user gave no point. The stiffener kinds are both given or both
// absent; passo is the pitch of the bolt rows (0 without stiffeners).
APOIOSDLG18_API int DesenhaDetalhe(const wchar_t* estilo, CViga_Pilar* par, CChapa* chapa,
                                   CNervura* nervura1, CNervura* nervura2, double passo);
// The two bolt lines of a plate seen face-on, an axis through each pair of holes of a row up
// to 12 dimension units above the plate, and a leader between the tops of neighbouring axes.
// A hole with no partner in its row gets no axis.
APOIOSDLG18_API void DesenhaEixosFuros(AcDbObjectId chapa, const wchar_t* estilo);
// Cuts a member copy by a slanted break at dist from its axis start, taking away the start
// side (ladoInicio set) or the end side. 0, uncut, for a plate, an entity that is no member
// or a member not longer than dist.
APOIOSDLG18_API int CortaPontaMembro(AcDbObjectId id, double dist, int ladoInicio);
