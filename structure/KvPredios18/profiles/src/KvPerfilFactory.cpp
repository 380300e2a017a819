// The profile factory: the flat member of a 3D bar's profile code and misc text, and the
// bar services built on it.
#include <cmath>
#include <cwchar>
#include <memory>

#include "KV_MorIX/KvPerfilTipo.h"
#include "KV_MorIX/KvTextUtils.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/members/KvBox.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvCantTDobrada.h"
#include "KvObjects18/members/KvCantUDobrada.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvCartola.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/members/KvXDobrado.h"
#include "KvObjects18/members/KvZDobrado.h"
#include "KvObjects18/rolled/Kv2ULaminado.h"
#include "KvObjects18/rolled/KvBNDuplaLaminada.h"
#include "KvObjects18/rolled/KvBNLaminado.h"
#include "KvObjects18/rolled/KvCantCruzLaminada.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/rolled/KvCantLaminadaCaixa.h"
#include "KvObjects18/rolled/KvCantTEELaminada.h"
#include "KvObjects18/rolled/KvCantULaminada.h"
#include "KvObjects18/rolled/KvCantZLaminada.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/rolled/KvUULaminado.h"
#include "KvPredios18/KvPredios.h"
#include "KvPredios18/profiles/KvMiscStr.h"
#include "ge/AcGeContext.h"

