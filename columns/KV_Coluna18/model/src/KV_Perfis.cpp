// Profiles to and from the drawing: read from a member or a bar of the 3D model, and a member
// built from a profile.
#include <cmath>
#include <cwchar>

#include "KV_Coluna18/model/KV_Modelo.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "db/AcDbObject.h"
#include "ge/AcGeTol.h"
#include "win/Crt.h"

namespace {

// Converts between a profile and the objects of the drawing. LerEntidade opens an entity and
// passes it to LerBarra3d for a bar of the 3D model or to LerPerfil for a member; a bar keeps its
// dimensions as text, which LerDimensoes parses. CriaObjeto goes the other way and builds a member
// from the stored fields. Reading and building must agree on what a field means for a given tipo,
// above all afastamento.
constexpr double kPi = 3.14159265358979323846;

// The number after the key, up to the next blank; 0 when the key is absent.
double valorChave(const wchar_t* texto, const wchar_t* chave) {
  const wchar_t* p = wcsstr(texto, chave);
  if (p == nullptr) return 0.0;
  p += wcslen(chave);
  wchar_t numero[64];
  int n = 0;
  // Only a blank or the end of the text closes the number, and one place of the buffer is kept for
  // the terminator.
  while (p[n] != 0 && p[n] != L' ' && n < 63) {
    numero[n] = p[n];
    ++n;
  }
  numero[n] = 0;
  return wcstod(numero, nullptr);
}

}  // namespace

bool KV_BaseClass::LerDimensoes(const wchar_t* texto) {
  if (texto == nullptr) return false;
  double h = valorChave(texto, L"H=");
  const double p = valorChave(texto, L"P=");
  // Read like the other keys, though no section here uses it.
  (void)valorChave(texto, L"ANG=");
  double b = valorChave(texto, L"B=");
  double t = valorChave(texto, L"T=");
  double d = valorChave(texto, L"D=");
  // A missing key arrives as 0 and becomes 1, except the mass P, which may stay 0. The text H=300
  // B=150 thus gives altura 300, largura 150 and 1 for tf, tw and afastamento.
  if (h == 0) h = 1;
  if (b == 0) b = 1;
  if (t == 0) t = 1;
  if (d == 0) d = 1;
  altura = h;
  largura = b;
  tf = t;
  tw = d;
  afastamento = d;
  enrijecedor = 0;
  kgMetro = p;
  return true;
}

// Both texts get the same defaults, so a key missing from both does not separate them. Unlike in
// MesmoPerfil the mass counts and the kind does not: adding P=3 to one of two equal texts makes
// them differ.
bool MesmaSecao(const wchar_t* dims1, const wchar_t* dims2) {
  KV_BaseClass a, b;
  a.LerDimensoes(dims1);
  b.LerDimensoes(dims2);
  return DoubleIsEqual(a.altura, b.altura, 0.01) &&
         DoubleIsEqual(a.enrijecedor, b.enrijecedor, 0.01) &&
         DoubleIsEqual(a.afastamento, b.afastamento, 0.01) &&
         DoubleIsEqual(a.largura, b.largura, 0.01) && DoubleIsEqual(a.kgMetro, b.kgMetro, 0.01) &&
         DoubleIsEqual(a.tf, b.tf, 0.01) && DoubleIsEqual(a.tw, b.tw, 0.01);
}

bool KV_BaseClass::LerEntidade(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return false;
  bool ok = false;
  // isA matches this exact class, while the cast below also accepts classes derived from KvObject.
  if (ent->isA() == KvObject3d::desc())
    ok = LerBarra3d(static_cast<KvObject3d*>(ent));
  else if (KvObject* m = KvObject::cast(ent))
    ok = LerPerfil(m);
  // Reached whether or not the read worked; an entity left open for read would block a later open
  // for write.
  ent->close();
  return ok;
}

bool KV_BaseClass::LerPerfil(KvObject* objeto) {
  if (objeto == nullptr) return false;
  double v = 0.0;
  int novoTipo;
  // Read into copies: a class that is not understood leaves the profile as it was.
  double nTw = tw, nTf = tf, nAltura = altura, nLargura = largura, nKg = kgMetro;
  double nAfast = afastamento, nEnr = enrijecedor;
  if (auto* s = KvISoldado::cast(objeto)) {
    novoTipo = 0;
    s->tw(nTw);
    s->tf(nTf);
    s->altura(nAltura);
    s->mesa1(nLargura);
    s->KgMetro(nKg);
    nAfast = nEnr = 0;
  } else if (auto* u = KvUDobrado::cast(objeto)) {
    novoTipo = 1;
    u->espessura(nTw);
    u->altura(nAltura);
    u->mesa1(nLargura);
    nKg = nAfast = nEnr = 0;
  } else if (auto* ul = KvULaminado::cast(objeto)) {
    novoTipo = 6;
    ul->Espessura(nTw);
    ul->Altura(nAltura);
    ul->Largura(nLargura);
    ul->KgMetro(nKg);
    nTf = nAfast = nEnr = 0;
  } else if (auto* il = KvILaminadoUSA::cast(objeto)) {
    novoTipo = 7;
    il->Espessura(nTw);
    il->EspMedia(nTf);
    il->Altura(nAltura);
    il->Largura(nLargura);
    il->KgMetro(nKg);
    nAfast = nEnr = 0;
  } else if (auto* id = KvIDobrado::cast(objeto)) {
    id->enrig(nEnr);
    novoTipo = nEnr != 0 ? 5 : 4;
    id->espessura(nTw);
    id->altura(nAltura);
    id->mesa1(nLargura);
    id->gap(nAfast);
    nKg = nTf = 0;
  } else if (auto* cx = KvCaixaDobrado::cast(objeto)) {
    cx->enrig(nEnr);
    novoTipo = nEnr != 0 ? 3 : 2;
    cx->espessura(nTw);
    cx->altura(nAltura);
    cx->mesa(nLargura);
    cx->gap(nAfast);
    // For kind 2 afastamento spans the gap plus both widths: a gap of 20 with a width of 100 gives
    // 220. CriaObjeto subtracts the widths again, so the two must change together.
    if (nEnr == 0) nAfast += 2 * nLargura;
    nKg = nTf = 0;
  } else {
    return false;
  }
  tipo = novoTipo;
  tw = nTw;
  tf = nTf;
  altura = nAltura;
  largura = nLargura;
  kgMetro = nKg;
  afastamento = nAfast;
  enrijecedor = nEnr;
  // Whole degrees brought into one turn: a section at -90 degrees is three quarters.
  objeto->AngleSecao(v);
  // Rounding comes first so that an angle a hair under 90 degrees does not fall to 0 quarter
  // turns. The division by 90 then drops the remainder, so 100 degrees gives 1.
  const int graus = static_cast<int>(std::lround(v * 180.0 / kPi));
  rotacao = (((graus % 360) + 360) % 360) / 90;
  comprimento = objeto->getComprimento();
  return true;
}

