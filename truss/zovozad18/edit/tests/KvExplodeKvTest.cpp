// The explode command as a user runs it on a drawing with members, a 3D bar, a bill of
// materials and its piece marks: what is replaced, in which order, what stays, and the rows
// and marks of the list afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/object/KvObject.h"
#include "barra/KvDesenhaBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

class KvExplodeKvTest : public TrussTest {
 protected:
  KvExplodeKvTest()
      : TrussTest({L"KvObjects18", L"KvObject3d18", L"KV__MaterialList18", kTrussModule}, true) {}
  // A welded I column seen from the side, at height y.
  static AcDbObjectId membro(double y) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = 18;
    r.tipoBarra = KvObject::Pilar;
    r.dim[0] = 300;
    r.dim[1] = 150;
    r.dim[2] = 8;
    r.dim[3] = 12;
    r.startPoint.set(0, y, 0);
    r.endPoint.set(2000, y, 0);
    r.comprimento = 2000;
    AcDbObjectId id;
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    return id;
  }
  AcDbObjectId marca(double x) {
    AcGePoint3d a(x, 3000, 0), b(x + 5, 3005, 0);
    const AcDbObjectId id = append(new KvMarca(a, b, L"a1"));
    KvMarca* m = nullptr;
    EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    m->setListaDeMaterial(AcDbSoftPointerId(lista));
    m->close();
    EXPECT_EQ(AddPersistentReactorToEnt(id), Acad::eOk);
    return id;
  }
  // A list with one row a1 of two pieces, and its two marks.
  void listaComMarcas() {
    AcGePoint3d at(0, -3000, 0);
    ConfigListaMat c;
    auto* list = new KvMaterialList(at, c);
    Linha a1(L"a1", 2, L"VS", L"300x150", L"A36", 2000, 40.0, 80.0, 3.0, nullptr);
    list->InsertLinhaAt(a1, -1);
    lista = append(list);
    ASSERT_EQ(AddPersistentReactorToEnt(lista), Acad::eOk);
    m1 = marca(0);
    m2 = marca(500);
    KvMaterialList* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, lista, AcDb::kForWrite), Acad::eOk);
    AcDbSoftPointerId s1(m1), s2(m2);
    l->InsertMarcaIdOnEntry(0, s1, 0);
    l->InsertMarcaIdOnEntry(0, s2, 0);
    l->close();
  }
  int quantidade() {
    KvMaterialList* l = nullptr;
    EXPECT_EQ(acdbOpenObject(l, lista, AcDb::kForRead, true), Acad::eOk);
    if (l == nullptr) return -1;
    Linha row;
    l->GetLinhaOnEntry(row, 0);
    l->close();
    return row.Quantidade();
  }
  std::vector<AcDbObjectId> modelo() {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    ms->close();
    return ids;
  }
  // How many pieces the entity breaks into, and the box they fill.
  static int pedacos(AcDbObjectId id, AcDbExtents* caixa = nullptr) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbVoidPtrArray out;
    e->explode(out);
    e->close();
    for (int i = 0; i < out.length(); ++i) {
      auto* p = static_cast<AcDbEntity*>(out[i]);
      AcDbExtents x;
      if (caixa != nullptr && p->getGeomExtents(x) == Acad::eOk) caixa->addExt(x);
      delete p;
    }
    return out.length();
  }
  // The command with the entities picked in this order.
  std::wstring explode(std::initializer_list<AcDbObjectId> ids) {
    for (AcDbObjectId id : ids) kved::pushInput(pick(id));
    if (ids.size() != 0) kved::pushInput(L"");
    kved::clearTranscript();
    kved::runCommandLine(L"KVEXPLODE_KV");
    return kved::transcript();
  }
  static bool apagada(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return true;
    o->close();
    return false;
  }
  AcDbObjectId lista, m1, m2;
};

