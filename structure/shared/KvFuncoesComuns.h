#pragma once
// Small helpers several plug-ins share: views through host commands with echo and object
// snaps held off, DCL image and list tiles, and filters of selections and id lists.
#include "core/core.h"
#include "dcl/AdsDcl.h"
#include "db/AcDbObjectIdArray.h"
#include "rx/AcRxObject.h"

void ZoomJanela(const ads_point p1, const ads_point p2);
// A view direction as VPOINT takes it, such as "-1,-1,1".
void PontoDeVista(const wchar_t* direcao);
// slide: a slide file, or "library(slide)". The result of ending the image.
int DesenhaSlideImagem(const wchar_t* slide, ads_hdlg hdlg, const wchar_t* key, int preencher,
                       double escalaX, double escalaY, int cor);
int PreencheListaDcl(ads_hdlg hdlg, const wchar_t* key, const wchar_t* const* textos, int total);
// Keeps in the set only entities of one of the classes given (ended by a null); an entity
// that cannot be read is dropped too.
void FiltraSelecaoPorClasse(const ads_name ss, ...);
// Keeps, in order, the entries of lista that are also in outra.
void FiltraIdsComuns(AcArray<AcDbObjectId>& lista, AcArray<AcDbObjectId>& outra);
