/*
 * Draws imported bars in the drawing and then lets the user complete their data. Plane lines enter
 * either straight through the database or through the LINE command, while three-dimensional bars
 * are added with their ids gathered for the caller. The points of drawn lines feed an extent that
 * grows point by point and is used once, to zoom on the result. The completion loop selects lines
 * that carry a KV_BARRA record, opens the editor on the first one and replaces the lines of its
 * group by built bars. BarraCorrente is the shared record through which the edited data reaches
 * the drawing call.
 */
#include "zovozad18/import/KvBarrasImportadas.h"

#include <cwchar>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "zovozad18/barra/KvDesenhaBarra.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/create/KvCriaBarra.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

Acad::ErrorStatus DesenhaLinha(const AcGePoint3d& start, const AcGePoint3d& end, int color,
                               AcDbObjectId& id) {
  AcDbLine* linha = new AcDbLine(start, end);
  linha->setColorIndex(static_cast<Adesk::UInt16>(color));
  // Until append succeeds the line belongs to this function, so a refusal has to delete it;
  // afterwards it is only closed, and the caller reaches it through id.
  if (append(linha, id) != 1) {
    delete linha;
    return Acad::eInvalidInput;
  }
  linha->close();
  return Acad::eOk;
}

// Takes over the bar in both outcomes: it is closed when added and deleted when refused, so the
// caller must not use the pointer afterwards. Only added bars enter ids.
bool AcrescentaBarra3d(KvObject3d* barra, AcArray<AcDbObjectId>& ids) {
  AcDbObjectId id;
  if (!append(barra, id)) {
    delete barra;
    return false;
  }
  barra->close();
  ids.append(id);
  return true;
}

Acad::ErrorStatus DesenhaLinha(const AcGePoint3d& start, const AcGePoint3d& end, int color) {
  AcDbObjectId id;
  return DesenhaLinha(start, end, color, id);
}

int DesenhaLinhaComando(const AcGePoint3d& start, const AcGePoint3d& end, ads_name line) {
  // The last entity before the command is remembered, because the new line is found by asking for
  // the last entity again and must differ from this one.
  ads_name antes = {0, 0};
  const bool tinha = acdbEntLast(antes) == RTNORM;
  ads_point a = {start.x, start.y, start.z}, b = {end.x, end.y, end.z};
  if (acedCommand(RTSTR, L"_.LINE", RTPOINT, a, RTPOINT, b, RTSTR, L"", RTNONE) != RTNORM)
    return RTERROR;
  if (acdbEntLast(line) != RTNORM) return RTERROR;
  // A refused line leaves the last entity as it was.
  if (tinha && line[0] == antes[0] && line[1] == antes[1]) return RTERROR;
  return RTNORM;
}

void ExtensaoImportacao::Inclui(const AcGePoint3d& p) {
  // The first point sets both bounds, so the origin does not slip into the extent. Points (5,2)
  // and (9,1) give x from 5 to 9 and y from 1 to 2.
  if (vazia) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    vazia = false;
    return;
  }
  if (p.x < minX) minX = p.x;
  if (p.x > maxX) maxX = p.x;
  if (p.y < minY) minY = p.y;
  if (p.y > maxY) maxY = p.y;
}

void ExtensaoImportacao::Zoom() const {
  if (vazia) return;
  ads_point a = {minX, maxY, 0}, b = {maxX, minY, 0};
  acedCommand(RTSTR, L"_.ZOOM", RTPOINT, a, RTPOINT, b, RTNONE);
  // The second zoom is relative to the view just set: at 0.8 the window shrinks a little and
  // leaves a margin around the bars.
  acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"0.8x", RTNONE);
}

