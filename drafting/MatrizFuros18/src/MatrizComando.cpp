// The run after the main dialog: placements into a picked member or at a point, switched by
// keyword, repeated for a multiple insertion.
#include <cwchar>
#include <string>

#include "KvObjects18/object/KvObject.h"
#include "MatrizFuros18/MatrizFuros.h"
#include "db/EntityLists.h"
#include "ed/Coordinates.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

// Places hole matrices in a loop of prompts, drilled into a picked member or drawn as symbols at a
// point. Executa stores the values, then calls colocacao once or until it returns something other
// than RTNORM. colocacao settles the target and asks PedePonto for the position, given directly or
// as two references with offsets, and converted to world coordinates. A keyword typed at a prompt
// comes back as RTKWORD and switches between the two kinds of placement.
int MatrizFuros::PedePonto(AcGePoint3d& p, bool comPalavra) {
  const std::wstring palavra = TextoMatriz(1);
  std::wstring sufixo;
  if (comPalavra) {
    // The keyword applies to the next input call only, so it is accepted at the first prompt and
    // not at the later distances.
    acedInitGet(RSG_NONULL, palavra.c_str());
    sufixo = L"<" + palavra + L">";
  }
  ads_point r{0, 0, 0};
  int res = RTERROR;
  if (modoInsercao == 0) {
    res = acedGetPoint(nullptr, (L"\nIndique o ponto de inserção do desenho:" + sufixo).c_str(), r);
  } else if (modoInsercao == 1) {
    ads_point h{0, 0, 0}, v{0, 0, 0};
    ads_real dx = 0, dy = 0;
    res =
        acedGetPoint(nullptr, (L"\nIndique o ponto de referência horizontal:" + sufixo).c_str(), h);
    if (res == RTNORM) res = acedGetDist(nullptr, L"\nDistancia Horizontal:", &dx);
    if (res == RTNORM) res = acedGetPoint(nullptr, L"\nIndique o ponto de referencia vertical:", v);
    if (res == RTNORM) res = acedGetDist(nullptr, L"\nDistancia Vertical:", &dy);
    // X comes from the first reference and Y from the second: points (100, 5) and (7, 200) with
    // distances 50 and 30 give (150, 230).
    r[0] = h[0] + dx;
    r[1] = v[1] + dy;
    r[2] = 0;
  }
  if (res == RTKWORD) {
    wchar_t kw[133] = L"";
    acedGetInput(kw, 133);
    return _wcsicmp(kw, palavra.c_str()) == 0 ? RTKWORD : RTERROR;
  }
  if (res != RTNORM) return res;
  // The prompts answer in the current UCS, code 1; the matrix is placed in world coordinates, code
  // 0.
  resbuf de{}, para{};
  de.restype = RTSHORT;
  de.resval.rint = 1;
  para.restype = RTSHORT;
  para.resval.rint = 0;
  ads_point w{0, 0, 0};
  acedTrans(r, &de, &para, 0, w);
  p.set(w[0], w[1], w[2]);
  return RTNORM;
}

namespace {

// One placement: RTNORM when something was placed, else the result that ends the run.
int colocacao(MatrizFuros& m) {
  // A local copy, so a keyword switch lasts for this placement and the next one starts from the
  // setting again.
  int modo = m.config.modoPadrao;
  for (;;) {
    AcGePoint3d p;
    if (modo == 1) {
      const int r = m.PedePonto(p, true);
      if (r == RTKWORD) {
        modo = 0;
        continue;
      }
      if (r != RTNORM) return r;
      m.Desenha2D(p);
      return RTNORM;
    }
    acedInitGet(0, L"LInhas");
    ads_name nome;
    ads_point em;
    const int r = acedEntSel(L"\nSelecione o perfil para furar:<LInhas>", nome, em);
    // A pick that hits nothing is asked again instead of ending the run.
    if (r == RTERROR) continue;
    if (r == RTKWORD) {
      wchar_t kw[133] = L"";
      acedGetInput(kw, 133);
      if (_wcsicmp(kw, L"LInhas") != 0) return RTERROR;
      modo = 1;
      continue;
    }
    if (r != RTNORM) return r;
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, nome) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      return RTERROR;
    KvObject* obj = KvObject::cast(e);
    const int vista = obj != nullptr ? static_cast<int>(obj->Vista(0)) : -1;
    // Opened only to check its kind and view, the member must be closed before Furar opens it for
    // write.
    e->close();
    if (obj == nullptr) {
      acutPrintf(L"\nO objeto selecionado deve ser um perfil.");
      continue;
    }
    if (vista < 1 || vista > 4) {
      acutPrintf(L"\nO perfil selecionado deve ser uma vista.");
      continue;
    }
    const int rp = m.PedePonto(p, false);
    if (rp != RTNORM) return rp;
    m.Furar(id, p);
    return RTNORM;
  }
}

}  // namespace

int MatrizFuros::Executa() {
  // Saved before the first prompt, so the values are kept even if the user cancels. A failed save
  // does not stop the run.
  if (config.salvarUltimos == 1) SaveLast(CaminhoUltimos().c_str());
  for (;;) {
    const int r = colocacao(*this);
    if (r != RTNORM) return r;
    if (insercaoMultipla != 1) return RTNORM;
  }
}