namespace {

// mm2 of a rolled section from its kg/m.
constexpr double kAreaPorKg = 127.0;

// A value missing from the text stays 0. ANG is in radians, as the makers add fractions of M_PI to
// it.
struct Valores {
  double H = 0, B = 0, T = 0, D = 0, A = 0, E = 0, P = 0, ANG = 0;
};

// Each key is looked up on its own, so the order of the values in the text does not matter. A null
// or empty text gives all zeros.
Valores leValores(const wchar_t* misc) {
  Valores v;
  if (misc == nullptr || misc[0] == L'\0') return v;
  v.H = kvMiscValue(misc, L"H");
  v.P = kvMiscValue(misc, L"P");
  v.ANG = kvMiscValue(misc, L"ANG");
  v.B = kvMiscValue(misc, L"B");
  v.T = kvMiscValue(misc, L"T");
  v.D = kvMiscValue(misc, L"D");
  v.A = kvMiscValue(misc, L"A");
  v.E = kvMiscValue(misc, L"E");
  return v;
}

// What a maker builds from: the bar's ends, the view and the misc values.
struct Pedido {
  // The references point at the caller's own points and values, so a Pedido must not outlive the
  // constroi call that fills it.
  AcGePoint3d& s;
  AcGePoint3d& e;
  KvObject::KvVistas vw;
  const Valores& v;
  double area;
};

constexpr double reto = M_PI / 2;

KvObject* soldado(Pedido& p) {
  const Valores& v = p.v;
  return new KvISoldado(p.s, p.e, p.vw, v.H, v.B, v.B, v.D, v.T, v.ANG, v.P);
}

// giro is an extra turn in radians on top of ANG. The kvPerfilBN row derives it from the profile's
// traits in steps of 45 degrees; kvPerfilL passes 0.
KvObject* cantoneira(Pedido& p, double giro) {
  const Valores& v = p.v;
  // The angle is passed as read unless the kind turns the section.
  const double ang = giro != 0 ? v.ANG + giro : v.ANG;
  return new KvCantoneiraDobrada(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, reto, ang, 0);
}

KvObject* iLaminado(Pedido& p, KvILaminadoUSA::ISolType tipo) {
  const Valores& v = p.v;
  return new KvILaminadoUSA(p.s, p.e, p.vw, v.H, v.B, v.D, v.T, tipo, v.ANG, p.area, v.P);
}

// enrig is 0 for kvPerfil2UAberto and the value A for kvPerfilIEnr and kvPerfilICartola. D is
// passed on in all three.
KvObject* iDobrado(Pedido& p, double enrig) {
  const Valores& v = p.v;
  return new KvIDobrado(p.s, p.e, p.vw, v.H, v.B, v.B, v.T, v.T, v.D, v.ANG, enrig);
}

using Fabrica = KvObject* (*)(Pedido&);
// One row ties a profile code to its maker. The makers are plain function pointers, so a lambda
// here cannot capture anything and must take all its input from the Pedido.
struct Fabricante {
  int tipo;
  Fabrica fabrica;
};

// The member class of each kind, built between the bar's ends from the misc values.
const Fabricante kFabricantes[] = {
    {kvPerfilU,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvUDobrado(p.s, p.e, p.vw, v.H, v.B, v.B, v.T, v.T, reto, reto, v.ANG, 0);
     }},
    {kvPerfil2UFechado,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // D spans both profiles, so taking off two widths B leaves the gap between them: D=220 and
       // B=100 give 20.
       return new KvCaixaDobrado(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.D - 2 * v.B, v.ANG, 0);
     }},
    {kvPerfil2UAberto, [](Pedido& p) { return iDobrado(p, 0); }},
    {kvPerfilL, [](Pedido& p) { return cantoneira(p, 0); }},
    {kvPerfil2LAba,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvCantTDobrada(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.D, v.ANG, 0);
     }},
    {kvPerfil2LFechado,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvCantUDobrada(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.D, v.ANG, 0);
     }},
    {kvPerfil2LCruz,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvXDobrado(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, reto, v.D, v.ANG, 0);
     }},
    {kvPerfilCartola,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvCartola(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.D, v.ANG);
     }},
    {kvPerfilUEnr,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // Same class as kvPerfilU, but with D as the last argument where that one passes 0.
       return new KvUDobrado(p.s, p.e, p.vw, v.H, v.B, v.B, v.T, v.T, reto, reto, v.ANG, v.D);
     }},
    {kvPerfilI, soldado},
    {kvPerfilVS, soldado},
    {kvPerfilCVS, soldado},
    {kvPerfilCS, soldado},
    {kvPerfilCaixa,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // Same class as kvPerfil2UFechado, here with no gap and with D as the last argument.
       return new KvCaixaDobrado(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, 0, v.ANG, v.D);
     }},
    {kvPerfilLLam,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // The text has no entry for the two lengths B / 3 and H / 3, so they are derived from the
       // legs: 90 by 90 gives 30 and 30.
       return new KvCantLaminada(p.s, p.e, p.vw, v.H, v.B, v.T, v.B / 3, v.H / 3, v.T, v.ANG, v.P,
                                 p.area);
     }},
    {kvPerfil2LLam,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvCantTEELaminada(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.D, v.ANG, v.P, p.area);
     }},
    {kvPerfilLLLam,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvCantULaminada(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.D, v.ANG, v.P, p.area);
     }},
    {kvPerfilVVLam,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // B is not used by this kind; H alone sets the leg size.
       return new KvBNDuplaLaminada(p.s, p.e, p.vw, v.H, v.T, v.D, v.T, 0, v.ANG, p.area, v.P);
     }},
    {kvPerfilBN,
     [](Pedido& p) { return cantoneira(p, GetPerfilTraits(kvPerfilBN).giroSecao * M_PI / 4); }},
    {kvPerfilBNLam,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // Only H and T describe the section. ANG goes in as read, with no extra turn as in
       // kvPerfilBN.
       return new KvBNLaminado(p.s, p.e, p.vw, v.H, v.T, v.H / 3, v.T, v.ANG, v.P, p.area);
     }},
    {kvPerfilILam, [](Pedido& p) { return iLaminado(p, KvILaminadoUSA::kRoundToes); }},
    {kvPerfilIAcominas, [](Pedido& p) { return iLaminado(p, KvILaminadoUSA::kSharpToes); }},
    {kvPerfilIAmericano, [](Pedido& p) { return iLaminado(p, KvILaminadoUSA::kSlopedFlanges); }},
    {kvPerfilULam,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // 2 * T + B / 6 and B / 3 are estimated from the main sizes, as the text does not carry
       // them: T=8 and B=90 give 31 and 30.
       return new KvULaminado(p.s, p.e, p.vw, v.H, v.B, v.T, 2 * v.T + v.B / 6, v.T, v.T, v.B / 3,
                              v.T, v.ANG, p.area, v.P);
     }},
    {kvPerfilUULam,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // As with kvPerfil2UFechado, D is the overall measure and the gap is what two widths B
       // leave of it.
       return new KvUULaminado(p.s, p.e, p.vw, v.H, v.B, v.T, v.D - 2 * v.B, 2 * v.T + v.B / 6, v.T,
                               v.T, v.T, v.ANG, p.area, v.P);
     }},
    {kvPerfil2ULam,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // Here D is passed on whole, unlike in kvPerfilUULam, where 2 * B is taken off first.
       return new Kv2ULaminado(p.s, p.e, p.vw, v.H, v.B, v.T, v.D, 2 * v.T + v.B / 6, v.T, v.T, 0,
                               v.T, v.ANG, p.area, v.P);
     }},
    {kvPerfilZ,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvZDobrado(p.s, p.e, p.vw, v.H, v.B, v.B, v.T, v.T, reto, reto, v.ANG, 0, 0);
     }},
    {kvPerfilLCaixa,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvCantLaminadaCaixa(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.ANG, v.P, p.area);
     }},
    {kvPerfilLCruz,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvCantCruzLaminada(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.D, v.A, v.ANG, v.P,
                                     p.area);
     }},
    {kvPerfilLZ,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvCantZLaminada(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.D, v.A, v.ANG, v.P, p.area);
     }},
    {kvPerfilRedondo,
     [](Pedido& p) -> KvObject* { return new KvBarraRedonda(p.s, p.e, p.vw, p.v.H); }},
    // The first value of a tube is its outer radius, the second its wall.
    {kvPerfilTubo,
     [](Pedido& p) -> KvObject* {
       // The class is given diameters: radius 50 with wall 5 becomes 100 and 90.
       return new KvTubo(p.s, p.e, p.vw, 2 * p.v.H, 2 * (p.v.H - p.v.B));
     }},
    {kvPerfilBox,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       return new KvBox(p.s, p.e, p.vw, v.H, v.B, v.T, v.T, v.ANG);
     }},
    {kvPerfilIEnr, [](Pedido& p) { return iDobrado(p, p.v.A); }},
    {kvPerfilICartola, [](Pedido& p) { return iDobrado(p, p.v.A); }},
    {kvPerfilIPSA,
     [](Pedido& p) -> KvObject* {
       const Valores& v = p.v;
       // This constructor takes six sizes in the order H, D, B, A, T, E and the view only after
       // them, so its arguments cannot be copied from soldado.
       return new KvISoldado(p.s, p.e, v.H, v.D, v.B, v.A, v.T, v.E, p.vw, v.ANG, 0);
     }},
};

