/*
 * Checks the container behind a material list, whose entries are single rows or assemblies holding
 * rows of their own. Because an assembly takes one line for its header and one for each row, a
 * position can be counted by entry, by table line, or by row with the headers skipped, and much of
 * the code tests the passage between these. Most tests start from the list built by fill and then
 * insert, update, move or remove. The fixture tests add marks, whose erasure shrinks rows and can
 * take whole entries away. Binary records are written, damaged and read back.
 */
#include <cmath>
#include <string>

#include "KV__MaterialList18/ListEntry.h"
#include "MarcaTestSupport.h"
#include "ListRows.h"

namespace {

// [a1, V1{b1, b2}, c1]
void fill(ListEntry& list) {
  // Gives 3 entries and 5 lines, the figures the tests count from. A failed ASSERT leaves only
  // this function, so the calling test would go on with a partly filled list.
  Linha a1 = row(L"a1"), b1 = row(L"b1"), b2 = row(L"b2"), c1 = row(L"c1");
  ASSERT_EQ(list.InsertLinhaAt(a1, -1), Acad::eOk);
  ASSERT_EQ(list.InsertConjuntoAt(name(L"V1"), 2, -1), Acad::eOk);
  // The assembly is found although the case of its name differs.
  ASSERT_EQ(list.AddLinhaAtConjunto(name(L"v1"), b1, -1), Acad::eOk);
  ASSERT_EQ(list.AddLinhaAtConjunto(name(L"V1"), b2, -1), Acad::eOk);
  ASSERT_EQ(list.InsertLinhaAt(c1, -1), Acad::eOk);
}

std::wstring lineText(ListEntry& list, int line, int flag) {
  Linha out;
  if (list.GetLineOfTable(line, out, flag) != Acad::eOk) return L"<none>";
  return out.Item() ? out.Item() : out.Dimensoes();
}

TEST(ListEntry, Numberings) {
  ListEntry list;
  fill(list);
  EXPECT_EQ(list.NumEntries(), 3);
  EXPECT_EQ(list.NumLinhas(), 5);
  const wchar_t* full[] = {L"a1", L"V1", L"b1", L"b2", L"c1"};
  // Type 0 is a single row, 1 an assembly's header and 2 a row inside an assembly.
  const int types[] = {0, 1, 2, 2, 0};
  const int entries[] = {0, 1, 1, 1, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(lineText(list, i, 0), full[i]) << i;
    EXPECT_EQ(list.GetTypeOfLine(i), types[i]) << i;
    int entry = -1;
    EXPECT_EQ(list.GetEntryOfLine(i, entry), Acad::eOk);
    EXPECT_EQ(entry, entries[i]) << i;
  }
  const wchar_t* rows[] = {L"a1", L"b1", L"b2", L"c1"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lineText(list, i, 1), rows[i]) << i;
  // With the headers skipped only four lines are left, so 4 is already past the end.
  EXPECT_EQ(lineText(list, 4, 1), L"<none>");
  EXPECT_EQ(lineText(list, 5, 0), L"<none>");  // passes the range test, finds no line
  EXPECT_EQ(lineText(list, -1, 0), L"<none>");
  EXPECT_EQ(list.GetTypeOfLine(5), -1);

  Conjunto out;
  int pos = 0;
  EXPECT_EQ(list.GetTypeOfLine(3, out, &pos), 2);
  // The place is counted from the header as 0, so b2, the second row, gives 2. A single row gives
  // -1.
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(std::wstring(out.NomeConjunto()), L"V1");
  EXPECT_EQ(list.GetTypeOfLine(4, out, &pos), 0);
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(list.GetTypeOfEntry(1), 1);
  EXPECT_EQ(list.GetTypeOfEntry(3), -1);
  Linha single;
  // Asking for the wrong kind of entry is an error and not an empty result: entry 1 is an assembly
  // and entry 0 a single row.
  EXPECT_EQ(list.GetLinhaOnEntry(single, 1), Acad::eInvalidInput);
  EXPECT_EQ(list.GetConjuntoOnEntry(out, 0), Acad::eInvalidInput);
  EXPECT_EQ(list.GetConjuntoOnEntry(out, name(L"v1")), Acad::eOk);
  EXPECT_EQ(out.NumLinhas(), 2);
  // Names are compared whole, however long.
  EXPECT_EQ(list.GetConjuntoOnEntry(out, name(L"V1 and a name longer than thirty characters")),
            Acad::eInvalidInput);
}

TEST(ListEntry, InsertingAndNames) {
  ListEntry list;
  fill(list);
  Linha clash = row(L"A1");
  EXPECT_EQ(list.InsertLinhaAt(clash, -1), Acad::eDuplicateKey);
  // An item must be unique among the single rows only. Inside an assembly the same item is
  // allowed.
  EXPECT_EQ(list.AddLinhaAtConjunto(name(L"V1"), clash, -1), Acad::eOk);
  // An assembly name that is not found answers with the same code as a duplicate.
  EXPECT_EQ(list.AddLinhaAtConjunto(name(L"V9"), clash, -1), Acad::eDuplicateKey);
  EXPECT_EQ(list.InsertLinhaAt(&clash, 1), Acad::eOk);  // no check; placed first
  EXPECT_EQ(lineText(list, 0, 0), L"A1");
  Linha mid = row(L"m");
  // The list now reads A1, a1, V1, c1, so m lands between a1 and V1.
  EXPECT_EQ(list.InsertLinhaAt(mid, 2), Acad::eOk);  // gets index 2
  Linha got;
  list.GetLinhaOnEntry(got, 2);
  EXPECT_EQ(std::wstring(got.Item()), L"m");
  EXPECT_EQ(list.InsertLinhaAt(mid, 9), Acad::eInvalidInput);

  Linha unnamed = row(nullptr);
  unnamed.SetDimensoes(L"");
  // An assembly without a name is refused here, and InsertEmptyConjuntoAt is the way to get one
  // in.
  EXPECT_EQ(list.InsertConjuntoAt(unnamed, -1), Acad::eDuplicateKey);
  EXPECT_EQ(list.InsertEmptyConjuntoAt(unnamed, -1), Acad::eOk);
  EXPECT_EQ(list.InsertConjuntoAt(name(L"v1"), 1, -1), Acad::eDuplicateKey);
  EXPECT_EQ(list.NumEntries(), 6);
  // The single rows A1, a1, m and c1 make 4 lines, V1 with its three rows another 4, and the
  // unnamed header 1.
  EXPECT_EQ(list.NumLinhas(), 9);
}

TEST(ListEntry, RemovingLinesAndAssemblies) {
  ListEntry list;
  fill(list);
  ASSERT_EQ(list.InsertConjuntoAt(name(L"V2"), 1, -1), Acad::eOk);
  for (const wchar_t* item : {L"d1", L"d2", L"d3", L"d4"}) {
    Linha r = row(item);
    list.AddLinhaAtConjunto(name(L"V2"), r, -1);
  }
  // The five lines of fill, one header and four rows. Removing V2 must take all five of its lines
  // off the count.
  EXPECT_EQ(list.NumLinhas(), 10);
  EXPECT_EQ(list.RemoveConjunto(name(L"v2")), Acad::eOk);
  EXPECT_EQ(list.NumLinhas(), 5);
  EXPECT_EQ(list.NumEntries(), 3);
  EXPECT_EQ(list.RemoveConjunto(name(L"v2")), Acad::eDuplicateKey);

  EXPECT_EQ(list.RemoveLinha(1), Acad::eInvalidInput);  // a header line
  EXPECT_EQ(list.RemoveLinha(2), Acad::eOk);            // b1
  EXPECT_EQ(list.RemoveLinha(2), Acad::eOk);            // b2: the assembly stays
  EXPECT_EQ(list.NumEntries(), 3);
  EXPECT_EQ(list.NumLinhas(), 3);
  EXPECT_EQ(list.RemoveLinhaOnEntry(1), Acad::eInvalidInput);
  // The number is an entry, not a count of assemblies: entry 0 is the single row a1 and so is
  // refused.
  EXPECT_EQ(list.RemoveConjunto(0), Acad::eInvalidInput);
  EXPECT_EQ(list.RemoveLinhaOnEntry(0), Acad::eOk);
  EXPECT_EQ(lineText(list, 0, 0), L"V1");
}

class ListEntryMarcas : public MarcaTest {};

// Erasing a mark takes one piece from its row. The row goes with its last mark, and an assembly
// goes with its last row. An assembly that was empty from the start must not be swept away with
// them.
TEST_F(ListEntryMarcas, ErasedMarks) {
  ListEntry list;
  Linha three(L"t", 3, nullptr, nullptr, nullptr, 0, 10, 30, 3, nullptr);
  AcDbSoftPointerId t[3] = {addMarca(), addMarca(), addMarca()};
  for (auto& id : t) three.AddObjId(id);
  Linha only = row(L"o", 2, 5);
  AcDbSoftPointerId o = addMarca();
  only.AddObjId(o);
  Linha zero = row(L"z", 0);
  AcDbSoftPointerId z[2] = {addMarca(), addMarca()};
  for (auto& id : z) zero.AddObjId(id);
  list.InsertLinhaAt(three, -1);
  list.InsertLinhaAt(only, -1);
  list.InsertLinhaAt(zero, -1);
  ASSERT_EQ(list.InsertConjuntoAt(name(L"A"), 2, -1), Acad::eOk);
  Linha inA = row(L"a", 1, 7, 2);
  AcDbSoftPointerId a[2] = {addMarca(), addMarca()};
  for (auto& id : a) inA.AddObjId(id);
  list.AddLinhaAtConjunto(name(L"A"), inA, -1);
  ASSERT_EQ(list.InsertConjuntoAt(name(L"Empty"), 1, -1), Acad::eOk);

  AcDbObjectId id = t[0];
  list.MarcaIsErased(id);
  Linha got;
  list.GetLinhaOnEntry(got, 0);
  // From 3 pieces to 2, with total and area following in proportion: 30 to 20 and 3 to 2.
  EXPECT_EQ(got.Quantidade(), 2);
  EXPECT_DOUBLE_EQ(got.PesoTotal(), 20);
  EXPECT_DOUBLE_EQ(got.AreaPintura(), 2);
  EXPECT_EQ(got.marcas().length(), 2);

  id = o;  // the only mark: the row goes
  list.MarcaIsErased(id);
  id = z[0];  // no piece to lose: the row goes without dividing by 0
  list.MarcaIsErased(id);
  // What is left is the row t and the two assemblies.
  EXPECT_EQ(list.NumEntries(), 3);
  EXPECT_TRUE(std::isfinite(list.AreaPinturaTotal()));

  id = a[0];
  list.MarcaIsErased(id);
  Conjunto assembly;
  ASSERT_EQ(list.GetConjuntoOnEntry(assembly, name(L"A")), Acad::eOk);
  ASSERT_EQ(assembly.GetLinha(got, 0), Acad::eOk);
  // The row had a count of 1 with two marks. It stays at 1 and keeps its weight as long as one
  // mark remains.
  EXPECT_EQ(got.Quantidade(), 1);
  EXPECT_DOUBLE_EQ(got.PesoTotal(), 7);
  EXPECT_EQ(got.marcas().length(), 1);
  EXPECT_EQ(list.GetConjuntoOnEntry(assembly, name(L"Empty")), Acad::eOk);  // unrelated, kept

  id = a[1];  // the assembly loses its last row and goes; the unrelated one stays
  list.MarcaIsErased(id);
  EXPECT_EQ(list.GetConjuntoOnEntry(assembly, name(L"A")), Acad::eInvalidInput);
  EXPECT_EQ(list.GetConjuntoOnEntry(assembly, name(L"Empty")), Acad::eOk);
  EXPECT_EQ(list.NumEntries(), 2);
  // One line for t and one for the header of the empty assembly.
  EXPECT_EQ(list.NumLinhas(), 2);

  int line = -1;
  AcDbObjectId held = t[2];
  EXPECT_EQ(list.FindMarca(held, line), 1);
  EXPECT_EQ(line, 0);
}

TEST_F(ListEntryMarcas, RecordRoundTripAndDamage) {
  ListEntry list;
  fill(list);
  Linha unnamed = row(L"h");
  ASSERT_EQ(list.InsertEmptyConjuntoAt(unnamed, -1), Acad::eOk);
  Linha inside = row(L"a1");
  AcDbSoftPointerId m = addMarca();
  inside.AddObjId(m);
  ASSERT_EQ(list.AddLinhaAtConjunto(name(L"V1"), inside, -1), Acad::eOk);
  // The row clashing with a single row's Item and the unnamed assembly survive the record.
  kvdb::MemoryDwgFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(list.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  ListEntry read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.NumEntries(), 4);
  // V1 now has three rows, which makes four lines with its header. a1, c1 and the unnamed header
  // add three.
  EXPECT_EQ(read.NumLinhas(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(lineText(read, i, 0), lineText(list, i, 0)) << i;
  EXPECT_EQ(read.GetTypeOfEntry(3), 1);
  int line = -1;
  AcDbObjectId held = m;
  EXPECT_EQ(read.FindMarca(held, line), 1);
  EXPECT_EQ(line, 3);

  // Every item overwritten by one of a wrong kind, and every cut of the count, is refused.
  for (Adesk::Int64 at = 0; at < filer.itemCount(); ++at) {
    kvdb::MemoryDwgFiler bad(AcDb::kFileFiler);
    // The record is written anew each time so that only one item is wrong. Entries read before the
    // damage may stay in the list, hence an upper limit on their number and not zero.
    list.dwgOutFields(&bad);
    bad.seek(at, AcDb::kSeekFromStart);
    bad.writeBool(true);
    bad.rewind();
    ListEntry broken;
    EXPECT_NE(broken.dwgInFields(&bad), Acad::eOk) << at;
    EXPECT_LE(broken.NumEntries(), 4);
  }
  // The count promises over two thousand million entries. Reading has to stop at the first bad one
  // instead of trusting the count for its loop or its memory.
  kvdb::MemoryDwgFiler huge(AcDb::kFileFiler);
  huge.writeUInt16(1);
  huge.writeInt32(0x7fffffff);
  huge.writeInt32(7);  // an unknown kind has no body
  huge.rewind();
  ListEntry none;
  EXPECT_NE(none.dwgInFields(&huge), Acad::eOk);
  EXPECT_EQ(none.NumEntries(), 0);
}

}  // namespace

namespace {

TEST(ListEntry, UpdatesSwapsAndHandles) {
  ListEntry list;
  fill(list);
  Linha r = row(L"A1");
  // The last argument turns the check for duplicate items on. With 0, as two lines below, the same
  // row is accepted next to a1.
  EXPECT_EQ(list.UpdateLinhaOnEntry(r, 2, 1), Acad::eDuplicateKey);  // entry 0 has a1
  EXPECT_EQ(list.UpdateLinhaOnEntry(r, 1, 0), Acad::eInvalidInput);  // an assembly
  EXPECT_EQ(list.UpdateLinhaOnEntry(r, 2, 0), Acad::eOk);
  EXPECT_EQ(lineText(list, 4, 0), L"A1");

  wchar_t lower[] = L"v1";
  Linha b = row(L"b9");
  EXPECT_EQ(list.UpdateLinhaAtConjunto(lower, b, 1, 1), Acad::eOk);
  EXPECT_STREQ(lower, L"v1");
  EXPECT_EQ(list.NumLinhas(), 5);
  EXPECT_EQ(lineText(list, 2, 0), L"b9");

  Conjunto bigger(name(L"V1"), 4);
  for (const wchar_t* item : {L"x", L"y", L"z"}) {
    Linha x = row(item);
    bigger.AddLinhaAt(x, -1);
  }
  Conjunto wrongCase(name(L"v1"), 1);
  // Here the name must match in case as well, unlike in the lookups by name.
  EXPECT_EQ(list.UpdateConjuntoOnEntry(wrongCase, 0), Acad::eDuplicateKey);
  EXPECT_EQ(list.UpdateConjuntoOnEntry(bigger, 0), Acad::eOk);
  // Three rows take the place of two, so the line count has to grow from 5 to 6.
  EXPECT_EQ(list.NumLinhas(), 6);

  EXPECT_EQ(list.swapEntries(0, 1), Acad::eOk);
  EXPECT_EQ(lineText(list, 0, 0), L"V1");
  EXPECT_EQ(lineText(list, 4, 0), L"a1");
  EXPECT_EQ(list.swapEntries(1, 1), Acad::eNotApplicable);

  // A handle stands for one line, whether header or row, and must lead back to the same number.
  for (int line = 0; line < list.NumLinhas(); ++line)
    EXPECT_EQ(list.lineIndex(list.lineHandle(line)), line) << line;
  EXPECT_EQ(list.lineHandle(6), nullptr);
  int other = 0;
  // An unknown handle gives 0, which is also the number of the first line, so the result alone
  // does not prove that the handle was found.
  EXPECT_EQ(list.lineIndex(&other), 0);
}

TEST_F(ListEntryMarcas, MarksOnEntries) {
  ListEntry list;
  fill(list);
  // The marks start out linked to some object, so that the cleared link can be seen at the end.
  AcDbSoftPointerId first = addMarca(L"", db->modelSpaceId());
  AcDbSoftPointerId last = addMarca(L"", db->modelSpaceId());
  AcDbSoftPointerId single = addMarca(L"", db->modelSpaceId());
  // For an assembly the last argument picks the row: 0 is the first, b1, and -1 the last, b2.
  EXPECT_EQ(list.InsertMarcaIdOnEntry(1, first, 0), Acad::eOk);
  EXPECT_EQ(list.InsertMarcaIdOnEntry(1, last, -1), Acad::eOk);
  EXPECT_EQ(list.InsertMarcaIdOnEntry(2, single, 0), Acad::eOk);
  EXPECT_EQ(list.InsertMarcaIdOnEntry(4, single, 0), Acad::eInvalidInput);
  int line = -1;
  AcDbObjectId id = first;
  EXPECT_EQ(list.FindMarca(id, line), 1);
  EXPECT_EQ(line, 1);
  id = last;
  EXPECT_EQ(list.FindMarca(id, line), 1);
  EXPECT_EQ(line, 2);

  list.updateMarcas();
  EXPECT_EQ(textOf(first), L"b1");
  EXPECT_EQ(textOf(single), L"c1");
  AcArray<AcDbObjectId> removed;
  // A null filter unlinks every mark in the list, those inside assemblies included.
  list.desvinculaMarcas(&removed, nullptr);
  EXPECT_EQ(removed.length(), 3);
  EXPECT_TRUE(listaOf(last).isNull());
  id = single;
  EXPECT_EQ(list.FindMarca(id, line), 0);
}

}  // namespace

namespace {

// Joins the lines with blanks, headers shown by name, so that one string gives the whole order.
std::wstring allLines(ListEntry& list) {
  std::wstring out;
  for (int i = 0; i < list.NumLinhas(); ++i)
    out += (out.empty() ? L"" : L" ") + lineText(list, i, 0);
  return out;
}

// The arguments are the start, the distance and how many to move. A distance that is too long
// stops at the edge, so -5 from entry 2 puts c1 first. Moving a header line takes the whole
// assembly along, while a row inside one changes places within it. A distance of 0 or a start past
// the end leaves the order alone.
TEST(ListEntry, MovingEntriesAndLines) {
  struct Case {
    int (*change)(ListEntry&);
    int result;
    const wchar_t* after;
  } cases[] = {
      {[](ListEntry& l) { return l.moveEntries(0, 2, 1); }, Acad::eOk, L"V1 b1 b2 c1 a1"},
      {[](ListEntry& l) { return l.moveEntries(2, -5, 1); }, Acad::eOk, L"c1 a1 V1 b1 b2"},
      {[](ListEntry& l) { return l.moveEntries(0, 1, 2); }, Acad::eOk, L"c1 a1 V1 b1 b2"},
      {[](ListEntry& l) { return l.moveEntries(0, 0, 1); }, Acad::eInvalidInput, L"a1 V1 b1 b2 c1"},
      {[](ListEntry& l) { return l.moveEntries(3, 1, 1); }, Acad::eNotApplicable,
       L"a1 V1 b1 b2 c1"},
      {[](ListEntry& l) { return l.moveLines(1, 1, 1); }, Acad::eOk, L"a1 c1 V1 b1 b2"},
      {[](ListEntry& l) { return l.moveLines(2, 1, 1); }, Acad::eOk, L"a1 V1 b2 b1 c1"},
      {[](ListEntry& l) { return l.moveLines(5, 1, 1); }, Acad::eNotApplicable, L"a1 V1 b1 b2 c1"},
  };
  int i = 0;
  for (const Case& c : cases) {
    ListEntry list;
    fill(list);
    EXPECT_EQ(c.change(list), c.result) << i;
    EXPECT_EQ(allLines(list), c.after) << i;
    EXPECT_EQ(list.NumLinhas(), 5) << i++;
  }
}

}  // namespace

namespace {

// Assignment does not clear the target. It keeps A1 and adds the source's entries behind it,
// except a1, which clashes with A1 but for its case.
TEST(ListEntry, AssignmentAppendsAndLeavesClashesOut) {
  ListEntry source;
  fill(source);
  ListEntry target;
  Linha mine = row(L"A1");
  target.InsertLinhaAt(mine, -1);
  target = source;
  EXPECT_EQ(allLines(target), L"A1 V1 b1 b2 c1");
  EXPECT_EQ(target.NumEntries(), 3);
  // The form taking a pointer follows the same rule, so a second assignment adds nothing.
  target = &source;  // every entry clashes now
  EXPECT_EQ(target.NumLinhas(), 5);
}

}  // namespace
