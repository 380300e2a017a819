// The annotation of a block: column and row dimensions and the label with its leaders, and the
// style, scale and fit tests resolved once per run.
#include <memory>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "MatrizFuros18/MatrizFuros.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"

namespace {

// Draws the dimensions and hole label of each block, using measurements settled once for the run.
// ResolveAnotacao picks the text settings and scale from a dimension style or the drawing,
// measures the label, and decides whether label and row dimensions fit between blocks. AnotaBloco
// then takes that result for one block at a time and must be given the block's top-left hole.
// Everything drawn goes through an append to the drawing, and the ids are collected in drawing
// order.
AcDbDatabase* banco() { return acdbHostApplicationServices()->workingDatabase(); }

// Takes ownership of the entity: once appended it belongs to the drawing and is only closed,
// otherwise it is deleted here. The id output is left alone on failure, so a caller can test it
// for null.
void guarda(AcDbEntity* e, AcDbObjectIdArray& ids, AcDbObjectId* id = nullptr) {
  AcDbObjectId novo;
  if (append(e, novo)) {
    e->close();
    ids.append(novo);
    if (id != nullptr) *id = novo;
  } else {
    delete e;
  }
}

}  // namespace

// The record of a dimension style by name, erased ones left out.
Acad::ErrorStatus OpenDimStyleRecord(const wchar_t* name, AcDbDimStyleTableRecord*& record,
                                     AcDb::OpenMode mode) {
  // Cleared first so that every early return hands back null. On eOk the caller must close the
  // record.
  record = nullptr;
  AcDbDatabase* db = banco();
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbDimStyleTable* table = nullptr;
  Acad::ErrorStatus es = db->getDimStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId id;
  es = table->getAt(name, id, false);
  table->close();
  if (es != Acad::eOk) return es;
  return acdbOpenObject(record, id, mode);
}

AnotacaoMatriz MatrizFuros::ResolveAnotacao() const {
  AnotacaoMatriz a;
  AcDbDatabase* db = banco();
  // With no drawing the defaults go back: scale 1, null ids and both fit flags false.
  if (db == nullptr) return a;
  a.estiloTexto = db->dimtxsty();
  a.alturaTexto = db->dimtxt();
  a.gap = db->dimgap();
  double s = 1.0;
  // With the current settings, estilo and estiloLider stay null, and the values read from the
  // drawing above stand.
  if (config.dimCorrente == 1) {
    s = kvAdjustDimScale(db->dimscale());
  } else {
    // The name is a copy, so trimming it leaves the setting intact; "STANDARD$0" becomes
    // "STANDARD".
    std::wstring nome = config.dimStyle;
    // A child style ("name$n") stands for its parent.
    if (nome.size() >= 2 && nome[nome.size() - 2] == L'$') nome.resize(nome.size() - 2);
    AcDbDimStyleTableRecord* rec = nullptr;
    if (OpenDimStyleRecord(nome.c_str(), rec, AcDb::kForRead) == Acad::eOk) {
      a.estilo = rec->objectId();
      s = kvAdjustDimScale(rec->dimscale());
      a.estiloTexto = rec->dimtxsty();
      a.alturaTexto = rec->dimtxt();
      a.gap = rec->dimgap();
      rec->close();
    } else {
      s = kvAdjustDimScale(db->dimscale());
    }
    // The leader child is looked up even when the parent was not found, and its absence only
    // leaves estiloLider null.
    const std::wstring lider = nome + L"$7";
    if (OpenDimStyleRecord(lider.c_str(), rec, AcDb::kForRead) == Acad::eOk) {
      a.estiloLider = rec->objectId();
      rec->close();
    }
  }
  s = kvAdjustDimScale(s);
  a.escala = s;

  // This text is never appended; it exists to get the label's width and is freed on return.
  auto medida = std::make_unique<AcDbMText>();
  medida->setTextHeight(a.alturaTexto * s);
  medida->setContents(Rotulo().c_str());
  medida->setTextStyle(a.estiloTexto);
  const double w = medida->actualWidth();
  const double d = diametro;
  const double l = Comprimento();
  const double cs = VaoColunas();
  // The label starts 5 diameters right of the last column, so this sum is its right edge measured
  // from the block's first hole. With w 150, cs 210 and d 22 it is 470, which fits a block spacing
  // of 500.
  a.rotuloEntreBlocos = w + cs + 5 * d < interBlocos;
  // The free gap between blocks must hold the next block's row dimensions, their text and the
  // clearances. With primeiraCota 10, s 1, l 22, gap 1, text 2.5 and the label between blocks, 10
  // + 88 + 44 + 4.5 = 146.5 is needed, below 500 - 210 = 290.
  a.cotasLinhaPorBloco = config.primeiraCota * s + (a.rotuloEntreBlocos ? 4 * l : 2 * l) + 2 * l +
                             (2 * a.gap + a.alturaTexto) * s <
                         interBlocos - cs;
  return a;
}