// The first row with the code wins, and a code without a row gives null, which callers must check.
KvObject* constroi(AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas vw, const Valores& v,
                   int code) {
  // The area comes from the weight P: 25.5 kg/m gives 3238.5 mm2. Without a P in the text it is 0.
  Pedido pedido{s, e, vw, v, kAreaPorKg * v.P};
  for (const Fabricante& f : kFabricantes)
    if (f.tipo == code) return f.fabrica(pedido);
  return nullptr;
}

}  // namespace

// The caller owns the returned member, which is not in any drawing yet. The points are taken by
// value because the makers need references they may write to.
KvObject* MontaPerfil(AcGePoint3d start, AcGePoint3d end, KvObject::KvVistas view,
                      const wchar_t* misc, int code, KvObject::TipoBarra tipo, double* angle) {
  Valores v = leValores(misc);
  // A given angle replaces ANG from the text, even when it is 0; pass null to keep the one in the
  // text.
  if (angle != nullptr) v.ANG = *angle;
  KvObject* perfil = constroi(start, end, view, v, code);
  if (perfil == nullptr) return nullptr;
  perfil->settipoBarra(tipo);
  wchar_t layer[] = L"PERFIL";
  // When no user layer comes back, the member keeps the layer it was created with.
  if (const wchar_t* usr = KvLayerToUsr(layer)) perfil->setLayer(usr, true, false);
  return perfil;
}

// Replaces a 3D bar with its flat member: build, erase the bar, append the member, then store the
// new id in bar. On each early return bar still names the 3D bar.
void CriaPerfil(AcDbObjectId& bar, wchar_t* misc, int code, KvObject::TipoBarra tipo) {
  // Zero and negative codes are drawn as kind 1, but a positive code without a maker leaves the
  // bar alone.
  if (code <= 0) code = 1;
  wchar_t texto[kvPrediosMiscSize] = L"";
  if (misc != nullptr) {
    // A longer text is no misc text of this module: nothing is built from a cut one.
    if (std::wcslen(misc) >= kvPrediosMiscSize) return;
    std::wcscpy(texto, misc);
  }
  KvObject3d* barra = nullptr;
  if (acdbOpenObject(barra, bar, AcDb::kForWrite) != Acad::eOk) return;
  AcGePoint3d start = barra->startPoint();
  AcGePoint3d end = barra->endPoint();
  // The member is drawn flat, so both ends are dropped to z = 0.
  start.z = 0;
  end.z = 0;
  // Asked of the bar itself because the two flattened ends of a vertical bar coincide and give no
  // direction. Such a bar is drawn as a section.
  const bool vertical = barra->direction().isParallelTo(AcGeVector3d::kZAxis);
  std::unique_ptr<KvObject> perfil(
      MontaPerfil(start, end, vertical ? KvObject::Secao : KvObject::Direita, texto, code, tipo));
  // Nothing has been erased yet, so closing the bar is all there is to undo.
  if (perfil == nullptr) {
    barra->close();
    return;
  }
  barra->erase();
  barra->close();
  AcDbObjectId id;
  if (!append(perfil.get(), id)) {
    // The member never reached the drawing: the bar comes back.
    if (acdbOpenObject(barra, bar, AcDb::kForWrite, true) == Acad::eOk) {
      // erase(false) takes back the erase above; the bar could be opened for it only with the flag
      // that admits erased objects.
      barra->erase(false);
      barra->close();
    }
    return;
  }
  // From here the drawing owns the member, so the smart pointer must let go or it would be deleted
  // twice.
  KvObject* novo = perfil.release();
  bar = id;
  novo->settipoBarra(tipo);
  // The new member must be closed, or later attempts to open it would fail.
  novo->close();
}

