/*
 * Fills a KvBarraElev with the profile, role, position and end points of a drawing entity.
 * GetXDataBarraElev sends profile objects to GetBarraKvObject, which asks the object itself; other
 * entities go through leRegistro, which parses their extended data, and pontosDaLinha, which takes
 * the line's ends. LeRegistroApp follows the second path under a given application name. Records
 * are parsed into a copy and assigned only when complete. BarraAtual hands out one record shared
 * by all its callers, so a write through it is seen everywhere.
 */
#include "Vuzodevo18/KvBarraElev.h"

#include <cmath>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "db/EntityLists.h"

namespace {

KvBarraElev g_barra;

// Indexed by family, with slot 0 as padding: family 3 is kind 19.
constexpr int kCodigos[] = {0, 10, 18, 19, 20, 21};

// Takes a null item as no match, so callers can step past the end of the list without a test.
bool ehTexto(const resbuf* rb, int tipo, const wchar_t* texto) {
  return rb && rb->restype == tipo && rb->resval.rstring &&
         std::wcscmp(rb->resval.rstring, texto) == 0;
}

// "{", kind, tipoBarra, posicao, five reals (d0-d3, d6) or seven (d0-d6), an optional handle
// and "}"; anything else is no record. handle gets the handle item or null.
bool leRegistro(const resbuf* lista, KvBarraElev& barra, const wchar_t*& handle,
                const wchar_t* app = L"KV_BARRA") {
  const resbuf* rb = lista;
  while (rb && !ehTexto(rb, 1001, app)) rb = rb->rbnext;
  if (!rb || !ehTexto(rb = rb->rbnext, 1002, L"{")) return false;
  short curtos[3];
  for (short& c : curtos) {
    rb = rb->rbnext;
    if (!rb || rb->restype != 1070) return false;
    c = rb->resval.rint;
  }
  // Stops at the first item that is not a real, which must then be the handle or the closing
  // brace. An eighth real is refused before it could overrun the array.
  double reais[7];
  int n = 0;
  for (rb = rb->rbnext; rb && rb->restype == 1040; rb = rb->rbnext) {
    if (n == 7) return false;
    reais[n++] = rb->resval.rreal;
  }
  if (n != 5 && n != 7) return false;
  handle = nullptr;
  if (rb && rb->restype == 1000) {
    // Points into the list and is not a copy: use it before the list is released.
    handle = rb->resval.rstring;
    rb = rb->rbnext;
  }
  if (!ehTexto(rb, 1002, L"}")) return false;
  // Written only once the closing brace is confirmed, so a broken record leaves barra as it came.
  barra.tipoPerfil = curtos[0];
  barra.tipoBarra = curtos[1];
  barra.posicao = curtos[2];
  // In the short form the fifth real belongs to dim[6]: 200, 100, 8, 5, 22 gives dim[3] = 5 and
  // dim[6] = 22, while dim[4] and dim[5] keep their values.
  if (n == 5) {
    for (int i = 0; i < 4; ++i) barra.dim[i] = reais[i];
    barra.dim[6] = reais[4];
  } else {
    for (int i = 0; i < 7; ++i) barra.dim[i] = reais[i];
  }
  return true;
}

// The end points of a LINE with z 0; any other entity leaves them.
void pontosDaLinha(const ads_name ent, KvBarraElev& barra) {
  AcDbObjectId id;
  AcDbLine* linha = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk ||
      acdbOpenObject(linha, id, AcDb::kForRead) != Acad::eOk)
    return;
  barra.startPoint = linha->startPoint();
  barra.endPoint = linha->endPoint();
  barra.startPoint.z = 0;
  barra.endPoint.z = 0;
  linha->close();
}

// Side views: the section angle as position 1 to 4.
int posicaoLateral(double a) {
  if (a == 0) return 1;
  if (a == M_PI / 2) return 2;
  if (a == M_PI) return 3;
  return 4;
}

}  // namespace

KvBarraElev& BarraAtual() { return g_barra; }

