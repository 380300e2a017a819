// The drawing prototype: styles and layers made from the tables as the files say, nothing
// changed on a second run or in what the drawing has, the files' failures, and the helpers.
#include <cstdlib>
#include <map>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvPrototipo18/KvPrototipoUtil.h"
#include "PrototipoFixture.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcEdCommandStack.h"
#include "ed/HostCommands.h"

namespace {

// Runs the plug-in's commands against the test's own copy of the prototype files and compares what
// the drawing then holds with those files. Where a test needs other contents, it rewrites the
// files first, runs the command, and reads the result back from system variables, symbol tables or
// the printed messages. block() supplies the expected dimension values and kVars the variable for
// each of them, matched purely by position. tableSize() taken before and after a second run shows
// whether that run added records. The list test at the end uses neither the session nor the
// drawing.
class KvPrototipoTest : public PrototipoFixture {
 protected:
  // The value lines of a style's block in the shipped values file.
  std::vector<std::string> block(int position) {
    std::vector<std::string> lines;
    std::ifstream in(proto / "DimStyleUSR.cfg", std::ios::binary);
    // Starts at -1 so that the first marker line makes it 0: block(1) gives the lines between the
    // second and third markers, and lines before the first marker belong to no block asked for
    // here.
    int markers = -1;
    for (std::string l; std::getline(in, l);) {
      // The stream is binary, so the CR is still there; left in place it would hide both the
      // closing asterisk of a marker and the type mark that ends a value.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (!l.empty() && l.back() == '*') {
        ++markers;
        continue;
      }
      if (markers == position) lines.push_back(l);
    }
    return lines;
  }
  // A null id covers both a table that would not open and a name that is not in it, so callers
  // test it with isNull().
  AcDbObjectId layer(const wchar_t* name) {
    AcDbLayerTable* t = nullptr;
    AcDbObjectId id;
    if (db->getLayerTable(t, AcDb::kForRead) != Acad::eOk) return id;
    t->getAt(name, id);
    t->close();
    return id;
  }
  int tableSize(AcDbObjectId tableId) {
    AcDbSymbolTable* t = nullptr;
    if (acdbOpenObject(t, tableId, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbSymbolTableIterator* it = nullptr;
    int n = 0;
    for (t->newIterator(it); !it->done(); it->step()) ++n;
    // The caller owns the iterator that newIterator hands out; it goes before the table it walks
    // is closed.
    delete it;
    t->close();
    return n;
  }
  // Makes a style that differs in arrow size: DIMASZ is set in the drawing, saved under the name,
  // and then Standard is restored so that the changed value stays in the new style alone.
  void addDimStyle(const wchar_t* name, double asz) {
    resbuf real = {nullptr, RTREAL, {}};
    real.resval.rreal = asz;
    acedSetVar(L"DIMASZ", &real);
    acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"s", RTSTR, name, RTNONE);
    acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, L"Standard", RTNONE);
  }
};

// The order is the file's order: entry i names the variable whose value is on line i of a style's
// block, so DIMASZ, at index 9, goes with the tenth line. Adding, dropping or moving a name shifts
// the comparisons after it, and the 57 used by the test has to change with the count.
const wchar_t* const kVars[] = {
    L"DIMALT",   L"DIMALTD",  L"DIMALTF",  L"DIMALTTD", L"DIMALTTZ", L"DIMALTU", L"DIMALTZ",
    L"DIMAPOST", L"DIMASSOC", L"DIMASZ",   L"DIMAUNIT", L"DIMBLK",   L"DIMBLK1", L"DIMBLK2",
    L"DIMCEN",   L"DIMCLRD",  L"DIMCLRE",  L"DIMCLRT",  L"DIMDEC",   L"DIMDLE",  L"DIMDLI",
    L"DIMEXE",   L"DIMEXO",   L"DIMFIT",   L"DIMGAP",   L"DIMJUST",  L"DIMLFAC", L"DIMLIM",
    L"DIMPOST",  L"DIMRND",   L"DIMSAH",   L"DIMSCALE", L"DIMSD1",   L"DIMSD2",  L"DIMSE1",
    L"DIMSE2",   L"DIMSHO",   L"DIMSOXD",  L"DIMTAD",   L"DIMTDEC",  L"DIMTFAC", L"DIMTIH",
    L"DIMTIX",   L"DIMTM",    L"DIMTOFL",  L"DIMTOH",   L"DIMTOL",   L"DIMTOLJ", L"DIMTP",
    L"DIMTSZ",   L"DIMTVP",   L"DIMTXSTY", L"DIMTXT",   L"DIMTZIN",  L"DIMUNIT", L"DIMUPT",
    L"DIMZIN",
};

}  // namespace

