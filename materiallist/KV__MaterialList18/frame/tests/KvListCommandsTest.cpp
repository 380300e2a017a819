// The list commands as a user runs them: marks placed and taken back when their row is not
// stored, assemblies named after texts, and TRE.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvConfigCenter18/KvConfigCenter.h"
#include "KvObjects18/frame/KvObjectsApp.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "gi/GiRecorder.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace {

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::wstring& text, const std::wstring& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Each test prepares a drawing with addList or append, feeds a command its input through run(),
// and then compares the drawing with what it should be. kinds(), marks(), rows() and assemblies()
// read the database as short texts or counts; told() searches what the command line and dialogs
// printed.
class ListCommandsTest : public kvtest::Session {
 protected:
  ListCommandsTest() : Session({L"KvObjects18", L"Zudiduva18", L"KV__MaterialList18"}, true) {}

  // A list of one row, with an assembly V1 of two when asked.
  AcDbObjectId addList(bool conjunto) {
    ConfigListaMat layout;
    AcGePoint3d at(0, 0, 0);
    auto* list = new KvMaterialList(at, layout);
    // Two pieces of 4 kg make the 8 kg total; rows() shows this row as "a1 x2 4 0".
    Linha row(L"a1", 2, L"W8", L"200x10", L"A36", 1000.0, 4.0, 8.0, 3.0, nullptr);
    list->InsertLinhaAt(row, -1);
    if (conjunto) {
      // The name of the assembly travels in the fourth argument and its number of pieces in the
      // second, so assemblies() shows this header as "V1 x2".
      Linha header(L"", 2, L"", L"V1", L"", 0.0, 0.0, 0.0, 0.0, L"");
      list->InsertConjuntoAt(header, -1);
    }
    return append(list);
  }
  // The entities of model space by kind: marks, lists, others.
  std::vector<int> kinds() {
    // Index 0 counts marks, 1 lists and 2 the rest, so {0, 2, 0} means two lists and nothing else.
    // If model space cannot be opened, the counts stay zero.
    std::vector<int> n(3, 0);
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return n;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      ++n[e->isKindOf(KvMarca::desc()) ? 0 : e->isKindOf(KvMaterialList::desc()) ? 1 : 2];
      e->close();
    }
    delete it;
    ms->close();
    return n;
  }
  std::vector<std::wstring> assemblies(const AcDbObjectId& id) {
    std::vector<std::wstring> names;
    KvMaterialList* list = nullptr;
    if (acdbOpenObject(list, id, AcDb::kForRead) != Acad::eOk) return names;
    for (int i = 0; i < list->NumEntries(); ++i) {
      Conjunto c;
      // Type 1 marks an assembly entry, and 0 from the getter means success; plain rows are left
      // out.
      if (list->GetTypeOfEntry(i) == 1 && list->GetConjuntoOnEntry(c, i) == 0)
        names.push_back(std::wstring(c.NomeConjunto()) + L" x" + std::to_wstring(c.NumPecas()));
    }
    list->close();
    return names;
  }
  // The rows of a list as "item xQuantity unit-weight marks", assembly rows after their name.
  std::vector<std::wstring> rows(const AcDbObjectId& id) {
    std::vector<std::wstring> out;
    KvMaterialList* list = nullptr;
    if (acdbOpenObject(list, id, AcDb::kForRead) != Acad::eOk) return out;
    // The unit weight is cut to a whole number, which keeps the expected texts short. "C1 x5 6 1"
    // reads as item C1, five pieces, 6 kg each, one mark.
    auto say = [&out](Linha& l, const std::wstring& in) {
      out.push_back(in + l.Item() + L" x" + std::to_wstring(l.Quantidade()) + L" " +
                    std::to_wstring(static_cast<int>(l.PesoUnitario())) + L" " +
                    std::to_wstring(l.marcas().length()));
    };
    for (int i = 0; i < list->NumEntries(); ++i) {
      if (list->GetTypeOfEntry(i) == 1) {
        Conjunto c;
        if (list->GetConjuntoOnEntry(c, i) != 0) continue;
        // An assembly holds its own rows, so one entry can give several lines, each with the
        // assembly's name in front, as in "V1/B1 x1 2 1".
        for (int k = 0; k < c.NumLinhas(); ++k) {
          Linha l;
          if (c.GetLinha(l, k) == 0) say(l, std::wstring(c.NomeConjunto()) + L"/");
        }
      } else {
        Linha l;
        if (list->GetLinhaOnEntry(l, i) == 0) say(l, L"");
      }
    }
    list->close();
    return out;
  }
  // The texts of the marks in model space.
  std::vector<std::wstring> marks() {
    std::vector<std::wstring> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      // The order is that of model space, so the marks come out in the order they were placed.
      if (auto* m = KvMarca::cast(e)) out.push_back(m->text());
      e->close();
    }
    delete it;
    ms->close();
    return out;
  }
  // Queues the lines and runs them as the user typed them; the transcript tells of them alone.
  void run(const std::vector<std::wstring>& lines) {
    kved::clearTranscript();
    // Each string is one answer: an empty one is a bare Enter, and one in braces acts on a dialog,
    // a message box or the selection.
    for (const std::wstring& l : lines) kved::pushInput(l);
    kved::runQueuedCommands();
    // Input the command did not ask for is dropped, so it cannot answer prompts of the next run.
    kved::clearInput();
  }
  bool told(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
};

}  // namespace

