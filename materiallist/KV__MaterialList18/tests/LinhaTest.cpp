/*
 * Checks one row of a material list by itself: the arithmetic between its count, weights, lengths
 * and painted area, the ownership of its texts, its binary record, and its links to marks in the
 * drawing. The first tests need only a row in memory. Those built on LinhaMarcas create mark
 * entities, because a row holds just their ids and has to open them to change their text or cut
 * the link. Records go through an in-memory filer that must be rewound between writing and
 * reading.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "MarcaTestSupport.h"

// Defines the class members that register TestMarca as a child of KvMarca. They may stand in only
// one source file of the program, or the linker meets them twice.
ACRX_DXF_DEFINE_MEMBERS(TestMarca, KvMarca, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KV_TESTMARCA, KvMaterialListTests)

namespace {

// The values agree with each other, 2 pieces of 15 weighing 30, so that a change in one column
// shows clearly in the others.
Linha sampleRow() { return Linha(L"P1", 2, L"W150", L"150x13", L"ACO", 3000, 15, 30, 0.8, L"obs"); }

// A new count scales the total and the area but not the unit weight: from 2 to 4 pieces, 30
// becomes 60 and 0.8 becomes 1.6. A new total is divided by the count, 90 / 4 = 22.5, and a new
// unit weight is multiplied by it, 20 x 2 = 40. Counts and total weights of zero and negative
// values are refused and change nothing.
TEST(Linha, Setters) {
  struct Case {
    const char* what;
    void (*change)(Linha&);
    int q;
    double unit, total, area;
  } cases[] = {
      {"count", [](Linha& r) { r.SetQuantidade(4); }, 4, 15, 60, 1.6},
      {"count then zero", [](Linha& r) { r.SetQuantidade(4), r.SetQuantidade(0); }, 4, 15, 60, 1.6},
      {"negative count", [](Linha& r) { r.SetQuantidade(-3); }, 2, 15, 30, 0.8},
      {"total", [](Linha& r) { r.SetQuantidade(4), r.SetPesoTotal(90); }, 4, 22.5, 90, 1.6},
      {"unit", [](Linha& r) { r.SetPesoUnitario(20); }, 2, 20, 40, 0.8},
      {"negative unit", [](Linha& r) { r.SetPesoUnitario(-1); }, 2, 15, 30, 0.8},
      {"zero total", [](Linha& r) { r.SetPesoTotal(0.0); }, 2, 15, 30, 0.8},
      {"area", [](Linha& r) { r.SetAreaPintura(2.5); }, 2, 15, 30, 2.5},
      {"negative area", [](Linha& r) { r.SetAreaPintura(-2.5); }, 2, 15, 30, 0.8},
  };
  for (const Case& c : cases) {
    // Every case starts from a new row, so no change carries over.
    Linha row = sampleRow();
    c.change(row);
    EXPECT_EQ(row.Quantidade(), c.q) << c.what;
    EXPECT_DOUBLE_EQ(row.PesoUnitario(), c.unit) << c.what;
    EXPECT_DOUBLE_EQ(row.PesoTotal(), c.total) << c.what;
    EXPECT_DOUBLE_EQ(row.AreaPintura(), c.area) << c.what;
  }
}

// A row starts with a count of 0, where scaling or dividing by the count has no meaning. The
// setters then store what they were given and leave the derived columns alone.
TEST(Linha, SettersOnARowWithoutPieces) {
  Linha row;
  row.SetAreaPintura(3);
  row.SetQuantidade(3);  // no old count to scale the area by
  EXPECT_EQ(row.Quantidade(), 3);
  EXPECT_DOUBLE_EQ(row.AreaPintura(), 3);
  EXPECT_DOUBLE_EQ(row.PesoTotal(), 0);

  Linha fresh;
  fresh.SetQuantidade(3);
  EXPECT_DOUBLE_EQ(fresh.AreaPintura(), 0);
  EXPECT_DOUBLE_EQ(fresh.PesoTotal(), 0);

  Linha none;
  none.SetPesoTotal(50);  // no division by a count of 0
  none.SetComprimentoTotal(100);
  EXPECT_DOUBLE_EQ(none.PesoTotal(), 50);
  // The total of 50 is kept although no unit weight can be worked out from it, so the two columns
  // need not agree while the count is 0.
  EXPECT_DOUBLE_EQ(none.PesoUnitario(), 0);
  EXPECT_DOUBLE_EQ(none.Comprimento(), 0);
  EXPECT_TRUE(std::isfinite(none.PesoUnitario()));

  Linha four = sampleRow();
  four.SetQuantidade(4);
  // The total length is spread over the pieces: 10000 / 4 = 2500.
  four.SetComprimentoTotal(10000);
  EXPECT_DOUBLE_EQ(four.Comprimento(), 2500);
  EXPECT_DOUBLE_EQ(four.comprimentoTotal(), 10000);
  four.SetComprimento(-1);
  EXPECT_DOUBLE_EQ(four.Comprimento(), 2500);
}

// Null and empty text are different values in memory, and str shows null as <null>. The
// constructor and setters copy what they get, so the caller may change or free its buffer
// afterwards.
TEST(Linha, TextColumnsAreOwnedCopies) {
  wchar_t item[] = L"P7";
  Linha row(item, 1, nullptr, L"", nullptr, 0, 0, 0, 0, nullptr);
  item[0] = L'X';
  EXPECT_EQ(str(row.Item()), L"P7");
  EXPECT_EQ(str(row.Perfil()), L"<null>");
  // The setter has to copy the new text before it frees the old one, since here both are the same
  // memory.
  row.SetItem(row.Item());  // its own buffer
  EXPECT_EQ(str(row.Item()), L"P7");
  row.SetItem(nullptr);
  EXPECT_EQ(str(row.Item()), L"<null>");

  // A shared buffer would let the change to the copy show up in row.
  Linha copy(row);
  copy.SetDimensoes(L"changed");
  EXPECT_EQ(str(row.Dimensoes()), L"");
  // -1 stands for a bar type that was never set.
  EXPECT_EQ(copy.tipoBarra(), -1);
  EXPECT_EQ(copy.version(), 3);
}

class LinhaMarcas : public MarcaTest {};

// A file record carries the marks in their order, while a copy record leaves them out. A copied
// row therefore does not lay claim to the marks of its source, but it does keep the bar type.
TEST_F(LinhaMarcas, RecordRoundTrip) {
  Linha row(L"P1", 2, L"W150", L"", L"ACO", 3000, 15, 30, 0.8, nullptr);
  row.setTipoBarra(KvObject::Diagonal);
  AcDbSoftPointerId ids[3] = {addMarca(), addMarca(), addMarca()};
  for (auto& id : ids) row.AddObjId(id);

  Linha fromFile;
  ASSERT_EQ(roundTrip(row, fromFile, AcDb::kFileFiler), Acad::eOk);
  EXPECT_EQ(str(fromFile.Item()), L"P1");
  EXPECT_EQ(str(fromFile.Dimensoes()), L"<null>");  // the empty text is not kept
  EXPECT_EQ(str(fromFile.Observacoes()), L"<null>");
  EXPECT_EQ(fromFile.Quantidade(), 2);
  EXPECT_DOUBLE_EQ(fromFile.AreaPintura(), 0.8);
  EXPECT_EQ(fromFile.tipoBarra(), KvObject::Diagonal);
  ASSERT_EQ(fromFile.marcas().length(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fromFile.marcas()[i], ids[i]);

  Linha fromCopy;
  ASSERT_EQ(roundTrip(row, fromCopy, AcDb::kCopyFiler), Acad::eOk);
  EXPECT_EQ(fromCopy.marcas().length(), 0);
  EXPECT_EQ(fromCopy.tipoBarra(), KvObject::Diagonal);
}

// Version 1 ends with the marks, version 2 adds one more reference, and neither has a bar type,
// which therefore reads as -1. The row remembers the version it was read with, yet writes itself
// as version 3.
TEST_F(LinhaMarcas, OlderRecordsReadAndAreWrittenAsCurrent) {
  for (Adesk::UInt16 version : {1, 2}) {
    kvdb::MemoryDwgFiler filer(AcDb::kFileFiler);
    AcDbSoftPointerId marca = addMarca();
    filer.writeUInt16(version);
    filer.writeString(L"C3");
    filer.writeInt32(5);
    filer.writeString(L"L2x2");
    filer.writeString(L"");
    filer.writeString(L"ACO");
    // Length, unit weight, total and area in the order of the record. 5 pieces of 3.5 make the
    // 17.5 checked below.
    for (double v : {1200.0, 3.5, 17.5, 1.25}) filer.writeDouble(v);
    filer.writeString(L"");
    filer.writeInt32(1);
    filer.writeSoftPointerId(marca);
    if (version >= 2) filer.writeSoftPointerId(marca);
    filer.rewind();

    Linha row;
    ASSERT_EQ(row.dwgInFields(&filer), Acad::eOk) << version;
    EXPECT_EQ(row.version(), version);
    EXPECT_EQ(row.tipoBarra(), -1);
    EXPECT_EQ(row.reservedRef(), version >= 2 ? AcDbObjectId(marca) : AcDbObjectId());
    EXPECT_DOUBLE_EQ(row.PesoTotal(), 17.5);
    EXPECT_EQ(row.marcas().length(), 1);

    kvdb::MemoryDwgFiler out(AcDb::kFileFiler);
    ASSERT_EQ(row.dwgOutFields(&out), Acad::eOk);
    out.rewind();
    Adesk::UInt16 written = 0;
    out.readUInt16(&written);
    EXPECT_EQ(written, 3);
    // Reading the version moved the filer on by one item, and the row must be read from the start.
    out.rewind();
    Linha again;
    ASSERT_EQ(again.dwgInFields(&out), Acad::eOk);
    EXPECT_EQ(str(again.Item()), L"C3");
    EXPECT_EQ(again.tipoBarra(), -1);
    EXPECT_EQ(again.reservedRef(), row.reservedRef());
    EXPECT_EQ(out.tell(), out.itemCount());  // every field, nothing left over
  }
}

TEST_F(LinhaMarcas, VersionZeroAndTruncatedRecords) {
  kvdb::MemoryDwgFiler zero(AcDb::kFileFiler);
  zero.writeUInt16(0);
  zero.rewind();
  Linha row = sampleRow();
  EXPECT_EQ(row.dwgInFields(&zero), Acad::eOk);
  EXPECT_EQ(str(row.Item()), L"P1");  // nothing more is read

  // Every cut of a version-3 record, including inside a huge mark count, fails cleanly.
  const AcDbSoftPointerId marca = addMarca();
  using Field = std::function<void(AcDbDwgFiler&)>;
  // One writer for each item in record order, so the first keep of them form a record cut at that
  // point.
  const std::vector<Field> fields = {
      [](AcDbDwgFiler& f) { f.writeUInt16(3); },
      [](AcDbDwgFiler& f) { f.writeString(L"P1"); },
      [](AcDbDwgFiler& f) { f.writeInt32(2); },
      [](AcDbDwgFiler& f) { f.writeString(L"W150"); },
      [](AcDbDwgFiler& f) { f.writeString(L"150x13"); },
      [](AcDbDwgFiler& f) { f.writeString(L"ACO"); },
      [](AcDbDwgFiler& f) { f.writeDouble(3000); },
      [](AcDbDwgFiler& f) { f.writeDouble(15); },
      [](AcDbDwgFiler& f) { f.writeDouble(30); },
      [](AcDbDwgFiler& f) { f.writeDouble(0.8); },
      [](AcDbDwgFiler& f) { f.writeString(L""); },
      [](AcDbDwgFiler& f) { f.writeInt32(0x7fffffff); },
      [&](AcDbDwgFiler& f) { f.writeSoftPointerId(marca); },
  };
  // Even the longest one fails, because its count promises far more marks than the single one that
  // follows. A row may hold that one mark afterwards, but it must not reserve room for the
  // promised number.
  for (size_t keep = 1; keep <= fields.size(); ++keep) {
    kvdb::MemoryDwgFiler cut(AcDb::kFileFiler);
    for (size_t i = 0; i < keep; ++i) fields[i](cut);
    cut.rewind();
    Linha read;
    EXPECT_NE(read.dwgInFields(&cut), Acad::eOk) << keep;
    EXPECT_LE(read.marcas().length(), 1) << keep;
  }
}

TEST_F(LinhaMarcas, UpdateAndUnlinkMarks) {
  const AcDbObjectId lista = addMarca();  // any object stands for the list
  Linha row = sampleRow();
  AcDbSoftPointerId ids[3] = {addMarca(L"old", lista), addMarca(L"old", lista),
                              addMarca(L"old", lista)};
  for (auto& id : ids) row.AddObjId(id);
  row.SetItem(L"P9");
  // Writes the row's item into the text of each linked mark.
  row.updateMarcas();
  for (auto& id : ids) EXPECT_EQ(textOf(id), L"P9");

  AcArray<AcDbObjectId> which;
  which.append(ids[1]);
  AcArray<AcDbObjectId> out;
  // Only the marks in which are taken out. The others keep their order, the removed id is added to
  // out, and the mark itself forgets its list.
  row.removerMarcas(&out, &which);
  ASSERT_EQ(row.marcas().length(), 2);
  EXPECT_EQ(row.marcas()[0], ids[0]);
  EXPECT_EQ(row.marcas()[1], ids[2]);
  ASSERT_EQ(out.length(), 1);
  EXPECT_EQ(out[0], ids[1]);
  EXPECT_TRUE(listaOf(ids[1]).isNull());
  EXPECT_EQ(listaOf(ids[0]), lista);

  // A mark that cannot be opened is dropped all the same; all go when which is null.
  AcDbEntity* gone = nullptr;
  ASSERT_EQ(acdbOpenObject(gone, ids[0], AcDb::kForWrite), Acad::eOk);
  gone->erase();
  gone->close();
  // Emptied so that the 2 below counts this call alone: the erased mark and the last live one.
  out.removeAll();
  row.removerMarcas(&out, nullptr);
  EXPECT_EQ(row.marcas().length(), 0);
  EXPECT_EQ(out.length(), 2);
  EXPECT_TRUE(listaOf(ids[2]).isNull());
}

}  // namespace