// Asks once and applies the answer to all the bars. The ids in the array are replaced as the bars
// are.
void DesenhaPerfis(AcArray<AcDbObjectId>& bars, wchar_t* misc, int& code, double& angle) {
  int kind = code;
  int tipo = 0;
  // On a cancel the code stays as it was, though misc and angle may already have been rewritten by
  // the dialog.
  if (EditaMiscStr(kind, misc, tipo, angle) != 1) return;
  code = kind;
  // The angle is not passed on separately; CriaPerfil takes it from ANG in the text.
  for (int i = 0; i < bars.length(); ++i)
    CriaPerfil(bars[i], misc, code, static_cast<KvObject::TipoBarra>(tipo));
}

// Finds the box around all bar ends. Points are gathered first, so when a bar cannot be opened, or
// the array is empty, max and min stay untouched; the empty array still returns eOk.
Acad::ErrorStatus GetXtremePoints(AcGePoint3d& max, AcGePoint3d& min, AcArray<AcDbObjectId>& bars) {
  AcArray<AcGePoint3d> pontos;
  for (int i = 0; i < bars.length(); ++i) {
    KvObject3d* barra = nullptr;
    if (bars[i].isNull() || acdbOpenObject(barra, bars[i], AcDb::kForRead) != Acad::eOk)
      return static_cast<Acad::ErrorStatus>(2);
    pontos.append(barra->startPoint());
    pontos.append(barra->endPoint());
    barra->close();
  }
  if (pontos.isEmpty()) return Acad::eOk;
  // Starting from a real point, not from zero, keeps the origin out of a box that does not contain
  // it.
  max = min = pontos[0];
  for (int i = 1; i < pontos.length(); ++i) {
    const AcGePoint3d& p = pontos[i];
    // Each axis is compared on its own, so the corners need not be ends of a bar: (0,50,0) and
    // (100,0,0) give max (100,50,0).
    max.x = std::fmax(max.x, p.x);
    max.y = std::fmax(max.y, p.y);
    max.z = std::fmax(max.z, p.z);
    min.x = std::fmin(min.x, p.x);
    min.y = std::fmin(min.y, p.y);
    min.z = std::fmin(min.z, p.z);
  }
  return Acad::eOk;
}

// When the entity cannot be opened, buffer and code keep their old contents. An entity that is no
// 3D bar gives an empty text and code 0.
wchar_t* getMiscStr(const AcDbObjectId& bar, wchar_t* buffer, int& code, std::size_t size) {
  if (buffer == nullptr || size == 0) return buffer;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, bar, AcDb::kForRead) != Acad::eOk) return buffer;
  buffer[0] = L'\0';
  code = 0;
  if (const KvObject3d* barra = KvObject3d::cast(ent)) {
    if (barra->MiscelaneaStr(buffer, size) == Acad::eOk) {
      code = barra->PerfilCode();
    } else {
      // Drops whatever the failed call left behind, so that text and code 0 agree.
      buffer[0] = L'\0';
    }
  }
  ent->close();
  return buffer;
}

// Handles flat members and 3D bars in one list; other entities, and those that cannot be opened,
// are passed over.
void SetShow(const AcArray<AcDbObjectId>& ids, int flag) {
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    if (KvObject* perfil = KvObject::cast(ent)) {
      if (flag == 1) {
        perfil->showAll();
      } else {
        perfil->hideAll();
        // Must follow hideAll, so that the axis is still shown when the rest of the member is
        // hidden.
        perfil->showEixo(1);
      }
    } else if (KvObject3d* barra = KvObject3d::cast(ent)) {
      barra->setShow(flag);
    }
    ent->close();
  }
}

// Updates only the dimensions the text supplies. A missing or unreadable value keeps what barra
// already had, while kvMiscValue would give 0.
void kvPrediosSetGBarraFromMiscStr(const wchar_t* misc, tagKV_GBARRA& barra) {
  if (misc == nullptr) return;
  // The order of the keys is the order of barra.dim, so h lands in dim[0] and p in dim[6]. The
  // angle is not among them.
  static const wchar_t* const kChaves[7] = {L"h", L"b", L"t", L"d", L"a", L"e", L"p"};
  for (int i = 0; i < 7; ++i) {
    wchar_t valor[34] = L"";
    if (kvQueryVarInString(misc, kChaves[i], valor, 34, 0) != Morix::eOk) continue;
    double v = 0.0;
    if (kvMiscNumber(valor, v)) barra.dim[i] = v;
  }
}
