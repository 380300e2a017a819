// The box command: its insertion points, the move onto a side view's insertion point, the
// dimensions linked before the append with no rotation while dimensioning, and its catalogue
// of strings with empty lines, long lines and a write-back that never cuts the old file.
#include "VaDurudiTestSupport.h"

#include <algorithm>

#include "KV_MorIX/KvString.h"
#include "KvObjects18/members/KvBox.h"
#include "VaDurudi18/lista/KvListaBox.h"
#include "ed/HostCommands.h"

namespace {

using namespace perfiltest;

class PerfilBoxTest : public PerfilTest {
 protected:
  void apaga() {
    for (const AcDbObjectId& id : membros()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  }
  struct Membro {
    AcGePoint3d inicio;
    KvObject::KvVistas vista = KvObject::SemVista;
    int cotas = 0;
    KvObject::TipoBarra tipo{};
  };
  Membro unico() const {
    const std::vector<AcDbObjectId> m = membros();
    EXPECT_EQ(m.size(), 1u);
    Membro r;
    KvObject* o = nullptr;
    if (m.empty() || acdbOpenObject(o, m[0], AcDb::kForRead) != Acad::eOk) return r;
    EXPECT_NE(KvBox::cast(o), nullptr);
    AcArray<AcDbObjectId> cotas;
    o->RelativeDim(cotas);
    r = {o->startPoint(), o->Vista(), cotas.length(), o->tipoBarra()};
    o->close();
    return r;
  }
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}",
                                   L"{dialog set l 1000}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
};

TEST_F(PerfilBoxTest, SectionsAndSideViewsLandByTheirInsertionPoints) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    AcGePoint3d esperado;
    KvObject::KvVistas vista;
    int cotas;
  };
  const Caso casos[] = {
      {"section, LEFT UPPER", {L"{dialog pick ins_list 3}"}, {25, -50, 0}, KvObject::Secao, 3},
      {"section, RIGHT DOWN", {L"{dialog pick ins_list 0}"}, {-25, 50, 0}, KvObject::Secao, 3},
      {"section, CENTER", {L"{dialog pick ins_list 4}"}, {0, 0, 0}, KvObject::Secao, 3},
      {"side view, point 3 stays", vista({}), {0, 0, 0}, KvObject::Esquerda, 2},
      {"side view, point 4 moved onto the top face",
       vista({L"{dialog set insertionP 4}"}),
       {0, 50, 0},
       KvObject::Esquerda,
       2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    run(L"perfilbox",
        secao(L"100", L"50", L"3") + c.linhas +
            std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
    const Membro m = unico();
    EXPECT_NEAR(m.inicio.x, c.esperado.x, 1e-9);
    EXPECT_NEAR(m.inicio.y, c.esperado.y, 1e-9);
    EXPECT_EQ(m.vista, c.vista);
    EXPECT_EQ(m.cotas, c.cotas);
  }
}

TEST_F(PerfilBoxTest, NoRotationWhileDimensioningElseTheMemberAndItsMarkTurn) {
  kved::recordSentCommands(true);
  run(L"perfilbox",
      secao(L"100", L"50", L"3") +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
  EXPECT_TRUE(kved::sentCommands().empty());
  EXPECT_EQ(unico().cotas, 3);

  apaga();
  run(L"perfilbox",
      secao(L"100", L"50", L"3") +
          vista({L"{dialog set gerar_listamat 1}", L"{dialog set num_pecas 2}"}) +
          std::vector<std::wstring>{L"{dialog press ButtonTipoBarra}", L"{dialog press bt_terca}",
                                    L"{dialog ok}", L"{dialog ok}", L"0,0", L"{dialog press 1114}",
                                    L"{dialog ok}"});
  const std::vector<std::wstring> enviados = kved::sentCommands();
  kved::recordSentCommands(false);
  ASSERT_EQ(enviados.size(), 1u) << utf8(said());
  EXPECT_EQ(enviados[0].rfind(L"\"_.rotate\" ", 0), 0u) << utf8(enviados[0]);
  // The member and its mark, then the base point.
  EXPECT_EQ(std::count(enviados[0].begin(), enviados[0].end(), L' '), 4) << utf8(enviados[0]);
  const Membro m = unico();
  EXPECT_EQ(m.cotas, 0);
  EXPECT_EQ(m.tipo, KvObject::Terca);
}

TEST_F(PerfilBoxTest, PickAndGoBuildsBoxesOnTheProfileLayerUntilNoPointIsGiven) {
  run(L"perfilbox", secao(L"100", L"50", L"3") +
                        vista({L"{dialog set pickngo 1}", L"{dialog press fig2}"}) +
                        std::vector<std::wstring>{L"{dialog ok}", L"0,0", L"1500,0", L"0,500",
                                                  L"0,1400", L"0,900", L""});
  const std::vector<AcDbObjectId> m = membros();
  ASSERT_EQ(m.size(), 2u) << utf8(said());
  wchar_t perfil[] = L"PERFIL";
  const std::wstring camada = KvLayerToUsr(perfil);
  const double comprimentos[] = {1500.0, 900.0};
  for (int i = 0; i < 2; ++i) {
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, m[i], AcDb::kForRead), Acad::eOk);
    EXPECT_NE(KvBox::cast(o), nullptr);
    EXPECT_EQ(o->Vista(), KvObject::Superior);
    EXPECT_NEAR(o->getComprimentoReal(), comprimentos[i], 1e-6);
    EXPECT_EQ(std::wstring(o->layer().kwszPtr()), camada);
    o->close();
  }
}

