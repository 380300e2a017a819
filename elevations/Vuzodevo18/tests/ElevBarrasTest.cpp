// Bar records of elevation lines and profile objects, the bar-data dialog, and the profiles
// drawn from them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "ElevTestSupport.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvSession/KvSession.h"
#include "Vuzodevo18/KvBarraElev.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "Vuzodevo18/KvPerfilElev.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace fs = std::filesystem;

namespace {

// Plants KV_BARRA records on plain lines, or appends whole profile objects, and reads both back
// through GetXDataBarraElev. The last test goes the other way: it fills KvBarraElev by hand, draws
// from it with DesenhaPerfilElev and inspects the KvISoldado that appears in model space. The
// drawing and its objects are the state the helpers share. The application name must be registered
// before a record is attached, and whatever abertos opens must go back through fecha.
class ElevBarrasTest : public kvtest::Session {
 protected:
  ElevBarrasTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    // Extended data can only be attached under a registered application name; without this the
    // acdbEntMod in xdata would fail.
    acdbRegApp(L"KV_BARRA");
    // This copy of the drawing code appends through the library the test links.
    EXPECT_TRUE(kvBindHelperOperations()) << kved::transcript();
  }
  void TearDown() override {
    kvFreeHelperOperations();
    Session::TearDown();
  }
  // The module on an own root with the installed dialogs and lists and these settings.
  void carrega(const char* ini = "") {
    const fs::path instalada(KV_TEST_ROOT);
    const fs::path raiz = useOwnRoot();
    fs::copy(instalada / "ELEVACAO", raiz / "ELEVACAO", fs::copy_options::recursive);
    fs::copy(instalada / "Perfis", raiz / "Perfis", fs::copy_options::recursive);
    std::ofstream(raiz / "ELEVACAO" / "ELEVACAO.INI", std::ios::binary) << ini;
    ASSERT_TRUE(load(kElevModule));
  }
  // Takes over x: the chain is linked to the entity's list and freed with it, so a caller must not
  // release it. acdbEntGet returns no extended data by itself, which is why the -3 group is added
  // at the tail.
  void xdata(const AcDbObjectId& id, resbuf* x) {
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* lista = acdbEntGet(n);
    resbuf* fim = lista;
    while (fim->rbnext) fim = fim->rbnext;
    fim->rbnext = x;
    EXPECT_EQ(acdbEntMod(lista), RTNORM);
    acutRelRb(lista);
  }
  // A line with a truss-written record: seven reals.
  AcDbObjectId barra(const AcGePoint3d& a, const AcGePoint3d& b, int kind, int tipo, int pos,
                     double h = 300, double bf = 150, double tf = 9.5, double tw = 6.3) {
    // acutBuildList is variadic and trusts the codes: 1070 must be followed by an int and 1040 by
    // a double, so the zeros are written 0.0. The seventh real, 42, is the one expected in dim[6].
    const AcDbObjectId id = addLine(a, b);
    xdata(id, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, kind, 1070, tipo, 1070, pos,
                            1040, h, 1040, bf, 1040, tf, 1040, tw, 1040, 0.0, 1040, 0.0, 1040, 42.0,
                            1002, L"}", 0));
    return id;
  }
  static std::wstring handle(const AcDbObjectId& id) {
    // A 64-bit handle takes at most 16 hex digits, plus the terminator.
    wchar_t h[17];
    id.handle().getIntoAsciiBuffer(h);
    return h;
  }
  int le(const AcDbObjectId& id, KvBarraElev& b) {
    ads_name n;
    acdbGetAdsName(n, id);
    return GetXDataBarraElev(n, b);
  }
  // The objects come back open for read. Pass the vector to fecha when done, or a later open for
  // write on them will fail.
  template <class T>
  std::vector<T*> abertos() {
    std::vector<T*> v;
    for (const AcDbObjectId& id : modelSpace(T::desc())) {
      T* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) v.push_back(e);
    }
    return v;
  }
  template <class T>
  static void fecha(std::vector<T*>& v) {
    for (T* e : v) e->close();
  }
};

