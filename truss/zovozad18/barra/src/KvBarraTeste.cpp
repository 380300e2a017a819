/*
 * Draws a member for every LINE of the drawing that carries a bar record and prints the class and
 * view each one got. A filtered selection finds the lines, the record is read back from each, and
 * its length and view angle are worked out from the end points. DesenhaBarra then appends the
 * member, which is reopened for reading to report on it. Registration puts the command in a group
 * of its own, and removal drops that whole group.
 */
#include "zovozad18/barra/KvBarraTeste.h"

#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/drawing/KvBarraXData.h"
#include "zovozad18/barra/KvDesenhaBarra.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "lisp/AdsLisp.h"

namespace {

constexpr const wchar_t* kGrupo = L"KV_REZUVID_TESTE";

void desenhaBarrasDasLinhas() {
  resbuf* filtro = acutBuildList(RTDXF0, L"LINE", -3, 1001, KvBarraXData::kBarra, 0);
  ads_name ss;
  const int rc = acedSSGet(L"X", nullptr, nullptr, filtro, ss);
  acutRelRb(filtro);
  if (rc != RTNORM) {
    acutPrintf(L"\nNenhuma barra.");
    return;
  }
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name linha;
    if (acedSSName(ss, i, linha) != RTNORM) continue;
    tagKV_GBARRA barra = {};
    if (GetXDataBarra(linha, barra) != 1) continue;
    ads_point a = {barra.startPoint.x, barra.startPoint.y, 0.0};
    ads_point b = {barra.endPoint.x, barra.endPoint.y, 0.0};
    // The stored record holds neither length nor angle, and the section form needs both. A line
    // from (0,0) to (3,4) gets length 5.
    barra.comprimento = acutDistance(a, b);
    barra.angleVista = acutAngle(a, b);
    AcDbObjectId id;
    if (DesenhaBarra(&barra, id) != Acad::eOk) {
      acutPrintf(L"\nBarra %d sem perfil.", static_cast<int>(barra.tipoPerfil));
      continue;
    }
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
    acutPrintf(L"\nBarra %d: %ls, vista %d.", static_cast<int>(barra.tipoPerfil), m->isA()->name(),
               static_cast<int>(m->Vista()));
    m->close();
  }
  // Failures inside the loop use continue, not return, so the selection set is freed on every path
  // that obtained one.
  acedSSFree(ss);
}

}  // namespace

void RegistraTesteBarras() {
  acedRegCmds->addCommand(kGrupo, L"KVTESTBARRAS", L"KVTESTBARRAS", ACRX_CMD_MODAL,
                          &desenhaBarrasDasLinhas);
}

void RemoveTesteBarras() { acedRegCmds->removeGroup(kGrupo); }