// The cases share one drawing with two lists. Each places one or more marks, or is refused before
// that, and ends without storing a row. The counts must therefore return to {0, 2, 0} after each
// case: no mark left behind and no new list.
TEST_F(ListCommandsTest, AMarkWhoseRowIsNotStoredIsTakenBack) {
  const AcDbObjectId semConjunto = addList(false);
  const AcDbObjectId comConjunto = addList(true);
  struct Case {
    const char* what;
    std::vector<std::wstring> lines;
    std::vector<int> kinds;  // marks, lists, others after the command
    const wchar_t* message;
    bool unreadable = false;  // the saved layout's section is held open by another
  };
  const Case cases[] = {
      {"cancelled at the list prompt",
       {L"addtolista", L"0,0", L"10,10", L"A1", L"{esc}"},
       {0, 2, 0},
       nullptr},
      {"a new list, then the row page cancelled",
       {L"addtolista", L"", L"0,0", L"10,10", L"A1", L""},
       {0, 2, 0},
       L"Adicionar a lista"},
      {"a new list refused its defaults",
       {L"addtolista", L"0,0", L"10,10", L"A1", L"", L"{msgbox no}"},
       {0, 2, 0},
       L"Nao consigo ler configuracao da lista\nAssumir defaults ?",
       true},
      {"a picked list, then the row page cancelled",
       {L"addtolista", L"0,0", L"10,10", L"A1", pick(semConjunto)},
       {0, 2, 0},
       nullptr},
      {"a text is no list",
       {L"addtolista", L"0,0", L"10,10", L"A1", L"{last}", L"{esc}"},
       {0, 2, 0},
       L"Entidade selecionada deve ser Lista de Material."},
      {"assemblies only where the list has them",
       {L"addtoconjunto", pick(semConjunto)},
       {0, 2, 0},
       L"Lista não possui conjuntos."},
      {"each mark whose page is cancelled goes",
       {L"addtoconjunto", pick(comConjunto), L"0,0", L"10,10", L"B1", L"50,0", L"60,10", L"B2",
        L""},
       {0, 2, 0},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Holding the section open here keeps the command from reading the saved layout, which brings
    // up the question about defaults. It is closed right after the run so that the next cases can
    // read it.
    void* held = nullptr;
    if (c.unreadable) {
      ASSERT_EQ(getKvConfigCenter()->openSection(held, L"KvMaterialList", L"KvConfigListaMat"),
                KvConfig::eOk);
    }
    run(c.lines);
    if (held) getKvConfigCenter()->closeSection(held);
    EXPECT_EQ(kinds(), c.kinds);
    // A null message means the case has no text to look for; the counts alone decide.
    if (c.message != nullptr) {
      EXPECT_TRUE(told(c.message)) << kvwin::toUtf8(kved::transcript());
    }
  }
}

TEST_F(ListCommandsTest, AnAssemblyIsNamedAfterAText) {
  const AcDbObjectId lista = addList(true);
  const AcDbObjectId v1 =
      append(new AcDbText(AcGePoint3d(0, 300, 0), L"v1", AcDbObjectId::kNull, 5.0));
  const AcDbObjectId v2 =
      append(new AcDbText(AcGePoint3d(0, 400, 0), L"V2", AcDbObjectId::kNull, 5.0));
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 500, 0), AcGePoint3d(50, 500, 0)));

  // A line carries no text to name an assembly after, so it is refused.
  run({L"addconjunto", pick(line)});
  EXPECT_TRUE(told(L"\nEntidade selecionada não define marca de conjunto."));
  // The text v1 must match the assembly V1 although the case differs. The refusal has to come
  // before the user is asked to select objects, which the check for the missing prompt shows.
  run({L"addconjunto", pick(v1), pick(lista), L"4"});
  EXPECT_TRUE(told(L"Conjunto ja existe na lista."));
  EXPECT_FALSE(told(L"Selecione objetos"));
  // The 4 becomes the number of pieces, seen below as "V2 x4". The Enter at the end closes the
  // object selection with nothing in it, so the assembly is added without rows.
  run({L"addconjunto", pick(v2), pick(lista), L"4", L""});
  EXPECT_TRUE(told(L"\nSelecione objetos que farao parte do conjunto: "));
  EXPECT_EQ(assemblies(lista), (std::vector<std::wstring>{L"V1 x2", L"V2 x4"}));

  // Into a new list at a point, with the defaults taken.
  run({L"addconjunto", pick(v2), L"", L"500,0", L"3", L""});
  // Two lists now, and three others: the two texts and the line.
  EXPECT_EQ(kinds(), (std::vector<int>{0, 2, 3}));
  ads_name last;
  AcDbObjectId nova;
  // The new list was added last, so it is the last entity of the drawing.
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  ASSERT_EQ(acdbGetObjectId(nova, last), Acad::eOk);
  EXPECT_EQ(assemblies(nova), std::vector<std::wstring>{L"V2 x3"});
}

