#pragma once
// The annotation commands of a frame elevation: dimension chains, level marks, axis balloons
// and piece names, and the face helpers they share with the bar offset.
#include "KvObjects18/types/KvVector.h"
#include "lisp/AdsLisp.h"

// The two outer face lines of a bar's outline set: the pair whose crossing with the
// perpendicular through the first line's start lies farthest from it. One line gives itself
// twice; an empty set gives 0 and leaves the outputs.
int FacesExternasLinhas(const ads_name ss, ads_name face1, ads_name face2);
// Of two faces, the one with the end point nearest the point (the first one on ties).
void EscolheFaceLinhas(const ads_name face1, const ads_name face2, const ads_point p,
                       ads_name face);
void EscolheFaceVetores(const KvVector& face1, const KvVector& face2, const ads_point p,
                        KvVector& face);
// pi when the side point lies left of the start point (its angle above pi/2, up to 3pi/2),
// else 0.
double LadoMarcas(const ads_point inicio, const ads_point lado);
// The drag callback: the translation from the stored base point to the cursor.
int DragTranslacao(ads_point ponto, ads_matrix matriz);

int CotaElev(resbuf* args);
int MarcaElev(resbuf* args);
int MarcaEixoInf(resbuf* args);
int MarcaEixoSup(resbuf* args);
int MarcaEixoEsq(resbuf* args);
int MarcaEixoDir(resbuf* args);
int TextoViga(resbuf* args);
int TextoPilar(resbuf* args);
