// The purlin set's dimensions: the section by profile kind, the ordinates along the top of the
// elevation and the rows below it.
#include <vector>

#include "GeraTerca18/DesenhoTerca.h"
#include "KvGelib18/KvGeSort.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"

namespace {

constexpr const wchar_t* kCorrente = L"*Corrente*";

// The status of GetDimStyleId is dropped here, so callers have to live with whatever id it left,
// null when there is no working database.
AcDbObjectId estiloId(const wchar_t* nome) {
  AcDbObjectId id;
  GetDimStyleId(id, nome);
  return id;
}

// Appended and closed; its id, or null when the drawing refused it.
AcDbObjectId acrescenta(AcDbEntity* e) {
  AcDbObjectId id;
  if (!append(e, id)) {
    // A refused entity never came under the drawing's ownership, so it is freed here; one that was
    // accepted belongs to the database and may only be closed.
    delete e;
    return AcDbObjectId::kNull;
  }
  e->close();
  return id;
}

// Keeps null ids out of the lists, so the loops that later link or erase their members meet only
// entities that were really made.
void guarda(AcArray<AcDbObjectId>& lista, const AcDbObjectId& id) {
  if (!id.isNull()) lista.append(id);
}

AcGePoint3d mais(const AcGePoint3d& p, double x, double y) { return p + AcGeVector3d(x, y, 0); }

}  // namespace

// Looks a dimension style up in the working database. A null name counts as the current style, and
// the id is cleared first so that an early return does not leave an old one behind.
Acad::ErrorStatus GetDimStyleId(AcDbObjectId& id, const wchar_t* name) {
  id = AcDbObjectId::kNull;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Acad::eNoDatabase;
  // "*Corrente*" names the current style, as no name does.
  if (name == nullptr || wcscmp(name, kCorrente) == 0) {
    id = db->dimstyle();
    return Acad::eOk;
  }
  AcDbDimStyleTable* table = nullptr;
  Acad::ErrorStatus es = db->getDimStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  es = table->getAt(name, id, false);
  table->close();
  return es;
}

// The id is handed back twice, through the parameter and as the result; both are null when the
// drawing refused the dimension.
AcDbObjectId AddAlignedDim(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d linha, AcDbObjectId& id,
                           const wchar_t* estilo, const wchar_t* texto) {
  id = acrescenta(new AcDbAlignedDimension(p1, p2, linha, texto, estiloId(estilo)));
  return id;
}

AcDbObjectId CriaCotaRotacionadaComEstilo(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d linha,
                                          AcDbObjectId& id, double rotacao, const wchar_t* estilo,
                                          const wchar_t* texto) {
  id = acrescenta(new AcDbRotatedDimension(rotacao, p1, p2, linha, texto, estiloId(estilo)));
  return id;
}

namespace {

// Adds one aligned dimension to the list, its line passing through em. Without a text the
// dimension shows the distance it measures.
void alinhada(DesenhoTerca& d, AcArray<AcDbObjectId>& lista, const AcGePoint3d& p,
              const AcGePoint3d& q, const AcGePoint3d& em, const wchar_t* texto = nullptr) {
  AcDbObjectId id;
  AddAlignedDim(p, q, em, id, d.EstiloCota, texto);
  guarda(lista, id);
}

void espessuraAlma(DesenhoTerca& d, const AcGePoint3d& q) {
  const double T = d.Dados.Secao.T;
  auto* dim = new AcDbAlignedDimension(q, mais(q, -T, 0), q, nullptr, estiloId(d.EstiloCota));
  // The text is moved clear of the narrow gap it measures: with T 3 and an offset of 50 it stands
  // 53 to the left of q.
  dim->setTextPosition(mais(q, -d.Off() - T, 0));
  guarda(d.CotasSecao, acrescenta(dim));
}

}  // namespace

