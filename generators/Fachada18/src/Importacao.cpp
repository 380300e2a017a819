// The purlin positions measured from a column section already drawn: the floor line, the
// column line, then the purlin supports picked on the column. The measured column height
// then ties the eave and parapet heights together.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Interno.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "db/EntityLists.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint3dArray.h"
#include "lisp/AdsLisp.h"

namespace {

using fch::inteiro;
using fch::texto;

// Turns lines and points picked in the drawing into the purlin spacings of the facade state.
// ImportaFachada asks for the unit and mode, then the floor line, the column line and the supports
// are picked, and the distances between them go to PreencheMedidas. All picking finishes before
// the state receives any measurement, so a cancelled pick leaves the earlier measurements alone.
// AcoplaPeDireito then relates eave height and parapet to the measured column height, both here
// and later from the facade dialog's callbacks.
struct Linha {
  AcDbObjectId id;
  AcGePoint3d inicio, fim;
};

// An entity given red while the supports are picked, with the colour it had.
struct Destaque {
  // The id is kept and not a pointer, because the entity is closed between being coloured and
  // being restored.
  AcDbObjectId id;
  Adesk::UInt16 cor;
};

// Sets a system variable for the length of a scope.
class Osmode {
 public:
  explicit Osmode(int valor) {
    resbuf rb{};
    // The old value is put back only if it could be read, so a failed read never writes a made-up
    // setting.
    if (acedGetVar(L"OSMODE", &rb) == RTNORM && rb.restype == RTSHORT) {
      anterior_ = rb.resval.rint;
      guardado_ = true;
    }
    define(valor);
  }
  // Restoring in the destructor covers every way out of the scope, early returns included.
  ~Osmode() {
    if (guardado_) define(anterior_);
  }
  // A copy would restore the variable a second time, at the wrong moment.
  Osmode(const Osmode&) = delete;
  Osmode& operator=(const Osmode&) = delete;

 private:
  static void define(int valor) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(valor);
    acedSetVar(L"OSMODE", &rb);
  }
  int anterior_ = 0;
  bool guardado_ = false;
};

// The user selects exactly one LINE, horizontal or vertical as asked.
bool selecionaLinha(const std::wstring& alerta, bool horizontal, Linha& linha) {
  // The alert is the instruction to the user, shown before the selection starts.
  acedAlert(alerta.c_str());
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return false;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  bool ok = false;
  ads_name ent;
  if (n == 1 && acedSSName(ss, 0, ent) == RTNORM) {
    // The entity comes as a chain of group codes: 0 is the type, 10 the start point and 11 the end
    // point. The chain belongs to this function and is released after the loop.
    resbuf* lista = acdbEntGet(ent);
    bool tipo = false, temInicio = false, temFim = false;
    for (const resbuf* rb = lista; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 0 && rb->resval.rstring != nullptr)
        tipo = std::wstring(rb->resval.rstring) == L"LINE";
      else if (rb->restype == 10 || rb->restype == 11) {
        AcGePoint3d& p = rb->restype == 10 ? linha.inicio : linha.fim;
        p.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        (rb->restype == 10 ? temInicio : temFim) = true;
      }
    }
    acutRelRb(lista);
    // The comparison is exact, so a line even slightly out of true is refused.
    const bool alinhada =
        horizontal ? linha.inicio.y == linha.fim.y : linha.inicio.x == linha.fim.x;
    ok = tipo && temInicio && temFim && alinhada && acdbGetObjectId(linha.id, ent) == Acad::eOk;
  }
  // Released on every path after a successful selection, whether or not the line was accepted.
  acedSSFree(ss);
  return ok;
}

// Every entity within a millimetre of the point but the column turns red, once.
void destaca(const AcGePoint3d& p, double meioLado, const AcDbObjectId& pilar,
             std::vector<Destaque>& destaques) {
  // Object snap would pull the window corners to nearby geometry. The setting returns to the one
  // pegaSuportes made when this function ends.
  const Osmode semSnap(0);
  const ads_point a = {p.x - meioLado, p.y - meioLado, p.z};
  const ads_point b = {p.x + meioLado, p.y + meioLado, p.z};
  ads_name ss;
  // "C" selects by crossing, so entities only partly inside the small window count as well.
  if (acedSSGet(L"C", a, b, nullptr, ss) != RTNORM) return;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    AcDbObjectId id;
    if (acedSSName(ss, i, ent) != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) continue;
    if (id == pilar) continue;
    // Recorded once, so that the colour given back is the one it had before any support.
    if (std::any_of(destaques.begin(), destaques.end(),
                    [&](const Destaque& d) { return d.id == id; }))
      continue;
    AcDbEntity* entidade = nullptr;
    // An entity that cannot be opened for writing is passed over and not recorded, so devolveCores
    // has nothing to undo for it.
    if (acdbOpenObject(entidade, id, AcDb::kForWrite) != Acad::eOk) continue;
    // The colour must be recorded before the next line overwrites it.
    destaques.push_back({id, entidade->colorIndex()});
    entidade->setColorIndex(1);
    entidade->close();
  }
  acedSSFree(ss);
}

