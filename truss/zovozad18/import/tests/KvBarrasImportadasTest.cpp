// Imported bars drawn as lines and completed into members by the loop a user runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "import/KvBarrasImportadas.h"
#include "ed/Selection.h"
#include "shared/KvTrelicaUtil.h"

namespace {

// Checks the loop that turns imported lines carrying bar records into members, and the drawing
// helpers beside it. The fixture draws lines with or without a record, queues the user's answers,
// runs ComplementaBarras and then looks at which lines were erased, which members exist and what
// the transcript says. The answers are consumed in order, so each script has to follow the prompts
// exactly. The last test covers line creation, reading a DXF group and the extents kept during an
// import.
class BarrasImportadasTest : public TrussTest {
 protected:
  BarrasImportadasTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  // Values go to dim[0] onwards and the rest keep what ClearBarra left; the copy has no bounds
  // check, so dims must fit in the record's array.
  static tagKV_GBARRA registro(int kind, std::vector<double> dims) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = kind;
    r.tipoBarra = KvObject::Barra;
    r.posicao = 2;
    for (size_t i = 0; i < dims.size(); ++i) r.dim[i] = dims[i];
    return r;
  }
  AcDbObjectId linha(double y, const tagKV_GBARRA* barra) {
    AcDbObjectId id;
    EXPECT_EQ(DesenhaLinha(AcGePoint3d(0, y, 0), AcGePoint3d(3000, y, 0), 256, id), Acad::eOk);
    if (barra != nullptr) SetXDataBarra(id, *barra);
    return id;
  }
  static bool apagada(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    // Any failure to open counts as erased, so pass only ids that linha returned.
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return true;
    o->close();
    return false;
  }
  // The members of the drawing as their records.
  std::vector<tagKV_GBARRA> membros() {
    std::vector<tagKV_GBARRA> out;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    // The ids are gathered first so that the iterator and model space are released before each
    // entity's record is read.
    std::vector<AcDbObjectId> ids;
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    ms->close();
    for (AcDbObjectId id : ids) {
      tagKV_GBARRA b = {};
      if (GetXDataEntKvObject(id, &b)) out.push_back(b);
    }
    return out;
  }
  static int conta(const std::wstring& t, const std::wstring& o) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches would count too.
    for (size_t p = t.find(o); p != std::wstring::npos; p = t.find(o, p + 1)) ++n;
    return n;
  }
};

TEST_F(BarrasImportadasTest, TheGroupOfThePatternBecomesMembers) {
  const tagKV_GBARRA i300 = registro(10, {300, 150, 9.5, 6.3});
  const tagKV_GBARRA i300b = registro(10, {300, 150, 9.5, 8.0});
  const tagKV_GBARRA i250 = registro(10, {250, 150, 9.5, 6.3});
  const AcDbObjectId a = linha(0, &i300), b = linha(1000, &i300b), c = linha(2000, &i250),
                     d = linha(3000, &i300), semRegistro = linha(4000, nullptr);
  // The line without a record is refused by the filter, so it never becomes the pattern.
  script({pick(semRegistro), pick(a), pick(b), pick(c), pick(d), L"", L"{dialog ok}", L""});
  kved::clearTranscript();
  ComplementaBarras();
  const std::wstring t = kved::transcript();
  // Enter on an empty selection asked again; only the Esc of the empty queue ended the loop.
  EXPECT_EQ(conta(t, L"\nSelecione barras para complementar dados."), 3) << t;
  EXPECT_TRUE(apagada(a));
  EXPECT_TRUE(apagada(b));
  EXPECT_TRUE(apagada(d));
  EXPECT_FALSE(apagada(c));
  EXPECT_FALSE(apagada(semRegistro));
  const std::vector<tagKV_GBARRA> m = membros();
  ASSERT_EQ(m.size(), 3u);
  // Bar b was drawn with 8.0 in dim[3] yet its member has 6.3: the group shares the pattern's
  // dimensions. Bar c differs in dim[0], 250 against 300, and stays a line.
  for (const tagKV_GBARRA& r : m) {
    EXPECT_EQ(r.tipoPerfil, 10);
    EXPECT_EQ(r.dim[0], 300);
    EXPECT_EQ(r.dim[3], 6.3);
  }
}

TEST_F(BarrasImportadasTest, ACancelledDialogChangesNothing) {
  const tagKV_GBARRA i300 = registro(10, {300, 150, 9.5, 6.3});
  const AcDbObjectId a = linha(0, &i300);
  script({pick(a), L"", L"{dialog cancel}"});
  kved::clearTranscript();
  // The two arguments replace the default prompts, which is why the default's "dados." must be
  // absent below.
  ComplementaBarras(L"\nSelecione barras para complementar dados: ",
                    L"\nSelecione barras a serem removidas da seleção: ");
  EXPECT_FALSE(apagada(a));
  EXPECT_TRUE(membros().empty());
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(L"Selecione barras para complementar dados: "), std::wstring::npos) << t;
  EXPECT_EQ(t.find(L"dados."), std::wstring::npos) << t;
}

TEST_F(BarrasImportadasTest, LinesExtentsAndGroups) {
  ads_name e;
  ASSERT_EQ(DesenhaLinhaComando(AcGePoint3d(10, 20, 0), AcGePoint3d(110, -30, 0), e), RTNORM);
  resbuf* g = nullptr;
  ASSERT_TRUE(GetDxfGroup(e, 11, g));
  ASSERT_NE(g, nullptr);
  // One resbuf comes back, not a chain, and the caller releases it.
  EXPECT_EQ(g->rbnext, nullptr);
  EXPECT_EQ(g->resval.rpoint[0], 110);
  EXPECT_EQ(g->resval.rpoint[1], -30);
  acutRelRb(g);
  EXPECT_FALSE(GetDxfGroup(e, 40, g));
  // A line has no group 40; the failed lookup also resets g, which still held the released
  // pointer.
  EXPECT_EQ(g, nullptr);

  ExtensaoImportacao x;
  // Zoom is called while the extents are still empty, so it has to cope with having no points.
  x.Zoom();
  EXPECT_TRUE(x.Vazia());
  x.Inclui(AcGePoint3d(10, 20, 0));
  x.Inclui(AcGePoint3d(110, -30, 0));
  // Each axis keeps its own limits: minX 10 comes from the first point and minY -30 from the
  // second.
  EXPECT_EQ(x.minX, 10);
  EXPECT_EQ(x.maxX, 110);
  EXPECT_EQ(x.minY, -30);
  EXPECT_EQ(x.maxY, 20);
  x.Zoom();
}

}  // namespace
