// The header and the rows of the plain-entity table, drawn in the world along X whatever the
// user's coordinate system, which is kept as BOM and put back after each row.
#include "tabela/TabelaPlana.h"

#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "lisp/AdsLisp.h"

// Draws a bordered table row by row from argument lists, keeping its position in a TabelaPlana
// between calls. The first row, or one with a point, lays out the columns from these widths and
// draws the header; each row then draws its texts and lines, links the cells and moves y down by
// 2h. Commands set the layer and coordinate system, while the entities are appended directly to
// the database, so a layer must be made current before the entity meant for it. The widths total
// 82 characters, about 185.6 units with h at 2.03.
const ColunaTabela kColunasTabela[8] = {
    {L"POS", L"POS", 3},
    {L"QTD", L"QTD", 3},
    {L"PRF", L"PERFIL", 5},
    {L"DIM", L"DIMENSOES ( mm )", 25},
    {L"CMP", L"L ( mm )", 6},
    {L"PEU", L"PESO/UN. ( kg )", 8},
    {L"PET", L"PESO TOTAL ( kg )", 9},
    {L"OBS", L"OBSERVACOES", 23},
};

namespace {

// Takes ownership of ent: it is deleted when it cannot be appended, while after a successful
// append the database owns it and it is only closed.
AcDbObjectId acrescentar(AcDbEntity* ent) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ent;
    return {};
  }
  // Gives the entity the database's current layer, which is how the preceding SetCurrentLayerCmd
  // takes effect.
  ent->setDatabaseDefaults(db);
  AcDbObjectId id;
  const Acad::ErrorStatus es = ms->appendAcDbEntity(id, ent);
  ms->close();
  if (es != Acad::eOk) {
    delete ent;
    return {};
  }
  ent->close();
  return id;
}

void linha(double xa, double ya, double xb, double yb) {
  const ads_point a = {xa, ya, 0.0}, b = {xb, yb, 0.0};
  AddLinhaModelSpace(a, b);
}

AcDbObjectId texto(double x, double y, const wchar_t* valor, double altura) {
  const ads_point p = {x, y, 0.0};
  return AddTextoModelSpace(p, valor, altura, 0.0);
}

bool registrada(const std::wstring& nome) {
  resbuf* rb = acdbTblSearch(L"APPID", nome.c_str(), 0);
  const bool existe = rb != nullptr;
  acutRelRb(rb);
  return existe;
}

void iniciarTabela(TabelaPlana& t, const ads_point origem) {
  t.h = 2.03;
  // An old BOM is deleted first, so that SAVE does not stop to ask about replacing it.
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"DEL", RTSTR, L"BOM", RTNONE);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"SAVE", RTSTR, L"BOM", RTNONE);
  ads_point mundo;
  resbuf de = {nullptr, RTSHORT, {}}, para = {nullptr, RTSHORT, {}};
  // Code 1 is the user's current system and 0 the world, so the conversion has to come before the
  // switch to WORLD below.
  de.resval.rint = 1;
  para.resval.rint = 0;
  if (acedTrans(origem, &de, &para, 0, mundo) != RTNORM) {
    mundo[X] = origem[X];
    mundo[Y] = origem[Y];
  }
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"WORLD", RTNONE);
  t.x0 = mundo[X];
  t.y = mundo[Y];
  double esquerda = t.x0;
  for (int c = 0; c < 8; ++c) {
    t.texto[c] = esquerda + 0.4 * t.h;
    // Each character takes 0.92h, plus 2h of margin. For POS, 3 characters give 5.60 + 4.06 = 9.66
    // units, with the text starting 0.81 in from the left edge.
    t.direita[c] = esquerda + kColunasTabela[c].largura * 0.92 * t.h + 2.0 * t.h;
    esquerda = t.direita[c];
  }
  t.iniciada = true;

  SetCurrentLayerCmd(L"LSTGRID");
  linha(t.x0, t.y, t.x0, t.y - 2.0 * t.h);
  for (int c = 0; c < 8; ++c) {
    SetCurrentLayerCmd(L"LSTGRIDTXT");
    texto(t.texto[c], t.y - 1.6 * t.h, kColunasTabela[c].titulo, 0.6 * t.h);
    SetCurrentLayerCmd(L"LSTGRID");
    linha(t.direita[c], t.y, t.direita[c], t.y - 2.0 * t.h);
  }
  SetCurrentLayerCmd(L"LSTGRID");
  linha(t.x0, t.y, t.direita[7], t.y);
  // From here y is the top of the first data row, and the line drawn next serves as its upper
  // border. The world system is still current on return; the caller restores BOM.
  t.y -= 2.0 * t.h;
  linha(t.x0, t.y, t.direita[7], t.y);
}

}  // namespace

void AddLinhaModelSpace(const ads_point a, const ads_point b) {
  acrescentar(new AcDbLine(AcGePoint3d(a[X], a[Y], 0.0), AcGePoint3d(b[X], b[Y], 0.0)));
}

AcDbObjectId AddTextoModelSpace(const ads_point p, const wchar_t* valor, double altura,
                                double rotacao) {
  auto* t = new AcDbText(AcGePoint3d(p[X], p[Y], 0.0), valor);
  t->setHeight(altura);
  t->setRotation(rotacao);
  return acrescentar(t);
}

void SetCurrentLayerCmd(const wchar_t* nome) {
  wchar_t chave[256];
  // wcsncpy writes no terminator when the name fills the count, hence the explicit one after it.
  std::wcsncpy(chave, nome, 255);
  chave[255] = L'\0';
  const wchar_t* usr = KvLayerToUsr(chave);
  acedCommand(RTSTR, L"_.LAYER", RTSTR, L"S", RTSTR, usr ? usr : nome, RTSTR, L"", RTNONE);
}

