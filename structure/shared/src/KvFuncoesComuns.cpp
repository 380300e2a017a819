/*
 * Wraps host commands, dialog tiles and filters for other code to call. The view functions hold
 * CMDECHO and OSMODE at 0 through TempVarOverride objects whose destructors restore them on
 * return. The tile functions bracket their drawing or adding between the start and end calls DCL
 * asks for. Both filters work in place on the caller's set or list.
 */
#include "shared/KvFuncoesComuns.h"

#include <cstdarg>
#include <vector>

#include "db/AcDbEntity.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "shared/TempVarOverride.h"

namespace {

resbuf shortValue(short v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = v;
  return rb;
}

}  // namespace

void ZoomJanela(const ads_point p1, const ads_point p2) {
  const resbuf zero = shortValue(0);
  TempVarOverride echo(L"CMDECHO", &zero);
  // A running object snap could pull the corners given to the command onto nearby geometry.
  TempVarOverride snaps(L"OSMODE", &zero);
  acedCommand(RTSTR, L"_.zoom", RT3DPOINT, p1, RT3DPOINT, p2, RTNONE);
}

void PontoDeVista(const wchar_t* direcao) {
  const resbuf zero = shortValue(0);
  TempVarOverride echo(L"CMDECHO", &zero);
  TempVarOverride snaps(L"OSMODE", &zero);
  acedCommand(RTSTR, L"_.vpoint", RTSTR, direcao != nullptr ? direcao : L"", RTNONE);
}

int DesenhaSlideImagem(const wchar_t* slide, ads_hdlg hdlg, const wchar_t* key, int preencher,
                       double escalaX, double escalaY, int cor) {
  ads_start_image(hdlg, key);
  short largura = 0, altura = 0;
  ads_dimensions_tile(hdlg, key, &largura, &altura);
  // The fill covers the whole tile, so it has to come before the slide.
  if (preencher) ads_fill_image(0, 0, largura, altura, cor);
  // The scaled size is cut to whole pixels: a tile 101 wide at scale 0.5 gives 50.
  ads_slide_image(0, 0, static_cast<int>(largura * escalaX), static_cast<int>(altura * escalaY),
                  slide);
  return ads_end_image();
}

int PreencheListaDcl(ads_hdlg hdlg, const wchar_t* key, const wchar_t* const* textos, int total) {
  int rc = ads_start_list(hdlg, key, LIST_NEW, 0);
  if (rc != RTNORM) return rc;
  // A null text still adds an empty row, so that row numbers stay equal to array positions; a null
  // array leaves the new list empty.
  for (int i = 0; i < total && textos != nullptr; ++i)
    ads_add_list(textos[i] != nullptr ? textos[i] : L"");
  ads_end_list();
  return RTNORM;
}

void FiltraSelecaoPorClasse(const ads_name ss, ...) {
  std::vector<AcRxClass*> classes;
  va_list ap;
  va_start(ap, ss);
  // The closing null is the loop's only stop. With no class before it, nothing matches and the set
  // is emptied.
  for (AcRxClass* c = va_arg(ap, AcRxClass*); c != nullptr; c = va_arg(ap, AcRxClass*))
    classes.push_back(c);
  va_end(ap);
  Adesk::Int32 total = 0;
  if (acedSSLength(ss, &total) != RTNORM) return;
  for (Adesk::Int32 i = 0; i < total;) {
    ads_name ent = {0, 0};
    if (acedSSName(ss, i, ent) != RTNORM) break;
    bool keep = false;
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    // Read, not write: an entity on a locked layer is still judged by its class.
    if (acdbGetObjectId(id, ent) == Acad::eOk &&
        acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk) {
      for (AcRxClass* c : classes)
        if (entity->isKindOf(c)) {
          keep = true;
          break;
        }
      entity->close();
    }
    if (keep) {
      ++i;
    } else {
      // The index stays put after a removal because the later entities move down: with A, B, C and
      // B dropped at 1, total becomes 2 and C is judged at 1.
      acedSSDel(ent, ss);
      --total;
    }
  }
}

// Duplicates in lista survive when outra has the id: {1,2,3,2} against {2} leaves {2,2}. outra is
// only read.
void FiltraIdsComuns(AcArray<AcDbObjectId>& lista, AcArray<AcDbObjectId>& outra) {
  for (int i = 0; i < lista.length();) {
    if (outra.contains(lista[i]))
      ++i;
    else
      lista.removeAt(i);
  }
}