// Dimensions the section from its limit corners, which the offsets below use as 0 upper left, 1
// lower left, 2 upper right and 3 lower right. CantosSecao must therefore hold the corners of the
// member at its final place. A Perfil outside 0 to 4 adds nothing.
void CotaSecao(DesenhoTerca& d) {
  const AcGePoint3d* P = d.CantosSecao;
  const auto& s = d.Dados.Secao;
  const double Off = d.Off();
  auto& c = d.CotasSecao;
  AcGePoint3d p(P[3].x, P[3].y - Off, P[3].z);
  const AcGePoint3d esquerda(P[0].x - Off, P[0].y, P[0].z);
  switch (s.Perfil) {
    case 0:
    case 1:
      alinhada(d, c, P[1], P[3], p);
      // The same point serves both directions: first it lies below the lower right corner for the
      // horizontal dimension, then it moves right so that the vertical one stands clear of the
      // section.
      p.x += Off;
      alinhada(d, c, P[3], P[2], p);
      alinhada(d, c, P[0], mais(P[0], 0, s.Perfil == 0 ? -s.T : -s.D), esquerda);
      if (s.Perfil == 1) espessuraAlma(d, mais(P[2], 0, -s.H / 2));
      break;
    case 2:
    case 3: {
      alinhada(d, c, P[1], mais(P[1], s.B, 0), p);
      p.x += Off;
      AcDbObjectId id;
      // A rotated dimension keeps to the vertical distance. Its two points need not share the same
      // x, and an aligned one would then measure the slope between them.
      CriaCotaRotacionadaComEstilo(P[2], mais(P[1], s.B, 0), p, id, -M_PI / 2, d.EstiloCota,
                                   nullptr);
      guarda(c, id);
      alinhada(d, c, P[1], mais(P[1], 0, s.Perfil == 2 ? s.T : s.D), esquerda);
      if (s.Perfil == 3) espessuraAlma(d, mais(P[0], s.B, -s.H / 2));
      break;
    }
    case 4:
      // Three dimensions share one line below the section: B from the left corner, AF following on
      // from it, and B back from the right corner.
      alinhada(d, c, P[1], mais(P[1], s.B, 0), p);
      alinhada(d, c, mais(P[1], s.B, 0), mais(P[1], s.B + s.AF, 0), p);
      alinhada(d, c, P[3], mais(P[3], -s.B, 0), p);
      p.x += Off;
      alinhada(d, c, P[2], P[3], p);
      espessuraAlma(d, mais(P[0], s.B, -s.H / 2));
      break;
    default:
      break;
  }
}

// Draws one ordinate for each end of the purlin and each entry of Linhas, spreading the texts so
// they do not overlap. It returns 0 only when neither the named nor the current style opens,
// before any dimension is made; a single refused dimension does not fail it.
int CotaOrdenadas(DesenhoTerca& d) {
  AcDbDimStyleTableRecord* rec = nullptr;
  if (OpenDimStyleRecord(d.EstiloCota, rec, AcDb::kForRead) != Acad::eOk) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || acdbOpenObject(rec, db->dimstyle(), AcDb::kForRead) != Acad::eOk) return 0;
  }
  // The room one text needs along the row: a text height of 2.5 with a gap of 0.625 gives 3.75,
  // and an adjusted scale of 20 makes it 75.
  const double altura =
      (rec->dimtxt() + 2 * rec->dimgap()) * kvAdjustDimScale(d.Dados.Cfg.DimStyleRec->dimscale());
  rec->close();

  std::vector<double> pos;
  pos.push_back(0.0);
  for (int i = 0; i < d.Linhas.length(); ++i) pos.push_back(d.Linhas[i].Posicao);
  pos.push_back(d.Comprimento);
  // The spacing below compares each position with the one before, so they must be in ascending
  // order. The upper bound is the last index, not the count.
  QuickSort(pos.data(), 0, static_cast<int>(pos.size()) - 1);

  const AcGePoint3d& P0 = d.CantosVista[0];
  const AcDbObjectId estilo = estiloId(d.EstiloCota);
  AcArray<AcDbObjectId> feitas;
  // Starting one text height before zero leaves the first ordinate exactly at 0.
  double ultimo = -altura;
  for (double x : pos) {
    // A text too close to its neighbour is pushed along while its measured point stays put. With a
    // height of 75, positions 0, 40 and 200 put their texts at 0, 75 and 200. Equal positions are
    // both drawn, one text beside the other.
    const double tx = ultimo + altura > x ? ultimo + altura : x;
    ultimo = tx;
    auto* dim =
        new AcDbOrdinateDimension(Adesk::kTrue, mais(P0, x, 0), mais(P0, tx, 100), nullptr, estilo);
    // Readings count from the corner of the view, not from the drawing's origin.
    dim->setOrigin(P0);
    const AcDbObjectId id = acrescenta(dim);
    if (id.isNull()) continue;
    d.CotasVista.append(id);
    feitas.append(id);
  }
  // The ordinates show no arrowheads: their style's values with DIMASZ 0 as their overrides.
  for (int i = 0; i < feitas.length(); ++i) {
    AcDbDimension* dim = nullptr;
    if (acdbOpenObject(dim, feitas[i], AcDb::kForWrite) != Acad::eOk) continue;
    AcDbDimStyleTableRecord* estiloRec = nullptr;
    if (acdbOpenObject(estiloRec, dim->dimensionStyle(), AcDb::kForRead) == Acad::eOk) {
      // The change is made on a copy in memory, so the style itself and the other dimensions using
      // it keep their arrowheads. The copy stays ours to delete.
      auto* copia = static_cast<AcDbDimStyleTableRecord*>(estiloRec->clone());
      estiloRec->close();
      if (copia != nullptr) {
        copia->setDimasz(0);
        dim->setDimstyleData(copia);
        delete copia;
      }
    }
    dim->close();
  }
  return 1;
}

