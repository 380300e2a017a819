// Shear connectors on the top flange and diaphragm plates between the flanges.
#include "Zavu18/connectors/KvConectoresViga.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "KV_MorIX/KvString.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "Zavu18/connectors/KvPecasConector.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Draws the shear connectors and diaphragm plates of a beam and enters them in the material list.
// The connector function picks studs or channel pieces from a text in the beam data, sets them out
// along the elevation, repeats one row in the section view and then adds the callout. The
// diaphragm function works alike, but on the elevation only. Pieces on the elevation are linked to
// the beam so that they follow it. The small piece functions report ids, which the callers use for
// linking and for reading weights; an odd flags value adds the list row and its mark.
constexpr double kPi = 3.14159265358979323846;
// Steel weight in kg per metre for one mm² of section: 1 mm² over 1 m is 1e-6 m³, times 7850
// kg/m³.
constexpr double kKgPorMm2 = 0.00785;

constexpr auto rtos = &RealComoTexto;

constexpr auto texto = &TextoDoItem;

// Adds the piece on the profile layer with its bottom-left corner moved onto P.
void assenta(KvObject* peca, const AcGePoint3d& P, AcDbObjectIdArray& ids) {
  SetUsrLayer(peca, L"PERFIL");
  AcDbObjectId id;
  if (append(peca, id) == 0) {
    // The drawing did not take the piece, so it still belongs to this function and must be freed
    // here.
    delete peca;
    return;
  }
  AcGePoint3d TL, BL, TR, BR;
  peca->GetLimitPointsOfFaces(TL, BL, TR, BR);
  // The corner is known only once the piece exists, so the piece is measured first and then
  // shifted by the difference between P and its own bottom-left corner.
  peca->transformBy(AcGeMatrix3d::translation(P - BL));
  peca->close();
  ids.append(id);
}

void tubo(const AcGePoint3d& P, KvObject::KvVistas view, double d, double L,
          AcDbObjectIdArray& ids) {
  AcGePoint3d inicio = P;
  auto* t = new KvTubo(inicio, view, d, 0, kPi / 2, L);
  SetUsrLayer(t, L"PERFIL");
  AcDbObjectId id = AddSheetEntity(t);
  if (!id.isNull()) ids.append(id);
}

// Spacing text under a callout: the current style's text, twice the gap below its point.
void espacamento(KvObject* beam, const std::wstring& conteudo, const AcGePoint3d& ondeTexto,
                 bool topoEsquerda) {
  auto* m = new AcDbMText();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // Without a working database the text keeps its default style.
  if (db != nullptr) kvSetTextFromDimStyle(db->dimstyle(), m);
  m->setContents(conteudo.c_str());
  if (topoEsquerda) m->setAttachment(AcDbMText::kTopLeft);
  m->setLocation(ondeTexto - AcGeVector3d(0, 2 * GetDimGapScaled(nullptr), 0));
  AcDbObjectId id = AddSheetEntity(m);
  if (!id.isNull() && beam != nullptr) beam->LinkPos(id);
}

// One row for the material list. Length, weight and area are those of a single piece; lista()
// multiplies weight and area by the quantity.
struct Linha_ {
  int quantidade;
  std::wstring perfil, dimensoes;
  double comprimento, peso, area;
  const wchar_t* obs;
};

// The mark is linked to the beam so that it follows the beam's axial scale with the pieces.
void lista(KvObject* beam, const AcGePoint3d& de, const AcGePoint3d& para, const Linha_& l) {
  wchar_t marca[64] = L"";
  // With no mark available nothing is listed, neither the mark nor the row.
  if (KvArxGetNextMarca(marca) == 0) return;
  AcDbObjectId id;
  KvArxAddMarca(de, para, marca, id);
  // For 20 pieces of 0.22 kg the row gets 0.22 as unit weight and 4.4 as total.
  Linha row(marca, l.quantidade, l.perfil.c_str(), l.dimensoes.c_str(), L"ACO", l.comprimento,
            l.peso, l.quantidade * l.peso, l.quantidade * l.area, l.obs);
  AcDbSoftPointerId ponteiro(id);
  // The row keeps a pointer to the drawn mark; if the mark was not drawn the row is still added,
  // without the pointer.
  if (!id.isNull()) row.AddObjId(ponteiro);
  KvArxAddToLista(row);
  if (!id.isNull()) beam->LinkPos(id);
}