// Only the last letter varies; the ones before it are all A. Index 1 gives BOLTA, 26 BOLTZ, 27
// BOLTAA, 28 BOLTAB, and 53 gives BOLTAAA, not BOLTBA.
std::wstring NomeBolt(int indice) {
  if (indice == 0) return L"BOLT";
  --indice;
  return L"BOLT" + std::wstring(static_cast<std::size_t>(indice / 26), L'A') +
         static_cast<wchar_t>(L'A' + indice % 26);
}

int DesenhaLinhaTabelaPlana(TabelaPlana& t, const resbuf* args, const wchar_t* camadaTexto) {
  const resbuf* vinculo = args;
  const resbuf* celulas[8] = {};
  const resbuf* rb = args ? args->rbnext : nullptr;
  for (int c = 0; c < 8; ++c) {
    // This return comes before any change to the table or the drawing; it also covers a null args,
    // so vinculo can be read freely below.
    if (rb == nullptr) return RTNORM;  // fewer than nine elements: nothing is drawn
    celulas[c] = rb;
    rb = rb->rbnext;
  }
  if (rb != nullptr && (rb->restype == RTPOINT || rb->restype == RT3DPOINT)) {
    ads_point origem = {rb->resval.rpoint[X], rb->resval.rpoint[Y],
                        rb->restype == RT3DPOINT ? rb->resval.rpoint[Z] : 0.0};
    iniciarTabela(t, origem);
    rb = rb->rbnext;
  } else if (!t.iniciada) {
    // No table yet: one starts at the origin of the user's coordinate system.
    const ads_point origem = {0.0, 0.0, 0.0};
    iniciarTabela(t, origem);
  }
  // Whatever follows the eight cells and the optional point goes to SetListaCellXData as the extra
  // handles.
  const resbuf* extras = rb;

  // The row's link: a listed entity by its handle, a bolt row, or none.
  enum class Vinculo { Nenhum, Entidade, Bolt } tipo = Vinculo::Nenhum;
  ads_name listada = {0, 0};
  if (vinculo->restype == RTSTR && vinculo->resval.rstring != nullptr &&
      std::wstring(vinculo->resval.rstring).size() >= 2) {
    if (std::wstring(vinculo->resval.rstring) == L"BOLT") {
      tipo = Vinculo::Bolt;
    } else {
      tipo = Vinculo::Entidade;
      // An unknown handle leaves a zero name. The row is still drawn, because the results of
      // SetListaCellXData are not checked.
      if (acdbHandEnt(vinculo->resval.rstring, listada) != RTNORM) listada[0] = listada[1] = 0;
    }
  }

  // The table state outlives the drawing: where BOM is missing (another drawing, or removed)
  // the user's system is kept under it now, so that restoring it gives the user's back.
  resbuf* bom = acdbTblSearch(L"UCS", L"BOM", 0);
  if (bom == nullptr) acedCommand(RTSTR, L"_.UCS", RTSTR, L"SAVE", RTSTR, L"BOM", RTNONE);
  acutRelRb(bom);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"RESTORE", RTSTR, L"BOM", RTNONE);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"WORLD", RTNONE);
  SetCurrentLayerCmd(L"LSTGRID");
  linha(t.x0, t.y, t.x0, t.y - 2.0 * t.h);
  std::wstring bolt;
  for (int c = 0; c < 8; ++c) {
    SetCurrentLayerCmd(camadaTexto);
    std::wstring valor;
    // An item that is not a string leaves valor empty, but its column still gets its border.
    if (celulas[c]->restype == RTSTR && celulas[c]->resval.rstring != nullptr)
      valor = std::wstring(celulas[c]->resval.rstring).substr(0, kMaxTextoCelula);
    // The baseline is 1.6h below the row's top, which leaves 0.4h under the text.
    const AcDbObjectId id = texto(t.texto[c], t.y - 1.6 * t.h, valor.c_str(), t.h);
    ads_name celula;
    if (!id.isNull() && acdbGetAdsName(celula, id) == Acad::eOk) {
      if (tipo == Vinculo::Entidade) {
        SetListaCellXData(listada, celula, kColunasTabela[c].codigo, extras);
      } else if (tipo == Vinculo::Bolt && c == 0) {
        // The first name free: a name registered already is refused and the next one tried;
        // a name that cannot be registered ends the search, and the row goes without.
        for (int i = 0;; ++i) {
          const std::wstring nome = NomeBolt(i);
          // Read before the attempt, because RTERROR alone does not tell a name already taken from
          // a failed registration. With BOLT and BOLTA registered, both are refused and BOLTB is
          // taken.
          const bool existia = registrada(nome);
          if (SetBoltCellXData(celula, kColunasTabela[c].codigo, nome.c_str(), 0) == RTNORM) {
            bolt = nome;
            break;
          }
          if (!existia) break;
        }
      } else if (tipo == Vinculo::Bolt && !bolt.empty()) {
        // The first column has registered the name by now, so again is 1. If that column got no
        // name, bolt is empty and these cells stay unlinked.
        SetBoltCellXData(celula, kColunasTabela[c].codigo, bolt.c_str(), 1);
      }
    }
    SetCurrentLayerCmd(L"LSTGRID");
    linha(t.direita[c], t.y, t.direita[c], t.y - 2.0 * t.h);
  }
  // Moved before the closing line, so that the line is the bottom of this row and the top of the
  // next.
  t.y -= 2.0 * t.h;
  linha(t.x0, t.y, t.direita[7], t.y);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"RESTORE", RTSTR, L"BOM", RTNONE);
  return RTNORM;
}
