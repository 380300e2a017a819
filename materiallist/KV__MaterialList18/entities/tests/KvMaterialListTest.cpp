/*
 * Exercises the material list entity from building to erasing: rows, assemblies and marks are put
 * into a list, which is then sent through the DWG and DXF writers and readers, undone, transformed
 * or stripped of its marks. The fixture makes three marks in the drawing first, because a filled
 * list links to them by object id. Results are compared as flattened text, one piece per table
 * line, so a lost row, a wrong order or a missing mark shows up in a single string. Copies in a
 * second database are found through the handle of the original, and a list opened from a database
 * has to be closed before it is opened again for writing.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EntitiesFixture.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"
#include "dxf/DxfExchange.h"
#include "ge/AcGeMatrix3d.h"
#include "win/Crt.h"

namespace {

// Lets a literal be passed where the list calls take non-const text. The text behind the pointer
// must not be written to, since it is still a string literal.
wchar_t* name(const wchar_t* text) { return const_cast<wchar_t*>(text); }

// The total weight is derived from the other two arguments: row(L"b1", 2, 1.5) carries a unit
// weight of 1.5 and a total of 3.0. With the default unit of 0 the total is 0 too.
Linha row(const wchar_t* item, int q = 1, double unit = 0) {
  return Linha(item, q, L"L2x1/8", L"50x3", L"A36", 1000, unit, q * unit, 0.5, nullptr);
}

// Every table line's Item (the assembly name for a header), with its marks count.
std::wstring table(KvMaterialList* list) {
  std::wstring out;
  for (int i = 0; i < list->NumLinhas(); ++i) {
    Linha line;
    // A line that cannot be read ends the text with a marker, so the comparison fails and still
    // shows how far the list was good.
    if (list->GetLineOfTable(i, line, 0) != Acad::eOk) return out + L"<fail>";
    if (!out.empty()) out += L"|";
    // An assembly header has no Item of its own and keeps its name in Dimensoes. The list from
    // filled() therefore reads a1#1|V1|b1#2|b2, with no # part where a line has no marks.
    out += line.Item() != nullptr && line.Item()[0] != 0 ? line.Item() : line.Dimensoes();
    if (line.marcas().length() > 0) out += L"#" + std::to_wstring(line.marcas().length());
  }
  return out;
}

// A layout with recognisable values in the header, one column, one text style, the border and the
// scale. The 2.5 is the scale that later tests expect back from Escala.
ConfigListaMat layout() {
  ConfigListaMat c;
  std::wcscpy(c.m_cabecalho, L"LISTA DE MATERIAL");
  std::wcscpy(c.m_itens[3].m_titulo, L"SECAO");
  c.m_itens[3].m_largura = 31;
  c.m_itens[0].m_mostra = 0;
  c.m_textos[2].m_altura = 3.5;
  c.m_corBorda = 5;
  c.m_escala = 2.5;
  c.m_usaEscalaCota = 0;
  return c;
}

// Holds the marks that the lists link to. They are made in SetUp because filled() needs their ids,
// and more than one list in a test may point to the same marks.
class KvMaterialListTest : public EntitiesTest {
 protected:
  AcDbObjectId marca(const wchar_t* text) {
    AcGePoint3d a(0, 0, 0), b(5, 5, 0);
    return append(new KvMarca(a, b, text));
  }
  // [a1 (mark ma), V1 x3 {b1 (marks mb, mc), b2}]
  KvMaterialList* filled() {
    // The list is returned before it belongs to any drawing, so the caller must append it or hold
    // it in a smart pointer.
    AcGePoint3d at(10, 20, 0);
    ConfigListaMat c = layout();
    auto* list = new KvMaterialList(at, c);
    Linha a1 = row(L"a1", 1, 4.0), b1 = row(L"b1", 2, 1.5), b2 = row(L"b2");
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so cannot stand in
    // a function that returns a pointer. Position -1 puts the row at the end.
    EXPECT_EQ(list->InsertLinhaAt(a1, -1), Acad::eOk);
    EXPECT_EQ(list->InsertConjuntoAt(name(L"V1"), 3, -1), Acad::eOk);
    EXPECT_EQ(list->AddLinhaAtConjunto(name(L"V1"), b1, -1), Acad::eOk);
    EXPECT_EQ(list->AddLinhaAtConjunto(name(L"V1"), b2, -1), Acad::eOk);
    AcDbSoftPointerId m[] = {ma, mb, mc};
    // The first argument counts entries and the last one rows inside the entry: 0 is the single
    // row a1, while 1 is the assembly V1, whose row 0 is b1. An assembly is one entry however many
    // rows it has.
    EXPECT_EQ(list->InsertMarcaIdOnEntry(0, m[0], 0), Acad::eOk);
    EXPECT_EQ(list->InsertMarcaIdOnEntry(1, m[1], 0), Acad::eOk);
    EXPECT_EQ(list->InsertMarcaIdOnEntry(1, m[2], 0), Acad::eOk);
    return list;
  }
  void SetUp() override {
    EntitiesTest::SetUp();
    ma = marca(L"a1");
    mb = marca(L"b1");
    mc = marca(L"b1");
  }
  // ma is linked to a1, while mb and mc are both linked to b1.
  AcDbObjectId ma, mb, mc;
};

// The first layout is the one read back and the second the one expected. With widthsAsIntegers the
// expected width is cut to a whole number, so 31.75 would have to come back as 31. The character
// widths and the two flags for profiles and assemblies are not compared here; the DXF round trip
// checks those itself.
void expectLayout(const ConfigListaMat& a, const ConfigListaMat& b, bool widthsAsIntegers) {
  EXPECT_EQ(std::wstring(a.m_cabecalho), b.m_cabecalho);
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i) {
    EXPECT_EQ(std::wstring(a.m_itens[i].m_titulo), b.m_itens[i].m_titulo) << i;
    EXPECT_EQ(a.m_itens[i].m_mostra, b.m_itens[i].m_mostra) << i;
    EXPECT_EQ(a.m_itens[i].m_tipo, b.m_itens[i].m_tipo) << i;
    const double w =
        widthsAsIntegers ? static_cast<int>(b.m_itens[i].m_largura) : b.m_itens[i].m_largura;
    EXPECT_EQ(a.m_itens[i].m_largura, w) << i;
  }
  for (int i = 0; i < 4; ++i) {
    // The drawing form names the style by its record, whose name may differ in case.
    EXPECT_EQ(_wcsicmp(a.m_textos[i].m_estilo, b.m_textos[i].m_estilo), 0) << i;
    EXPECT_EQ(a.m_textos[i].m_altura, b.m_textos[i].m_altura) << i;
    EXPECT_EQ(a.m_textos[i].m_cor, b.m_textos[i].m_cor) << i;
  }
  EXPECT_EQ(a.m_corBorda, b.m_corBorda);
  EXPECT_EQ(a.m_escala, b.m_escala);
  EXPECT_EQ(a.m_usaCabecalho, b.m_usaCabecalho);
}

}  // namespace

TEST_F(KvMaterialListTest, ClassAndDefaults) {
  AcRxClass* cls = KvMaterialList::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->dxfName(), L"KV__MATERIAL_LIST");
  EXPECT_EQ(cls->myParent(), AcDbEntity::desc());
  KvMaterialList list;
  double escala = 0;
  list.Escala(escala);
  EXPECT_EQ(escala, 1.0);
  EXPECT_EQ(list.NumEntries(), 0);
  AcGePoint3d at(1, 2, 3);
  ConfigListaMat c = layout();
  KvMaterialList placed(at, c);
  placed.Escala(escala);
  EXPECT_EQ(escala, 2.5);
  AcGePoint3d start;
  placed.StartPt(start);
  EXPECT_EQ(start, at);
  wchar_t empty[] = L"";
  // An assembly needs a name. An empty and a null one are refused with the same status as a
  // duplicate, and the list must be left without an entry.
  EXPECT_EQ(placed.InsertConjuntoAt(empty, 2, -1), Acad::eDuplicateKey);
  EXPECT_EQ(placed.InsertConjuntoAt(nullptr, 2, -1), Acad::eDuplicateKey);
  EXPECT_EQ(placed.NumEntries(), 0);
}

TEST_F(KvMaterialListTest, DwgRoundTripKeepsRowsAssembliesAndLayout) {
  const AcDbObjectId id = append(filled());
  const std::wstring expected = L"a1#1|V1|b1#2|b2";
  ConfigListaMat before;
  {
    KvMaterialList* list = nullptr;
    ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(table(list), expected);
    list->Config(before);
    // The whole content, clashing items as well.
    ListEntry copy;
    EXPECT_EQ(list->Entries(copy), Acad::eOk);
    // Table lines count the assembly header as well: a1, V1, b1 and b2 make 4, from only two
    // entries.
    EXPECT_EQ(copy.NumLinhas(), 4);
    Linha first;
    copy.GetLineOfTable(0, first, 0);
    EXPECT_EQ(first.marcas().length(), 1);
    list->close();
  }
  const std::wstring file = (std::filesystem::path(kvwin::stateDir()) / "lista.kvd").wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  // Built without a default drawing, because readDwgFile fills a database that must still be
  // empty.
  AcDbDatabase other(false, true);
  ASSERT_EQ(other.readDwgFile(file.c_str()), Acad::eOk);
  AcDbObjectId copyId;
  // Object ids belong to one database, but handles are stored in the file, so the handle leads to
  // the copy. The false means that a missing object is an error and no new id is made for it.
  ASSERT_EQ(other.getAcDbObjectId(copyId, false, id.handle()), Acad::eOk);
  KvMaterialList* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, copyId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(table(copy), expected);
  ConfigListaMat after;
  copy->Config(after);
  expectLayout(after, before, false);
  double escala = 0;
  copy->Escala(escala);
  EXPECT_EQ(escala, 2.5);
  AcGePoint3d start;
  copy->StartPt(start);
  EXPECT_EQ(start, AcGePoint3d(10, 20, 0));
  copy->close();
}

TEST_F(KvMaterialListTest, AWholeContentSetOnAnotherListKeepsEveryRowAndMark) {
  const AcDbObjectId id = append(filled());
  const AcDbObjectId otherId = append(new KvMaterialList);
  ListEntry content;
  {
    KvMaterialList* list = nullptr;
    ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(list->Entries(content), Acad::eOk);
    list->close();
  }
  KvMaterialList* other = nullptr;
  ASSERT_EQ(acdbOpenObject(other, otherId, AcDb::kForWrite), Acad::eOk);
  // The source list is closed by now, so the content has to carry its rows and mark ids by itself.
  EXPECT_EQ(other->setEntries(content), Acad::eOk);
  EXPECT_EQ(table(other), L"a1#1|V1|b1#2|b2");
  other->close();
}

TEST_F(KvMaterialListTest, OtherRecordVersions) {
  KvMaterialList source;
  // Version 0: nothing past the entity part; a newer one is refused.
  for (const Adesk::UInt16 version : {0, 3}) {
    kvdb::MemoryDwgFiler filer;
    // The entity's own part comes first in the record, ahead of the version number, so it has to
    // be written before the fields made by hand.
    source.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(version);
    // Stands where a known version has its scale. Neither record may take it over: the target has
    // to keep its default of 1.0.
    filer.writeDouble(9.0);
    filer.rewind();
    KvMaterialList target;
    // eMakeMeProxy tells the host to keep the object as a proxy, so data of a newer version is not
    // read by the wrong rules.
    EXPECT_EQ(target.dwgInFields(&filer), version == 0 ? Acad::eOk : Acad::eMakeMeProxy);
    double escala = 0;
    target.Escala(escala);
    EXPECT_EQ(escala, 1.0) << version;
  }

  // Version 1: the old layout as one 1232-byte block of 8-bit texts and integer widths.
  unsigned char block[KvMaterialList::kTamLayoutV1] = {};
  // Copies a value's raw bytes to an offset. The type of the argument decides how many bytes are
  // written, which is why the calls below cast: 2 for a UInt16, 4 for an Int32, 8 for a double.
  auto put = [&block](size_t offset, const auto& value) {
    std::memcpy(block + offset, &value, sizeof value);
  };
  const char* estilos[] = {"CAB", "ROD", "CONJ", "LIN"};
  // Four text styles of 120 bytes each, with the name at 0, the height at 104 and the colour at
  // 112. For i = 1 that puts "ROD" at 120, 2.5 at 224 and 2 at 232.
  for (int i = 0; i < 4; ++i) {
    std::strcpy(reinterpret_cast<char*>(block + 120 * i), estilos[i]);
    put(120 * i + 104, 1.5 + i);
    put(120 * i + 112, static_cast<Adesk::UInt16>(i + 1));
  }
  // The columns start at 480, right after the 4 * 120 bytes of styles, and take 56 bytes each, so
  // that 11 of them end at 1096. For i = 2 the title "COL2" is at 592, the show flag is 0, the
  // type 9 and the width 12. The types run backwards so that a reader mixing up type and index is
  // caught.
  for (int i = 0; i < 11; ++i) {
    const std::string title = "COL" + std::to_string(i);
    std::strcpy(reinterpret_cast<char*>(block + 480 + 56 * i), title.c_str());
    put(480 + 56 * i + 40, static_cast<Adesk::Int32>(i % 2));
    put(480 + 56 * i + 44, static_cast<Adesk::Int32>(11 - i));
    put(480 + 56 * i + 48, static_cast<Adesk::Int32>(10 + i));
    put(480 + 56 * i + 52, static_cast<Adesk::Int32>(3));
  }
  put(1096, static_cast<Adesk::Int32>(1));
  std::strcpy(reinterpret_cast<char*>(block + 1100), "LISTA \xC9");  // an 8-bit accent
  put(1200, static_cast<Adesk::Int32>(1));
  put(1204, static_cast<Adesk::Int32>(0));
  put(1208, static_cast<Adesk::Int32>(0));
  put(1212, static_cast<Adesk::Int32>(1));
  put(1216, 4.0);
  put(1224, static_cast<Adesk::UInt16>(7));
  put(1228, static_cast<Adesk::Int32>(1));

  kvdb::MemoryDwgFiler filer;
  source.AcDbEntity::dwgOutFields(&filer);
  filer.writeUInt16(1);
  // Differs from the 4.0 inside the block on purpose of the check below: m_escala has to come from
  // the block, not from this leading value.
  filer.writeDouble(3.0);
  // The four points are all different, so that the check on EndPtLd can tell which one was taken:
  // the last, (3, 3, 0).
  for (int i = 0; i < 4; ++i) filer.writePoint3d(AcGePoint3d(i, i, 0));
  filer.writeBytes(block, sizeof block);
  // The style ids are null, so the style names expected below can only come from the texts in the
  // block.
  for (int i = 0; i < 4; ++i) filer.writeHardPointerId(AcDbHardPointerId());
  filer.writePoint3d(AcGePoint3d());
  filer.writeDouble(2.0);
  filer.writeDouble(100.0);
  for (int i = 0; i < 5; ++i) filer.writeVector3d(AcGeVector3d(1, 0, 0));
  ListEntry rows;
  Linha r = row(L"p1");
  rows.InsertLinhaAt(r, -1);
  // The rows close the record. If the reader took one field too many or too few before them, p1
  // would not come back.
  rows.dwgOutFields(&filer);
  filer.rewind();
  KvMaterialList target;
  ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
  ConfigListaMat c;
  target.Config(c);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::wstring(c.m_textos[i].m_estilo),
              std::wstring(estilos[i], estilos[i] + std::strlen(estilos[i])));
    EXPECT_EQ(c.m_textos[i].m_altura, 1.5 + i);
    EXPECT_EQ(c.m_textos[i].m_cor, i + 1);
  }
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(std::wstring(c.m_itens[i].m_titulo), L"COL" + std::to_wstring(i));
    EXPECT_EQ(c.m_itens[i].m_mostra, i % 2);
    EXPECT_EQ(c.m_itens[i].m_tipo, 11 - i);
    // The old form holds whole numbers and the layout a double, so 10 + i has to arrive unchanged
    // as 10.0 + i.
    EXPECT_EQ(c.m_itens[i].m_largura, 10.0 + i);
  }
  // The single byte C9 has to widen to U+00C9. Read as UTF-8 it would be an unfinished character,
  // so the old texts need a one-byte code page.
  EXPECT_EQ(std::wstring(c.m_cabecalho), L"LISTA \u00C9");
  EXPECT_EQ(c.m_escala, 4.0);
  EXPECT_EQ(c.m_corBorda, 7);
  EXPECT_EQ(c.m_perfilComDimensoes, 1);
  EXPECT_EQ(c.m_multiplicaConjunto, 1);
  EXPECT_EQ(table(&target), L"p1");
  AcGePoint3d end;
  target.EndPtLd(end);
  EXPECT_EQ(end, AcGePoint3d(3, 3, 0));
}

namespace {

// Every column, the bar role and the marks (by handle) of each table line of a list.
std::vector<std::wstring> lines(AcDbObjectId id) {
  std::vector<std::wstring> out;
  KvMaterialList* list = nullptr;
  // A list that cannot be opened gives the same empty result as a list without rows. Callers need
  // a check of their own to tell the two apart, such as the row count of 6 in the DXF round trip.
  if (acdbOpenObject(list, id, AcDb::kForRead) != Acad::eOk) return out;
  // A null text becomes a bare dash and an empty one a pair of quotes, so a reader that turns one
  // into the other is noticed.
  auto text = [](const wchar_t* t) { return t != nullptr ? std::wstring(L"'") + t + L"'" : L"-"; };
  for (int i = 0; i < list->NumLinhas(); ++i) {
    Linha l;
    if (list->GetLineOfTable(i, l, 0) != Acad::eOk) {
      out.push_back(L"<fail>");
      continue;
    }
    wchar_t numbers[200];
    // 17 significant digits are enough to tell any two different doubles apart, so equal text
    // means that the numbers came back exactly.
    swprintf(numbers, 200, L" %d %.17g %.17g %.17g %.17g %d", l.Quantidade(), l.Comprimento(),
             l.PesoUnitario(), l.PesoTotal(), l.AreaPintura(), static_cast<int>(l.tipoBarra()));
    std::wstring line = text(l.Item()) + text(l.Perfil()) + text(l.Dimensoes()) +
                        text(l.Material()) + text(l.Observacoes()) + numbers;
    for (int m = 0; m < l.marcas().length(); ++m) {
      // Room for the 16 hexadecimal digits of a handle and the terminator. Handles are used
      // because the object ids of the two databases would differ.
      wchar_t handle[17];
      l.marcas()[m].handle().getIntoAsciiBuffer(handle);
      line += L" #" + std::wstring(handle);
    }
    out.push_back(line);
  }
  list->close();
  return out;
}

// Whether the object carries the drawing's list reactor as a persistent reactor.
bool carriesEntityReator(const AcDbObject* object) {
  // An object without reactors may return a null array, which the loop condition takes as nothing
  // found.
  const AcDbVoidPtrArray* reactors = object->reactors();
  for (int i = 0; reactors != nullptr && i < reactors->length(); ++i) {
    // The array mixes plain pointers to transient reactors with tagged ids of persistent ones.
    // Only the tagged kind can be turned into an object id, so this test has to come before the
    // conversion.
    if (!acdbIsPersistentReactor((*reactors)[i])) continue;
    AcDbObject* reactor = nullptr;
    if (acdbOpenObject(reactor, acdbPersistentReactorObjectId((*reactors)[i]), AcDb::kForRead) !=
        Acad::eOk)
      continue;
    // The answer is taken before close, after which the reactor pointer must not be used.
    const bool found = std::wstring(reactor->isA()->name()) == L"KV__EntityReator";
    reactor->close();
    if (found) return true;
  }
  return false;
}

// Weight and painting area, summed from a copy of the entries after the list is closed. A list
// that cannot be opened gives -1 for both.
std::pair<double, double> totals(AcDbObjectId id) {
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, id, AcDb::kForRead) != Acad::eOk) return {-1, -1};
  ListEntry entries;
  list->Entries(entries);
  list->close();
  return {entries.PesoTotal(), entries.AreaPinturaTotal()};
}

// The list's record in a DXF text, up to the next object.
std::string listRecord(const std::string& dxf) {
  // The name alone would also match the class's entry in the CLASSES section. Asking for group 5,
  // the handle, right after it finds the entity itself. The record ends before the next group 0,
  // which starts another object.
  const size_t at = dxf.find("KV__MATERIAL_LIST\r\n  5\r\n");
  if (at == std::string::npos) return {};
  return dxf.substr(at, dxf.find("\r\n  0\r\n", at) - at);
}

}  // namespace

// A list of varied rows through the host's DXF writer and reader: the whole layout, every
// column, the bar roles, the marks and the totals come back, and the marks point to the list
// again.
TEST_F(KvMaterialListTest, DxfRoundTripKeepsLayoutRowsTotalsAndMarks) {
  KvMaterialList* list = filled();
  // Text meant to trip a reader or writer: commas, semicolons, quotes, accents and characters
  // outside any one-byte code page, with a quantity of 0.
  Linha texts(L"c,1", 0, L"W 200×15, \"A\"", L"ø12; 1,5", L"ASTM A572 — Grau 50", 0, 0, 0, 0,
              L"Nervura, çã 日本 ;");
  texts.setTipoBarra(static_cast<KvObject::TipoBarra>(3));
  // The numeric extremes: the largest 32-bit quantity, a very small unit weight, a very large
  // area, and null texts. The total is 2147483647 * 1e-7, about 214.748, which needs all its
  // digits to compare equal.
  Linha large(L"d1", 2147483647, nullptr, nullptr, nullptr, 123456789.125, 1e-7, 2147483647 * 1e-7,
              1e12, nullptr);
  EXPECT_EQ(list->InsertLinhaAt(texts, -1), Acad::eOk);
  EXPECT_EQ(list->InsertLinhaAt(large, -1), Acad::eOk);
  {
    // What the layout holds past the groups of its first form.
    ConfigListaMat c;
    list->Config(c);
    // A fraction, so that a width stored only as a whole number would come back as 31 and fail.
    c.m_itens[3].m_largura = 31.75;
    c.m_itens[5].m_larguraChars = 17;
    // layout() does not set these two flags, so turning them over moves them away from what a
    // fresh layout holds. A reader that skipped them would then show a difference.
    c.m_perfilComDimensoes = 1 - c.m_perfilComDimensoes;
    c.m_multiplicaConjunto = 1 - c.m_multiplicaConjunto;
    list->setConfig(c);
  }
  const AcDbObjectId id = append(list);
  // filled() links the list to its marks only. The way back, from mark to list, needs the list's
  // id and so has to wait until the list is in the drawing.
  for (const AcDbObjectId& m : {ma, mb, mc}) {
    KvMarca* mark = nullptr;
    ASSERT_EQ(acdbOpenObject(mark, m, AcDb::kForWrite), Acad::eOk);
    mark->setListaDeMaterial(AcDbSoftPointerId(id));
    mark->close();
    EXPECT_EQ(AddPersistentReactorToEnt(m), Acad::eOk);
  }
  EXPECT_EQ(AddPersistentReactorToEnt(id), Acad::eOk);
  ConfigListaMat before;
  {
    KvMaterialList* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    open->Config(before);
    open->close();
  }
  const std::vector<std::wstring> rows = lines(id);
  // a1, V1, b1, b2 and the two rows added above. Without this check two failed reads, both empty,
  // would compare as equal.
  ASSERT_EQ(rows.size(), 6u);

  std::string dxf;
  ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);
  AcDbDatabase other(true, true);
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(&other, dxf, &report), Acad::eOk) << report.error;
  // gtest evaluates the streamed part only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(report.repairs.empty()) << report.repairs.front();
  AcDbObjectId copyId;
  ASSERT_EQ(other.getAcDbObjectId(copyId, false, id.handle()), Acad::eOk);
  EXPECT_EQ(lines(copyId), rows);
  EXPECT_EQ(totals(copyId), totals(id));
  KvMaterialList* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, copyId, AcDb::kForRead), Acad::eOk);
  // Entries, not table lines: a1, V1 with its two rows, and the two added rows.
  EXPECT_EQ(copy->NumEntries(), 4);
  int line = -1;
  AcDbObjectId mark;
  ASSERT_EQ(other.getAcDbObjectId(mark, false, mc.handle()), Acad::eOk);
  // mc hangs on b1, so the entry found is 1, the assembly. The line given back is also 1, although
  // InsertMarcaIdOnEntry was given 0 for this row: the two calls do not count alike.
  EXPECT_EQ(copy->FindMarca(mark, line), 1);
  EXPECT_EQ(line, 1);
  ConfigListaMat after;
  copy->Config(after);
  expectLayout(after, before, false);
  EXPECT_EQ(after.m_perfilComDimensoes, before.m_perfilComDimensoes);
  EXPECT_EQ(after.m_multiplicaConjunto, before.m_multiplicaConjunto);
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i)
    EXPECT_EQ(after.m_itens[i].m_larguraChars, before.m_itens[i].m_larguraChars) << i;
  double escala = 0;
  copy->Escala(escala);
  EXPECT_EQ(escala, 2.5);
  AcGePoint3d start;
  copy->StartPt(start);
  EXPECT_EQ(start, AcGePoint3d(10, 20, 0));
  EXPECT_TRUE(carriesEntityReator(copy));
  copy->close();
  for (const AcDbObjectId& m : {ma, mb, mc}) {
    AcDbObjectId read;
    ASSERT_EQ(other.getAcDbObjectId(read, false, m.handle()), Acad::eOk);
    KvMarca* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, read, AcDb::kForRead), Acad::eOk);
    // Has to be the id in the new database, which shows that the stored handle was resolved there.
    EXPECT_EQ(back->listaDeMaterial(), copyId);
    EXPECT_TRUE(carriesEntityReator(back));
    back->close();
  }
  // Written again, the record is the same, group for group.
  std::string again;
  ASSERT_EQ(kvdxf::writeDxf(&other, again), Acad::eOk);
  EXPECT_EQ(listRecord(again), listRecord(dxf));
}

// Another program's reader takes a drawing with a filled list: ezdxf's read and audit find
// nothing wrong. Skipped where ezdxf is not installed, except in CI.
TEST_F(KvMaterialListTest, DxfWithRowsPassesAnotherReader) {
  std::unique_ptr<KvMaterialList> list(filled());
  Linha texts(L"c,1", 0, L"W 200×15", L"ø12; 1,5", nullptr, 0, 0, 0, 0, L"çã 日本, ;");
  list->InsertLinhaAt(texts, -1);
  // The smart pointer gives the list up here, as the drawing takes it over.
  append(list.release());
  const std::string file = (std::filesystem::path(kvwin::stateDir()) / "rows.dxf").string();
  ASSERT_EQ(kvdxf::writeDxfFile(db, std::wstring(file.begin(), file.end()).c_str()), Acad::eOk);
  const std::string log = file + ".log";
  // The system's interpreter first: that is where the distribution's ezdxf is.
  const std::string python =
      std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  // The script tells its results apart by exit code: 77 when ezdxf cannot be imported, 1 when the
  // audit has errors, 0 otherwise. It uses single quotes inside because the shell receives it in
  // double quotes, and its messages go to the log, which is shown when a check fails.
  const std::string command =
      python +
      " -c \"import sys\ntry:\n import ezdxf\nexcept ImportError:\n sys.exit(77)\n"
      "doc = ezdxf.readfile(sys.argv[1])\naudit = doc.audit()\n"
      "for e in audit.errors: print('audit error:', e.message)\n"
      "print(len(doc.modelspace().query('KV__MATERIAL_LIST')), 'list(s)')\n"
      "sys.exit(1 if audit.has_errors else 0)\" '" +
      file + "' > '" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // std::system returns a wait status, not the exit code itself. An interpreter stopped by a
  // signal becomes -1, which counts as a failure and not as a missing package.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // 127 is the shell's answer when the command is not found, here when there is no python3 at all.
  if (code == 77 || code == 127) {
    // The failure is recorded before the skip, and gtest reports a test that has both as failed.
    if (std::getenv("CI")) ADD_FAILURE() << "ezdxf (python3-ezdxf) is required in CI";
    GTEST_SKIP() << "ezdxf is not installed";
  }
  EXPECT_EQ(code, 0) << output;
  // A reader that dropped the list altogether could still exit with 0, so the count is checked
  // too.
  EXPECT_NE(output.find("1 list(s)"), std::string::npos) << output;
}

// A file written before rows and a mark's list were filed: the list reads empty and the marks
// unlinked, with nothing to report.
TEST_F(KvMaterialListTest, DxfRecordWithoutRowsReadsAsAnEmptyList) {
  const AcDbObjectId id = append(filled());
  {
    KvMarca* mark = nullptr;
    ASSERT_EQ(acdbOpenObject(mark, ma, AcDb::kForWrite), Acad::eOk);
    mark->setListaDeMaterial(AcDbSoftPointerId(id));
    mark->close();
  }
  std::string dxf;
  ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);
  const size_t at = dxf.find("KV__MATERIAL_LIST\r\n  5\r\n");
  ASSERT_NE(at, std::string::npos);
  // The search for group 90 starts at the list's own subclass marker, so a 90 in the entity part
  // before it cannot match. This group counts the entries and opens the row data.
  const size_t rows = dxf.find("\r\n 90\r\n", dxf.find("\r\nKvMaterialList\r\n", at));
  ASSERT_NE(rows, std::string::npos);
  // Removes the rest of the record but leaves the line break and group 0 of the next object, so
  // the file stays well formed.
  dxf.erase(rows, dxf.find("\r\n  0\r\n", rows) - rows);
  for (size_t marker = dxf.find("\r\nKvMarca\r\n"); marker != std::string::npos;
       marker = dxf.find("\r\nKvMarca\r\n", marker + 1)) {
    // Starting from the subclass marker passes over the 330 groups for owner and reactors, which
    // stand earlier in the record.
    const size_t group = dxf.find("\r\n330\r\n", marker);
    ASSERT_NE(group, std::string::npos);
    // The matched text is 7 characters long, so group + 7 is where the value begins. Code and
    // value go together, and the line break after the value stays to join the neighbours.
    dxf.erase(group, dxf.find("\r\n", group + 7) - group);
  }
  AcDbDatabase other(true, true);
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(&other, dxf, &report), Acad::eOk) << report.error;
  EXPECT_TRUE(report.repairs.empty()) << report.repairs.front();
  AcDbObjectId copyId, mark;
  ASSERT_EQ(other.getAcDbObjectId(copyId, false, id.handle()), Acad::eOk);
  // Would also hold for a list that cannot be opened; the open a little further down rules that
  // out.
  EXPECT_TRUE(lines(copyId).empty());
  KvMaterialList* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, copyId, AcDb::kForRead), Acad::eOk);
  double escala = 0;
  copy->Escala(escala);
  // The layout stands before the rows in the record, so it is read as usual when they are absent.
  EXPECT_EQ(escala, 2.5);
  copy->close();
  ASSERT_EQ(other.getAcDbObjectId(mark, false, ma.handle()), Acad::eOk);
  KvMarca* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, mark, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(back->listaDeMaterial().isNull());
  back->close();
}

// Rows cut short or out of place: error 50 with a message that says how far the reading got;
// the layout and the entries read whole stay. In a file, the record is kept as it came.
TEST_F(KvMaterialListTest, DxfRowsCutShortKeepWhatWasRead) {
  std::unique_ptr<KvMaterialList> source(filled());  // [a1, V1 {b1, b2}]
  kvdb::MemoryDxfFiler full;
  ASSERT_EQ(source->dxfOutFields(&full), Acad::eOk);
  full.rewind();
  std::vector<resbuf> items;
  resbuf rb;
  while (!full.atEOF() && full.readItem(&rb) == Acad::eOk) items.push_back(rb);
  // count ends up at the last group 90, the number of entries, and kinds at the first two groups
  // 71, which open a1 and V1. Zero means not found, so the two asserts below also prove that the
  // groups were there.
  size_t count = 0, kinds[2] = {0, 0};
  for (size_t i = 0, k = 0; i < items.size(); ++i) {
    if (items[i].restype == 90) count = i;
    if (items[i].restype == 71 && k < 2) kinds[k++] = i;
  }
  ASSERT_GT(count, 0u);
  ASSERT_GT(kinds[1], count);
  struct Case {
    const char* what;
    size_t keep;     // items kept
    size_t changed;  // an item rewritten, 0 none
    resbuf as;
    int entries;
    const wchar_t* message;
  };
  resbuf three{}, stray{};
  // The member of the union has to fit the group code: 90 holds a 32-bit value in rlong, 70 a
  // 16-bit one in rint.
  three.restype = 90;
  three.resval.rlong = 3;
  stray.restype = 70;
  stray.resval.rint = 1;
  // In the first case the count says 3 where 2 entries follow, so both are kept. In the second the
  // items stop 20 past the start of V1, so a1 is kept and the half-read assembly dropped. In the
  // third a group inside a1 is replaced, so no entry is complete.
  const Case cases[] = {
      {"fewer entries than counted", items.size(), count, three, 2, L"2 de 3"},
      {"cut inside the assembly", kinds[1] + 20, 0, {}, 1, L"1 de 2"},
      {"a row group out of place", items.size(), kinds[0] + 2, stray, 0, L"0 de 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvdb::MemoryDxfFiler cut;
    for (size_t i = 0; i < c.keep && i < items.size(); ++i)
      cut.writeItem(c.changed != 0 && i == c.changed ? c.as : items[i]);
    cut.rewind();
    KvMaterialList target;
    // The error does not empty the target: the checks below expect the complete entries and the
    // scale to be there.
    EXPECT_EQ(target.dxfInFields(&cut), Acad::eInvalidDxfCode);
    EXPECT_EQ(std::wstring(cut.errorMessage()),
              std::wstring(L"\nProblema na importacao do DXF: lista de material incompleta (") +
                  c.message + L" entradas lidas)");
    EXPECT_EQ(target.NumEntries(), c.entries);
    double escala = 0;
    target.Escala(escala);
    EXPECT_EQ(escala, 2.5);
  }

  append(source.release());
  std::string dxf;
  ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);
  const std::string record = listRecord(dxf);
  // Group 71 with value 1 opens the assembly. Cutting in front of it leaves a1 whole under a count
  // that still says 2, which gives the "1 de 2" below.
  const size_t assembly = record.find("\r\n 71\r\n1\r\n");
  ASSERT_NE(assembly, std::string::npos) << record;
  const std::string shortened = record.substr(0, assembly);
  dxf.replace(dxf.find(record), record.size(), shortened);
  AcDbDatabase other(true, true);
  kvdxf::DxfReadReport report;
  // One damaged record does not fail the whole read; it is reported as a repair instead.
  ASSERT_EQ(kvdxf::readDxf(&other, dxf, &report), Acad::eOk) << report.error;
  ASSERT_EQ(report.repairs.size(), 1u);
  EXPECT_NE(report.repairs[0].find(L"lista de material incompleta (1 de 2 entradas lidas)"),
            std::wstring::npos)
      << report.repairs[0];
  std::string again;
  ASSERT_EQ(kvdxf::writeDxf(&other, again), Acad::eOk);
  // The text comes out as it was cut, still with its count of 2. A list written afresh from what
  // was read would have counted 1.
  EXPECT_EQ(listRecord(again), shortened);
}

TEST_F(KvMaterialListTest, DxfOutOfOrderAndOverlongTexts) {
  KvMaterialList source;
  kvdb::MemoryDxfFiler filer;
  ASSERT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  // Rewrite the header text as one longer than the field.
  std::vector<resbuf> items;
  filer.rewind();
  KvMaterialList good;
  const std::wstring longText(150, L'x');
  kvdb::MemoryDxfFiler rewritten;
  {
    resbuf rb;
    int ones = 0;
    while (!filer.atEOF() && filer.readItem(&rb) == Acad::eOk) {
      // The texts come in a fixed order: 4 style names, 11 column titles, then the header, which
      // makes the header number 16 and the first title number 5. The counter is raised only in
      // this condition, and the next one relies on it, so the two must keep their order.
      if (rb.restype == 1 && ++ones == 16) {
        rewritten.writeString(static_cast<AcDb::DxfCode>(1), longText.c_str());
        continue;
      }
      if (rb.restype == 1 && ones == 5) {
        rewritten.writeString(static_cast<AcDb::DxfCode>(1), longText.c_str());
        continue;
      }
      rewritten.writeItem(rb);
    }
  }
  rewritten.rewind();
  // A text that is too long is cut and not refused.
  ASSERT_EQ(good.dxfInFields(&rewritten), Acad::eOk);
  ConfigListaMat c;
  good.Config(c);
  // Of the 150 characters 39 remain here and 99 in the header, which leaves room for the
  // terminator in fields of 40 and 100.
  EXPECT_EQ(std::wstring(c.m_itens[0].m_titulo), std::wstring(39, L'x'));
  EXPECT_EQ(std::wstring(c.m_cabecalho), std::wstring(99, L'x'));

  // A record cut short after the scale: error 50 with the message; what was read stays.
  kvdb::MemoryDxfFiler bad;
  source.AcDbEntity::dxfOutFields(&bad);
  bad.writeString(AcDb::kDxfSubclass, L"KvMaterialList");
  bad.writeDouble(static_cast<AcDb::DxfCode>(40), 6.0);
  bad.writeInt16(static_cast<AcDb::DxfCode>(70), 1);
  bad.rewind();
  KvMaterialList target;
  EXPECT_EQ(target.dxfInFields(&bad), Acad::eInvalidDxfCode);
  // The break is in the layout, before any row, so the message has no count of entries as it does
  // for rows cut short.
  EXPECT_STREQ(bad.errorMessage(), L"\nProblema na importacao do DXF");
  double escala = 0;
  target.Escala(escala);
  EXPECT_EQ(escala, 6.0);
}

TEST_F(KvMaterialListTest, RowEditsAndLayoutAreUndonePartially) {
  const AcDbObjectId id = append(filled());
  // Runs one change in an undo group of its own. The list is closed before the group ends, so that
  // what is recorded on closing still belongs to the group.
  auto edit = [&](auto change) {
    kvdb::beginUndoGroup(db);
    KvMaterialList* list = nullptr;
    // Allowed because the lambda returns nothing. It leaves only the lambda, though, and the test
    // itself goes on.
    ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForWrite), Acad::eOk);
    change(list);
    list->close();
    kvdb::endUndoGroup(db);
  };
  auto state = [&] {
    KvMaterialList* list = nullptr;
    EXPECT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
    std::wstring out = table(list);
    ConfigListaMat c;
    list->Config(c);
    out += L" / ";
    out += c.m_cabecalho;
    list->close();
    return out;
  };
  const std::wstring original = state();
  EXPECT_EQ(original, L"a1#1|V1|b1#2|b2 / LISTA DE MATERIAL");
  // Position 0 puts c1 in front of a1, and removing V1 takes its rows b1 and b2 along.
  edit([](KvMaterialList* list) {
    Linha c1 = row(L"c1");
    list->InsertLinhaAt(c1, 0);
    list->RemoveConjunto(name(L"V1"));
  });
  EXPECT_EQ(state(), L"c1|a1#1 / LISTA DE MATERIAL");
  edit([](KvMaterialList* list) {
    ConfigListaMat c;
    list->Config(c);
    std::wcscpy(c.m_cabecalho, L"OUTRA");
    list->setConfig(c);
  });
  EXPECT_EQ(state(), L"c1|a1#1 / OUTRA");
  // Takes back the header text alone. The row changes belong to the earlier group and must stay
  // until the second undo, which also has to bring back the marks on b1.
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  EXPECT_EQ(state(), L"c1|a1#1 / LISTA DE MATERIAL");
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  EXPECT_EQ(state(), original);
}

TEST_F(KvMaterialListTest, AppendedRowsAndAssembliesAreUndoneByThemselves) {
  const AcDbObjectId id = append(filled());
  auto state = [&] {
    KvMaterialList* list = nullptr;
    EXPECT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
    std::wstring out = table(list);
    list->close();
    return out;
  };
  const std::wstring original = state();
  // One group spans all three openings, so a single undo has to take back every step, in whatever
  // form each was recorded.
  kvdb::beginUndoGroup(db);
  for (int step = 0; step < 3; ++step) {
    // One open per row, as the list interface opens the list.
    KvMaterialList* list = nullptr;
    ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForWrite), Acad::eOk);
    if (step == 0) {
      Linha d1 = row(L"d1");
      EXPECT_EQ(list->InsertLinhaAt(d1, -1), Acad::eOk);
      Linha b3 = row(L"b3");
      // The assembly was made as V1, so this only succeeds if names are matched without regard to
      // case.
      EXPECT_EQ(list->AddLinhaAtConjunto(name(L"v1"), b3, -1), Acad::eOk);
      Linha again = row(L"d1");
      EXPECT_NE(list->InsertLinhaAt(again, -1), Acad::eOk);  // refused: nothing to undo
    } else if (step == 1) {
      // A header can be given as a whole row too. Its Item is empty and the fourth argument,
      // Dimensoes, names the assembly V2.
      Linha header(L"", 1, L"", L"V2", L"", 0, 0, 0, 0, L"");
      EXPECT_EQ(list->InsertConjuntoAt(header, -1), Acad::eOk);
      Linha e1 = row(L"e1");
      EXPECT_EQ(list->AddLinhaAtConjunto(name(L"V2"), e1, -1), Acad::eOk);
    } else {
      Linha c1 = row(L"c1");
      EXPECT_EQ(list->InsertLinhaAt(c1, 0), Acad::eOk);  // a placed row: the whole record
    }
    list->close();
  }
  kvdb::endUndoGroup(db);
  // b3 stands before d1 although it was added later, because it went to the end of V1 and not to
  // the end of the list.
  EXPECT_EQ(state(), L"c1|a1#1|V1|b1#2|b2|b3|d1|V2|e1");
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  EXPECT_EQ(state(), original);
}

TEST_F(KvMaterialListTest, MarkOperations) {
  const AcDbObjectId id = append(filled());
  KvMaterialList* list = nullptr;
  // Unlinking keeps the assembly rows' listed marks only; single rows lose all.
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForWrite), Acad::eOk);
  AcArray<AcDbObjectId> keep;
  keep.append(mc);
  EXPECT_EQ(list->RemoveMarcas(&keep, 1), Acad::eOk);
  // a1 lost ma, and of the two marks on b1 only mc is left, which brings its count from 2 to 1.
  EXPECT_EQ(table(list), L"a1|V1|b1#1|b2");
  int line = -1;
  EXPECT_NE(list->FindMarca(mc, line), 0);
  list->close();

  // DeleteMarcas goes past a mark that is already erased.
  const AcDbObjectId id2 = append(filled());
  AcDbObject* gone = nullptr;
  ASSERT_EQ(acdbOpenObject(gone, ma, AcDb::kForWrite), Acad::eOk);
  gone->erase();
  gone->close();
  ASSERT_EQ(acdbOpenObject(list, id2, AcDb::kForRead), Acad::eOk);
  // The erased ma makes the result an error, but the loop below shows that the marks after it were
  // erased all the same.
  EXPECT_NE(list->DeleteMarcas(), Acad::eOk);
  list->close();
  for (const AcDbObjectId& m : {mb, mc}) {
    AcDbObject* mark = nullptr;
    // The last argument lets an erased object be opened; without it the call would fail on just
    // the marks that are to be checked.
    EXPECT_EQ(acdbOpenObject(mark, m, AcDb::kForRead, true), Acad::eOk);
    if (mark != nullptr) {
      EXPECT_TRUE(mark->isErased());
      mark->close();
    }
  }
}

TEST_F(KvMaterialListTest, LastEntryGoneThroughAMarkErasesTheList) {
  AcGePoint3d at(0, 0, 0);
  ConfigListaMat c;
  auto* fresh = new KvMaterialList(at, c);
  Linha a1 = row(L"a1");
  fresh->InsertLinhaAt(a1, -1);
  AcDbSoftPointerId m(ma);
  fresh->InsertMarcaIdOnEntry(0, m, 0);
  Linha a2 = row(L"a2");
  fresh->InsertLinhaAt(a2, -1);
  const AcDbObjectId id = append(fresh);

  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(list->RemoveLinha(1), Acad::eOk);  // by row: the list stays, even when empty later
  EXPECT_FALSE(list->isErased());
  AcDbObjectId mark = ma;
  // ma is the only mark of a1, and a1 the only entry left. The row goes with its mark, and the
  // list, now empty, erases itself. It is still open at that point, so it has to be closed as
  // usual.
  EXPECT_EQ(list->MarcaIsErased(mark), Acad::eOk);
  EXPECT_EQ(list->NumEntries(), 0);
  EXPECT_TRUE(list->isErased());
  list->close();
}

TEST_F(KvMaterialListTest, TransformAndGrips) {
  AcGePoint3d at(10, 0, 0);
  ConfigListaMat c;
  c.m_escala = 1.0;
  KvMaterialList list(at, c);
  // Scaling by 2 about the origin takes the start from (10, 0, 0) to (20, 0, 0) and the list's
  // scale from 1 to 2.
  list.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin));
  double escala = 0;
  list.Escala(escala);
  EXPECT_EQ(escala, 2.0);
  // A quarter turn takes (20, 0, 0) to (0, 20, 0). It has no scaling in it, so the scale must stay
  // at 2. The angle is not exact in a double, which is why the point is compared with a tolerance.
  list.transformBy(AcGeMatrix3d::rotation(3.14159265358979323846 / 2, AcGeVector3d::kZAxis,
                                          AcGePoint3d::kOrigin));
  AcGePoint3d start;
  list.StartPt(start);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(0, 20, 0)));
  list.Escala(escala);
  EXPECT_EQ(escala, 2.0);

  AcDbIntArray indices;
  indices.append(0);
  // Moving grip 0 is accepted but leaves the start where it was: (0, 20, 0) and not (0, 25, 0).
  EXPECT_EQ(list.moveGripPointsAt(indices, AcGeVector3d(0, 5, 0)), Acad::eOk);
  list.StartPt(start);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(0, 20, 0)));
}