TEST_F(KvPrototipoTest, DimStylesHoldEveryVariableAsTheFileTypesIt) {
  addDimStyle(L"KV-25", 9.0);  // the drawing's own keeps its settings
  const std::wstring out = run(L"KvDimStylesLoad");
  EXPECT_NE(out.find(L"\nDimStyles do prototipo KV_MORIX carregados com exito."),
            std::wstring::npos)
      << utf8(out);
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"Standard");  // the current one restored
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMASZ"), 2.5);

  // KV-25 is left out of this loop because the drawing already had it, so its values are not the
  // file's; it is checked separately below.
  for (int position : {1, 2}) {
    const std::wstring name = position == 1 ? L"KV-50" : L"KV-100";
    SCOPED_TRACE(utf8(name));
    RestoreDimStyle(name.c_str());
    EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), name);
    const std::vector<std::string> values = block(position);
    // Stops the test here on a wrong count, since the loop below indexes all 57 lines without
    // looking at the size.
    ASSERT_EQ(values.size(), 57u);
    for (int i = 0; i < 57; ++i) {
      const std::string& v = values[i];
      resbuf rb;
      ASSERT_EQ(acedGetVar(kVars[i], &rb), RTNORM);
      // The last character of a line gives the type expected from acedGetVar: a percent sign for a
      // string, an at sign for a real, neither for a short. A string is compared without its mark,
      // so a lone percent sign means an empty string; atof stops at the mark by itself, reading
      // 2.5@ as 2.5.
      if (v.back() == '%') {
        ASSERT_EQ(rb.restype, RTSTR) << utf8(kVars[i]);
        EXPECT_EQ(utf8(rb.resval.rstring), v.substr(0, v.size() - 1)) << utf8(kVars[i]);
        // acedGetVar allocates the string for its caller, who must release it.
        std::free(rb.resval.rstring);
      } else if (v.back() == '@') {
        ASSERT_EQ(rb.restype, RTREAL) << utf8(kVars[i]);
        EXPECT_DOUBLE_EQ(rb.resval.rreal, std::atof(v.c_str())) << utf8(kVars[i]);
      } else {
        ASSERT_EQ(rb.restype, RTSHORT) << utf8(kVars[i]);
        EXPECT_EQ(rb.resval.rint, std::atoi(v.c_str())) << utf8(kVars[i]);
      }
    }
  }
  RestoreDimStyle(L"KV-25");
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMASZ"), 9.0);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMSCALE"), 1.0);

  // Counted after the first load, so the figure already includes the new styles and the second
  // load must add none.
  const int styles = tableSize(db->dimStyleTableId());
  RestoreDimStyle(L"Standard");
  run(L"KvDimStylesLoad");
  EXPECT_EQ(tableSize(db->dimStyleTableId()), styles);
}

// The shipped tables hold the dimension styles and layers the drafting commands restore and
// draw on, each found by its position in the name file.
TEST_F(KvPrototipoTest, TheShippedTablesHoldTheDraftingStylesAndLayers) {
  run(L"KvPrototipoLoad_cmd");
  // Each style is paired with its expected DIMSCALE, such as 100 for 1-100; text height and
  // decimals are the same for all five.
  const std::pair<const wchar_t*, double> styles[] = {
      {L"1-100", 100}, {L"1-20", 20}, {L"1-12", 12}, {L"SETA", 1}, {L"1-10", 10}};
  for (const auto& [name, scale] : styles) {
    SCOPED_TRACE(utf8(name));
    RestoreDimStyle(name);
    EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), name);
    EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMSCALE"), scale);
    EXPECT_DOUBLE_EQ(kved::realVariable(L"DIMTXT"), 2.5);
    EXPECT_EQ(kved::intVariable(L"DIMDEC"), 0);
  }
  for (const wchar_t* name : {L"FAB-REZUVID", L"BOLA", L"REGUA175", L"DIM-20", L"VISTA-DIAG"})
    EXPECT_FALSE(layer(name).isNull()) << utf8(name);
}

