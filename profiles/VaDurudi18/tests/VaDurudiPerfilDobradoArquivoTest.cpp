// The folded Z, hat, folded box, folded angle and box members keep their class, place and
// linked dimensions (rotated ones included) through saving and reopening and through DXF.
#include "VaDurudiTestSupport.h"

#include <cmath>

#include "db/AcDbDimension.h"
#include "win/Paths.h"

namespace {

using namespace perfiltest;

// Inserts one member with each of five folded-section commands and compares snapshots taken before
// and after two round trips, through the drawing file and through DXF. retratos() reduces members
// to plain values that outlive the database they came from. Both comparisons use the first
// snapshot and depend on the order of members and dimensions.
class PerfilDobradoArquivoTest : public PerfilTest {
 protected:
  struct Retrato {
    std::wstring classe;
    AcGePoint3d inicio;
    std::vector<double> cotas;  // the measures of the linked dimensions, in order
    bool operator==(const Retrato&) const = default;
  };
  std::vector<Retrato> retratos() const {
    std::vector<Retrato> r;
    for (const AcDbObjectId& id : membros()) {
      KvObject* o = nullptr;
      if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
      Retrato x{o->isA()->name(), o->startPoint(), {}};
      AcArray<AcDbObjectId> cotas;
      o->RelativeDim(cotas);
      o->close();
      for (int i = 0; i < cotas.length(); ++i) {
        AcDbDimension* d = nullptr;
        double m = -1.0;
        // A dimension that does not open keeps the measure -1, so a broken link shows as a
        // difference in the list.
        if (acdbOpenObject(d, cotas[i], AcDb::kForRead) == Acad::eOk) {
          d->measurement(m);
          d->close();
        }
        // Operator == compares doubles exactly, so the measures are cut to two decimals first:
        // 70.7107 becomes 70.71.
        x.cotas.push_back(std::round(m * 100) / 100);
      }
      r.push_back(x);
    }
    return r;
  }
  static std::string texto(const std::vector<Retrato>& r) {
    std::string s;
    for (const Retrato& x : r) {
      s += utf8(x.classe) + " at " + std::to_string(x.inicio.x) + "," + std::to_string(x.inicio.y) +
           ":";
      for (double c : x.cotas) s += " " + std::to_string(c);
      s += "\n";
    }
    return s;
  }
};

TEST_F(PerfilDobradoArquivoTest, MembersAndTheirDimensionsSurviveSavingAndDxf) {
  struct Insercao {
    const wchar_t* comando;
    std::vector<std::wstring> tiles;
    const wchar_t* ponto;
  };
  // Insertion points 1000 apart give each member its own place, so a swap would show in inicio.
  const Insercao insercoes[] = {
      {L"pzdobrado", secao(L"200", L"75", L"2") + std::vector<std::wstring>{L"{dialog set a 60}"},
       L"0,0"},
      {L"pcartola", secao(L"100", L"50", L"2") + std::vector<std::wstring>{L"{dialog set a 20}"},
       L"1000,0"},
      {L"pcxdoben", secao(L"150", L"60", L"2") + std::vector<std::wstring>{L"{dialog set a 20}"},
       L"2000,0"},
      {L"pcantdob", secao(L"60", L"30", L"2"), L"3000,0"},
      {L"perfilbox", secao(L"100", L"50", L"3"), L"4000,0"},
  };
  for (const Insercao& i : insercoes)
    run(i.comando, i.tiles + std::vector<std::wstring>{L"{dialog set dimensionar 1}",
                                                       L"{dialog ok}", i.ponto});
  const std::vector<Retrato> antes = retratos();
  ASSERT_EQ(antes.size(), 5u) << utf8(said());
  // Empty lists would match after each round trip without proving anything.
  for (const Retrato& r : antes) EXPECT_GE(r.cotas.size(), 3u) << texto(antes);

  const std::wstring dwg = (fs::path(kvwin::stateDir()) / "dobrados.kvd").wstring();
  const std::wstring dxf = (fs::path(kvwin::stateDir()) / "dobrados.dxf").wstring();
  run(L"SAVEAS", {dwg});
  run(L"OPEN", {dwg});
  // The working database is taken again after OPEN, before retratos() reads the members.
  db = acdbHostApplicationServices()->workingDatabase();
  EXPECT_EQ(retratos(), antes) << texto(retratos()) << "--\n" << texto(antes);
  run(L"DXFOUT", {dxf});
  // The import needs an empty drawing, or the members would be there twice.
  run(L"NEW");
  run(L"DXFIN", {dxf});
  db = acdbHostApplicationServices()->workingDatabase();
  EXPECT_EQ(retratos(), antes) << texto(retratos()) << "--\n" << texto(antes);
}

}  // namespace
