// The list operations on lists made through the list interface: the mark successor, assembly
// renaming, the sort keys and orders, sorting, joining and summaries as commands, and the
// plug-in's frame.
#include "ListaOps18/ListaOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvSession/KvSession.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace {

// Checks the list operations at two levels. The rule tests call the functions directly on
// snapshots built in memory, while the fixture tests load the plug-in, draw lists through the list
// interface and run commands with scripted answers. Results are read back from the drawing as
// short texts, one per line, so a single comparison covers order, nesting and names. The fixture's
// helpers depend on lists being found in the order they were made.
const std::wstring kModule = L"" KV_TEST_MODULE_DIR "/ListaOps18.arx";

// A row as the tests put it into a list.
struct Row {
  const wchar_t* item;
  int quantidade = 1;
  // The shared default profile and dimensions let a test that cares only about order or marks name
  // just the item.
  const wchar_t* perfil = L"W8";
  const wchar_t* dimensoes = L"200x10";
  double comprimento = 1000;
  double pesoUnitario = 1;
};

// One loose row, or an assembly (name, count) with its rows.
struct Bloco {
  // Null for loose rows, of which a block may hold several.
  const wchar_t* conjunto = nullptr;
  int vezes = 1;
  std::vector<Row> rows;
};

class ListaOpsTest : public kvtest::Session {
 protected:
  // The plug-in under test stands last, after the modules whose marks and lists it works with.
  ListaOpsTest() : Session({L"KvObjects18", L"KV__MaterialList18", kModule}, true) {}
  void TearDown() override {
    // Closes the list interface even when a test stopped between opening and closing a list.
    KvArxCloseLista();
    Session::TearDown();
  }

  AcDbObjectId lista(const std::vector<Bloco>& blocos, AcGePoint3d at = {}) {
    AcDbObjectId id;
    CCountMarca counter;
    bool primeira = true;
    for (const Bloco& b : blocos) {
      // The first block creates a list; the following ones reopen it by id, as loose rows or as an
      // assembly with its name and count.
      KvArxOpenLista(primeira ? 1 : 0, id, b.conjunto ? 2 : 0, b.conjunto ? b.conjunto : L"",
                     b.vezes, counter, at);
      for (const Row& r : b.rows) {
        Linha l(r.item, r.quantidade, r.perfil, r.dimensoes, L"A36", r.comprimento, r.pesoUnitario,
                r.quantidade * r.pesoUnitario, 1.0, L"");
        // -1 is the interface's success code.
        EXPECT_EQ(KvArxAddToLista(l), -1) << kved::transcript();
        // The id is fetched once the first row is in, and the next blocks need it to reach the
        // same list.
        if (primeira) KvArxGetListId(id);
        primeira = false;
      }
    }
    KvArxCloseLista();
    return id;
  }

  // Each line of a list as "item" (loose), "[name xN]" (header) or " item" (assembly row).
  static std::vector<std::wstring> linhas(const AcDbObjectId& id) {
    std::vector<std::wstring> out;
    KvMaterialList* ml = nullptr;
    // A list that cannot be opened reads as empty, so a comparison with expected lines fails
    // instead of crashing.
    if (acdbOpenObject(ml, id, AcDb::kForRead) != Acad::eOk) return out;
    for (int i = 0; i < ml->NumLinhas(); ++i) {
      Linha l;
      ml->GetLineOfTable(i, l, 0);
      const int tipo = ml->GetTypeOfLine(i);
      if (tipo == 1)
        out.push_back(L"[" + std::wstring(l.Dimensoes()) + L" x" + std::to_wstring(l.Quantidade()) +
                      L"]");
      else
        out.push_back((tipo == 2 ? L" " : L"") + std::wstring(l.Item() ? l.Item() : L""));
    }
    ml->close();
    return out;
  }
  // Tests index the result, so a rebuilt list is looked for behind the ones that were already
  // there.
  std::vector<AcDbObjectId> listas() const { return modelSpace(KvMaterialList::desc()); }
  std::wstring command(const std::wstring& name, const std::vector<AcDbObjectId>& picks,
                       std::vector<std::wstring> more = {}) {
    std::vector<std::wstring> answers;
    for (const AcDbObjectId& id : picks) answers.push_back(pick(id));
    // The empty answer ends the object selection; whatever follows answers the command's own
    // prompts.
    answers.push_back(L"");
    answers.insert(answers.end(), more.begin(), more.end());
    // Cleared first, so texts of earlier commands cannot satisfy a check on this one.
    kved::clearTranscript();
    return run(name, answers);
  }
};