// A code without a matching kind returns before any field is written. rotacao is left alone, and
// subTipo changes only for kind 0.
bool KV_BaseClass::LerBarra3d(KvObject3d* barra) {
  if (barra == nullptr) return false;
  int novoTipo = -1;
  int novoSub = subTipo;
  switch (barra->PerfilCode()) {
    case 1:
    case 9:
      novoTipo = 1;
      break;
    case 2:
      novoTipo = 2;
      break;
    case 3:
      novoTipo = 4;
      break;
    case 10:
      novoTipo = 0;
      novoSub = 0;
      break;
    case 18:
    case 20:
      novoTipo = 0;
      novoSub = 1;
      break;
    case 19:
      novoTipo = 0;
      novoSub = 2;
      break;
    case 21:
      novoTipo = 7;
      break;
    case 22:
      novoTipo = 6;
      break;
    default:
      return false;
  }
  comprimento = barra->startPoint().distanceTo(barra->endPoint());
  tipo = novoTipo;
  if (novoTipo == 0) subTipo = novoSub;
  wchar_t texto[KvObject3d::kMiscBufferSize] = L"";
  barra->MiscelaneaStr(texto, KvObject3d::kMiscBufferSize);
  LerDimensoes(texto);
  return true;
}

// The caller receives a new member that is not yet in a drawing, or nullptr for an unknown kind.
KvObject* KV_BaseClass::CriaObjeto(AcGePoint3d origem, KvObject::KvVistas vista, double anguloSecao,
                                   double anguloVista) const {
  const double ang = anguloSecao + rotacao * kPi / 2;
  const double comp =
      std::fabs(comprimento) <= AcGeContext::gTol.equalPoint() ? 1000.0 : comprimento;
  switch (tipo) {
    case 0: {
      auto* m = new KvISoldado(origem, vista, altura, largura, largura, tw, tf, comp, ang,
                               anguloVista, 0.0);
      static const wchar_t* series[4] = {L"PS", L"VS", L"CVS", L"CS"};
      // A subTipo outside 0 to 3 takes the first name.
      m->setUserName(series[subTipo >= 0 && subTipo <= 3 ? subTipo : 0]);
      return m;
    }
    case 1:
      return new KvUDobrado(origem, vista, altura, largura, largura, tw, tw, kPi / 2, kPi / 2, comp,
                            ang, anguloVista, 0.0);
    case 2: {
      // Takes off the two widths that LerPerfil added. If afastamento is smaller than both, such
      // as 120 with a width of 100, the gap becomes 0 instead of -80.
      const double gap = afastamento - 2 * largura;
      return new KvCaixaDobrado(origem, vista, altura, largura, tw, tw, gap < 0 ? 0.0 : gap, comp,
                                ang, anguloVista, 0.0);
    }
    case 3:
      return new KvCaixaDobrado(origem, vista, altura, largura, tw, tw, afastamento, comp, ang,
                                anguloVista, enrijecedor);
    case 4:
    case 5:
      return new KvIDobrado(origem, vista, altura, largura, largura, tw, tw, afastamento, comp, ang,
                            anguloVista, tipo == 5 ? enrijecedor : 0.0);
    case 6: {
      const double m = tf < tw ? tf : tw;
      // Area before mass per metre, as the constructor takes them: the area stands at 1.27
      // times the mass so that the weight is the catalogue's.
      return new KvULaminado(origem, vista, altura, largura, tw, 2 * (tf + tw), m, m, largura / 3,
                             (tf + tw) / 2, ang, anguloVista, comp, 1.27 * kgMetro, kgMetro);
    }
    case 7:
      return new KvILaminadoUSA(origem, vista, altura, largura, tw, 2 * tf, 0.0, tf, 0.0, tf, ang,
                                anguloVista, comp, 1.27 * kgMetro, kgMetro,
                                KvILaminadoUSA::kRoundToes);
    default:
      return nullptr;
  }
}
