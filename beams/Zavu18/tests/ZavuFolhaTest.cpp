// The beam sheet through its AutoLISP function: body, second view and section, the bill of
// materials and its piece mark, the dimensions, level texts and leaders, the copes' dimensions,
// the setbacks and the axial scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/object/KvObject.h"
#include "KvSession/KvSession.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "Zavu18/sheet/KvFolhaViga.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"

namespace fs = std::filesystem;

namespace {

// One aligned dimension copied out of the drawing: its two measured points, a point on its
// dimension line and its text override. An empty texto means the dimension shows the value it
// measures.
struct CotaFolha {
  AcGePoint3d a, b, linha;
  std::wstring texto;
};

// The rows sit in a deque because emplace_back there never relocates the rows already stored, so a
// Linha needs neither copying nor moving.
struct Linhas {
  bool lista = false;
  std::wstring conjunto;  // the first assembly's name, with its quantity
  int pecas = 0;
  std::deque<Linha> linhas;
};

// Compares x and y only, each within 1e-6; z is ignored.
bool pertoDe(const AcGePoint3d& p, double x, double y) {
  return std::abs(p.x - x) < 1e-6 && std::abs(p.y - y) < 1e-6;
}

class ZavuFolhaTest : public kvtest::Session {
 protected:
  ZavuFolhaTest() : Session({L"KvObjects18", L"KV__MaterialList18", L"Zavu18"}, true) {}

  // Calls the AutoLISP function with the description; true when it answered T.
  bool desenha(const VigaTeste& v, const std::vector<std::wstring>& respostas = {L"{dialog ok}"}) {
    ZavuListaTeste d;
    DescricaoVigaTeste(d, v);
    // The answers are queued before the call because the function asks for them while it runs.
    script(respostas);
    resbuf* nome = acutBuildList(RTSTR, L"gerencia_desenho_corpo_viga_ARX", 0);
    // The description's chain is only borrowed: it is hooked behind the function name to form one
    // call list, while d goes on holding it.
    nome->rbnext = d.lista();
    resbuf* resultado = nullptr;
    const int rc = acedInvoke(nome, &resultado);
    // Unhooked before the release, since acutRelRb frees the whole chain from the node it is given
    // and would take d's list with it.
    nome->rbnext = nullptr;
    acutRelRb(nome);
    // A nil answer, a missing result and a failed call all come back as false; a test that must
    // tell them apart reads the transcript.
    const bool t = rc == RTNORM && resultado != nullptr && resultado->restype == RTT;
    acutRelRb(resultado);
    return t;
  }

  std::vector<AcDbObjectId> membros() { return modelSpace(KvObject::desc()); }

  // Start, end and view of a member.
  struct Membro {
    AcGePoint3d inicio, TL, BL, TR, BR;
    KvObject::KvVistas vista;
    std::wstring camada;
    int eixo;
  };
  // Copies the values out and closes the object, so that no test keeps a member open. An object
  // that does not open gives zeroed points and an empty layer name.
  Membro membro(const AcDbObjectId& id) {
    Membro m{};
    KvObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return m;
    o->StartPoint(m.inicio);
    o->GetLimitPointsOfFaces(m.TL, m.BL, m.TR, m.BR);
    m.vista = o->Vista();
    m.camada = o->layer().kwszPtr();
    m.eixo = o->isEixoVisible();
    o->close();
    return m;
  }

  std::vector<CotaFolha> cotas() {
    std::vector<CotaFolha> v;
    for (const AcDbObjectId& id : modelSpace(AcDbAlignedDimension::desc())) {
      AcDbAlignedDimension* d = nullptr;
      if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
      ACHAR* t = d->dimensionText();
      // The text is copied into a wstring before acutDelString frees it, and a null text is stored
      // as an empty one.
      v.push_back({d->xLine1Point(), d->xLine2Point(), d->dimLinePoint(), t ? t : L""});
      acutDelString(t);
      d->close();
    }
    return v;
  }

  // Raw contents and location of the model space's MText entities. The labels of the leaders are
  // found here too, next to the level texts.
  std::vector<std::pair<std::wstring, AcGePoint3d>> textos() {
    std::vector<std::pair<std::wstring, AcGePoint3d>> v;
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      ACHAR* c = m->contents();
      v.push_back({c, m->location()});
      acutDelString(c);
      m->close();
    }
    return v;
  }