TEST_F(PerfilBoxTest, TheCatalogueKeepsEmptyLinesAndFieldsAndRefusesALongLine) {
  escreve("pbox.lst", "100\t50\t3\n\n" + std::string(510, '9') + "\n150\t\t4\n");
  // Row 3's empty field stays empty, so t is not taken for b.
  run(L"perfilbox", {L"{dialog pick lista 3}", L"{dialog set b 60}", L"{dialog press addtolist}",
                     L"{dialog cancel}"});
  EXPECT_NE(said().find(L"list_box lista [4 entries]"), std::wstring::npos) << utf8(said());
  EXPECT_EQ(le("pbox.lst"),
            "100\t50\t3\r\n\r\n" + std::string(510, '9') + "\r\n150\t\t4\r\n150\t60\t4\r\n");

  // A line longer than the catalogue allows is told with its line; the file stays as it was.
  const std::string longo = "100\t50\t3\n\n" + std::string(511, '9') + "\n150\t\t4\n";
  escreve("pbox.lst", longo);
  kved::clearTranscript();
  run(L"perfilbox", {L"{dialog press addtolist}", L"{dialog cancel}"});
  EXPECT_NE(said().find(L"pbox.lst, linha 3: mais de 510 caracteres"), std::wstring::npos)
      << utf8(said());
  EXPECT_NE(said().find(L"Não foi possível gravar o catálogo"), std::wstring::npos);
  EXPECT_EQ(le("pbox.lst"), longo);
}

TEST_F(PerfilBoxTest, AFailedWriteLeavesTheOldCatalogueWhole) {
  const std::string antes = "100\t50\t3\n200\t100\t5\n";
  escreve("pbox.lst", antes);
  // A character the file's code page lacks fails the write half way.
  KvStringList entradas;
  entradas.append(KvString(L"300\t150\t6"));
  entradas.append(KvString(L"\x4e00"));
  entradas.append(KvString(L"400\t200\t8"));
  EXPECT_EQ(GravaListaBox(lista("pbox.lst").wstring().c_str(), entradas), 0);
  EXPECT_EQ(le("pbox.lst"), antes);
  EXPECT_FALSE(fs::exists(lista("pbox.lst").string() + ".tmp"));

  // The command tells the user when it cannot write the catalogue back.
  fs::create_directory(lista("pbox.lst").string() + ".tmp");
  run(L"perfilbox", secao(L"300", L"150", L"6") +
                        std::vector<std::wstring>{L"{dialog press addtolist}", L"{dialog cancel}"});
  EXPECT_EQ(le("pbox.lst"), antes);
  EXPECT_NE(said().find(L"Não foi possível gravar o catálogo"), std::wstring::npos) << utf8(said());
}

}  // namespace