// Reads the corners of a drawn object; false for a null id or one that cannot be opened, with the
// corners untouched.
bool limites(AcDbObjectId id, AcGePoint3d& TL, AcGePoint3d& BL, AcGePoint3d& TR, AcGePoint3d& BR) {
  KvObject* o = nullptr;
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk || o == nullptr)
    return false;
  o->GetLimitPointsOfFaces(TL, BL, TR, BR);
  o->close();
  return true;
}

}  // namespace

void DrawStud(AcGePoint3d P, KvObject::KvVistas view, double d, double L, AcDbObjectIdArray& ids) {
  // The head starts where the shank ends. With d = 20 and L = 100 the shank is 85 high and the
  // head, 40 wide, fills the remaining 15.
  tubo(P, view, d, L - 0.75 * d, ids);
  tubo(P + AcGeVector3d(0, L - 0.75 * d, 0), view, 2 * d, 0.75 * d, ids);
}

void RolledChannelWeight(double h, double b, double t, double& kgMetro, double& area) {
  // The fallback, replaced further down if the catalogue has the profile. With h = 152, b = 51 and
  // t = 5 the area is 760 + 510 = 1270 mm², about 9.97 kg/m.
  area = h * t + t * (2 * b);
  kgMetro = area * kKgPorMm2;
  const char* raiz = std::getenv("RUVADID2010");
  if (raiz == nullptr) return;
  wchar_t pasta[512];
  std::mbstowcs(pasta, raiz, 511);
  // The conversion writes no terminator when the path fills all 511 places, so the last one is set
  // by hand.
  pasta[511] = L'\0';
  KvGerenciadorFavoritos favoritos;
  favoritos.SetarCaminho(pasta, 0);
  favoritos.SetarTipoDePerfil(22, 1, 0);
  KvString linha;
  for (int i = 0; favoritos.ValorItem(i, linha); ++i) {
    KvStringList campos;
    linha.SeparateNoRepeat(campos, L"\t");
    if (campos.length() < 4) continue;  // not a channel line
    // The first line that matches all three sizes wins. Its area is worked back from the tabled
    // weight so that the two agree.
    if (std::fabs(static_cast<double>(campos[0]) - h) < 0.5 &&
        std::fabs(static_cast<double>(campos[1]) - b) < 0.5 &&
        std::fabs(static_cast<double>(campos[2]) - t) < 0.5) {
      kgMetro = static_cast<double>(campos[3]);
      area = kgMetro / kKgPorMm2;
      return;
    }
  }
}

void DrawRolledChannelConnector(AcGePoint3d P, double h, double b, double t, double L,
                                KvObject::KvVistas view, AcDbObjectIdArray& ids) {
  double m = 0, A = 0;
  RolledChannelWeight(h, b, t, m, A);
  assenta(new KvULaminado(P, view, h, b, t, 0, 0, L, A, m), P, ids);
}

void DrawFoldedChannelConnector(AcGePoint3d P, double h, double b, double t, double L,
                                KvObject::KvVistas view, AcDbObjectIdArray& ids) {
  assenta(new KvUDobrado(P, view, h, b, b, t, t, kPi / 2, kPi / 2, L, 0, 0, 0), P, ids);
}

void DrawDiaphragmPlate(AcGePoint3d P, double e, double w, double hp, AcDbObjectId& id) {
  MakePlate(P, e, w, hp, KvObject::Secao, id, L"VISTA-CHAPA", 0);
}

