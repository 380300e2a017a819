// The purlin set's title, profile text and hole notes with their leaders.
#include "GeraTerca18/DesenhoTerca.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"

namespace {

// Builds the annotations of one purlin set in three separate passes that share the DesenhoTerca:
// title, profile text, hole notes. The view's corners, YCota, the reference positions and Trechos
// must be filled in beforehand, as they are only read here. Ids of leaders that reach the drawing
// go to CotasVista, those of texts to PosicoesVista. An entity that cannot be appended is deleted
// and left out of these lists.
const wchar_t* const kNomesPerfil[] = {L"U", L"U enrij.", L"Z", L"Z enrij.", L"U duplo"};

// DIMSCALE may be 0, which would flatten every size multiplied by it, so the raw value goes
// through kvAdjustDimScale first.
double escala(const DesenhoTerca& d) {
  return kvAdjustDimScale(d.Dados.Cfg.DimStyleRec->dimscale());
}

AcGePoint3d mais(const AcGePoint3d& p, double x, double y) { return p + AcGeVector3d(x, y, 0); }

// Takes over the entity: it is closed on success and deleted on failure, so callers must go on
// with the id, not the pointer.
AcDbObjectId acrescenta(AcDbEntity* e) {
  AcDbObjectId id;
  if (!append(e, id)) {
    delete e;
    return AcDbObjectId::kNull;
  }
  e->close();
  return id;
}

AcDbObjectId chamada(DesenhoTerca& d, const AcGePoint3d& a, const AcGePoint3d& b) {
  auto* leader = new AcDbLeader();
  leader->appendVertex(a);
  leader->appendVertex(b);
  AcDbObjectId estilo;
  GetDimStyleId(estilo, d.EstiloChamada);
  leader->setDimensionStyle(estilo);
  const AcDbObjectId id = acrescenta(leader);
  if (!id.isNull()) d.CotasVista.append(id);
  return id;
}

void nota(DesenhoTerca& d, const AcGePoint3d& fim, const KvString& texto) {
  auto* mt = new AcDbMText();
  mt->setContents(texto);
  // Attached at its middle right, the text grows away from the leader; at Off 10 it ends 5 left of
  // the leader's end.
  mt->setLocation(mais(fim, -0.5 * d.Off(), 0));
  mt->setTextHeight(2.54 * escala(d));
  mt->setColorIndex(2);
  mt->setAttachment(AcDbMText::kMiddleRight);
  const AcDbObjectId id = acrescenta(mt);
  if (!id.isNull()) d.PosicoesVista.append(id);
}

}  // namespace

void EscreveTitulo(DesenhoTerca& d) {
  const AcDbDimStyleTableRecord* st = d.Dados.Cfg.DimStyleRec;
  const double s = escala(d);
  const AcGePoint3d& P3 = d.CantosVista[3];
  const KvString texto =
      KvString(L"Tercas ") + L"\"" + d.Item.Nome + L"\"" + L" (" + KvString(d.Item.Qtd) + L"x)";
  auto* mt = new AcDbMText();
  mt->setContents(texto);
  mt->setLocation(AcGePoint3d(P3.x + 2 * st->dimgap() * s, d.YCota + st->dimgap() * s, 0));
  mt->setTextHeight(st->dimtxt() * s);
  mt->setColor(st->dimclrt(), Adesk::kTrue);
  if (!st->dimtxsty().isNull()) mt->setTextStyle(st->dimtxsty());
  mt->setAttachment(AcDbMText::kBottomLeft);
  // The width depends on contents, height and style, so it is read after they are set and before
  // the text is closed.
  const double xr = mt->location().x + mt->actualWidth();
  AcDbObjectId idTexto;
  if (!append(mt, idTexto)) {
    delete mt;
    return;
  }
  mt->close();
  d.PosicoesVista.append(idTexto);
  auto* leader = new AcDbLeader();
  leader->appendVertex(AcGePoint3d(P3.x, d.YCota, 0));
  leader->appendVertex(AcGePoint3d(xr, d.YCota, 0));
  AcDbObjectId estilo;
  GetDimStyleId(estilo, d.EstiloChamada);
  leader->setDimensionStyle(estilo);
  AcDbObjectId idLeader;
  if (!append(leader, idLeader)) {
    delete leader;
    return;
  }
  // Needs both entities in the drawing and the leader still open, hence no use of acrescenta,
  // which closes it.
  leader->attachAnnotation(idTexto);
  leader->close();
  d.CotasVista.append(idLeader);
}

void EscrevePerfil(DesenhoTerca& d) {
  const int perfil = d.Dados.Secao.Perfil;
  wchar_t dimensoes[256] = L"";
  if (d.MembroSecao != nullptr) d.MembroSecao->getDimensoes(dimensoes);
  auto* mt = new AcDbMText();
  mt->setLocation(mais(d.CantosVista[0], 0, 6 * d.Off()));
  mt->setTextHeight(4.44 * escala(d));
  mt->setColorIndex(3);
  mt->setAttachment(AcDbMText::kBottomLeft);
  // Perfil must be 0 to 4, as it indexes the names directly; 1 gives "Terca U enrij. " plus the
  // dimensions.
  mt->setContents(KvString(L"Terca ") + kNomesPerfil[perfil] + L" " + dimensoes);
  const AcDbObjectId id = acrescenta(mt);
  if (!id.isNull()) d.PosicoesVista.append(id);
}

void ChamadasFuros(DesenhoTerca& d) {
  const AcGePoint3d& P0 = d.CantosVista[0];
  const auto& f = d.Dados.Furacao;
  const double Off = d.Off();
  const KvString tip(L"\\PTIP.");

  AcGePoint3d a = mais(P0, d.XRefDir - f.A, 4 * Off);
  AcGePoint3d b = mais(a, -2 * Off, 0);
  chamada(d, a, b);
  nota(d, b, KvString(L"FUROS OBL. %%c") + L"11" + L"x" + L"20" + tip);

  const auto& mao = d.Dados.MaoFrancesa;
  if (mao.Usar) {
    a = mais(P0, mao.Posicao + d.XRefEsq, 3 * Off);
    b = mais(a, -Off, 0);
    chamada(d, a, b);
    // The cast drops the fraction: 13.9 is written as 13.
    nota(d, b, KvString(L"FUROS %%c") + KvString(static_cast<int>(mao.Dametro)) + tip);
  }

  // From the insertion point, not the corner.
  a = mais(d.Ponto, d.XRefDir - f.A - f.B, 4 * Off);
  b = mais(a, -Off, 0);
  chamada(d, a, b);
  nota(d, b, KvString(L"FUROS OBL. %%c") + L"14" + L"x" + L"40" + tip);

  if (d.Trechos.length() > 0) {
    const double x1 = d.XApoioEsq + d.Trechos[0];
    // Both leaders end here and share one note: with x1 2990, f.E 30 and Off 10 they start at 2960
    // and 3020 and meet at 2940.
    const AcGePoint3d fim = mais(P0, x1 - f.E - 2 * Off, 4 * Off);
    chamada(d, mais(P0, x1 - f.E, 4 * Off), fim);
    chamada(d, mais(P0, x1 + f.E, 4 * Off), fim);
    nota(d, fim, KvString(L"FUROS %%c") + L"9" + tip);
  }
}
