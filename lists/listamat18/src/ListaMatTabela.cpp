// kv_add_lista: the header and the rows of the plain-entity table, drawn in the world along X
// whatever the user's coordinate system, which is kept as BOM and put back after each row.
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
#include "listamat18/ListaMat.h"

namespace {

struct Coluna {
  const wchar_t* codigo;
  const wchar_t* titulo;
  int largura;  // in characters
};

constexpr Coluna kColunas[8] = {
    {L"POS", L"POS", 3},
    {L"QTD", L"QTD", 3},
    {L"PRF", L"PERFIL", 5},
    {L"DIM", L"DIMENSOES ( mm )", 25},
    {L"CMP", L"L ( mm )", 6},
    {L"PEU", L"PESO/UN. ( kg )", 8},
    {L"PET", L"PESO TOTAL ( kg )", 9},
    {L"OBS", L"OBSERVACOES", 23},
};
constexpr std::size_t kMaxTexto = 29;

// The table being drawn, kept while the plug-in is loaded.
struct Tabela {
  bool iniciada = false;
  double h = 2.03;
  double x0 = 0.0;
  double y = 0.0;
  double direita[8] = {};  // right edge of each column
  double texto[8] = {};    // where each column's texts start
};
Tabela g_tabela;
bool g_linhaTotal = false;

AcDbObjectId acrescentar(AcDbEntity* ent) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ent;
    return {};
  }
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
  acrescentar(new AcDbLine(AcGePoint3d(xa, ya, 0.0), AcGePoint3d(xb, yb, 0.0)));
}

AcDbObjectId texto(double x, double y, const wchar_t* valor, double altura) {
  auto* t = new AcDbText(AcGePoint3d(x, y, 0.0), valor);
  t->setHeight(altura);
  return acrescentar(t);
}

// The user's layer of a standard name made current (the name itself when unmapped).
void camada(const wchar_t* nome) {
  wchar_t chave[256];
  std::wcsncpy(chave, nome, 255);
  chave[255] = L'\0';
  const wchar_t* usr = KvLayerToUsr(chave);
  acedCommand(RTSTR, L"_.LAYER", RTSTR, L"S", RTSTR, usr ? usr : nome, RTSTR, L"", 0);
}

void iniciarTabela(const ads_point origem) {
  Tabela& t = g_tabela;
  t.h = 2.03;
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"DEL", RTSTR, L"BOM", RTNONE);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"SAVE", RTSTR, L"BOM", RTNONE);
  ads_point mundo;
  resbuf de = {nullptr, RTSHORT, {}}, para = {nullptr, RTSHORT, {}};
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
    t.direita[c] = esquerda + kColunas[c].largura * 0.92 * t.h + 2.0 * t.h;
    esquerda = t.direita[c];
  }
  t.iniciada = true;

  camada(L"LSTGRID");
  linha(t.x0, t.y, t.x0, t.y - 2.0 * t.h);
  for (int c = 0; c < 8; ++c) {
    camada(L"LSTGRIDTXT");
    texto(t.texto[c], t.y - 1.6 * t.h, kColunas[c].titulo, 0.6 * t.h);
    camada(L"LSTGRID");
    linha(t.direita[c], t.y, t.direita[c], t.y - 2.0 * t.h);
  }
  camada(L"LSTGRID");
  linha(t.x0, t.y, t.direita[7], t.y);
  t.y -= 2.0 * t.h;
  linha(t.x0, t.y, t.direita[7], t.y);
}

// The next application of the bolt sequence BOLT, BOLTA ... BOLTZ, BOLTAA ... BOLTAZ, BOLTAAA ...
std::wstring nomeBolt(int indice) {
  if (indice == 0) return L"BOLT";
  --indice;
  return L"BOLT" + std::wstring(static_cast<std::size_t>(indice / 26), L'A') +
         static_cast<wchar_t>(L'A' + indice % 26);
}

bool appRegistrada(const std::wstring& nome) {
  resbuf* rb = acdbTblSearch(L"APPID", nome.c_str(), 0);
  const bool existe = rb != nullptr;
  acutRelRb(rb);
  return existe;
}

}  // namespace

void KvAddListaTotal(bool total) { g_linhaTotal = total; }

int KvAddLista(resbuf* args) {
  acedRetVoid();
  const resbuf* vinculo = args;
  const resbuf* celulas[8] = {};
  const resbuf* rb = args ? args->rbnext : nullptr;
  for (int c = 0; c < 8; ++c) {
    if (rb == nullptr) return RTNORM;  // fewer than nine elements: nothing is drawn
    celulas[c] = rb;
    rb = rb->rbnext;
  }
  if (rb != nullptr && (rb->restype == RTPOINT || rb->restype == RT3DPOINT)) {
    ads_point origem = {rb->resval.rpoint[X], rb->resval.rpoint[Y],
                        rb->restype == RT3DPOINT ? rb->resval.rpoint[Z] : 0.0};
    iniciarTabela(origem);
    rb = rb->rbnext;
  } else if (!g_tabela.iniciada) {
    // No table yet: one starts at the origin of the user's coordinate system.
    const ads_point origem = {0.0, 0.0, 0.0};
    iniciarTabela(origem);
  }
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
      if (acdbHandEnt(vinculo->resval.rstring, listada) != RTNORM) listada[0] = listada[1] = 0;
    }
  }
  std::wstring bolt;
  if (tipo == Vinculo::Bolt) {
    for (int i = 0; bolt.empty(); ++i)
      if (!appRegistrada(nomeBolt(i))) bolt = nomeBolt(i);
  }

  Tabela& t = g_tabela;
  // The table state outlives the drawing: where BOM is missing (another drawing, or removed)
  // the user's system is kept under it now, so that restoring it gives the user's back.
  resbuf* bom = acdbTblSearch(L"UCS", L"BOM", 0);
  if (bom == nullptr) acedCommand(RTSTR, L"_.UCS", RTSTR, L"SAVE", RTSTR, L"BOM", RTNONE);
  acutRelRb(bom);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"RESTORE", RTSTR, L"BOM", RTNONE);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"WORLD", RTNONE);
  camada(L"LSTGRID");
  linha(t.x0, t.y, t.x0, t.y - 2.0 * t.h);
  for (int c = 0; c < 8; ++c) {
    camada(g_linhaTotal ? L"LSTGRIDTXT" : L"POSICOES");
    std::wstring valor;
    if (celulas[c]->restype == RTSTR && celulas[c]->resval.rstring != nullptr)
      valor = std::wstring(celulas[c]->resval.rstring).substr(0, kMaxTexto);
    const AcDbObjectId id = texto(t.texto[c], t.y - 1.6 * t.h, valor.c_str(), t.h);
    ads_name celula;
    if (!id.isNull() && acdbGetAdsName(celula, id) == Acad::eOk) {
      if (tipo == Vinculo::Entidade)
        SetListaCellXData(listada, celula, kColunas[c].codigo, extras);
      else if (tipo == Vinculo::Bolt)
        SetBoltCellXData(celula, kColunas[c].codigo, bolt.c_str(), c == 0 ? 0 : 1);
    }
    camada(L"LSTGRID");
    linha(t.direita[c], t.y, t.direita[c], t.y - 2.0 * t.h);
  }
  t.y -= 2.0 * t.h;
  linha(t.x0, t.y, t.direita[7], t.y);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"RESTORE", RTSTR, L"BOM", RTNONE);
  return RTNORM;
}
