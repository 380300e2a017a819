// Mark adjustment through its commands: equal rows of one list merged with their counts,
// weights and marks, the tolerances of equality, Items carried from one list to the next,
// plates compared as plates, and what the commands tell of a wrong pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/ListEntry.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/object/KvObject.h"
#include "barra/KvDesenhaBarra.h"
#include "bom/KvListaTrelica.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "settings/IniFile.h"
#include "settings/RezuvidCfg.h"
#include "win/Codepage.h"

namespace fs = std::filesystem;

namespace {

// Plain copies of one row's values, so that rows read before and after a command can be compared
// once the list itself is closed.
struct FilaAjuste {
  std::wstring item;
  int quantidade = 0;
  double pesoTotal = 0, area = 0;
  std::vector<AcDbObjectId> marcas;
};

class AjustaMarcasTest : public TrussTest {
 protected:
  AjustaMarcasTest()
      : TrussTest({L"KvObjects18", L"KV__MaterialList18", L"KvSimetria18", kTrussModule}, true) {}
  // The settings and the mark counter are global and outlive a test. Each test therefore starts
  // from its own root, a rebuilt configuration path and a counter reset to numbers.
  void SetUp() override {
    TrussTest::SetUp();
    useOwnRoot();
    ConstroiCaminhoCfg();
    IniFile::EsqueceAviso();
    ContadorMarcasTrelica().Reset();
    ContadorMarcasTrelica().SetNumeric();
  }
  // The path is rebuilt before the settings are read again, so that what a test changed is not
  // carried into the next one.
  void TearDown() override {
    TrussTest::TearDown();
    ConstroiCaminhoCfg();
    LeCfgRezuvid();
  }
  // An angle with equal legs h, 5 thick, lying along x at height y. Height matters to the callers:
  // rows are taken from the top down, so y decides which index a bar gets.
  static AcDbObjectId cantoneira(double comprimento, double y, double h = 50) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = 4;
    r.posicao = 1;
    r.dim[0] = h;
    r.dim[1] = h;
    r.dim[2] = 5;
    r.startPoint = AcGePoint3d(0, y, 0);
    r.endPoint = AcGePoint3d(comprimento, y, 0);
    r.comprimento = comprimento;
    ResetEntityData(r.entityData);
    AcDbObjectId id;
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    return id;
  }
  // A list of every bar in its own row: BOM 1 without tolerance.
  AcDbObjectId lista(const std::vector<AcDbObjectId>& ids, double y) {
    BOM = 1;
    CompTol = 0;
    TipoDesenho = 1;
    // The answers follow the order of the prompts: the insertion dialog, the list's place, and
    // Enter at the prompt for joining bars that BOM 1 brings.
    script({L"{dialog ok}", L"0," + std::to_wstring(y), L""});
    AcArray<AcDbObjectId> arr;
    for (const AcDbObjectId& id : ids) arr.append(id);
    AcGePoint3d p(0, 0, 0);
    EXPECT_EQ(CreateListFromIds(arr, p, L"Treliça", 0), RTNORM);
    // The last list in model space is taken as the one just made, which lets a test hold two lists
    // at once.
    const auto todas = modelSpace(KvMaterialList::desc());
    return todas.empty() ? AcDbObjectId() : todas.back();
  }
  // Takes a copy of the entries and closes the list before unpacking them. A list that cannot be
  // opened gives no rows, so the size checks of the callers fail.
  static std::vector<FilaAjuste> filas(const AcDbObjectId& id) {
    std::vector<FilaAjuste> out;
    KvMaterialList* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return out;
    ListEntry e;
    l->Entries(e);
    l->close();
    // Plain rows and the rows of assemblies, in entry order.
    std::list<Linha> linhas;
    // An entry of type 1 is an assembly holding several rows; its rows are unrolled so that
    // indices count rows and not entries. Each row is filled in place at the end of the std::list,
    // which never moves the rows already there.
    for (int i = 0; i < e.NumEntries(); ++i) {
      if (e.GetTypeOfEntry(i) == 1) {
        Conjunto c;
        e.GetConjuntoOnEntry(c, i);
        for (int j = 0; j < c.NumLinhas(); ++j) {
          linhas.emplace_back();
          c.GetLinha(linhas.back(), j);
        }
        continue;
      }
      linhas.emplace_back();
      e.GetLinhaOnEntry(linhas.back(), i);
    }
    for (Linha& r : linhas) {
      FilaAjuste f;
      f.item = r.Item() != nullptr ? r.Item() : L"";
      f.quantidade = r.Quantidade();
      f.pesoTotal = r.PesoTotal();
      f.area = r.AreaPintura();
      for (int k = 0; k < r.marcas().length(); ++k) f.marcas.push_back(r.marcas()[k]);
      out.push_back(f);
    }
    return out;
  }
  // An id that opens no mark gives a text that matches no Item, so the comparison fails instead of
  // the test stopping.
  static std::wstring textoMarca(const AcDbObjectId& id) {
    KvMarca* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return L"<none>";
    std::wstring t = m->text();
    m->close();
    return t;
  }
  static std::wstring said() { return kved::transcript(); }
};