void devolveCores(const std::vector<Destaque>& destaques) {
  for (const Destaque& d : destaques) {
    AcDbEntity* entidade = nullptr;
    if (acdbOpenObject(entidade, d.id, AcDb::kForWrite) != Acad::eOk) continue;
    entidade->setColorIndex(d.cor);
    entidade->close();
  }
}

// The supports picked on the column until Enter (true) or a cancel; highest first.
bool pegaSuportes(const Linha& pilar, AcGePoint3dArray& pontos) {
  // 32 is the intersection snap, in force until the picking ends.
  const Osmode intersecao(32);
  const AcGeLineSeg3d segmento(pilar.inicio, pilar.fim);
  // One millimetre in drawing units: 1 for a drawing in millimetres, 0.1 for centimetres and 0.001
  // for metres.
  const double meioLado = 1.0 / Fachada().fatorUnidade;
  std::vector<Destaque> destaques;
  int c = 0;
  int rc = RTNORM;
  while (rc == RTNORM) {
    ++c;
    const std::wstring prompt = L"\nIndique localizacao do Suporte de Terca " + texto(c);
    ads_point pt;
    rc = acedGetPoint(nullptr, prompt.c_str(), pt);
    if (rc != RTNORM) break;
    const AcGePoint3d p(pt[0], pt[1], pt[2]);
    AcGePoint3d cruzamento;
    // A segment from the point to itself turns the intersection test into a test of whether the
    // point lies on the column.
    if (!segmento.intersectWith(AcGeLineSeg3d(p, p), cruzamento)) {
      acedAlert(L"Ponto fora do Pilar");
      // A refused pick does not use up its number, so the next prompt repeats it.
      --c;
    } else if (pontos.contains(p)) {
      acedAlert(L"Ponto Repetido");
      --c;
    } else if (pontos.length() >= kMaxInter) {
      // One support more would give more spacings than the list holds.
      acedAlert(L"Overflow em Qtd de Modulos");
      --c;
    } else {
      pontos.append(p);
      destaca(p, meioLado, pilar.id, destaques);
    }
  }
  // Runs before the result is examined, so the colours come back after a cancel as well as after
  // Enter.
  devolveCores(destaques);
  // RTNONE is the plain Enter that ends the picking.
  if (rc != RTNONE) return false;
  // An insertion sort by falling y, so the supports may be picked in any order.
  for (int i = 1; i < pontos.length(); ++i)
    for (int j = i; j > 0 && pontos[j - 1].y < pontos[j].y; --j) pontos.swap(j - 1, j);
  return true;
}

void importaPorSelecao() {
  EstadoFachada& e = Fachada();
  Linha piso, pilar;
  if (!selecionaLinha(
          L"Selecione Referencia Horizontal Inferior\n" + std::wstring(32, L' ') + L"- Piso -",
          true, piso))
    return;
  if (!selecionaLinha(L"Selecione Referencia Vertical\n" + std::wstring(22, L' ') + L"- Pilar -",
                      false, pilar))
    return;
  AcGePoint3dArray pontos(0, 8);
  if (!pegaSuportes(pilar, pontos) || pontos.isEmpty()) return;
  // The column may have been drawn upwards or downwards, so the higher end is looked up.
  const AcGePoint3d topo = pilar.inicio.y > pilar.fim.y ? pilar.inicio : pilar.fim;
  const double fator = e.fatorUnidade;
  e.alturaPilar = static_cast<Adesk::Int32>(std::trunc(topo.y - piso.inicio.y)) * e.fatorUnidade;
  std::vector<double> medidas;
  // The first measure runs from the column top to the highest support, the others from one support
  // to the next. A top at 6800 with supports at 6600, 5000 and 3400 gives 200, 1600 and 1600.
  medidas.push_back(topo.distanceTo(pontos[0]) * fator);
  for (int i = 1; i < pontos.length(); ++i)
    medidas.push_back(pontos[i - 1].distanceTo(pontos[i]) * fator);
  PreencheMedidas(medidas);
  e.tercasConfirmadas = 1;
  e.importado = 1;
  // Makes the next fachada_dcl keep these values in place of reading the swap file over them.
  e.swapDesatualizado = 1;
}

void unidade(ads_callback_packet* p) {
  // Millimetres per drawing unit: 1, 10 or 1000.
  Fachada().fatorUnidade = static_cast<int>(reinterpret_cast<std::intptr_t>(p->client_data));
}

void modo(ads_callback_packet* p) {
  Fachada().modoImportacao = static_cast<int>(reinterpret_cast<std::intptr_t>(p->client_data));
}