// The count of reals after the three integers selects the layout: seven fill dim in order, five
// put the last one in dim[6], six are refused. A refused record still yields the end points of its
// line.
TEST_F(ElevBarrasTest, LineRecordsAreReadByTheirLayout) {
  // The ends lie at z = 5 while the expected points have z = 0, so the reader must flatten them.
  const AcGePoint3d a(10, 20, 5), b(1010, 20, 5);
  const AcDbObjectId truss = barra(a, b, 18, 5, 2, 500, 250, 12.5, 8);
  const AcDbObjectId cinco = addLine(a, b);
  xdata(cinco, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 21, 1070, 6, 1070, 1, 1040,
                             200.0, 1040, 100.0, 1040, 8.5, 1040, 5.6, 1040, 22.4, 1002, L"}", 0));
  // The outline has ends of its own, (0,0) and (5,5). Getting (10,20) and (1010,20) instead proves
  // that the handle in the 1000 group was followed to the truss bar.
  const AcDbObjectId contorno = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0));
  xdata(contorno, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, 5, 1070, 1, 1040,
                                1.0, 1040, 2.0, 1040, 3.0, 1040, 4.0, 1040, 5.0, 1000,
                                handle(truss).c_str(), 1002, L"}", 0));
  // Position 5 marks a section; here the handle is not followed and the caller's points stay as
  // they were.
  const AcDbObjectId secao = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0));
  xdata(secao, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, 7, 1070, 5, 1040,
                             1.0, 1040, 2.0, 1040, 3.0, 1040, 4.0, 1040, 5.0, 1000,
                             handle(truss).c_str(), 1002, L"}", 0));
  const AcDbObjectId seis = addLine(a, b);
  xdata(seis,
        acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, 5, 1070, 1, 1040, 1.0,
                      1040, 2.0, 1040, 3.0, 1040, 4.0, 1040, 5.0, 1040, 6.0, 1002, L"}", 0));
  const AcDbObjectId curto = addLine(a, b);
  xdata(curto, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, 5, 1002, L"}", 0));
  const AcDbObjectId simples = addLine(a, b);

  // Lies on none of the lines, so points that were left alone can be told from points that were
  // written.
  const AcGePoint3d antes(-1, -2, -3);
  struct Caso {
    const char* nome;
    AcDbObjectId id;
    int rc, kind, tipo;
    double h, d6;
    AcGePoint3d s, e;
  } casos[] = {
      {"truss: seven reals", truss, 1, 18, 5, 500, 42, AcGePoint3d(10, 20, 0),
       AcGePoint3d(1010, 20, 0)},
      {"five reals: the fifth is the mass", cinco, 1, 21, 6, 200, 22.4, AcGePoint3d(10, 20, 0),
       AcGePoint3d(1010, 20, 0)},
      {"outline: the points of its bar", contorno, 1, 18, 5, 1, 5, AcGePoint3d(10, 20, 0),
       AcGePoint3d(1010, 20, 0)},
      {"section: points kept", secao, 1, 18, 7, 1, 5, antes, antes},
      {"six reals: no record", seis, 0, 0, 0, 0, 0, AcGePoint3d(10, 20, 0),
       AcGePoint3d(1010, 20, 0)},
      {"ends early: no record", curto, 0, 0, 0, 0, 0, AcGePoint3d(10, 20, 0),
       AcGePoint3d(1010, 20, 0)},
      {"plain line", simples, 0, 0, 0, 0, 0, AcGePoint3d(10, 20, 0), AcGePoint3d(1010, 20, 0)},
  };
  // A refused record must leave no partial values: the six-real line carries 18, 5 and 1.0, yet
  // kind, tipo and dim[0] must all read 0.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    KvBarraElev r;
    r.startPoint = r.endPoint = antes;
    EXPECT_EQ(le(c.id, r), c.rc);
    EXPECT_EQ(r.tipoPerfil, c.kind);
    EXPECT_EQ(r.tipoBarra, c.tipo);
    EXPECT_DOUBLE_EQ(r.dim[0], c.h);
    EXPECT_DOUBLE_EQ(r.dim[6], c.d6);
    EXPECT_EQ(r.startPoint, c.s);
    EXPECT_EQ(r.endPoint, c.e);
  }
}

