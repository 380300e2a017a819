#pragma once
// The session of the commands on mill catalogues: the test's root also holds the shipped mill
// catalogues, and the members are read back with their catalogue numbers.
#include "VaDurudiTestSupport.h"

#include <cmath>

#include "KvObjects18/rolled/KvRolledFrame.h"
#include "db/AcDbDimension.h"

namespace perfiltest {

class LaminadoTest : public PerfilTest {
 protected:
  void SetUp() override {
    PerfilTest::SetUp();
    for (const char* lst : {"pu_lam.lst", "pl_lam.lst", "BitolasAcoMinas.lst", "DadosAcoMinas.lst",
                            "vi_lam.lst", "ipe.lst", "vi_usa.lst", "vi_usa_dados.lst"})
      fs::copy_file(instalado_ / "Perfis" / "Listas" / lst, lista(lst));
  }

  // What every rolled member tells: its place, view, angles, catalogue mass and area, and the
  // lengths its linked dimensions measure.
  struct Membro {
    std::wstring classe;
    AcGePoint3d inicio;
    KvObject::KvVistas vista = KvObject::SemVista;
    double anguloSecao = 0.0, anguloVista = 0.0;
    double kgMetro = -1.0, area = -1.0;
    std::vector<double> cotas;
  };
  static Membro membro(const AcDbObjectId& id) {
    Membro r;
    KvObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
    if (o == nullptr) return r;
    r.classe = o->isA()->name();
    r.inicio = o->startPoint();
    r.vista = o->Vista();
    r.anguloSecao = o->angleSecao();
    r.anguloVista = o->angleVista();
    o->getLinearWeight(r.kgMetro);
    r.area = o->getArea();
    AcArray<AcDbObjectId> cotas;
    o->RelativeDim(cotas);
    o->close();
    for (int i = 0; i < cotas.length(); ++i) {
      AcDbAlignedDimension* d = nullptr;
      if (acdbOpenObject(d, cotas[i], AcDb::kForRead) != Acad::eOk) continue;
      r.cotas.push_back(std::round(d->xLine1Point().distanceTo(d->xLine2Point()) * 100) / 100);
      d->close();
    }
    return r;
  }
  // The one member inserted; fails when there is not exactly one.
  Membro unico() const {
    const std::vector<AcDbObjectId> m = membros();
    EXPECT_EQ(m.size(), 1u) << utf8(said());
    return m.empty() ? Membro{} : membro(m.back());
  }
  void apaga() {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  }
  // The lines that open the views dialog, then its own lines, then its OK.
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  static std::vector<std::wstring> linhas(std::initializer_list<const wchar_t*> l) {
    return std::vector<std::wstring>(l.begin(), l.end());
  }
};

}  // namespace perfiltest