TEST_F(ListCommandsTest, TreLeavesAnEmptyListAtTheOrigin) {
  std::wstring value;
  // The call must succeed and give an empty value even with arguments; its effect is the one list
  // that kinds() then finds.
  ASSERT_TRUE(kvlisp::evaluate(L"(TRE 1 \"x\")", &value));
  EXPECT_EQ(value, L"");
  EXPECT_EQ(kinds(), (std::vector<int>{0, 1, 0}));
  ads_name last;
  AcDbObjectId id;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
  // Starts away from the origin, so a StartPt that wrote nothing would fail the check at the end.
  AcGePoint3d at(1, 1, 1);
  list->StartPt(at);
  EXPECT_EQ(list->NumEntries(), 0);
  list->close();
  EXPECT_TRUE(at.isEqualTo(AcGePoint3d(0, 0, 0)));
}

TEST_F(ListCommandsTest, AFreshInstallationGetsTheDefaultLayout) {
  // A root with no Config folder: nothing was ever saved.
  const std::filesystem::path root = std::filesystem::path(kvwin::stateDir()) / "novaroot";
  std::filesystem::create_directories(root / "SUPPORT");
  // The value is copied into a string at once, because changing the environment can make the
  // returned pointer invalid. When the variable was not set, the copy is empty, and putting an
  // empty value back removes the variable.
  const wchar_t* old = _wgetenv(L"RUVADID2010");
  const std::wstring oldRoot = old != nullptr ? old : L"";
  _wputenv_s(L"RUVADID2010", root.wstring().c_str());
  ASSERT_FALSE(std::filesystem::exists(root / "Config"));
  // The layout dialog's header edit and boxes as it opened: "ID ... value N" per box.
  auto shows = [&](int id, const std::wstring& what) {
    const std::wstring t = kved::transcript();
    // The spaces around the id keep it from matching inside a longer number. The first line with
    // that id is searched up to its end, or to the end of the transcript if no line break follows.
    const std::wstring key = L"  " + std::to_wstring(id) + L" ";
    const std::size_t at = t.find(key);
    if (at == std::wstring::npos) return false;
    const std::wstring line = t.substr(at, t.find(L'\n', at) - at);
    return line.find(what) != std::wstring::npos;
  };

  run({L"ddcfglista", L"{dialog ok}"});
  // With nothing saved, the dialog must open with the default title in an enabled field and with
  // the four boxes ticked. OK then saves that layout for the list made below.
  EXPECT_TRUE(shows(1012, L"\"Lista de Material - Projeto\"")) << kvwin::toUtf8(kved::transcript());
  EXPECT_FALSE(shows(1012, L"disabled"));
  for (int box : {1013, 1014, 1015, 1029}) EXPECT_TRUE(shows(box, L"value 1")) << box;

  // A list made afterwards draws its title and both footers.
  run({L"addtolista", L"0,0", L"10,10", L"A1", L"", L"{dialog set 1080 2}",
       L"{dialog set 1090 2.5}", L"{dialog ok}", L"200,0"});
  EXPECT_FALSE(told(L"Assumir defaults")) << kvwin::toUtf8(kved::transcript());
  ads_name last;
  AcDbObjectId id;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  // Draws the list into a record instead of a view, so the texts can be counted without looking at
  // the screen.
  kvgi::Record record;
  kvgi::Recorder recorder(record);
  recorder.setDatabase(db);
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
  recorder.drawObject(list, id);
  list->close();
  int title = 0, weight = 0, area = 0;
  for (const kvgi::Primitive& p : record.primitives) {
    if (p.kind != kvgi::PrimitiveKind::kText) continue;
    // Each comparison adds 0 or 1. The title must match whole, while the footers are known by
    // their units, "kgf" for weight and " m2" for area. A total of 1 shows that each is drawn, and
    // drawn once.
    title += p.text == L"Lista de Material - Projeto";
    weight += p.text.find(L"kgf") != std::wstring::npos;
    area += p.text.find(L" m2") != std::wstring::npos;
  }
  EXPECT_EQ(title, 1);
  EXPECT_EQ(weight, 1);
  EXPECT_EQ(area, 1);

  // A layout saved without them, then "Padrão": the defaults are saved again.
  run({L"ddcfglista", L"{dialog set 1013 0}", L"{dialog set 1014 0}", L"{dialog set 1015 0}",
       L"{dialog ok}"});
  ConfigListaMat saved;
  // Load returns 1 when it could read a saved layout, so the flags checked next come from the file
  // and not from the constructor.
  ASSERT_EQ(saved.Load(), 1);
  EXPECT_EQ(saved.m_usaCabecalho + saved.m_rodapePeso + saved.m_rodapeArea, 0);
  // The three boxes were just saved as off, so finding them on again shows that the button's
  // defaults were really written.
  run({L"ddcfglista", L"{dialog press 1039}", L"{dialog ok}"});
  ConfigListaMat restored;
  ASSERT_EQ(restored.Load(), 1);
  EXPECT_EQ(restored.m_usaCabecalho, 1);
  EXPECT_EQ(restored.m_rodapePeso, 1);
  EXPECT_EQ(restored.m_rodapeArea, 1);
  EXPECT_STREQ(restored.m_cabecalho, L"Lista de Material - Projeto");
  // Puts the old root back so that later tests read their own configuration.
  _wputenv_s(L"RUVADID2010", oldRoot.c_str());
}