void DrawShearConnectors(resbuf* F, resbuf* G, KvObject* beam, AcDbObjectId section, int flags) {
  if (beam == nullptr) return;
  const std::wstring k = texto(G, 15);
  const bool stud = k == L"stud", rolado = k == L"u", dobrado = k == L"udob";
  // A text other than these three draws nothing.
  if (!stud && !rolado && !dobrado) return;
  AcGePoint3d TL, BL, TR, BR;
  beam->GetLimitPointsOfFaces(TL, BL, TR, BR);
  AcGePoint3d sTL, sBL, sTR, sBR;
  const bool comSecao = limites(section, sTL, sBL, sTR, sBR);
  if (!stud && !comSecao) return;  // channel pieces are drawn and listed only with the section

  // Connectors side by side across the flange; it stays 1 for channel pieces.
  int c = 1;
  double q = 0, d = 0, L = 0, h = 0, b = 0, t = 0;
  std::wstring chamada, espaco, perfil, dimensoes;
  AcGePoint3d A, S;
  const double x0 = Real(G, 16);
  if (stud) {
    resbuf* D = Lista(F, 13);
    q = TextoReal(D, 0);
    d = TextoReal(D, 1);
    L = TextoReal(D, 2);
    const std::wstring arranjo = texto(D, 3);
    c = arranjo == L"SIMPLES" ? 1 : arranjo == L"DUPLO" ? 2 : 3;
    chamada = L"CONECTORES %%c" + texto(D, 1);
    // Only the printed spacing loses its decimals; the pieces below advance by the full q.
    espaco = L"L=" + texto(D, 2) + L" A C/" + rtos(std::trunc(q), 0);
    A = AcGePoint3d(BR.x - (x0 + 50 + q), TR.y + L, 0);
    S = AcGePoint3d(sTL.x + (sTR.x - sTL.x) / 2, sTL.y, 0);
    perfil = L"stud";
    dimensoes = rtos(d, 2);
  } else {
    resbuf* U = Lista(F, 18);
    q = TextoReal(U, 0);
    h = TextoReal(U, 1);
    b = TextoReal(U, 2);
    t = TextoReal(U, 3);
    L = TextoReal(U, 4);
    chamada = L"[ " + texto(U, 1) + L"x" + texto(U, 2) + L"x" + texto(U, 3);
    espaco = L"L=" + rtos(std::trunc(L), 0) + L" A C/" + rtos(std::trunc(q), 0);
    A = AcGePoint3d(BR.x - (x0 + 50 + q + b / 2), TR.y + h, 0);
    // Half of L to the left of the section's centre, because a channel piece is placed by its
    // bottom-left corner and shows its length L in this view.
    S = AcGePoint3d(sTL.x + (sTR.x - sTL.x - L) / 2, sTL.y, 0);
    perfil = L"U";
    dimensoes = chamada;
  }

  // The elevation: one position every q from the start.
  double x = BL.x + Real(G, 17) + 50;
  // The count in the beam data is of spacings, so 9 gives 10 positions.
  for (int i = 0; i <= Inteiro(G, 18); ++i, x += q) {
    AcDbObjectIdArray ids;
    const AcGePoint3d P(x, TL.y, 0);
    if (stud)
      DrawStud(P, KvObject::Esquerda, d, L, ids);
    else if (rolado)
      DrawRolledChannelConnector(P, h, b, t, L, KvObject::Secao, ids);
    else
      DrawFoldedChannelConnector(P, h, b, t, L, KvObject::Secao, ids);
    LinkAllPos(beam, ids);
  }

  // The section view, and the weights of one piece.
  double peso = 0, area = 0;
  AcDbObjectIdArray naSecao;
  if (stud) {
    if (comSecao) {
      // The studs are spread symmetrically about the flange's centre. On a flange 300 wide two
      // studs sit 50 to either side, and three sit at -75, 0 and 75.
      const double W = sTR.x - sTL.x;
      if (c == 1) {
        DrawStud(S, KvObject::Esquerda, d, L, naSecao);
      } else if (c == 2) {
        DrawStud(S - AcGeVector3d(W / 6, 0, 0), KvObject::Esquerda, d, L, naSecao);
        DrawStud(S + AcGeVector3d(W / 6, 0, 0), KvObject::Esquerda, d, L, naSecao);
      } else {
        DrawStud(S - AcGeVector3d(W / 4, 0, 0), KvObject::Esquerda, d, L, naSecao);
        DrawStud(S, KvObject::Esquerda, d, L, naSecao);
        DrawStud(S + AcGeVector3d(W / 4, 0, 0), KvObject::Esquerda, d, L, naSecao);
      }
    }
    // The stud is taken as a plain cylinder of diameter d over the whole length, its area being
    // the side plus two end faces. With d = 19 and L = 100 that is about 0.223 kg and 0.0065 m².
    peso = kPi / 4 * d * d * 7.85e-6 * L;
    area = (kPi * d * L + kPi / 2 * d * d) * 1e-6;
  } else {
    if (rolado)
      DrawRolledChannelConnector(S, h, b, t, L, KvObject::Esquerda, naSecao);
    else
      DrawFoldedChannelConnector(S, h, b, t, L, KvObject::Esquerda, naSecao);
    // The pieces are alike, so the first one in the section view gives weight and area for the
    // list; if none was made both stay 0.
    KvObject* peca = nullptr;
    if (naSecao.length() > 0 && acdbOpenObject(peca, naSecao[0], AcDb::kForRead) == Acad::eOk) {
      peso = peca->getPeso();
      area = peca->getAreaPintura();
      peca->close();
    }
  }

  AcGePoint3d ondeTexto;
  AddLinkedLeader(beam, A, A + AcGeVector3d(0, 150, 0), chamada.c_str(), &ondeTexto);
  espacamento(beam, espaco, ondeTexto, false);

  // With 9 spacings and double studs, 10 positions times 2 give 20.
  const int N = (Inteiro(G, 18) + 1) * c;
  if (flags % 2 != 0)
    lista(beam, A, A + AcGeVector3d(-100, 150, 0),
          {N, perfil, dimensoes, L, peso, area, L"CONECTORES"});
}