void MatrizFuros::AnotaBloco(const AnotacaoMatriz& a, const AcGePoint3d& b, int bloco,
                             AcDbObjectIdArray& ids) const {
  if (cotar == 0) return;
  const double d = diametro;
  const double s = a.escala;
  const double pc = config.primeiraCota * s;
  // One dimension per gap: 4 columns give 3, and 0 or 1 column gives none.
  for (int i = 0; i + 1 < colunas; ++i) {
    const double x = b.x + i * interColunas;
    const AcGePoint3d linha(x + interColunas / 2, b.y + 2 * d + pc, 0);
    auto* dim = new AcDbAlignedDimension(AcGePoint3d(x, b.y + 2 * d, 0),
                                         AcGePoint3d(x + interColunas, b.y + 2 * d, 0), linha,
                                         nullptr, a.estilo);
    dim->setTextPosition(linha);
    guarda(dim, ids);
  }
  // When they do not fit between blocks, row dimensions appear only left of the first block, where
  // no neighbour is in the way.
  if (a.cotasLinhaPorBloco || bloco == 0) {
    const double x0 = b.x - 2 * Comprimento();
    for (int j = 0; j + 1 < linhas; ++j) {
      const double y = b.y - j * interLinhas;
      const AcGePoint3d linha(x0 - pc, y - interLinhas / 2, 0);
      auto* dim = new AcDbAlignedDimension(
          AcGePoint3d(x0, y, 0), AcGePoint3d(x0, y - interLinhas, 0), linha, nullptr, a.estilo);
      dim->setTextPosition(linha);
      guarda(dim, ids);
    }
  }
  // A label that does not fit between blocks is drawn once, right of the last one.
  if (!a.rotuloEntreBlocos && bloco != blocos - 1) return;

  const AcGePoint3d ancora(b.x + VaoColunas() + 3 * d, b.y, b.z);
  const double ys = b.y + 2 * d + pc / 2;
  // The label is styled as it was measured: the style's text settings, or the drawing's.
  AcDbObjectId estiloTexto;
  double altura = 0;
  AcCmColor cor;
  AcDbDimStyleTableRecord* rec = nullptr;
  if (!a.estilo.isNull() && acdbOpenObject(rec, a.estilo, AcDb::kForRead) == Acad::eOk) {
    estiloTexto = rec->dimtxsty();
    altura = rec->dimtxt();
    cor = rec->dimclrt();
    rec->close();
  } else if (AcDbDatabase* db = banco()) {
    estiloTexto = db->dimtxsty();
    altura = db->dimtxt();
    cor = db->dimclrt();
  }
  auto* texto = new AcDbMText();
  texto->setLocation(AcGePoint3d(ancora.x + 2 * d, b.y + 2 * d + 0.625 * pc, b.z));
  texto->setColor(cor);
  texto->setTextHeight(altura * s);
  texto->setContents(Rotulo().c_str());
  texto->setAttachment(AcDbMText::kBottomLeft);
  texto->setTextStyle(estiloTexto);
  const double largura = texto->actualWidth();
  AcDbObjectId rotulo;
  guarda(texto, ids, &rotulo);

  auto* primeiro = new AcDbLeader();
  primeiro->appendVertex(ancora);
  primeiro->appendVertex(AcGePoint3d(ancora.x, ys, 0));
  primeiro->appendVertex(AcGePoint3d(ancora.x + 2 * d + largura, ys, b.z));
  primeiro->setDimensionStyle(a.estiloLider);
  AcDbObjectId idLider;
  // The leader must be in the drawing before its annotation can be attached, so it cannot go
  // through guarda, which closes it at once.
  if (append(primeiro, idLider)) {
    if (!rotulo.isNull()) primeiro->attachAnnotation(rotulo);
    primeiro->close();
    ids.append(idLider);
  } else {
    delete primeiro;
  }
  // The other rows get plain leaders that rise to the same corner, so a single label serves all
  // rows.
  for (int k = 1; k < linhas; ++k) {
    auto* lider = new AcDbLeader();
    lider->appendVertex(AcGePoint3d(ancora.x, b.y - k * interLinhas, b.z));
    lider->appendVertex(AcGePoint3d(ancora.x, ys, 0));
    lider->setDimensionStyle(a.estiloLider);
    guarda(lider, ids);
  }
}
