#pragma once
// Faces aligned, bars annotated by the truss module, and the bar data handed to the beam
// drawing and to the truss module.
#include "Vuzodevo18/KvBarraElev.h"
#include "lisp/AdsLisp.h"

// The relation of a support to the beam it carries: 0, 1 or 2 by their positions and angles.
short RelacaoApoio(const KvBarraElev& viga, const KvBarraElev& apoio);
// posicao 5 for a profile object shown in cross-section.
void MarcaSecao(const ads_name ent, KvBarraElev& barra);
// RTNORM to finish, RTERROR to pick another resting beam, RTCAN when cancelled.
int PerguntaViga();

int AlinhaElev(resbuf* args);
int IndicaElev(resbuf* args);
// (ELEV2VIGA): ((length kind d0 d1 d2 d3 d6) ((left support) (right support)) (n (beam) ...)),
// or nil when cancelled.
int Elev2Viga(resbuf* args);
// (RETORNAPARAREZUVID ename): the bar record of an elevation line as
// (kind tipoBarra posicao d0 d1 d2 d3 d6 start end), or nil with a message.
int RetornaParaRezuvid(resbuf* args);