TEST_F(KvExplodeKvTest, AListAMemberAndA3dBarAreReplacedInTheOrderPicked) {
  listaComMarcas();
  const AcDbObjectId membroA = membro(0);
  const AcDbObjectId barra3d =
      append(new KvObject3d(AcGePoint3d(0, 1000, 0), AcGePoint3d(0, 1000, 3000)));
  const AcDbObjectId membroB = membro(2000);
  const AcDbObjectId escolha[] = {lista, membroA, barra3d, membroB};
  std::vector<int> quantos;
  std::vector<AcDbExtents> caixas(4);
  for (int i = 0; i < 4; ++i) {
    quantos.push_back(pedacos(escolha[i], &caixas[i]));
    ASSERT_GT(quantos.back(), 0) << i;
  }
  const std::vector<AcDbObjectId> antes = modelo();
  const std::wstring t = explode({lista, membroA, barra3d, membroB});

  for (AcDbObjectId id : escolha) EXPECT_TRUE(apagada(id)) << t;
  // The list's marks stand for their members still: the list's going takes none of them.
  EXPECT_FALSE(apagada(m1));
  EXPECT_FALSE(apagada(m2));
  std::vector<AcDbObjectId> novas;
  for (AcDbObjectId id : modelo())
    if (std::find(antes.begin(), antes.end(), id) == antes.end()) novas.push_back(id);
  ASSERT_EQ(novas.size(), std::size_t(quantos[0] + quantos[1] + quantos[2] + quantos[3]));
  // Each entity's pieces come in one run, where that entity was, in the order picked.
  std::size_t k = 0;
  for (int i = 0; i < 4; ++i)
    for (int n = 0; n < quantos[i]; ++n, ++k) {
      SCOPED_TRACE(i);
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, novas[k], AcDb::kForRead), Acad::eOk);
      AcDbExtents x;
      const bool temCaixa = e->getGeomExtents(x) == Acad::eOk;
      EXPECT_EQ(KvObject::cast(e), nullptr);
      e->close();
      if (!temCaixa) continue;
      EXPECT_GE(x.minPoint().y, caixas[i].minPoint().y - 1e-6);
      EXPECT_LE(x.maxPoint().y, caixas[i].maxPoint().y + 1e-6);
    }
}

TEST_F(KvExplodeKvTest, AnExplodedMarkLeavesItsRowCounted) {
  listaComMarcas();
  ASSERT_GT(pedacos(m1), 0);
  explode({m1});
  EXPECT_TRUE(apagada(m1));
  EXPECT_FALSE(apagada(lista));
  EXPECT_EQ(quantidade(), 2);
  // The reactors listen again once the command is over: erasing the other mark counts.
  ads_name n;
  acdbGetAdsName(n, m2);
  ASSERT_EQ(acedCommand(RTSTR, L"_.ERASE", RTENAME, n, RTSTR, L"", RTNONE), RTNORM);
  EXPECT_EQ(quantidade(), 1);
}

TEST_F(KvExplodeKvTest, AMemberThatBreaksIntoNothingOrCannotGoStays) {
  const AcDbObjectId vazio = append(new KvObject);
  ASSERT_EQ(pedacos(vazio), 0);
  const AcDbObjectId cheio = membro(0);
  // A member on a locked layer can't be erased: it stays, and without its pieces beside it.
  const AcDbObjectId travado = membro(1000);
  {
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"TRAVADO");
    layer->setIsLocked(true);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId layerId;
    ASSERT_EQ(table->add(layerId, layer), Acad::eOk);
    layer->close();
    table->close();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, travado, AcDb::kForWrite), Acad::eOk);
    e->setLayer(layerId);
    e->close();
  }
  const int pedacosDoCheio = pedacos(cheio);
  const std::size_t antes = modelo().size();
  explode({vazio, cheio, travado});
  EXPECT_FALSE(apagada(vazio));
  EXPECT_TRUE(apagada(cheio));
  EXPECT_FALSE(apagada(travado));
  EXPECT_EQ(modelo().size(), antes - 1 + pedacosDoCheio);
}

TEST_F(KvExplodeKvTest, SelectionsWithoutSuiteEntitiesChangeNothing) {
  const AcDbObjectId linha = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
  auto* texto = new AcDbText(AcGePoint3d(0, 50, 0), L"nota", AcDbObjectId(), 10.0, 0.0);
  const AcDbObjectId nota = append(texto);
  const AcDbObjectId m = membro(500);
  const std::vector<AcDbObjectId> antes = modelo();
  explode({linha, nota});
  EXPECT_EQ(modelo(), antes);
  // A cancelled selection ends the command as well.
  explode({});
  EXPECT_EQ(modelo(), antes);
  EXPECT_FALSE(apagada(m));
}

}  // namespace