  bool temTexto(const std::wstring& t) {
    for (const auto& [c, p] : textos())
      if (c == t) return true;
    return false;
  }

  // Fills a parameter instead of returning a value because ASSERT_EQ leaves by a bare return and
  // so needs a void function. Such a failure does not end the calling test, which must check out
  // before it indexes the rows.
  void linhas(Linhas& out) {
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    if (listas.empty()) return;
    KvMaterialList* lista = nullptr;
    ASSERT_EQ(acdbOpenObject(lista, listas[0], AcDb::kForRead), Acad::eOk);
    out.lista = true;
    Conjunto c;
    // An answer of 3 leaves the name, the piece count and the rows at their defaults.
    if (lista->GetConjuntoOnEntry(c, 0) != 3) {
      out.conjunto = c.NomeConjunto();
      out.pecas = c.NumPecas();
      for (int i = 0; i < c.NumLinhas(); ++i) {
        c.GetLinha(out.linhas.emplace_back(), i);
      }
    }
    lista->close();
  }

  // Counts the text in the transcript, which grows until it is cleared, so a test that wants only
  // its own messages clears it first. The search resumes one character after each hit.
  int vezes(const std::wstring& texto) {
    const std::wstring t = kved::transcript();
    int n = 0;
    for (size_t p = t.find(texto); p != std::wstring::npos; p = t.find(texto, p + 1)) ++n;
    return n;
  }
};