// Dimensions the elevation in rows below it. YCota is the height of the current row and goes down
// one Step per row; it is left at the last one, from which DesenhaTerca takes the height it
// returns. Comprimentos must have set the support and reference positions beforehand.
void CotaVista(DesenhoTerca& d) {
  const AcGePoint3d& P1 = d.CantosVista[1];
  const AcGePoint3d& P3 = d.CantosVista[3];
  const auto& f = d.Dados.Furacao;
  const int A = f.A, B = f.B, C = f.C, E = f.E, n = LinhasCorrentes(d.Dados), F = d.Dados.Folga;
  // The text shown is the integer passed in, not the distance between the points. YCota is read at
  // each call, so lowering it moves all later dimensions to the next row.
  auto cota = [&](double x1, double x2, int texto) {
    alinhada(d, d.CotasVista, mais(P1, x1, 0), mais(P1, x2, 0), AcGePoint3d(P1.x, d.YCota, P1.z),
             KvString(texto));
  };
  d.YCota = P1.y - d.Off();
  // With an overhang the reference lies F beyond the support, so the text has to include it. For
  // BE 500, F 10 and A 30 this runs from 500 to 540 and reads 40; without an overhang both start
  // at 0 and it reads 30.
  cota(d.XApoioEsq, d.XRefEsq + A, A + (d.BeiradoEsq ? F : 0));
  cota(d.XRefEsq + A, d.XRefEsq + A + B, B);
  if (d.BeiradoEsq) cota(d.XApoioEsq, d.XApoioEsq - A - F, A + F);
  if (d.BeiradoDir) {
    cota(d.XApoioDir, d.XApoioDir - A - F, A + F);
    cota(d.XApoioDir, d.XApoioDir + A + F, A + F);
  }
  if (d.Trechos.length() > 0) {
    const double x1 = d.XApoioEsq + d.Trechos[0];
    cota(x1, x1 - E - C, E + C);
    if (n != 2) {
      cota(x1, x1 + E, E);
      cota(x1 + E, x1 + E + C, C);
    } else if (d.Trechos.length() > 1) {
      // With two lines the second one lies a further Trechos[1] along, and the dimensions to the
      // right of the line are given there instead of at the first.
      const double x2 = x1 + d.Trechos[1];
      cota(x2, x2 - E, E);
      cota(x2, x2 + E, E);
      cota(x2 + E, x2 + E + C, C);
    }
  }
  const auto& mao = d.Dados.MaoFrancesa;
  if (mao.Usar) {
    d.YCota -= d.Step();
    cota(d.XApoioEsq, mao.Posicao + d.XRefEsq, mao.Posicao + (d.BeiradoEsq ? F : 0));
    cota(d.XApoioDir, d.XRefDir - mao.Posicao, mao.Posicao + (d.BeiradoDir ? F : 0));
  }
  d.YCota -= d.Step();
  // Each stretch starts where the previous one ended: from a support at 500, stretches of 2000 and
  // 2000 cover 500 to 2500 and 2500 to 4500.
  double s = d.XApoioEsq;
  for (int i = 0; i < d.Trechos.length(); ++i) {
    cota(s, s + d.Trechos[i], d.Trechos[i]);
    s += d.Trechos[i];
  }
  d.YCota -= d.Step();
  cota(d.XApoioEsq, d.XApoioDir, static_cast<int>(d.XApoioDir - d.XApoioEsq));
  if (d.BeiradoEsq) cota(0, d.XApoioEsq, d.Item.BE);
  if (d.BeiradoDir)
    alinhada(d, d.CotasVista, mais(P1, d.XApoioDir, 0), P3, AcGePoint3d(P1.x, d.YCota, P1.z),
             KvString(d.Item.BD));
  // Without an overhang the supports are the ends of the purlin, and the row above already gives
  // its whole length.
  if (d.BeiradoEsq || d.BeiradoDir) {
    d.YCota -= d.Step();
    alinhada(d, d.CotasVista, P1, P3, AcGePoint3d(P1.x, d.YCota, P1.z),
             KvString(static_cast<int>(d.Comprimento)));
  }
}