TEST_F(KvPrototipoTest, TextStylesAndLayersAreMadeOnceAsTheFilesSay) {
  // Colours 0 and 256 are no layer's; a record longer than its field is cut and the next one
  // stays in step; a long marker line still counts as one.
  writeFile("LayersKV.cfg", "PERFIL\nEIXO\nZERO\nBYLAYER\nLONGO\nULTIMO\n$IDKVLAYERFILE\n");
  // As the checks below read them, the second field is the colour, the fourth turns the layer off
  // (Eixo) and the seventh locks it (Perfil_2).
  writeFile("LayersUSR.cfg",
            "Perfil_2;4;CONTINUOUS;0;0;0;1\nEixo;1;KV_EIXO;1;0;0;0\nZero;0;CONTINUOUS;0;0;0;0\n"
            "Bylayer;256;CONTINUOUS;0;0;0;0\nLongo;5;CONTINUOUS;0;0;0;0;" +
                std::string(80, 'x') + "\nUltimo;6;CONTINUOUS;0;0;0;0\n$IDKVLAYERFILE");
  writeFile("TextStyleKV.cfg", "KV-A\nKV-B\n$\n");
  // After each marker come font, big font, generation flags, vertical flag, oblique angle, prior
  // size, text size and width factor. The second marker does not mention KV-B, so that style can
  // get its values only by its position in the name file.
  writeFile("TextStyleUSR.cfg",
            "*KV-A*\nromans.shx\n\n2\n0\n15\n2.5\n3\n0.8\n"
            "*a marker line longer than thirteen*\narial.ttf\nbig.shx\n0\n1\n0\n2\n0\n1\n");
  std::wstring out = run(L"KvPrototipoLoad_cmd");
  EXPECT_NE(out.find(L"TextStyles do prototipo KV_MORIX carregados com exito."), std::wstring::npos)
      << utf8(out);
  EXPECT_NE(out.find(L"Layers do prototipo KV_MORIX carregados com exito."), std::wstring::npos);

  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForRead), Acad::eOk);
  AcDbObjectId aId, bId;
  ASSERT_EQ(styles->getAt(L"KV-A", aId), Acad::eOk);
  ASSERT_EQ(styles->getAt(L"KV-B", bId), Acad::eOk);
  styles->close();
  AcDbTextStyleTableRecord* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, aId, AcDb::kForRead), Acad::eOk);
  const ACHAR* font = nullptr;
  a->fileName(font);
  EXPECT_STREQ(font, L"romans.shx");
  EXPECT_EQ(a->textGenerationFlags(), 2);
  // The file gives degrees and the record holds radians: 15 becomes about 0.2618.
  EXPECT_NEAR(a->obliquingAngle(), 15 * 3.14159265358979323846 / 180, 1e-12);
  EXPECT_DOUBLE_EQ(a->priorSize(), 2.5);
  EXPECT_DOUBLE_EQ(a->textSize(), 3.0);
  EXPECT_DOUBLE_EQ(a->xScale(), 0.8);
  a->close();
  AcDbTextStyleTableRecord* b = nullptr;
  ASSERT_EQ(acdbOpenObject(b, bId, AcDb::kForRead), Acad::eOk);
  const ACHAR* big = nullptr;
  b->bigFontFileName(big);
  EXPECT_STREQ(big, L"big.shx");
  EXPECT_TRUE(b->isVertical());
  b->close();

  EXPECT_TRUE(layer(L"Zero").isNull());
  EXPECT_TRUE(layer(L"Bylayer").isNull());
  EXPECT_FALSE(layer(L"Longo").isNull());
  AcDbLayerTableRecord* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, layer(L"Ultimo"), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->color().colorIndex(), 6);
  l->close();
  ASSERT_EQ(acdbOpenObject(l, layer(L"Eixo"), AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(l->isOff());
  AcCmColor changed;
  changed.setColorIndex(3);
  l->setColor(changed);  // the user's change survives the next run
  l->close();
  ASSERT_EQ(acdbOpenObject(l, layer(L"Perfil_2"), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(l->isLocked());
  l->close();

  const int layers = tableSize(db->layerTableId()), texts = tableSize(db->textStyleTableId());
  run(L"KvPrototipoLoad_cmd");
  EXPECT_EQ(tableSize(db->layerTableId()), layers);
  EXPECT_EQ(tableSize(db->textStyleTableId()), texts);
  // Colour 3 was set by hand above while the file still says 1, so a run that rewrote existing
  // layers would show here.
  ASSERT_EQ(acdbOpenObject(l, layer(L"Eixo"), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->color().colorIndex(), 3);
  l->close();
}

TEST_F(KvPrototipoTest, MissingOrShortFilesAreNamed) {
  struct Case {
    const char* file;
    const char* text;  // null: the file is removed
    const wchar_t* command;
    const wchar_t* said;
  };
  for (const Case& c :
       {Case{"DimStyleKV.cfg", nullptr, L"KvDimStylesLoad",
             L"\nNao consegui carregar DimStyles do prototipo KV_MORIX.\"DimStyleKV.cfg\""},
        Case{"DimStyleUSR.cfg", "** KV-25 *\n0\n2\n", L"KvDimStylesLoad",
             L"\nNao consegui carregar DimStyles do prototipo KV_MORIX.\"DimStyleUSR.cfg\""},
        Case{"TextStyleUSR.cfg", nullptr, L"KvTextStylesLoad",
             L"\nNao consegui carregar textstyles do prototipo KV_MORIX.\"TextStyleUSR.cfg\""},
        Case{"LayersKV.cfg", nullptr, L"KvLayersLoad",
             L"\nNao consegui carregar layers do prototipo KV_MORIX.\"LayersKV.cfg\""},
        Case{"LayersUSR.cfg", nullptr, L"KvLayersLoad",
             L"\nNao consegui carregar layers do prototipo KV_MORIX.\"LayersUSR.cfg\""}}) {
    SCOPED_TRACE(c.file);
    // Kept so that the file can be put back after the case; the next case must fail because of its
    // own file alone.
    const std::string keep = readFile(c.file);
    if (c.text)
      writeFile(c.file, c.text);
    else
      fs::remove(proto / c.file);
    const std::wstring out = run(c.command);
    EXPECT_NE(out.find(c.said), std::wstring::npos) << utf8(out);
    // Written directly because writeFile puts a CR before every LF, and these bytes already have
    // theirs: CR LF would become CR CR LF.
    std::ofstream(proto / c.file, std::ios::binary) << keep;
  }
}

TEST_F(KvPrototipoTest, PrototipoLoadOnlyInANewDrawingAndTheLayerFunctions) {
  acDocManager->closeAllDocuments();
  doc = acDocManager->openDocument(new AcDbDatabase(true, false), L"saved.dwg", true);
  // The session's members are pointed at the new document, since the old one is closed.
  db = doc->database();
  // Drops what was printed earlier, so any mention of the prototype found below comes from this
  // call.
  kved::clearTranscript();
  EXPECT_TRUE(kvlisp::evaluate(L"(KvPrototipoLoad)"));
  EXPECT_EQ(kved::transcript().find(L"prototipo"), std::wstring::npos) << utf8(kved::transcript());

  // Without the mapping a logical name is its own layer.
  std::wstring value;
  EXPECT_TRUE(kvlisp::evaluate(L"(LayerKV \"PERFIL\")", &value));
  EXPECT_EQ(value, L"\"PERFIL\"");
  UsrLayerInit();
  ASSERT_EQ(UsrLayerMain(), RTNORM);
  EXPECT_TRUE(kvlisp::evaluate(L"(SetaLayerKV \"eixo\")"));
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"EIXO");
  UsrLayerExit();
}

TEST_F(KvPrototipoTest, UnloadingTakesTheCommandsAway) {
  // Shows that the command is registered first; without this, the null after unloading would prove
  // nothing.
  EXPECT_NE(acedRegCmds->lookupCmd(L"KvLayerEdit", true), nullptr);
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(kModule.c_str()));
  EXPECT_EQ(acedRegCmds->lookupCmd(L"KvLayerEdit", true), nullptr);
}

TEST(KvDclListTest, CountFindAndTheMissingMarker) {
  // The neogdlend entry ends a list and is not counted, so these three items count as two. The
  // search is case-sensitive: b is found at index 1, B is not in the list.
  wchar_t a[] = L"A", b[] = L"b", end[] = L"neogdlend";
  wchar_t* items[] = {a, b, end};
  EXPECT_EQ(CountDclListItems(items), 2);
  EXPECT_EQ(FindDclListItem(items, L"b"), 1);
  EXPECT_EQ(FindDclListItem(items, L"B"), kvDclNotInList);
  // A thousand entries and no end marker: the functions have to give up within that length, or
  // they would read past the vector.
  std::vector<wchar_t*> none(1000, a);
  EXPECT_EQ(CountDclListItems(none.data()), kvDclNoEndMarker);
  // A is the very first entry, yet the missing marker is the expected answer, so a match does not
  // excuse a list without an end.
  EXPECT_EQ(FindDclListItem(none.data(), L"A"), kvDclNoEndMarker);
  EXPECT_EQ(FillDclListTile(nullptr, L"x", none.data()), kvDclNoEndMarker);
}