int CodigoPerfil(int familia) {
  if (familia >= 1 && familia <= 5) return kCodigos[familia];
  return familia == 9 ? 30 : -1;
}

// Inverse of CodigoPerfil. Kinds outside the table, such as 22 to 29, give -1.
int FamiliaPerfil(int kind) {
  for (int f = 1; f <= 5; ++f)
    if (kCodigos[f] == kind) return f;
  return kind == 30 ? 9 : -1;
}

// Returns 0 when there is no record, yet still takes the end points if the entity is a line.
int GetXDataBarraElev(const ads_name ent, KvBarraElev& barra) {
  if (IsKvObject(const_cast<Adesk::LongPtr*>(ent))) return GetBarraKvObject(ent, barra);
  resbuf* apps = acutBuildList(RTSTR, L"KV_BARRA", 0);
  resbuf* lista = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  const wchar_t* handle = nullptr;
  KvBarraElev lida = barra;
  const bool registro = leRegistro(lista, lida, handle);
  if (!registro) {
    acutRelRb(lista);
    pontosDaLinha(ent, barra);
    return 0;
  }
  barra = lida;
  // A handle that resolves names the line that supplies the end points; otherwise the entity
  // itself does.
  ads_name linha = {ent[0], ent[1]};
  ads_name outra;
  if (handle && acdbHandEnt(handle, outra) == RTNORM) {
    linha[0] = outra[0];
    linha[1] = outra[1];
  }
  // Released only here because handle points into it.
  acutRelRb(lista);
  if (barra.tipoBarra != 7) pontosDaLinha(linha, barra);
  return 1;
}

// Unlike GetXDataBarraElev, leaves barra wholly untouched when there is no record.
int LeRegistroApp(const ads_name ent, const wchar_t* app, KvBarraElev& barra) {
  resbuf* apps = acutBuildList(RTSTR, app, 0);
  resbuf* lista = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  const wchar_t* handle = nullptr;
  KvBarraElev lida = barra;
  const bool registro = leRegistro(lista, lida, handle, app);
  ads_name linha = {ent[0], ent[1]};
  ads_name outra;
  // registro comes first: a record that fails at its closing brace may already have set handle.
  if (registro && handle && acdbHandEnt(handle, outra) == RTNORM) {
    linha[0] = outra[0];
    linha[1] = outra[1];
  }
  acutRelRb(lista);
  if (!registro) return 0;
  barra = lida;
  if (barra.tipoBarra != 7) pontosDaLinha(linha, barra);
  return 1;
}