// The point 9000,9000 hits nothing, so the prompt must appear a second time. Escape or Enter then
// ends the command: exactly two prompts and an unchanged drawing.
TEST_F(ListCommandsTest, TheEditorPromptEndsOnCancelAndOnEnter) {
  addList(false);
  for (const wchar_t* end : {L"{esc}", L""}) {
    run({L"ddeditlista", L"{pick 9000,9000}", end});
    EXPECT_EQ(count(kved::transcript(), L"Selecione lista de material :"), 2u);
    EXPECT_EQ(kinds(), (std::vector<int>{0, 1, 0}));
  }
}

TEST_F(ListCommandsTest, MarkFormatsOfASelectionWithoutMarksShowNothing) {
  append(new AcDbText(AcGePoint3d(0, 300, 0), L"v1", AcDbObjectId::kNull, 5.0));
  append(new AcDbLine(AcGePoint3d(0, 500, 0), AcGePoint3d(50, 500, 0)));
  run({L"ddcfgmarcaloc", L"{select all}", L""});
  // Shows that the command did run; without this, the missing dialog below would prove nothing.
  EXPECT_TRUE(told(L"Command: ddcfgmarcaloc"));
  EXPECT_FALSE(told(L"Dialog IDD_")) << kvwin::toUtf8(kved::transcript());
}