void DrawDiaphragms(resbuf* F, resbuf* G, KvObject* beam, int flags) {
  if (beam == nullptr) return;
  const int m = Inteiro(G, 26);
  const bool canal = m == 2 || m == 7;
  const bool perfilI = m == 1 || m == 8 || m == 9;
  if (!canal && !perfilI) return;  // the description check refuses the other kinds
  AcGePoint3d TL, BL, TR, BR;
  beam->GetLimitPointsOfFaces(TL, BL, TR, BR);
  resbuf* D = Lista(F, 16);
  const double q = TextoReal(D, 0), e = TextoReal(D, 1);
  const double H = TextoReal(F, 2), B = TextoReal(F, 3), tf = TextoReal(F, 4), t = TextoReal(F, 5);
  // The rolled I kinds are I sections like the welded one; a channel stands on the flange
  // whose thickness its height uses.
  const double apoio = perfilI ? tf : t;
  // Clear height between the flanges: H = 300 and a flange of 10 give 280.
  const double hp = H - 2 * apoio;
  const double w = perfilI ? (B - t) * 0.5 : B - t;
  const double x0 = Real(G, 16);
  double x = BL.x + x0 + 50;
  const double y = BL.y + apoio;
  double peso = 0, area = 0;
  for (int i = 0; i <= Inteiro(G, 19); ++i, x += q) {
    AcDbObjectId id;
    DrawDiaphragmPlate(AcGePoint3d(x, y, 0), e, w, hp, id);
    // A plate that was not made is skipped, but x still advances, so the later ones keep their
    // places.
    if (id.isNull()) continue;
    KvObject* chapa = nullptr;
    // The plates are equal, so only the first is opened for weight and area.
    if (i == 0 && acdbOpenObject(chapa, id, AcDb::kForRead) == Acad::eOk) {
      peso = chapa->getPeso();
      area = chapa->getAreaPintura();
      chapa->close();
    }
    beam->LinkPos(id);
  }
  const std::wstring chamada =
      L"CH. " + std::to_wstring(static_cast<int>(e)) + L"x" + rtos(hp, 0) + L"x" + rtos(w, 0);
  AcGePoint3d ondeTexto;
  AddLinkedLeader(beam, AcGePoint3d(BL.x + e / 2 + x0 + 50 + q, BL.y + 0.15 * H, BL.z),
                  AcGePoint3d(BL.x + x0 + 200 + q, BL.y - 150, BL.z), chamada.c_str(), &ondeTexto);
  espacamento(beam, L"A C/ " + rtos(q, 0), ondeTexto, true);
  const int N = perfilI ? 2 * (Inteiro(G, 19) + 1) : Inteiro(G, 19) + 1;
  if (flags % 2 != 0) {
    const AcGePoint3d M(BL.x - e / 2 + x0 + 50 + q, BL.y + 0.15 * H, BL.z);
    lista(beam, M, M + AcGeVector3d(-100, 0, 0),
          {N, L"Ch", rtos(e, 2) + L"x" + rtos(hp, 2), w, peso, area, L"DIAFRAGMAS"});
  }
}