TEST_F(ZavuFolhaTest, AWeldedIBeamOfTwoPiecesWithItsListSecondViewAndHalfScale) {
  const VigaTeste v{.f = 0.5};
  kved::clearTranscript();
  ASSERT_TRUE(desenha(v)) << kvwin::toUtf8(kved::transcript());

  // Elevation, view from below, the dimensioned section and the type-6 end's section right of
  // the elevation: four members, the first two on the sheet's layer, halved along their axes
  // about their starts.
  const std::vector<AcDbObjectId> ms = membros();
  // Fatal, because the indexes 0 to 3 below rely on it.
  ASSERT_EQ(ms.size(), 4u);
  const Membro corpo = membro(ms[0]);
  const Membro vista = membro(ms[1]);
  EXPECT_EQ(corpo.vista, KvObject::Direita);
  EXPECT_EQ(vista.vista, KvObject::Inferior);
  EXPECT_EQ(membro(ms[2]).vista, KvObject::Secao);
  EXPECT_EQ(membro(ms[3]).vista, KvObject::Secao);
  EXPECT_EQ(corpo.camada, vista.camada);
  EXPECT_EQ(corpo.eixo, 0) << "the elevation's axis is hidden";
  EXPECT_TRUE(pertoDe(corpo.inicio, 0, 0));
  // The beam is 5000 long and f is 0.5, so it is drawn 5000 x 0.5 = 2500 long.
  EXPECT_NEAR(corpo.BR.x - corpo.BL.x, 2500.0, 1e-6);
  EXPECT_NEAR(vista.BR.x - vista.BL.x, 2500.0, 1e-6);
  EXPECT_NEAR(vista.BL.x, corpo.BL.x, 1e-6) << "the view from below starts under the elevation";
  // The gap of 600 between the two views is not halved: f shortens the members, not the distance
  // between them.
  EXPECT_NEAR(vista.TL.y, corpo.BL.y - 600.0, 1e-6);

  // The list: the assembly "VIGA V1" of two, its main row of the uncoped body at true length.
  Linhas l;
  linhas(l);
  ASSERT_TRUE(l.lista);
  EXPECT_EQ(l.conjunto, L"VIGA V1");
  EXPECT_EQ(l.pecas, 2);
  ASSERT_EQ(l.linhas.size(), 1u);
  Linha& principal = l.linhas[0];
  EXPECT_STREQ(principal.Observacoes(), L"Perfil principal");
  EXPECT_STREQ(principal.Material(), L"ACO");
  // The two beams are counted on the assembly, so the row keeps the quantity of a single one.
  EXPECT_EQ(principal.Quantidade(), 1);
  EXPECT_DOUBLE_EQ(principal.Comprimento(), 5000.0);
  const double area = 2 * 150 * 12.5 + (300 - 2 * 12.5) * 8;  // 5950 mm2
  // 5950 x 0.00785 = 46.7075 per metre, times 5 m gives 233.5375. The weight follows the true
  // length of 5000, not the 2500 drawn.
  EXPECT_NEAR(principal.PesoUnitario(), area * 0.00785 * 5.0, 1e-6);
  ASSERT_EQ(principal.marcas().length(), 1);

  // The piece mark followed the halving, keeping its shape: it stood at the middle of the
  // bottom edge.
  KvMarca* marca = nullptr;
  ASSERT_EQ(acdbOpenObject(marca, principal.marcas()[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d pontaMarca;
  marca->Ptini(pontaMarca);
  marca->close();
  // Half of the drawn 2500. The mark may stand up to 50 off the middle along the edge, but its
  // height must match the edge exactly.
  EXPECT_NEAR(pontaMarca.x, 1250.0, 50.0);
  EXPECT_NEAR(pontaMarca.y, corpo.BL.y, 1e-6);

  // The overall dimension 250 below BR, its text the span less the two level corrections;
  // the name leader and the level texts.
  bool total = false;
  // The dimension is recognised by its text, which gives the true 5000 although its second point
  // lies at the drawn 2500. The 250 below the beam is not scaled either.
  for (const CotaFolha& c : cotas())
    if (c.texto == L"5000") {
      total = true;
      EXPECT_NEAR(c.linha.y, corpo.BR.y - 250.0, 1e-6);
      EXPECT_NEAR(c.b.x, 2500.0, 1e-6);
    }
  EXPECT_TRUE(total);
  EXPECT_TRUE(temTexto(L"\"V1\" (2 x)"));
  EXPECT_TRUE(temTexto(L"(0)"));

  // Both ends of type 6 carry no piece: nothing is told as missing.
  EXPECT_EQ(vezes(L"ainda não disponíve"), 0);
}

TEST_F(ZavuFolhaTest, RowTextsComeFromTheSupportFolderOrFromTheDescription) {
  // With the shipped configuration its texts replace the sheet's own.
  ASSERT_TRUE(desenha({}));
  Linhas comArquivo;
  linhas(comArquivo);
  ASSERT_EQ(comArquivo.linhas.size(), 1u);
  const std::wstring perfil = comArquivo.linhas[0].Perfil();
  const std::wstring dims = comArquivo.linhas[0].Dimensoes();
  // Only the joined text is compared, so the split between the profile and the dimensions column
  // is left open here.
  EXPECT_EQ(perfil + L" " + dims, L"I 300x150x12.50x8") << "flange before web, as configured";
  bool leader = false;
  for (const auto& [c, p] : textos()) leader = leader || c == perfil + L" " + dims;
  EXPECT_TRUE(leader) << "the profile leader shows the row's texts";

  // A root without the configuration file: the description's texts as the caller wrote them
  // for kinds 1 to 7, re-formatted for 8 and 9.
  useOwnRoot();
  // The pair with H "300.0" and kind 1 shows the caller's spelling kept as it is, while kind 8
  // turns "300" into "300.00".
  struct Caso {
    int kind;
    const wchar_t* H;
    const wchar_t* tipo;
    const wchar_t* dimensao;
  } casos[] = {
      {1, L"300", L"I", L"300x150x8x12.50"},     {8, L"300", L"I", L"300.00x150.00x8.00x12.50"},
      {1, L"300.0", L"I", L"300.0x150x8x12.50"}, {2, L"300", L"U", L"300x150x8"},
      {5, L"300", L"][", L"300x150x8x0"},
  };
  for (const Caso& c : casos) {
    // The drawing is emptied before each case because linhas() reads the first list it finds,
    // which could otherwise be the one of the case before.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
    // Kind 2 is given a tf of 0, and its expected text has three measures instead of four.
    ASSERT_TRUE(desenha({.kind = c.kind, .H = c.H, .tf = c.kind == 2 ? L"0" : L"12.5"}));
    Linhas l;
    linhas(l);
    ASSERT_EQ(l.linhas.size(), 1u) << c.kind;
    EXPECT_STREQ(l.linhas[0].Perfil(), c.tipo) << c.kind;
    EXPECT_STREQ(l.linhas[0].Dimensoes(), c.dimensao) << c.kind;
  }
}

TEST_F(ZavuFolhaTest, WithoutAListNothingIsListed) {
  // Two separate ways to get no list: flags with the lowest bit clear, and a dialog that is
  // cancelled although the flags ask for a list.
  struct Caso {
    const char* nome;
    int flags;
    std::vector<std::wstring> respostas;
  } casos[] = {
      {"flags even", 2, {}},
      {"dialog cancelled", 1, {L"{dialog cancel}"}},
  };
  for (const Caso& c : casos) {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
    // Cancelling the dialog is not a failure: the function still answers T.
    ASSERT_TRUE(desenha({.flags = c.flags}, c.respostas)) << c.nome;
    EXPECT_TRUE(modelSpace(KvMaterialList::desc()).empty()) << c.nome;
    EXPECT_TRUE(modelSpace(KvMarca::desc()).empty()) << c.nome;
    EXPECT_EQ(membros().size(), 4u) << c.nome << ": the sheet is drawn all the same";
  }
}

TEST_F(ZavuFolhaTest, WithoutTheSecondViewOnlyTheElevationAndItsAnnotations) {
  ASSERT_TRUE(desenha({.flags = 0, .segundaVista = L"0"}));
  EXPECT_EQ(membros().size(), 1u);
  EXPECT_TRUE(temTexto(L"\"V1\" (2 x)"));
  EXPECT_FALSE(cotas().empty());
}

TEST_F(ZavuFolhaTest, LevelReferencesPlaceTheOverallDimensionAndTheLevelTexts) {
  // References 100 inside each end and 50 down; corrections 20 and -35. Supported beams lower
  // everything by 200.
  VigaTeste v{.flags = 0,
              .segundaVista = L"0",
              .apoiadas = L"1",
              .registros = 1,
              .conectores = 0,
              .diafragmas = 0};
  v.refA[0] = 100;
  v.refA[1] = -50;
  v.refB[0] = -100;
  v.refB[1] = -50;
  v.a = 20;
  v.b = -35;
  kved::clearTranscript();
  ASSERT_TRUE(desenha(v)) << kvwin::toUtf8(kved::transcript());
  const Membro corpo = membro(membros()[0]);
  bool total = false;
  // 5000 - 20 - (-35) = 5015. The measured points are only 4800 apart, 100 inside each end, so the
  // text must come from the beam's full length and not from the points.
  for (const CotaFolha& c : cotas())
    if (c.texto == L"5015") {
      total = true;
      EXPECT_TRUE(pertoDe(c.a, corpo.BL.x + 100, corpo.BL.y - 50));
      EXPECT_TRUE(pertoDe(c.b, corpo.BR.x - 100, corpo.BR.y - 50));
      // The usual 250 plus the 200 for supported beams.
      EXPECT_NEAR(c.linha.y, corpo.BR.y - 450.0, 1e-6);
    }
  EXPECT_TRUE(total);
  // Read from the drawing's current settings with the sheet's own helpers, so the expected
  // positions hold for whatever scale, arrow and gap the drawing has.
  const double A = GetDimArrowScaled(nullptr);
  const double Gp = GetDimGapScaled(nullptr);
  int niveis = 0;
  for (const auto& [c, p] : textos()) {
    // The level text is the correction with its sign turned, 20 giving (-20). It stands one arrow
    // length outside the reference point and Gp + 450 below it, the 450 again holding the 200.
    if (c == L"(-20)") {
      ++niveis;
      EXPECT_TRUE(pertoDe(p, corpo.BL.x + 100 - A, corpo.BL.y - 50 - (Gp + 450)));
    } else if (c == L"(35)") {
      // The mirror of end A: the arrow length is added, which again moves the text away from the
      // beam.
      ++niveis;
      EXPECT_TRUE(pertoDe(p, corpo.BR.x - 100 + A, corpo.BR.y - 50 - (Gp + 450)));
    }
  }
  // Exactly one text for each end, so a missing or a repeated one fails.
  EXPECT_EQ(niveis, 2);
  // The searched word stops before its ending so that singular and plural messages both match.
  EXPECT_EQ(vezes(L"ainda não disponíve"), 0) << kvwin::toUtf8(kved::transcript());
}

TEST_F(ZavuFolhaTest, CopesAreDimensionedAtTheirCorners) {
  // A supporting member whose top is the beam's and whose underside is 250 down: copes of
  // 22.5 at the top and 72.5 at the bottom, 106 long (e 10); e 0 takes 10 off each.
  const ExtremoTeste raso{.Hs = L"250"};
  // The defaults of the last members serve the first three cases; the negative clearance states
  // its own: 106 - 10 = 96, 22.5 - 10 = 12.5 and 72.5 - 10 = 62.5.
  struct Caso {
    const char* nome;
    const wchar_t* cotasRecorte;
    const wchar_t* layout;
    int esperadas;
    const wchar_t* folga = L"10";
    double comprimento = 106, topo = 22.5, fundo = 72.5;
  } casos[] = {
      {"every corner", L"1", L"0", 8},
      {"end A, bottom both and top depth", L"0", L"0", 3},
      {"both ends of their own", L"0", L"1", 6},
      {"a negative clearance counts as 0", L"0", L"0", 3, L"-10", 96, 12.5, 62.5},
  };
  for (const Caso& c : casos) {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
    ASSERT_TRUE(desenha({.flags = 0,
                         .segundaVista = L"0",
                         .layout = c.layout,
                         .ambos = raso,
                         .fimB = raso,
                         .folga = c.folga,
                         .cotasRecorte = c.cotasRecorte}))
        << c.nome;
    const Membro corpo = membro(membros()[0]);
    // Cope dimensions carry no text override, unlike the overall one, and that is how they are
    // told apart.
    std::vector<CotaFolha> recortes;
    for (const CotaFolha& k : cotas())
      if (k.texto.empty()) recortes.push_back(k);
    // Eight is a length and a depth at each of four corners; three is the reduced set of one end,
    // and six is that set at both ends.
    EXPECT_EQ(static_cast<int>(recortes.size()), c.esperadas) << c.nome;
    // True when some cope dimension has all three points in place, whatever its position in the
    // drawing. The order of a and b matters: the corner comes first.
    auto tem = [&](const AcGePoint3d& a, double bx, double by, double lx, double ly) {
      return std::any_of(recortes.begin(), recortes.end(), [&](const CotaFolha& k) {
        return pertoDe(k.a, a.x, a.y) && pertoDe(k.b, bx, by) && pertoDe(k.linha, lx, ly);
      });
    };
    const AcGePoint3d& BL = corpo.BL;
    const AcGePoint3d& TL = corpo.TL;
    EXPECT_TRUE(tem(BL, BL.x + c.comprimento, BL.y, BL.x, BL.y - 150)) << c.nome << ": BL length";
    EXPECT_TRUE(tem(BL, BL.x, BL.y + c.fundo, BL.x - 150, BL.y)) << c.nome << ": BL depth";
    EXPECT_TRUE(tem(TL, TL.x, TL.y - c.topo, TL.x - 150, TL.y)) << c.nome << ": TL depth";
    // An equality and not a plain expectation, so the reduced sets must also lack this dimension.
    EXPECT_EQ(tem(TL, TL.x + c.comprimento, TL.y, TL.x, TL.y + 150), c.esperadas == 8)
        << c.nome << ": TL length only in the full set";
    // Three dimensions mean end A alone, so BR is looked at only in the larger sets. The corner TR
    // is covered through the count alone.
    if (c.esperadas > 3) {
      const AcGePoint3d& BR = corpo.BR;
      EXPECT_TRUE(tem(BR, BR.x - c.comprimento, BR.y, BR.x, BR.y - 150)) << c.nome << ": BR length";
      EXPECT_TRUE(tem(BR, BR.x, BR.y + c.fundo, BR.x + 150, BR.y)) << c.nome << ": BR depth";
    }
  }
}

TEST_F(ZavuFolhaTest, CleatAngleEndsGetTheirSetbackDimensions) {
  // Codes 7 and 14 both stand for type 0 and 6 for type 6, in keeping with a code taken modulo 7.
  // With layout "0" the two ends share one connection.
  struct Caso {
    const char* nome;
    const wchar_t* layout;
    int codigoA, codigoB;
    bool emA, emB;
  } casos[] = {
      {"shared, type 0", L"0", 7, 7, true, true},
      {"shared, type 6", L"0", 6, 6, false, false},
      {"type 0 at end A only", L"1", 0, 6, true, false},
      {"type 0 at end B only", L"1", 6, 14, false, true},
  };
  for (const Caso& c : casos) {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
    // A supporting member that leaves the beam uncoped.
    ASSERT_TRUE(desenha({.flags = 0,
                         .segundaVista = L"0",
                         .layout = c.layout,
                         .ambos = {.Ls = L"50", .codigo = c.codigoA},
                         .fimB = {.Ls = L"50", .codigo = c.codigoB},
                         .recuo = 12.0}))
        << c.nome;
    const Membro corpo = membro(membros()[0]);
    bool emA = false, emB = false;
    for (const CotaFolha& k : cotas()) {
      // The setback of 12.0 is written as "12", which singles these dimensions out from the
      // others.
      if (k.texto != L"12") continue;
      if (pertoDe(k.b, corpo.BL.x, corpo.BL.y) && pertoDe(k.linha, corpo.BL.x, corpo.BL.y - 150))
        emA = true;
      else if (pertoDe(k.b, corpo.BR.x, corpo.BR.y) &&
               pertoDe(k.linha, corpo.BR.x, corpo.BR.y - 150))
        emB = true;
      else
        ADD_FAILURE() << c.nome << ": a setback elsewhere";
    }
    EXPECT_EQ(emA, c.emA) << c.nome;
    EXPECT_EQ(emB, c.emB) << c.nome;
  }
}

TEST_F(ZavuFolhaTest, TheInsertionPointIsInTheUserCoordinates) {
  // The axes stay parallel to the world's and only the origin moves, so a beam inserted at 0,0
  // must start at 1000,2000 in world coordinates.
  db->setUcs(AcGePoint3d(1000, 2000, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
  ASSERT_TRUE(desenha({.flags = 0, .segundaVista = L"0"}));
  EXPECT_TRUE(pertoDe(membro(membros()[0]).inicio, 1000, 2000));
}

TEST_F(ZavuFolhaTest, ARefusedDescriptionAnswersNilAndDrawsNothing) {
  kved::clearTranscript();
  // Kinds run from 1 to 9, so 10 is the first one past the range.
  EXPECT_FALSE(desenha({.kind = 10}));
  EXPECT_TRUE(modelSpace().empty());
  EXPECT_EQ(vezes(L"recusada"), 1);
}

TEST_F(ZavuFolhaTest, ABodyTheDrawingRefusesIsToldAndAnswersNil) {
  // Model space held open: nothing can be added.
  AcDbBlockTableRecord* espaco = nullptr;
  // An object open for write cannot be opened again, so the sheet's own attempt to add the body
  // fails.
  ASSERT_EQ(acdbOpenObject(espaco, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  kved::clearTranscript();
  const bool t = desenha({.flags = 0});
  // The answer is kept in t so that the space can be closed before the checks; modelSpace() below
  // has to read it again.
  espaco->close();
  EXPECT_FALSE(t);
  EXPECT_EQ(vezes(L"A viga não pôde ser acrescentada ao desenho"), 1);
  EXPECT_TRUE(modelSpace().empty());
}

TEST_F(ZavuFolhaTest, BoltRowsAreNumberedWithTheirDiameterAndNoWeight) {
  int novaLista = 1, modo = 0, quantidade = 1;
  AcDbObjectId lista;
  CCountMarca contador;
  AcGePoint3d onde(0, 0, 0);
  // 5100 is RTNORM. The list must be open before the bolt rows are written and closed before it is
  // opened for read below.
  ASSERT_EQ(KvArxOpenLista(novaLista, lista, modo, L"", quantidade, contador, onde), 5100);
  AcGePoint3dArray bolts;
  bolts.append(AcGePoint3d(6, 20, 60));
  // x is the quantity, y the diameter and z the length. The 4.9 shows that the quantity is
  // truncated: the row must say 4, not 5.
  bolts.append(AcGePoint3d(4.9, 16, 50));
  ListaParafusosViga(bolts);
  KvArxCloseLista();
  const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u);
  KvMaterialList* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, listas[0], AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(l->NumLinhas(), 2);
  // Items are numbered from 1 in the order of the array. %%c is AutoCAD's code for the diameter
  // sign.
  const struct {
    const wchar_t* item;
    int quantidade;
    const wchar_t* dims;
    double comprimento;
  } esperadas[] = {{L"Bolt1", 6, L"%%c20", 60}, {L"Bolt2", 4, L"%%c16", 50}};
  for (int i = 0; i < 2; ++i) {
    Linha r;
    l->GetLineOfTable(i, r, 1);
    EXPECT_STREQ(r.Item(), esperadas[i].item);
    EXPECT_EQ(r.Quantidade(), esperadas[i].quantidade);
    EXPECT_STREQ(r.Perfil(), L"%%c");
    EXPECT_STREQ(r.Dimensoes(), esperadas[i].dims);
    EXPECT_DOUBLE_EQ(r.Comprimento(), esperadas[i].comprimento);
    EXPECT_DOUBLE_EQ(r.PesoTotal(), 0.0);
    EXPECT_STREQ(r.Observacoes(), L"L min");
  }
  l->close();
}

}  // namespace