// For A1 the first OK is refused because the list has a1, the message box is closed, the page
// opens again and the second OK is refused too: two messages, two pages showing the typed 5, and
// in the end no mark. For C1 the first OK stores the row, and the rest of the input is not used.
TEST_F(ListCommandsTest, AMarkTextAlreadyInTheListOpensThePageAgainWithItsValues) {
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> rows, marks;
    std::size_t refused;
  } cases[] = {{L"A1", {L"a1 x2 4 0"}, {}, 2},  // the row a1 in another case
               {L"C1", {L"a1 x2 4 0", L"C1 x5 6 1"}, {L"C1"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.text));
    // Each case gets an empty drawing of its own. doc and db must follow the new document, because
    // the helpers work on db.
    acDocManager->closeAllDocuments();
    doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db = doc->database();
    const AcDbObjectId lista = addList(false);
    run({L"addtolista", L"0,0", L"10,10", c.text, pick(lista), L"{dialog set 1080 5}",
         L"{dialog set 1090 6}", L"{dialog ok}", L"{msgbox ok}", L"{dialog ok}"});
    const std::wstring t = kved::transcript();
    EXPECT_EQ(count(t, L"Marca ja existe na lista."), c.refused) << kvwin::toUtf8(t);
    // Each opening after a refusal shows what the user had typed.
    EXPECT_EQ(count(t, L"1080 Edit \"5\""), c.refused);
    EXPECT_EQ(rows(lista), c.rows);
    EXPECT_EQ(marks(), c.marks);
  }
}

TEST_F(ListCommandsTest, AssemblyMarksWhosePageIsCancelledGoAndTheOthersStay) {
  const AcDbObjectId lista = addList(true);
  // The answers for one row page: assembly V1, one piece, 2 kg each, then the given ending. They
  // are the same for each mark, so OK or cancel makes the difference.
  auto page = [](const wchar_t* end) {
    return std::vector<std::wstring>{L"{dialog pick 1073 \"V1\"}",
                                     L"{dialog set 1080 1}",
                                     L"{dialog set 1087 50x3}",
                                     L"{dialog set 1089 1000}",
                                     L"{dialog set 1090 2}",
                                     L"{dialog set 1092 1}",
                                     end};
  };
  std::vector<std::wstring> lines = {L"addtoconjunto", pick(lista)};
  const wchar_t* ends[] = {L"{dialog ok}", L"{dialog cancel}", L"{dialog ok}"};
  // Three marks 100 units apart, B1 to B3, each with two points, a text and a page. The middle
  // page is cancelled.
  for (int i = 0; i < 3; ++i) {
    const std::wstring x = std::to_wstring(100 * i);
    for (const std::wstring& l : {x + L",0", x + L",10", L"B" + std::to_wstring(i + 1)})
      lines.push_back(l);
    for (const std::wstring& l : page(ends[i])) lines.push_back(l);
  }
  // Enter at the next point prompt ends the command.
  lines.push_back(L"");
  run(lines);
  // B2 must be missing here and in the rows, while B1 before it and B3 after it keep both mark and
  // row.
  EXPECT_EQ(marks(), (std::vector<std::wstring>{L"B1", L"B3"}));
  EXPECT_EQ(rows(lista),
            (std::vector<std::wstring>{L"a1 x2 4 0", L"V1/B1 x1 2 1", L"V1/B3 x1 2 1"}))
      << kvwin::toUtf8(kved::transcript());
}