LinhaLida linha(const wchar_t* item, int tipo = 0, const wchar_t* dim = L"") {
  LinhaLida l;
  l.origem->SetItem(item);
  l.tipo = tipo;
  l.dimensoes = dim;
  return l;
}

}  // namespace

TEST(ListaOpsRules, ProximaMarca) {
  // Covers the three ways to a successor: the empty mark, the Bolt numbers, where text after the
  // digits is dropped, and the counter for the rest.
  const std::pair<const wchar_t*, const wchar_t*> casos[] = {
      {L"", L"a"},         {L"a", L"b"},          {L"z", L"a1"},        {L"7", L"8"},
      {L"Bolt", L"Bolt1"}, {L"Bolt9", L"Bolt10"}, {L"Bolt3x", L"Bolt4"}};
  for (auto [de, para] : casos) {
    std::wstring m = de;
    ProximaMarca(m);
    EXPECT_EQ(m, para) << de;
  }
}

TEST(ListaOpsRules, SortKeysReadTheMarkInBase256) {
  // The key of 10 is 49 * 256 + 48 = 12592, so it comes after the single letters, while 9 with 57
  // comes before them.
  const std::pair<const wchar_t*, double> casos[] = {{L"b", 98},     {L"aa", 24929}, {L"a", 97},
                                                     {L"10", 12592}, {L"9", 57},     {L"", 0}};
  for (auto [item, chave] : casos) EXPECT_DOUBLE_EQ(ChaveDeOrdem(linha(item)), chave) << item;
  // The item zz would give a large key; the header type alone makes it 0.
  EXPECT_DOUBLE_EQ(ChaveDeOrdem(linha(L"zz", 1)), 0) << "headers";
}

TEST(ListaOpsRules, AssembliesComeFirstEachSortedThenTheLooseRows) {
  const auto ordem = [](bool descendente) {
    ListaLida l;
    // Loose rows stand before, between and after nothing but their own kind on purpose: they are
    // gathered from both ends of the list and put behind the assemblies.
    for (const wchar_t* i : {L"b", L"aa", L"a"}) l.linhas.push_back(linha(i));
    l.linhas.push_back(linha(L"", 1, L"V2"));
    // The repeated y checks that equal keys do not lose a row.
    for (const wchar_t* i : {L"y", L"x", L"y"}) l.linhas.push_back(linha(i, 2));
    l.linhas.push_back(linha(L"", 1, L"V1"));
    l.linhas.push_back(linha(L"k", 2));
    for (const wchar_t* i : {L"10", L"9"}) l.linhas.push_back(linha(i));
    l.linhas[1].quantidade = 7;  // tells the two rows "aa" apart from their copies
    OrdenarLinhas(l, descendente);
    std::wstring s;
    for (const LinhaLida& x : l.linhas) s += (x.tipo == 1 ? x.dimensoes : x.item()) + L" ";
    return s;
  };
  // The loose keys are 57 for 9, 97 for a, 98 for b, 12592 for 10 and 24929 for aa.
  EXPECT_EQ(ordem(false), L"V2 x y y V1 k 9 a b 10 aa ");
  // Descending turns the rows around but leaves V2 before V1, because assemblies keep their order.
  EXPECT_EQ(ordem(true), L"V2 y y x V1 k aa 10 b a 9 ");
}

