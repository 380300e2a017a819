// The sizes of the base and the entity steps the plan and the front view share.
#include "BaseColViews.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "ge/AcGeVector2d.h"

namespace basecolviews {

// Copies the record, then derives the sizes in an order that matters: redondo and perfilI decide
// W, DP and SW, and L is built from those.
Medidas calculaMedidas(const VALORES& v) {
  Medidas g;
  g.n = v.num_pernas;
  g.s = v.esp_pernas;
  g.df = v.diam_furo;
  g.H = v.base_h;
  g.b = v.base_b;
  g.t = v.base_tf;
  g.tw = v.base_tw;
  g.D = v.base_d;
  g.a = v.base_af;
  g.a1 = v.afasta_1;
  g.a2 = v.afasta_2;
  g.tA = v.ch_base_esp;
  g.l1 = v.ch_base_l1;
  g.hB = v.ch_b_altura;
  g.tB = v.ch_b_esp;
  g.hC = v.ch_c_altura;
  g.tC = v.esp_chapa_c;
  g.cont = v.ch_base_continua;
  g.q = v.npeq;
  g.k = v.tipo_perfil;
  g.m = v.disposicao;
  g.r = leRecorte();
  g.redondo = ehRedondo(g.k);
  g.perfilI = ehPerfilI(g.k);
  // With m = 0 the width around a round column comes from its diameter; otherwise the bolt row
  // sets it: a1 = 50, n = 3 and s = 100 give 300.
  g.W = g.redondo && g.m == 0 ? 2 * (g.a1 + g.a) + g.D : 2 * g.a1 + (g.n - 1) * g.s;
  g.DP = g.perfilI ? g.H : g.D;
  g.SW = g.k == kPerfilU ? g.H : (g.redondo ? g.D : g.b);
  if (g.redondo)
    g.L = g.m != 0 ? 2 * (g.a + g.a2) + g.SW : g.W;
  else if (g.m == 0)
    g.L = g.DP + 2 * g.a + 2 * g.a2;
  else if (g.m == 3)
    g.L = 2 * g.r + g.DP;
  else
    g.L = g.r + g.DP + g.a + g.a2;
  // At an end whose bolts are inside the column the plate projects only r. For a column that is
  // not round, PL + DP + PR equals L: m = 1, r = 15, DP = 300, a = 50 and a2 = 40 give 15 + 300 +
  // 90 = 405.
  g.PL = g.m == 1 || g.m == 3 ? g.r : g.a + g.a2;
  g.PR = g.m == 2 || g.m == 3 ? g.r : g.a + g.a2;
  return g;
}

bool alcancaPilarRedondo(const Medidas& g, double& u) {
  const double raio = g.SW / 2;
  const double f = g.s / 2 - g.tB / 2;
  // f is the offset of the plate's inner face from the column axis; beyond the radius asin has no
  // value.
  if (!(raio > 0) || std::fabs(f) > raio) return false;
  // The cosine term is half the chord at offset f: radius 100 and f = 60 leave 80, so L = 400
  // gives u = 120. u is written even when the result turns out false, so callers must test the
  // return value.
  u = g.L / 2 - std::cos(std::asin(f / raio)) * raio;
  return std::isfinite(u) && u > 0;
}

KvChapa* chapa(AcGePoint3d inicio, KvObject::KvVistas vista, double largura, double espessura,
               double comprimento, double angSecao, double angVista) {
  return new KvChapa(inicio, vista, largura, espessura, comprimento, angSecao, angVista);
}

void fura(KvObject* membro, const AcGePoint3d& origem, double tA, double df, double y, double z) {
  // The hole starts tA before the origin and runs 2 tA, so it crosses the full thickness on
  // whichever side of the origin the plate lies.
  membro->FurarSecao(AcGePoint3d(origem.x - tA, y, z), AcGeVector2d(2 * tA, 0), df, 0, 0, 0, 0, 0);
}

void corta(KvObject* membro, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3) {
  membro->Corte(p1, p2, p3, 1, 0);
}

void adiciona(AcDbEntity* entidade, const ACHAR* camada) {
  if (entidade == nullptr) return;
  if (append(entidade) == 0) {
    delete entidade;
    return;
  }
  fecha(entidade, camada);
}

void fecha(AcDbEntity* entidade, const ACHAR* camada) {
  if (entidade == nullptr) return;
  if (camada != nullptr) {
    ACHAR nome[64];
    std::wcsncpy(nome, camada, 63);
    // wcsncpy writes no terminator when the name fills all 63 places.
    nome[63] = L'\0';
    entidade->setLayer(KvLayerToUsr(nome));
  }
  entidade->close();
}

void adicionaLinha(const AcGePoint3d& de, const AcGePoint3d& ate, const ACHAR* camada) {
  adiciona(new AcDbLine(de, ate), camada);
}

AcDbObjectId estiloTexto(const ACHAR* nome) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id;
  AcDbTextStyleTable* tabela = nullptr;
  if (db->getTextStyleTable(tabela, AcDb::kForRead) == Acad::eOk) {
    tabela->getAt(nome, id);
    tabela->close();
  }
  // Without the style the label keeps to the drawing's current one.
  return id.isNull() ? db->textstyle() : id;
}

void rotulo(const ACHAR* texto, AcDbObjectId estilo, AcDbObjectId estiloChamada, double escala,
            const AcGePoint3d& ponta, int dx, int dy) {
  auto* mtexto = new AcDbMText();
  mtexto->setContents(texto);
  mtexto->setTextHeight(2 * escala);
  if (!estilo.isNull()) mtexto->setTextStyle(estilo);
  // The text is added before the leader because its measured width sets the leader's length; if
  // the text is refused, no leader is drawn either.
  if (append(mtexto) == 0) {
    delete mtexto;
    return;
  }
  ACHAR camada[] = L"REGUA80";
  mtexto->setLayer(KvLayerToUsr(camada));
  const double w = mtexto->actualWidth(), h = mtexto->actualHeight();
  const double yCotovelo = ponta.y + dy * 7 * escala;
  auto* chamada = new AcDbLeader();
  chamada->setDimensionStyle(estiloChamada);
  chamada->appendVertex(ponta);
  chamada->appendVertex(AcGePoint3d(ponta.x + dx * 7 * escala, yCotovelo, 0));
  chamada->appendVertex(AcGePoint3d(ponta.x + dx * (8 * escala + w), yCotovelo, 0));
  // The text is anchored by its lower corner nearest the tip, so it grows away from the tip on
  // either side.
  mtexto->setAttachment(dx > 0 ? AcDbMText::kBottomLeft : AcDbMText::kBottomRight);
  mtexto->setLocation(AcGePoint3d(ponta.x + dx * 8 * escala, yCotovelo + h / 3, 0));
  mtexto->close();
  adiciona(chamada, nullptr);
}

}  // namespace basecolviews

void instalaVistas(BaseColDrawers& drawers) {
  drawers.planta = &desenhaPlantaBase;
  drawers.frontal = &desenhaVistaFrontal;
  drawers.lateral = &desenhaVistaLateral;
  drawers.chapaA = &detalheChapaA;
  drawers.chapasB = &detalheChapasB;
  drawers.chapasC = &detalheChapasC;
}