namespace {

// The type and the first three dimensions decide the group, compared exactly; the other dimensions
// may differ.
bool mesmoGrupo(const tagKV_GBARRA& a, const tagKV_GBARRA& b) {
  return a.tipoPerfil == b.tipoPerfil && a.dim[0] == b.dim[0] && a.dim[1] == b.dim[1] &&
         a.dim[2] == b.dim[2];
}

// The pattern and the selected lines of its group become members of the edited record.
void complementa(ads_name ss) {
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  ads_name padrao;
  if (n <= 0 || acedSSName(ss, 0, padrao) != RTNORM) return;
  tagKV_GBARRA modelo = BarraCorrente;
  GetXDataBarra(padrao, modelo);
  ads_name grupo = {0, 0};
  acedSSAdd(nullptr, nullptr, grupo);
  acedSSAdd(padrao, grupo, grupo);
  for (Adesk::Int32 i = 1; i < n; ++i) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    tagKV_GBARRA r = BarraCorrente;
    if (GetXDataBarra(e, r) == 1 && mesmoGrupo(r, modelo)) acedSSAdd(e, grupo, grupo);
  }
  if (EditaDadosBarra(padrao, -2, nullptr, nullptr) == RTNORM) {
    Adesk::Int32 m = 0;
    acedSSLength(grupo, &m);
    for (Adesk::Int32 i = 0; i < m; ++i) {
      ads_name e;
      if (acedSSName(grupo, i, e) != RTNORM) continue;
      resbuf* p10 = nullptr;
      resbuf* p11 = nullptr;
      if (!GetDxfGroup(e, 10, p10) || !GetDxfGroup(e, 11, p11)) {
        acutRelRb(p10);
        acutRelRb(p11);
        continue;
      }
      // The edited section stays in BarraCorrente for the whole loop; only the two ends change,
      // read from the member's own line (group 10 start, group 11 end).
      BarraCorrente.startPoint.set(p10->resval.rpoint[0], p10->resval.rpoint[1],
                                   p10->resval.rpoint[2]);
      BarraCorrente.endPoint.set(p11->resval.rpoint[0], p11->resval.rpoint[1],
                                 p11->resval.rpoint[2]);
      acutRelRb(p10);
      acutRelRb(p11);
      // The member first: a record that builds nothing keeps its line.
      if (DesenhaOuSubstituiBarra(&BarraCorrente, nullptr, 1) != 0) {
        acutPrintf(L"\nBarra sem dimensões: linha mantida.");
        continue;
      }
      acdbEntDel(e);
    }
  }
  acedSSFree(grupo);
}

}  // namespace

void ComplementaBarras(const wchar_t* promptAdd, const wchar_t* promptRemove) {
  wchar_t zero[] = L"0";
  wchar_t camada[kvUsrLayerBufferSize] = L"0";
  if (const wchar_t* u = KvLayerToUsr(zero)) {
    std::wcsncpy(camada, u, kvUsrLayerBufferSize - 1);
    camada[kvUsrLayerBufferSize - 1] = L'\0';
  }
  // The -4 pairs bracket the conditions, and -3 with 1001 asks for extended data of the KV_BARRA
  // application, so plain lines cannot be picked.
  resbuf* filtro =
      acutBuildList(-4, L"<AND", RTDXF0, L"LINE", 8, camada, -3, 1001, L"KV_BARRA", -4, L"AND>", 0);
  const bool strap = promptAdd != nullptr && promptRemove != nullptr;
  const wchar_t* prompts[2] = {promptAdd, promptRemove};
  for (;;) {
    ads_name ss = {0, 0};
    int rc;
    if (strap) {
      rc = acedSSGet(L":$", prompts, nullptr, filtro, ss);
    } else {
      acutPrintf(L"\nSelecione barras para complementar dados.");
      rc = acedSSGet(nullptr, nullptr, nullptr, filtro, ss);
    }
    // Only a cancel ends the loop. Another result without a selection, such as an empty one, asks
    // again.
    if (rc == RTCAN) break;
    if (rc != RTNORM) continue;
    complementa(ss);
    acedSSFree(ss);
  }
  acutRelRb(filtro);
}