TEST(ListaOpsRules, ClashingAssemblyNamesCountOverAllNames) {
  const auto renomear = [](std::vector<const wchar_t*> nomes) {
    // The names spread over two lists, read one after the other.
    Listas ls(2);
    // The first two names go into one list and the rest into the other, so a clash across lists is
    // covered too.
    for (std::size_t i = 0; i < nomes.size(); ++i)
      ls[i < 2 ? 0 : 1].linhas.push_back(linha(L"", 1, nomes[i]));
    kved::clearTranscript();
    RenomearConjuntosRepetidos(ls);
    std::wstring s;
    for (const ListaLida& l : ls)
      for (const LinhaLida& x : l.linhas) s += x.dimensoes + L" ";
    return s;
  };
  const std::wstring alerta =
      L"Ocorreram 3 coincidências em nomes de conjuntos e serão acrescidos de (...)";
  // The second A takes number 1 and the second B number 2, as the counter does not restart for a
  // new name.
  EXPECT_EQ(renomear({L"A", L"B", L"A", L"B"}), L"A B A(1) B(2) ");
  EXPECT_NE(kved::transcript().find(alerta), std::wstring::npos);
  // Both later names are compared with the first A, giving A(1) and A(2), which no longer clash
  // with each other.
  EXPECT_EQ(renomear({L"A", L"A", L"A"}), L"A A(1) A(2) ");
  EXPECT_NE(kved::transcript().find(alerta), std::wstring::npos);
  EXPECT_EQ(renomear({L"A", L"B"}), L"A B ");
  // Without a clash no alert is shown at all.
  EXPECT_EQ(kved::transcript(), L"");
}

TEST(ListaOpsRules, SummaryMergesOneProfileOverAssemblies) {
  ListaLida l;
  LinhaLida solta = linha(L"p", 0, L"200x10");
  solta.perfil = L"W8";
  solta.quantidade = 2;
  solta.comprimento = 6000;
  solta.pesoUnitario = 10;
  l.linhas.push_back(std::move(solta));
  LinhaLida cabeca = linha(L"", 1, L"V1");
  // The assembly's count multiplies its rows in the summary.
  cabeca.quantidade = 3;
  l.linhas.push_back(std::move(cabeca));
  LinhaLida dentro = linha(L"q", 2, L"200x10");
  dentro.perfil = L"W8";
  dentro.quantidade = 1;
  dentro.comprimento = 4000;
  dentro.pesoUnitario = 8;
  l.linhas.push_back(std::move(dentro));
  LinhaLida outra = linha(L"r", 0, L"100x5");
  outra.perfil = L"W8";
  l.linhas.push_back(std::move(outra));
  Listas ls;
  ls.push_back(std::move(l));
  // A second list sharing the first profile: it stands once, with the first list's label.
  ListaLida segunda;
  LinhaLida x = linha(L"s", 0, L"100x9");
  x.perfil = L"W8";
  segunda.linhas.push_back(std::move(x));
  LinhaLida y = linha(L"t", 0, L"200x10");
  y.perfil = L"W8";
  y.quantidade = 1;
  y.comprimento = 1;
  segunda.linhas.push_back(std::move(y));
  ls.push_back(std::move(segunda));

  const ListaLida r = ResumirListas(ls, false);
  ASSERT_EQ(r.linhas.size(), 3u);
  EXPECT_STREQ(r.linhas[0].item(), L"a");
  // Merged rows carry total lengths and weights, so the count is 1 however many pieces went in.
  EXPECT_EQ(r.linhas[0].quantidade, 1);
  // 2 * 6000 from the loose row, 1 * 3 * 4000 from the assembly and 1 from the second list.
  EXPECT_DOUBLE_EQ(r.linhas[0].comprimento, 24001);
  // 2 * 10 + 1 * 3 * 8; the row of the second list has no unit weight.
  EXPECT_DOUBLE_EQ(r.linhas[0].pesoUnitario, 44);
  EXPECT_STREQ(r.linhas[1].item(), L"b");
  // The second list's 100x9 takes c. Its 200x10 row is labelled d while its own list is summed,
  // then merges into the first list's row and loses that label.
  EXPECT_STREQ(r.linhas[2].item(), L"c") << "the second list's own labels run on";
  EXPECT_EQ(r.linhas[2].dimensoes, L"100x9");
  EXPECT_TRUE(r.origem.isNull()) << "placed at an asked point, default layout";
}