// Returns 1 on every path; barra stays as it was if the entity does not open or is no KvObject.
int GetBarraKvObject(const ads_name ent, KvBarraElev& barra) {
  AcDbObjectId id;
  AcDbObject* obj = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk || acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
    return 1;
  KvObject* kv = KvObject::cast(obj);
  if (!kv) {
    obj->close();
    return 1;
  }
  const KvObject::KvVistas vista = kv->Vista();
  kv->AngleSecao(barra.angleSecao);
  kv->AngleVista(barra.angleVista);
  // A starting value: the view tests below may replace it.
  if (kv->isSecao() == 0) barra.posicao = 5;
  const double a = barra.angleSecao;
  const bool vista3 = vista == KvObject::Esquerda;
  bool conhecido = true;
  if (KvILaminadoUSA* p = KvILaminadoUSA::cast(kv)) {
    KvILaminadoUSA::ISolType tipo = KvILaminadoUSA::kRoundToes;
    p->tipo(tipo);
    barra.tipoPerfil = tipo == KvILaminadoUSA::kSharpToes ? 30 : 21;
    p->Altura(barra.dim[0]);
    p->Largura(barra.dim[1]);
    p->EspMedia(barra.dim[2]);
    p->Espessura(barra.dim[3]);
    p->KgMetro(barra.dim[6]);
    if (vista3) {
      if (AngleIsEqual(a, 0))
        barra.posicao = 1;
      else if (AngleIsEqual(a, M_PI / 2))
        barra.posicao = 2;
      else if (AngleIsEqual(a, M_PI))
        barra.posicao = 3;
      else
        barra.posicao = 4;
    }
  } else if (KvCaixaDobrado* p = KvCaixaDobrado::cast(kv)) {
    double enrig = 0, gap = 0, mesa = 0;
    p->enrig(enrig);
    p->gap(gap);
    p->mesa(mesa);
    barra.tipoPerfil = enrig != 0 ? 25 : 24;
    p->altura(barra.dim[0]);
    barra.dim[1] = mesa;
    p->espessura(barra.dim[2]);
    // Without enrig this is the overall width: gap 50 and mesa 75 give 200.
    barra.dim[3] = enrig != 0 ? enrig : gap + 2 * mesa;
    if (vista3) barra.posicao = posicaoLateral(a);
  } else if (KvIDobrado* p = KvIDobrado::cast(kv)) {
    double enrig = 0;
    p->enrig(enrig);
    barra.tipoPerfil = enrig != 0 ? 27 : 26;
    p->altura(barra.dim[0]);
    p->mesa1(barra.dim[1]);
    p->espessura(barra.dim[2]);
    p->gap(barra.dim[3]);
    // dim[6] carries enrig here, but the weight per metre in the rolled and welded branches.
    if (enrig != 0) barra.dim[6] = enrig;
    if (vista3) barra.posicao = posicaoLateral(a);
  } else if (KvISoldado* p = KvISoldado::cast(kv)) {
    const wchar_t* nome = p->userName() ? p->userName() : L"";
    const struct {
      const wchar_t* nome;
      int kind;
    } series[] = {{L"PS", 10}, {L"VS", 18}, {L"CVS", 19}, {L"CS", 20}};
    // Kind 1 stays for names outside the series; FamiliaPerfil knows no family for it.
    barra.tipoPerfil = 1;
    for (const auto& s : series)
      if (std::wcscmp(nome, s.nome) == 0) barra.tipoPerfil = s.kind;
    p->altura(barra.dim[0]);
    p->mesa1(barra.dim[1]);
    p->tf(barra.dim[2]);
    p->tw(barra.dim[3]);
    if (barra.tipoPerfil >= 18 && barra.tipoPerfil <= 20) p->KgMetro(barra.dim[6]);
    if (vista3) {
      barra.posicao = posicaoLateral(a);
    } else if (vista == KvObject::Superior) {
      // One step ahead of posicaoLateral: angle 0 gives 2 here and 1 there.
      barra.posicao = a == 0 ? 2 : a == M_PI / 2 ? 3 : a == M_PI ? 4 : 1;
    } else if (vista == KvObject::Secao) {
      barra.posicao = (std::fabs(a) == M_PI / 2 || std::fabs(a) == M_PI) ? 2 : 0;
    }
  } else if (KvUDobrado* p = KvUDobrado::cast(kv)) {
    barra.tipoPerfil = a == M_PI ? 23 : 22;
    p->altura(barra.dim[0]);
    p->mesa1(barra.dim[1]);
    // The single thickness fills both slots, dim[2] and dim[3].
    p->espessura(barra.dim[2]);
    p->espessura(barra.dim[3]);
    if (vista3) barra.posicao = posicaoLateral(a);
  } else if (KvULaminado* p = KvULaminado::cast(kv)) {
    barra.tipoPerfil = a == M_PI ? 29 : 28;
    p->Altura(barra.dim[0]);
    p->Largura(barra.dim[1]);
    p->Espessura(barra.dim[2]);
    p->KgMetro(barra.dim[6]);
    if (vista3) barra.posicao = posicaoLateral(a);
  } else {
    conhecido = false;
  }
  // For other classes kind, role and end points stay, though the angles and perhaps the position
  // were already replaced above.
  if (conhecido) {
    barra.tipoBarra = 1;
    barra.startPoint = kv->startPoint();
    barra.endPoint = kv->endPoint();
  }
  // kv is the same object as obj, so it must not be used after this.
  obj->close();
  return 1;
}