TEST_F(ListCommandsTest, TheEditorWritesItsContentOnlyWithOk) {
  const AcDbObjectId lista = addList(false);
  struct Case {
    const wchar_t* end;
    // The cases share one list, so cancel comes first: it must leave 2 pieces, and OK then changes
    // them to 7.
    const wchar_t* row;
  } cases[] = {{L"{dialog cancel}", L"a1 x2 4 0"}, {L"{dialog ok}", L"a1 x7 4 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    run({L"ddeditlista", pick(lista), L"{dialog cell 1139 1 2 7}", c.end});
    EXPECT_EQ(rows(lista), std::vector<std::wstring>{c.row}) << kvwin::toUtf8(kved::transcript());
  }
}

TEST_F(ListCommandsTest, MarkFormatsAreSavedAndAppliedWithOk) {
  const std::filesystem::path root = std::filesystem::path(kvwin::stateDir()) / "cmdroot";
  std::filesystem::create_directories(root / "SUPPORT");
  const wchar_t* old = _wgetenv(L"RUVADID2010");
  const std::wstring oldRoot = old != nullptr ? old : L"";
  _wputenv_s(L"RUVADID2010", root.wstring().c_str());
  // A file left from an earlier run would hide a command that writes nothing.
  std::filesystem::remove(root / "SUPPORT" / "CFGMARCAPOS.CFG");
  run({L"ddcfgmarca", L"{dialog ok}"});
  // Binary mode keeps the "\r\n" line ends as they are in the file, so they can be counted.
  std::ifstream in(root / "SUPPORT" / "CFGMARCAPOS.CFG", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(count(kvwin::fromUtf8(text.str()), L"\r\n"), 11u) << text.str();
  _wputenv_s(L"RUVADID2010", oldRoot.c_str());

  AcGePoint3d a(0, 0, 0), b(5, 5, 0);
  const AcDbObjectId m1 = append(new KvMarca(a, b, L"1"));
  const AcDbObjectId m2 = append(new KvMarca(a, b, L"2"));
  // The line is selected along with the marks, so the command has to pick the marks out of a mixed
  // selection.
  append(new AcDbLine(AcGePoint3d(0, 500, 0), AcGePoint3d(50, 500, 0)));
  struct Case {
    const wchar_t* end;
    unsigned short cor;
  } cases[] = {{L"{dialog cancel}", 0}, {L"{dialog ok}", 1}};
  // Both marks go back to colour 0 before each case, so a 1 found afterwards comes from this run.
  // Cancel must leave 0 on both; OK must give both red, which is colour 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    for (AcDbObjectId id : {m1, m2}) {
      KvMarca* m = nullptr;
      ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
      m->setColorSup(0);
      m->close();
    }
    run({L"ddcfgmarcaloc", L"{select all}", L"", L"{dialog press 1029}", L"red", c.end});
    for (AcDbObjectId id : {m1, m2}) {
      KvMarca* m = nullptr;
      ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
      // 99 is neither expected value, so a ColorSup that wrote nothing would be noticed.
      unsigned short cor = 99;
      m->ColorSup(cor);
      m->close();
      EXPECT_EQ(cor, c.cor) << kvwin::toUtf8(kved::transcript());
    }
  }
}