// 1000.4 merges into 1000.0, but 1000.6 stays alone although it is only 0.2 from the absorbed row:
// equality does not chain from one merged row to the next.
TEST_F(AjustaMarcasTest, EqualRowsOfAListAreMergedWithTheirWeightsAndMarks) {
  // Rows from the top down: 1000.0, 1000.4, 1000.6.
  const AcDbObjectId a = cantoneira(1000.0, 600), b = cantoneira(1000.4, 300),
                     c = cantoneira(1000.6, 0);
  const AcDbObjectId l = lista({a, b, c}, -3000);
  const auto antes = filas(l);
  ASSERT_EQ(antes.size(), 3u);
  run(L"AJMARCASINT", {pick(l)});
  const auto f = filas(l);
  ASSERT_EQ(f.size(), 2u) << kvwin::toUtf8(said());
  EXPECT_EQ(f[0].item, antes[0].item);
  EXPECT_EQ(f[0].quantidade, 2);
  // The weight is the sum of the two old rows and not twice the first, since the lengths differ by
  // 0.4.
  EXPECT_NEAR(f[0].pesoTotal, antes[0].pesoTotal + antes[1].pesoTotal, 1e-9);
  EXPECT_NEAR(f[0].area, antes[0].area + antes[1].area, 1e-9);
  ASSERT_EQ(f[0].marcas.size(), 2u);
  for (const AcDbObjectId& m : f[0].marcas) EXPECT_EQ(textoMarca(m), antes[0].item);
  EXPECT_EQ(f[1].item, antes[2].item);
  EXPECT_EQ(f[1].quantidade, 1);
  // Every mark still finds its row.
  KvMaterialList* lst = nullptr;
  ASSERT_EQ(acdbOpenObject(lst, l, AcDb::kForRead), Acad::eOk);
  for (const FilaAjuste& x : f)
    for (AcDbObjectId m : x.marcas) {
      // The merge moves marks between rows, so the list must still lead from each mark to a row;
      // FindMarca answers 0 when it finds none.
      int linha = -1;
      EXPECT_NE(lst->FindMarca(m, linha), 0);
    }
  lst->close();
}

// The legs differ by 0.04, enough for CreateListFromIds to write two rows but within what the
// adjustment takes as equal.
TEST_F(AjustaMarcasTest, DimensionsFourHundredthsApartAreEqual) {
  const AcDbObjectId a = cantoneira(1000, 0, 50), b = cantoneira(1000, 300, 50.04);
  const AcDbObjectId l = lista({a, b}, -3000);
  ASSERT_EQ(filas(l).size(), 2u);
  run(L"AJMARCASINT", {pick(l)});
  ASSERT_EQ(filas(l).size(), 1u);
  EXPECT_EQ(filas(l)[0].quantidade, 2);
}

// The higher bars come first, so A's rows are 2000 and 1000, and B's are 3000, 1000.3 and 1000.
// The first list picked supplies the Items, and the empty answer ends the picking.
TEST_F(AjustaMarcasTest, AnotherListTakesTheFirstListsItemsWithoutMerging) {
  const AcDbObjectId a = cantoneira(1000, 0), b = cantoneira(2000, 300);
  const AcDbObjectId la = lista({a, b}, -3000);
  const AcDbObjectId c = cantoneira(1000, 5000), d = cantoneira(1000.3, 5300),
                     e = cantoneira(3000, 5600);
  const AcDbObjectId lb = lista({c, d, e}, -6000);
  const auto fa = filas(la), antes = filas(lb);
  ASSERT_EQ(fa.size(), 2u);
  ASSERT_EQ(antes.size(), 3u);
  run(L"AJMARCASEXT", {pick(la), pick(lb), L""});
  const auto fb = filas(lb);
  ASSERT_EQ(fb.size(), 2u) << kvwin::toUtf8(said());  // c and d merged within B
  EXPECT_EQ(fb[1].item, fa[1].item);                  // the 1000 of A
  EXPECT_EQ(fb[1].quantidade, 2);
  for (const AcDbObjectId& m : fb[1].marcas) EXPECT_EQ(textoMarca(m), fa[1].item);
  // A has no 3000, so this row keeps the Item it had.
  EXPECT_EQ(fb[0].item, antes[0].item);
  EXPECT_EQ(filas(la).size(), 2u);
}

TEST_F(AjustaMarcasTest, PlatesCompareAsPlatesOnly) {
  AcGePoint3d o(0, 0, 0), o2(0, 400, 0);
  const AcDbObjectId p1 = append(new KvChapa(o, KvObject::Superior, 200, 10, 1000, 0, 0));
  const AcDbObjectId la = lista({p1}, -3000);
  const AcDbObjectId p2 = append(new KvChapa(o2, KvObject::Superior, 200, 10, 1000, 0, 0));
  // A bar 1000 long with legs of 200 shares the plate's length and width, so only the kind of
  // piece tells them apart. It lies higher than the plate and takes row 0.
  const AcDbObjectId bar = cantoneira(1000, 5000, 200);
  const AcDbObjectId lb = lista({p2, bar}, -6000);
  const std::wstring itemA = filas(la).at(0).item;
  const auto antes = filas(lb);
  ASSERT_EQ(antes.size(), 2u);
  // Without a different Item to begin with, the last check would hold even if the command did
  // nothing.
  ASSERT_NE(antes[1].item, itemA);
  run(L"AJMARCASEXT", {pick(la), pick(lb), L""});
  const auto fb = filas(lb);
  ASSERT_EQ(fb.size(), 2u);
  EXPECT_EQ(fb[0].item, antes[0].item);  // the bar
  EXPECT_EQ(fb[1].item, itemA);          // the plate
}

TEST_F(AjustaMarcasTest, WrongPicksAreTold) {
  const AcDbObjectId linha = addLine({0, 0, 0}, {100, 0, 0});
  run(L"AJMARCASINT", {pick(linha)});
  EXPECT_NE(said().find(L"\nA entidade selecionada não é uma Lista de Material."),
            std::wstring::npos);
  // The wrong pick is passed over and Enter ends the picking with no list gathered, which brings
  // the second message.
  run(L"AJMARCASEXT", {pick(linha), L""});
  EXPECT_NE(said().find(L"\nNenhuma Lista de Material selecionada."), std::wstring::npos);
}

}  // namespace
