/*
 * Tests an assembly: a header with a piece count and a name, and an ordered set of rows below it.
 * The first tests build assemblies with withRows, change them and compare the row order through
 * items. The ConjuntoMarcas tests use the MarcaTest fixture for marks in a drawing, and check what
 * happens to them when rows are removed, updated or written to a record.
 */
#include <string>
#include <vector>

#include "KV__MaterialList18/Conjunto.h"
#include "MarcaTestSupport.h"
#include "ListRows.h"

namespace {

// The rows' Items, blank-separated ("-" for a row without one).
std::wstring items(Conjunto& a) {
  std::wstring out;
  for (int i = 0; i < a.NumLinhas(); ++i) {
    Linha r;
    EXPECT_EQ(a.GetLinha(r, i), Acad::eOk);
    if (!out.empty()) out += L' ';
    out += r.Item() ? r.Item() : L"-";
  }
  return out;
}

// Adds each row at the end and expects success, so the names given must differ from one another.
Conjunto withRows(std::vector<const wchar_t*> names) {
  Conjunto a(const_cast<wchar_t*>(L"V1"), 1);
  for (const wchar_t* n : names) {
    Linha r = row(n);
    EXPECT_EQ(a.AddLinhaAt(r, -1), Acad::eOk);
  }
  return a;
}

// Positions count from 0 and name the place the new row takes: 2 puts x before r2. Both -1 and the
// row count append, and anything above the count is refused with the rows unchanged.
TEST(Conjunto, AddingAtPositions) {
  struct Case {
    std::vector<const wchar_t*> start;
    int pos;
    int result;
    const wchar_t* after;
  } cases[] = {
      {{}, -1, Acad::eOk, L"x"},
      {{}, 0, Acad::eOk, L"x"},
      {{}, 1, Acad::eInvalidInput, L""},
      {{L"r0", L"r1", L"r2"}, 0, Acad::eOk, L"x r0 r1 r2"},
      {{L"r0", L"r1", L"r2"}, 2, Acad::eOk, L"r0 r1 x r2"},
      {{L"r0", L"r1", L"r2"}, 3, Acad::eOk, L"r0 r1 r2 x"},
      {{L"r0", L"r1", L"r2"}, 4, Acad::eInvalidInput, L"r0 r1 r2"},
      {{L"r0", L"x"}, -1, Acad::eDuplicateKey, L"r0 x"},
      {{L"r0", L"X"}, -1, Acad::eOk, L"r0 X x"},  // exact comparison inside an assembly
      {{L"r0", nullptr, L"x"}, 1, Acad::eDuplicateKey, L"r0 - x"},  // past an item-less row
  };
  for (const Case& c : cases) {
    Conjunto a = withRows(c.start);
    Linha x = row(L"x");
    EXPECT_EQ(a.AddLinhaAt(x, c.pos), c.result) << c.after;
    EXPECT_EQ(items(a), c.after);
  }
  Conjunto a = withRows({nullptr});
  Linha none = row(nullptr);
  EXPECT_EQ(a.AddLinhaAt(&none, -1), Acad::eOk);  // rows without an Item never clash
  EXPECT_EQ(a.NumLinhas(), 2);
}

// The unit weight is the sum of the rows' total weights, 10 + 5 = 15, and the total is that times
// 2 pieces, 30. The area is (1 + 2) * 2 = 6, without the rows' own quantities.
TEST(Conjunto, HeaderTotals) {
  Conjunto a(const_cast<wchar_t*>(L"V1"), 2);
  Linha r1(L"a", 2, nullptr, nullptr, nullptr, 0, 5, 10, 1, nullptr);
  Linha r2(L"b", 1, nullptr, nullptr, nullptr, 0, 5, 5, 2, nullptr);
  a.AddLinhaAt(r1, -1);
  a.AddLinhaAt(r2, -1);
  EXPECT_DOUBLE_EQ(a.PesoUnitario(), 15);
  EXPECT_DOUBLE_EQ(a.PesoTotal(), 30);
  EXPECT_DOUBLE_EQ(a.AreaPintura(), 6);
  EXPECT_EQ(std::wstring(a.NomeConjunto()), L"V1");
  EXPECT_EQ(a.NumPecas(), 2);

  // The totals follow the removal: the second row alone leaves a weight of 5 and an area of 2 * 2
  // = 4.
  a.RemoveLinha(0);
  EXPECT_DOUBLE_EQ(a.PesoUnitario(), 5);
  EXPECT_DOUBLE_EQ(a.AreaPintura(), 4);
}

// In the reference form, position 0 is the header and rows count from 1. A header update brings in
// the quantity and the name but keeps the Item and Perfil set before. With a last argument of 1,
// an Item that another row already has is refused.
TEST(Conjunto, UpdatingRowsAndHeader) {
  Conjunto a = withRows({L"r0", L"r1", L"r2"});
  a.SetItem(L"H");
  a.SetPerfil(L"HP");
  Linha header(nullptr, 3, nullptr, L"V2", nullptr, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(a.UpdateLinhaAt(header, 0, 0), Acad::eOk);
  EXPECT_EQ(a.NumPecas(), 3);
  EXPECT_EQ(std::wstring(a.NomeConjunto()), L"V2");
  EXPECT_EQ(std::wstring(a.Item()), L"H");
  EXPECT_EQ(std::wstring(a.Perfil()), L"HP");

  struct Case {
    const wchar_t* item;
    int pos;
    int result;
    const wchar_t* after;
  } cases[] = {
      {L"r1", 2, Acad::eOk, L"r0 r1 r2"},  // its own Item
      {L"r0", 2, Acad::eDuplicateKey, L"r0 r1 r2"},
      {L"R0", 2, Acad::eOk, L"r0 R0 r2"},
      {L"y", 3, Acad::eOk, L"r0 r1 y"},
      {L"y", 4, Acad::eInvalidInput, L"r0 r1 r2"},
  };
  for (const Case& c : cases) {
    Conjunto b = withRows({L"r0", L"r1", L"r2"});
    Linha r = row(c.item);
    EXPECT_EQ(b.UpdateLinhaAt(r, c.pos, 1), c.result) << c.item << c.pos;
    EXPECT_EQ(items(b), c.after) << c.item << c.pos;
  }

  // The pointer form has no header case and may also save a row under its own Item.
  Conjunto b = withRows({L"r0", L"r1", L"r2"});
  // Position 2 is the second row, r1, so this Item clashes only with itself.
  Linha same = row(L"r1");
  EXPECT_EQ(b.UpdateLinhaAt(&same, 2, 1), Acad::eOk);
  // Here position 0 writes the first row, where the reference form would have changed the header.
  Linha first = row(L"f");
  EXPECT_EQ(b.UpdateLinhaAt(&first, 0, 1), Acad::eOk);
  Linha clash = row(L"f");
  EXPECT_EQ(b.UpdateLinhaAt(&clash, 3, 1), Acad::eDuplicateKey);
  EXPECT_EQ(items(b), L"f r1 r2");
  // With no row to write to, even position 0 is refused.
  Conjunto empty;
  EXPECT_EQ(empty.UpdateLinhaAt(&first, 0, 0), Acad::eInvalidInput);
}

// moveLines takes the first row, the distance and the number of rows. (1, 2, 1) takes r1 two
// places down, and (3, -3, 2) takes r3 and r4 to the top. A distance or number that is too large
// is cut to fit, as in (0, 9, 2), while a distance of 0, a number of 0 or a last row sent further
// down is refused.
TEST(Conjunto, SwappingAndMoving) {
  struct Case {
    int (*change)(Conjunto&);
    int result;
    const wchar_t* after;
  } cases[] = {
      {[](Conjunto& a) { return a.swapLines(0, 1); }, Acad::eOk, L"r1 r0 r2 r3 r4"},
      {[](Conjunto& a) { return a.swapLines(4, 1); }, Acad::eOk, L"r0 r4 r2 r3 r1"},
      {[](Conjunto& a) { return a.swapLines(2, 2); }, Acad::eNotApplicable, L"r0 r1 r2 r3 r4"},
      {[](Conjunto& a) { return a.swapLines(0, 5); }, Acad::eNotApplicable, L"r0 r1 r2 r3 r4"},
      {[](Conjunto& a) { return a.moveLines(1, 2, 1); }, Acad::eOk, L"r0 r2 r3 r1 r4"},
      {[](Conjunto& a) { return a.moveLines(3, -3, 2); }, Acad::eOk, L"r3 r4 r0 r1 r2"},
      {[](Conjunto& a) { return a.moveLines(0, 9, 2); }, Acad::eOk, L"r2 r3 r4 r0 r1"},
      {[](Conjunto& a) { return a.moveLines(3, 1, 9); }, Acad::eOk, L"r0 r1 r2 r3 r4"},
      {[](Conjunto& a) { return a.moveLines(1, 0, 1); }, Acad::eInvalidInput, L"r0 r1 r2 r3 r4"},
      {[](Conjunto& a) { return a.moveLines(5, 1, 1); }, Acad::eNotApplicable, L"r0 r1 r2 r3 r4"},
      {[](Conjunto& a) { return a.moveLines(4, 3, 1); }, Acad::eNotApplicable, L"r0 r1 r2 r3 r4"},
      {[](Conjunto& a) { return a.moveLines(1, 1, 0); }, Acad::eNotApplicable, L"r0 r1 r2 r3 r4"},
  };
  int i = 0;
  for (const Case& c : cases) {
    Conjunto a = withRows({L"r0", L"r1", L"r2", L"r3", L"r4"});
    EXPECT_EQ(c.change(a), c.result) << i;
    EXPECT_EQ(items(a), c.after) << i;
    EXPECT_EQ(a.NumLinhas(), 5) << i++;
  }
}

// A handle leads back to its row's index; an index past the end gives null and a foreign pointer
// gives -1. Reading a row at a negative position gives the first row, but one past the end is an
// error.
TEST(Conjunto, HandlesAndCopies) {
  Conjunto a = withRows({L"r0", L"r1"});
  EXPECT_EQ(a.lineIndex(a.lineHandle(1)), 1);
  EXPECT_EQ(a.lineHandle(2), nullptr);
  int other = 0;
  EXPECT_EQ(a.lineIndex(&other), -1);
  Linha out;
  EXPECT_EQ(a.GetLinha(out, 2), Acad::eInvalidInput);
  EXPECT_EQ(a.GetLinha(out, -4), Acad::eOk);
  EXPECT_EQ(std::wstring(out.Item()), L"r0");

  // The copy has rows of its own, so a row added to b doesn't show in a.
  Conjunto b(a);
  Linha extra = row(L"r2");
  b.AddLinhaAt(extra, -1);
  EXPECT_EQ(items(a), L"r0 r1");
  EXPECT_EQ(items(b), L"r0 r1 r2");

  // Assignment appends every row, clashes included, and keeps the target's own role.
  Conjunto c(const_cast<wchar_t*>(L"C"), 1);
  c.setTipoBarra(KvObject::Pilar);
  Conjunto dup = withRows({L"r0", L"r1"});
  Linha same = row(L"r0");
  // A last argument of 0 lets the clash through, giving the two equal rows that the assignment
  // must carry over.
  dup.UpdateLinhaAt(same, 2, 0);
  c = dup;
  EXPECT_EQ(items(c), L"r0 r0");
  EXPECT_EQ(std::wstring(c.NomeConjunto()), L"V1");
  EXPECT_EQ(c.tipoBarra(), KvObject::Pilar);
}

class ConjuntoMarcas : public MarcaTest {};

// Removal counts rows from 0, so the row count itself is already out of range. Only the marks held
// by the removed row are erased; keep belongs to no row and survives.
TEST_F(ConjuntoMarcas, RemovingARowErasesItsMarks) {
  Conjunto a = withRows({L"r0", L"r1", L"r2"});
  EXPECT_EQ(a.RemoveLinha(a.NumLinhas()), Acad::eInvalidInput);
  EXPECT_EQ(a.RemoveLinha(-1), Acad::eInvalidInput);
  Linha marked = row(L"m", 2);
  AcDbSoftPointerId m1 = addMarca(L"m"), m2 = addMarca(L"m"), keep = addMarca(L"k");
  marked.AddObjId(m1);
  marked.AddObjId(m2);
  ASSERT_EQ(a.AddLinhaAt(marked, 1), Acad::eOk);
  EXPECT_EQ(a.RemoveLinha(1), Acad::eOk);
  EXPECT_EQ(items(a), L"r0 r1 r2");
  EXPECT_EQ(textOf(m1), L"<gone>");
  EXPECT_EQ(textOf(m2), L"<gone>");
  EXPECT_EQ(textOf(keep), L"k");
}

TEST_F(ConjuntoMarcas, MarksOfEveryRowButNotOfTheHeader) {
  Conjunto a = withRows({L"r0", L"r1"});
  // The assembly has rows, so the mark gets the model space id, a ready non-null id in place of a
  // real list's.
  AcDbSoftPointerId own = addMarca(L"own", a.lineHandle(0) ? db->modelSpaceId() : AcDbObjectId());
  a.AddObjId(own);
  Linha r = row(L"r2");
  AcDbSoftPointerId m = addMarca(L"", db->modelSpaceId());
  r.AddObjId(m);
  a.AddLinhaAt(r, -1);
  // Writes each row's Item into its marks: the empty text of m becomes r2, while the header's own
  // mark keeps its text.
  a.updateMarcasNasLinhas();
  EXPECT_EQ(textOf(m), L"r2");
  EXPECT_EQ(textOf(own), L"own");
  AcArray<AcDbObjectId> removed;
  // Only the row's mark is reported and loses its list; the header's mark stays linked.
  a.removerMarcas(&removed, nullptr);
  EXPECT_EQ(removed.length(), 1);
  EXPECT_TRUE(listaOf(m).isNull());
  EXPECT_EQ(listaOf(own), db->modelSpaceId());
}

// Rows must survive the record even when their Items are equal, so reading can't refuse clashes as
// adding does.
TEST_F(ConjuntoMarcas, RecordKeepsEveryRow) {
  Conjunto a(const_cast<wchar_t*>(L"V1"), 2);
  for (const wchar_t* item : {L"a", L"b", L"c"}) {
    Linha r = row(item, 1, 10, 1);
    AcDbSoftPointerId m = addMarca();
    r.AddObjId(m);
    a.AddLinhaAt(&r, -1);
    r.SetItem(L"same");
    // Each row is added under an Item of its own and renamed here with the check off. Rows count
    // from 1 in this call, so the row count is the last row.
    a.UpdateLinhaAt(r, a.NumLinhas(), 0);
  }
  Conjunto read;
  ASSERT_EQ(roundTrip(a, read, AcDb::kFileFiler), Acad::eOk);
  EXPECT_EQ(items(read), L"same same same");
  EXPECT_EQ(std::wstring(read.NomeConjunto()), L"V1");
  // Three rows of 10 make 30 for one piece, and 60 for the 2 pieces.
  EXPECT_DOUBLE_EQ(read.PesoTotal(), 60);
  Linha first;
  read.GetLinha(first, 0);
  EXPECT_EQ(first.marcas().length(), 1);

  // A record written for copying brings the rows but leaves their marks out, unlike the file
  // record above.
  Conjunto copied;
  ASSERT_EQ(roundTrip(a, copied, AcDb::kCopyFiler), Acad::eOk);
  copied.GetLinha(first, 2);
  EXPECT_EQ(first.marcas().length(), 0);

  // A record cut short anywhere is refused without a crash.
  kvdb::MemoryDwgFiler whole(AcDb::kFileFiler);
  a.dwgOutFields(&whole);
  for (Adesk::Int64 keep = 0; keep < whole.itemCount(); ++keep) {
    kvdb::MemoryDwgFiler cut(AcDb::kFileFiler);
    a.dwgOutFields(&cut);
    // Overwrite the item at keep with one of a wrong kind: reading stops there.
    cut.seek(keep, AcDb::kSeekFromStart);
    cut.writeBool(true);
    cut.rewind();
    Conjunto broken;
    EXPECT_NE(broken.dwgInFields(&cut), Acad::eOk) << keep;
    // Rows read before the stop may remain, but never more than were written.
    EXPECT_LE(broken.NumLinhas(), 3);
  }
}

}  // namespace