// Profile objects carry no bar record here, so everything comes from the object itself: the kind
// from its name or rolled type, and the position from its section angle in quarter turns, counted
// from 1. Thus 0 gives 1, π/2 gives 2 and π gives 3.
TEST_F(ElevBarrasTest, ProfileObjectsGiveTheirKindDimensionsAndPosition) {
  AcGePoint3d a(0, 0, 0), b(2000, 0, 0);
  auto soldado = [&](const wchar_t* nome, double angulo) {
    auto* p = new KvISoldado(a, b, KvObject::Esquerda, 500, 250, 250, 8, 12.5, angulo, 0);
    p->setUserName(nome);
    // Set for each name, so the 0 expected for PS and XX shows that the mass is dropped for those
    // kinds.
    p->setKgMetro(97);
    return append(p);
  };
  auto laminado = [&](KvILaminadoUSA::ISolType tipo) {
    return append(new KvILaminadoUSA(a, b, KvObject::Esquerda, 200, 100, 5.6, 22.6, 0, 8.5, 8.5,
                                     8.5, M_PI, 0, 22.4, tipo));
  };
  struct Caso {
    const char* nome;
    AcDbObjectId id;
    int kind, posicao;
    double d6;
  } casos[] = {
      {"CVS", soldado(L"CVS", M_PI / 2), 19, 2, 97},
      {"PS keeps no mass", soldado(L"PS", 0), 10, 1, 0},
      {"XX", soldado(L"XX", 0), 1, 1, 0},
      {"rolled, tipo 1", laminado(KvILaminadoUSA::kSharpToes), 30, 3, 22.4},
      {"rolled", laminado(KvILaminadoUSA::kRoundToes), 21, 3, 22.4},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    KvBarraElev r;
    EXPECT_EQ(le(c.id, r), 1);
    EXPECT_EQ(r.tipoPerfil, c.kind);
    EXPECT_EQ(r.tipoBarra, 1);
    EXPECT_EQ(r.posicao, c.posicao);
    EXPECT_DOUBLE_EQ(r.dim[6], c.d6);
    EXPECT_EQ(r.startPoint, a);
    EXPECT_EQ(r.endPoint, b);
  }
  // Kind 1, which the name XX received above, belongs to no family and gives -1.
  EXPECT_EQ(FamiliaPerfil(30), 9);
  EXPECT_EQ(FamiliaPerfil(1), -1);
  EXPECT_EQ(CodigoPerfil(5), 21);
}

// The ends are put in order before drawing, left to right or bottom to top, whichever way the
// record runs. Although vestir is 80, the profile keeps the record's full length.
TEST_F(ElevBarrasTest, ProfilesAreBuiltFromTheRecord) {
  CfgElev().vestir = 80;
  auto registro = [](int kind, int tipo, int pos, AcGePoint3d s, AcGePoint3d e) {
    KvBarraElev b;
    b.tipoPerfil = kind;
    b.tipoBarra = tipo;
    b.posicao = pos;
    b.dim[0] = 500;
    b.dim[1] = 250;
    b.dim[2] = 12.5;
    b.dim[3] = 8;
    b.dim[6] = 97;
    b.startPoint = s;
    b.endPoint = e;
    return b;
  };
  struct Caso {
    const char* nome;
    KvBarraElev b;
    AcGePoint3d s, e;
    KvObject::KvVistas vista;
    // For positions 1 to 4 this is (position - 1) quarter turns: position 4 gives 3π/2. For a
    // section the record's endPoint is no point: its x, 0.7, is the angle, and the two 9s are
    // ignored.
    double angulo;
    // 1 is expected only for the tipo 6 bar seen along its length; the tipo 6 section gives 0.
    int projeto;
  } casos[] = {
      {"right to left",
       registro(18, 5, 1, {3000, 0, 0}, {0, 0, 0}),
       {0, 0, 0},
       {3000, 0, 0},
       KvObject::Esquerda,
       0,
       0},
      {"downwards",
       registro(18, 6, 2, {0, 3000, 0}, {0, 0, 0}),
       {0, 0, 0},
       {0, 3000, 0},
       KvObject::Esquerda,
       M_PI / 2,
       1},
      {"upwards",
       registro(20, 5, 4, {0, 0, 0}, {0, 3000, 0}),
       {0, 0, 0},
       {0, 3000, 0},
       KvObject::Esquerda,
       3 * M_PI / 2,
       0},
      {"section",
       registro(19, 6, 5, {100, 200, 0}, {0.7, 9, 9}),
       {100, 200, 0},
       {100, 200, 0},
       KvObject::Secao,
       0.7,
       0},
  };
  for (Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    kved::clearTranscript();
    EXPECT_TRUE(DesenhaPerfilElev(c.b)) << kved::transcript();
    auto v = abertos<KvISoldado>();
    ASSERT_FALSE(v.empty());
    // Profiles of earlier cases stay in the drawing, so the newest one is the last in the list.
    KvISoldado* p = v.back();
    EXPECT_EQ(p->startPoint(), c.s);
    EXPECT_EQ(p->endPoint(), c.e);
    EXPECT_EQ(p->Vista(), c.vista);
    EXPECT_NEAR(p->angleSecao(), c.angulo, 1e-12);
    EXPECT_EQ(p->IsProjeto(), c.projeto);
    fecha(v);
  }
  // The final comparison is with the whole transcript, so it must start empty; each refusal then
  // adds exactly one warning.
  kved::clearTranscript();
  // Kind 30 can be read from an object but not drawn, and position 6 lies beyond the section
  // position 5. Both return false with the same message.
  KvBarraElev nenhum = registro(30, 5, 1, {0, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(DesenhaPerfilElev(nenhum));
  KvBarraElev fora = registro(18, 5, 6, {0, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(DesenhaPerfilElev(fora));
  EXPECT_EQ(kved::transcript(), L"\nWarning: Perfil Desconhecido.\nWarning: Perfil Desconhecido.");
}

}  // namespace