// Packs a small number into the client data pointer; unidade and modo unpack it the same way.
void* dado(int valor) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(valor)); }

}  // namespace

void PreencheMedidas(const std::vector<double>& medidas) {
  EstadoFachada& e = Fachada();
  std::fill(std::begin(e.inter), std::end(e.inter), 0);
  // No measures leave an empty list and the other fields as they were.
  if (medidas.empty()) return;
  long long total = 0;
  // Fractions of a millimetre are dropped, here and for each spacing. The total adds up the
  // truncated values, so it agrees with what is stored.
  const Adesk::Int32 primeiro = static_cast<Adesk::Int32>(medidas[0]);
  e.edit_aft1 = texto(primeiro);
  total += primeiro;
  // At most kMaxInter - 1 spacings are stored, which keeps the zero at the end.
  for (std::size_t i = 1; i < medidas.size() && i < kMaxInter; ++i) {
    e.inter[i - 1] = static_cast<Adesk::Int32>(medidas[i]);
    total += e.inter[i - 1];
  }
  AcoplaPeDireito(1);
  // Needs the eave height, which the call above may just have filled in. With measures of 200,
  // 1600 and 1600, no eave height given, no parapet and a column of 6800, the eave height becomes
  // 6800 and this distance 3400.
  e.edit_aft2 = texto(inteiro(e.edit_pedir) - total);
  MontaLista(kAtualiza);
  RecalculaVao();
}

// Mode 1 follows an import, mode 2 an edit of the eave height and mode 3 an edit of the parapet.
// Modes 2 and 3 do nothing until an import has measured the column, so hand-typed heights stay
// independent.
void AcoplaPeDireito(int modo) {
  EstadoFachada& e = Fachada();
  const long long h = e.alturaPilar;
  const ads_hdlg dialogo = fch::g_dialogoFachada;
  if (modo == 1) {
    // An eave height already given is kept and the parapet takes the rest: 6800 less 6000 gives
    // 800.
    if (inteiro(e.edit_pedir) > 0) {
      e.plat_sim = L"1";
      e.edit_plat = texto(h - inteiro(e.edit_pedir));
    } else {
      e.edit_pedir = texto(h - static_cast<long long>(inteiro(e.plat_sim)) * inteiro(e.edit_plat));
    }
  } else if (modo == 2 && e.importado == 1) {
    // Only a warning: the parapet then becomes negative, and erroFachada refuses OK until the
    // height is corrected.
    if (h < inteiro(e.edit_pedir)) acedAlert(L"Pe Direito muito grande");
    e.edit_plat = texto(h - inteiro(e.edit_pedir));
    e.plat_sim = L"1";
    if (dialogo != nullptr) {
      ads_mode_tile(dialogo, L"edit_plat", MODE_ENABLE);
      ads_set_tile(dialogo, L"edit_plat", e.edit_plat.c_str());
      ads_set_tile(dialogo, L"plat_sim", e.plat_sim.c_str());
    }
  } else if (modo == 3 && e.importado == 1) {
    // With a column of 6800, a parapet of 900 gives an eave height of 5900.
    e.edit_pedir = texto(h - inteiro(e.edit_plat));
    if (dialogo != nullptr) ads_set_tile(dialogo, L"edit_pedir", e.edit_pedir.c_str());
  }
}

// Returns the status of the dialog, or 0 when it cannot be opened.
int ImportaFachada() {
  EstadoFachada& e = Fachada();
  int dcl = -1;
  ads_hdlg h = nullptr;
  if (!fch::abreDialogo(L"import_cfg.dcl", L"IMPORT_CFG", dcl, h)) return 0;
  ads_set_tile(h, L"mm_rd", L"1");
  ads_set_tile(h, L"tat_rd", L"1");
  // These must match the two buttons set above, since a callback runs only when the user chooses a
  // button.
  e.fatorUnidade = 1;
  e.modoImportacao = 1;
  const struct {
    const wchar_t* tile;
    void (*acao)(ads_callback_packet*);
    int valor;
  } kRadios[] = {{L"mm_rd", unidade, 1},
                 {L"cm_rd", unidade, 10},
                 {L"m_rd", unidade, 1000},
                 {L"tat_rd", modo, 1},
                 {L"auto_rd", modo, 0}};
  for (const auto& r : kRadios) {
    ads_action_tile(h, r.tile, r.acao);
    ads_client_data_tile(h, r.tile, dado(r.valor));
  }
  int status = 0;
  ads_start_dialog(h, &status);
  // The dialog is over before any picking starts, because the drawing cannot be picked from while
  // it is open.
  ads_unload_dialog(dcl);
  if (status == 1) {
    if (e.modoImportacao == 1)
      importaPorSelecao();
    else
      acedAlert(L"Rotina ainda Nao Disponivel");
  }
  return status;
}