TEST_F(ListaOpsTest, SortingTwoListsRebuildsEachInPlaceAndErasesTheSources) {
  // Loose rows stand on both sides of the assembly, so the rebuilt list must bring them together
  // behind it.
  const AcDbObjectId um = lista({{nullptr, 1, {{L"b"}, {L"aa"}, {L"a"}}},
                                 {L"V1", 2, {{L"y"}, {L"x"}}},
                                 {nullptr, 1, {{L"10"}, {L"9"}}}},
                                AcGePoint3d(10, 20, 0));
  const AcDbObjectId dois = lista({{nullptr, 1, {{L"d"}, {L"c"}}}}, AcGePoint3d(500, 20, 0));
  ConfigListaMat layout;
  {
    KvMaterialList* ml = nullptr;
    ASSERT_EQ(acdbOpenObject(ml, um, AcDb::kForWrite), Acad::eOk);
    ml->Config(layout);
    // A scale set by hand shows that the layout is copied from the source and not merely the
    // default.
    layout.m_escala = 7;
    ml->setConfig(layout);
    ml->close();
  }
  command(L"KVLISTAORDENAAZ", {um, dois});
  // Two sources and two results give the same number, so the different id checked below proves
  // that the list was replaced.
  const auto ids = listas();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(linhas(ids[0]),
            (std::vector<std::wstring>{L"[V1 x2]", L" x", L" y", L"9", L"a", L"b", L"10", L"aa"}));
  EXPECT_EQ(linhas(ids[1]), (std::vector<std::wstring>{L"c", L"d"}));
  KvMaterialList* ml = nullptr;
  ASSERT_EQ(acdbOpenObject(ml, ids[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d start;
  ml->StartPt(start);
  ConfigListaMat got;
  ml->Config(got);
  ml->close();
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(10, 20, 0)));
  EXPECT_DOUBLE_EQ(got.m_escala, 7) << "the source's layout";
  EXPECT_NE(ids[0], um);

  // Sorts the already rebuilt second list again; its replacement is once more the last list in the
  // drawing.
  command(L"KVLISTAORDENAZA", {ids[1]});
  ASSERT_EQ(listas().size(), 2u);
  EXPECT_EQ(linhas(listas()[1]), (std::vector<std::wstring>{L"d", L"c"}));
}

TEST_F(ListaOpsTest, NonListsAreDroppedWithAnAlert) {
  std::vector<AcDbObjectId> picks;
  // Nine lines make the count in the alert something the test can look for.
  for (int i = 0; i < 9; ++i) picks.push_back(addLine(AcGePoint3d(0, i, 0), AcGePoint3d(5, i, 0)));
  picks.push_back(lista({{nullptr, 1, {{L"b"}, {L"a"}}}}, AcGePoint3d(100, 100, 0)));
  const std::wstring out = command(L"KVLISTAORDENAAZ", picks);
  EXPECT_NE(out.find(L"Você selecionou 9 objetos que não são listas de materiais e serão "
                     L"descartados"),
            std::wstring::npos)
      << out;
  // The dropped lines do not keep the one real list from being sorted.
  ASSERT_EQ(listas().size(), 1u);
  EXPECT_EQ(linhas(listas()[0]), (std::vector<std::wstring>{L"a", L"b"}));
  // Only lines: nothing happens, without a word.
  const std::wstring nada = command(L"KVLISTAORDENAAZ", {picks[0]});
  EXPECT_EQ(nada.find(L"Você"), std::wstring::npos);
}

TEST_F(ListaOpsTest, JoiningRenamesRepeatedMarks) {
  // The two lists share a and Bolt2 as loose marks, and the assembly name A with its row k.
  const AcDbObjectId um = lista({{nullptr, 1, {{L"a"}, {L"b"}, {L"Bolt2"}}}, {L"A", 1, {{L"k"}}}});
  const AcDbObjectId dois =
      lista({{nullptr, 1, {{L"a"}, {L"c"}, {L"Bolt3"}, {L"Bolt2"}}}, {L"A", 2, {{L"k"}}}},
            AcGePoint3d(300, 0, 0));
  // The second a: a typed b is refused, then Enter gives d and the Bolt2 copy Bolt4.
  const std::wstring out = command(L"KVLISTAJOIN", {um, dois}, {L"b", L"", L"0,-400"});
  EXPECT_NE(out.find(L"A marca  \"a\" está repetida: digite novo valor ou <ENTER> para "
                     L"atualização Automática -> "),
            std::wstring::npos)
      << out;
  EXPECT_NE(out.find(L"Marca já existente: digite novo valor ou <ENTER> para atualização "
                     L"Automática -> "),
            std::wstring::npos);
  EXPECT_EQ(out.find(L"\"Bolt2\" está repetida"), std::wstring::npos) << "automatic from then on";
  const auto ids = listas();
  ASSERT_EQ(ids.size(), 1u) << "the sources are erased";
  // Joining keeps the order in which the lists were read and sorts nothing. Both k rows stay as
  // they are, since only loose marks are compared, and the second assembly becomes A(1) with its
  // count of 2.
  EXPECT_EQ(linhas(ids[0]),
            (std::vector<std::wstring>{L"a", L"b", L"Bolt2", L"[A x1]", L" k", L"d", L"c", L"Bolt3",
                                       L"Bolt4", L"[A(1) x2]", L" k"}));
}

TEST_F(ListaOpsTest, EscAtAJoinPromptOrAtThePointChangesNothing) {
  const AcDbObjectId um = lista({{nullptr, 1, {{L"a"}}}});
  const AcDbObjectId dois = lista({{nullptr, 1, {{L"a"}}}});
  // With no answer left after the selection, the prompt for the repeated mark is cancelled.
  command(L"KVLISTAJOIN", {um, dois});
  EXPECT_EQ(listas(), (std::vector<AcDbObjectId>{um, dois}));
  // Here q is accepted as the new mark, so the command gets as far as the insertion point before
  // it is cancelled.
  command(L"KVLISTAJOIN", {um, dois}, {L"q"});
  EXPECT_EQ(listas(), (std::vector<AcDbObjectId>{um, dois})) << "the point prompt cancelled";
  // The new mark had only reached the snapshot; the drawn row still reads a.
  EXPECT_EQ(linhas(um), (std::vector<std::wstring>{L"a"}));
}

TEST_F(ListaOpsTest, SummaryCommandWritesOneRowPerProfileAtAnAskedPoint) {
  // The same figures as in the rule test, this time through the drawing and the command.
  const AcDbObjectId um = lista({{nullptr, 1, {{L"p", 2, L"W8", L"200x10", 6000, 10}}},
                                 {L"V1", 3, {{L"q", 1, L"W8", L"200x10", 4000, 8}}}});
  command(L"KVLISTARESUME", {um}, {L"0,-300"});
  const auto ids = listas();
  ASSERT_EQ(ids.size(), 2u) << "the source stays";
  KvMaterialList* ml = nullptr;
  ASSERT_EQ(acdbOpenObject(ml, ids[1], AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(ml->NumLinhas(), 1);
  Linha l;
  ml->GetLineOfTable(0, l, 0);
  ml->close();
  EXPECT_STREQ(l.Item(), L"a");
  EXPECT_EQ(l.Quantidade(), 1);
  // 2 * 6000 + 3 * 1 * 4000.
  EXPECT_DOUBLE_EQ(l.Comprimento(), 24000);
  // 2 * 10 + 3 * 1 * 8.
  EXPECT_DOUBLE_EQ(l.PesoUnitario(), 44);
}

TEST_F(ListaOpsTest, KvListaOrdenaChecksItsArguments) {
  const AcDbObjectId id = lista({{nullptr, 1, {{L"b"}, {L"a"}}}});
  ads_name n;
  // AutoLISP passes entities by name, so the id is converted first.
  acdbGetAdsName(n, id);
  const auto chama = [](resbuf* args) {
    // Both chains are released here, the arguments as well as any result the call hands back.
    resbuf* result = nullptr;
    const int rc = acedInvoke(args, &result);
    acutRelRb(args);
    acutRelRb(result);
    return rc;
  };
  // A text in place of the entity name is refused.
  EXPECT_EQ(chama(acutBuildList(RTSTR, L"KvListaOrdena", RTSTR, L"x", RTSHORT, 0, 0)), RTERROR);
  // The direction may not be left out.
  EXPECT_EQ(chama(acutBuildList(RTSTR, L"KvListaOrdena", RTENAME, n, 0)), RTERROR);
  // A refused call leaves the same list object in the drawing.
  EXPECT_EQ(listas(), (std::vector<AcDbObjectId>{id}));
  // A direction other than 0 sorts descending.
  EXPECT_EQ(chama(acutBuildList(RTSTR, L"KvListaOrdena", RTENAME, n, RTSHORT, 1, 0)), RTNORM);
  ASSERT_EQ(listas().size(), 1u);
  EXPECT_EQ(linhas(listas()[0]), (std::vector<std::wstring>{L"b", L"a"}));
}

TEST_F(ListaOpsTest, UnloadingRemovesOnlyItsOwnCommands) {
  for (const wchar_t* name :
       {L"KVLISTAORDENAAZ", L"KVLISTAORDENAZA", L"KVLISTAJOIN", L"KVLISTARESUME",
        L"KVCRIALISTARESUME", L"KVLISTSEMPERFDUPLO", L"KVCRIALISTSEMPERFDUPLO"}) {
    // The true asks for the global name, which is also the name the plug-in removes by.
    const AcEdCommand* cmd = acedRegCmds->lookupCmd(name, true);
    ASSERT_NE(cmd, nullptr) << name;
    EXPECT_STREQ(cmd->groupName(), L"DIALOG_COMMANDS");
    EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_TRANSPARENT);
  }
  EXPECT_NE(acedRegCmds->lookupCmd(L"KVlistcaordenaza", false), nullptr) << "local name";
  // Stands in for another plug-in's command in the shared group; dropping the whole group on
  // unload would take it along.
  acedRegCmds->addCommand(L"DIALOG_COMMANDS", L"KVAPOIOOUTRO", L"kvapoiooutro", ACRX_CMD_MODAL,
                          [] {});
  ASSERT_TRUE(unload(kModule));
  EXPECT_EQ(acedRegCmds->lookupCmd(L"KVLISTAJOIN", true), nullptr);
  EXPECT_NE(acedRegCmds->lookupCmd(L"KVAPOIOOUTRO", true), nullptr);
  // Clears what the test itself added to the group.
  acedRegCmds->removeGroup(L"DIALOG_COMMANDS");
}

TEST_F(ListaOpsTest, ARowsMarksAreCopiedWithItsNewItem) {
  AcDbObjectId m1, m2;
  // Two marks for one row, both in the drawing before the list that refers to them.
  ASSERT_EQ(KvArxAddMarca(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0), L"a", m1), -1);
  ASSERT_EQ(KvArxAddMarca(AcGePoint3d(9, 0, 0), AcGePoint3d(14, 5, 0), L"a", m2), -1);
  const AcDbObjectId um = lista({{nullptr, 1, {{L"a"}}}});
  AcDbObjectId dois;
  {
    CCountMarca counter;
    AcGePoint3d at(300, 0, 0);
    // Built by hand, because the lista helper attaches no marks to its rows.
    KvArxOpenLista(1, dois, 0, L"", 1, counter, at);
    Linha l(L"a", 1, L"W8", L"200x10", L"A36", 1000, 1, 1, 1, L"");
    AcDbSoftPointerId s1 = m1, s2 = m2;
    l.AddObjId(s1);
    l.AddObjId(s2);
    ASSERT_EQ(KvArxAddToLista(l), -1);
    // The id is read while the list is still open, after its first row exists.
    KvArxGetListId(dois);
    KvArxCloseLista();
  }
  // Enter at the prompt starts the automatic search: a is taken, so the second row becomes b.
  command(L"KVLISTAJOIN", {um, dois}, {L"", L"0,-300"});
  const auto ids = listas();
  ASSERT_EQ(ids.size(), 1u);
  KvMaterialList* ml = nullptr;
  ASSERT_EQ(acdbOpenObject(ml, ids[0], AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(ml->NumLinhas(), 2);
  Linha l;
  ml->GetLineOfTable(1, l, 0);
  ml->close();
  EXPECT_STREQ(l.Item(), L"b");
  ASSERT_EQ(l.marcas().length(), 2);
  for (int i = 0; i < 2; ++i) {
    const AcDbObjectId id = l.marcas()[i];
    // The row must refer to copies, since the original marks belong to the source row.
    EXPECT_NE(id, m1);
    EXPECT_NE(id, m2);
    KvMarca* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    // The copies show the new item, although the originals read a.
    EXPECT_STREQ(m->text(), L"b");
    // The copies belong to the joined list and no longer refer to the erased source.
    EXPECT_EQ(m->listaDeMaterial(), ids[0]);
    m->close();
  }
}

TEST_F(ListaOpsTest, DoubleProfilesOfTheFirstListBecomeTwiceTheSingleProfile) {
  const AcDbObjectId um =
      lista({{nullptr,
              1,
              {{L"a", 3, L"[]", L"200x75x6x20", 6000, 10}, {L"b", 1, L"W8", L"200x10", 1000, 1}}}});
  const AcDbObjectId dois =
      lista({{nullptr, 1, {{L"c", 1, L"[]", L"100x50x3x10", 1000, 4}}}}, AcGePoint3d(0, -500, 0));
  command(L"KVLISTSEMPERFDUPLO", {um, dois}, {L"600,0"});
  const auto ids = listas();
  ASSERT_EQ(ids.size(), 3u) << "the sources stay";
  KvMaterialList* ml = nullptr;
  ASSERT_EQ(acdbOpenObject(ml, ids[2], AcDb::kForRead), Acad::eOk);
  // Two rows are what the first list holds; the row c of the second one must not appear.
  ASSERT_EQ(ml->NumLinhas(), 2) << "only the first list";
  Linha a, b;
  ml->GetLineOfTable(0, a, 0);
  ml->GetLineOfTable(1, b, 0);
  ml->close();
  EXPECT_STREQ(a.Perfil(), L"[");
  // Only the first three numbers are compared; the text may go on after them.
  EXPECT_EQ(std::wstring(a.Dimensoes()).rfind(L"200x75x6", 0), 0u) << a.Dimensoes();
  // Three double pieces become six single ones.
  EXPECT_EQ(a.Quantidade(), 6);
  // The unit weight is halved from 10 to 5, so the doubled count leaves the total weight as it
  // was.
  EXPECT_DOUBLE_EQ(a.PesoUnitario(), 5);
  // Splitting halves the section, not the piece, so the length stays.
  EXPECT_DOUBLE_EQ(a.Comprimento(), 6000);
  EXPECT_STREQ(b.Perfil(), L"W8");
  EXPECT_EQ(b.Quantidade(), 1);
}
