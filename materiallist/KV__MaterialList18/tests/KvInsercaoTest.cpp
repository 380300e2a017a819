// Choosing where rows go in the insertion dialog, as a user would: new or picked lists, plain
// rows, existing and new assemblies, the start mark and the quantity, and what OK refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "mfc/HostWindows.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Windows.h"

namespace {

// Matches are sought again one character after each hit, so overlapping ones would count too. The
// text asked for here, the " (ok)" that closes a message box in the transcript, cannot overlap
// itself.
std::size_t count(const std::wstring& text, const std::wstring& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Holds the three entities a user could click on. They are made afresh for each test, but the many
// cases of one test share them, which works because the dialog only chooses a place and puts no
// row into a list.
class InsercaoTest : public kvtest::Session {
 protected:
  InsercaoTest() : Session({L"KvObjects18", L"KV__MaterialList18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    // A list whose last plain row is A7, with an assembly V1 of three between its rows; a
    // list of plain rows only; a line.
    comConjunto = addList({L"A5", L"A7"}, true);
    semConjunto = addList({L"1"}, false);
    linha = addLine(AcGePoint3d(0, -500, 0), AcGePoint3d(100, -500, 0));
  }
  // Builds a list by appending, since position -1 means the end. With conjunto set, V1 goes in
  // right after the first item, so {A5, A7} gives A5, V1 with c1 and c2, then A7. The last entry
  // is thus a plain row, and its mark is the one the dialog continues from.
  AcDbObjectId addList(std::vector<const wchar_t*> items, bool conjunto) {
    ConfigListaMat layout;
    AcGePoint3d at(0, 0, 0);
    auto* list = new KvMaterialList(at, layout);
    for (std::size_t i = 0; i < items.size(); ++i) {
      Linha row(items[i], 1, L"W8", L"200x10", L"A36", 1000.0, 4.0, 4.0, 1.0, nullptr);
      list->InsertLinhaAt(row, -1);
      if (conjunto && i == 0) {
        // A header row carries the assembly's name in the dimensions column and the number of
        // assemblies in the quantity, here V1 and 3.
        Linha header(L"", 3, L"", L"V1", L"", 0.0, 0.0, 0.0, 0.0, L"");
        list->InsertConjuntoAt(header, -1);
        // The name is passed as a writable array because the call takes no literal. V1 must
        // already be in the list, or its rows would have nowhere to go.
        wchar_t v1[] = L"V1";
        for (const wchar_t* c : {L"c1", L"c2"}) {
          Linha r(c, 2, L"L2", L"50x5", L"A36", 500.0, 1.0, 2.0, 0.5, nullptr);
          list->AddLinhaAtConjunto(v1, r, -1);
        }
      }
    }
    return append(list);
  }
  AcDbObjectId comConjunto, semConjunto, linha;
};

// The dialog starts with a new list chosen. Setting control 1117 to 0 turns to an existing list,
// and button 1118 then asks for the entity, so a pick line has to follow kPick in the script.
const std::wstring kNovaOff = L"{dialog set 1117 0}", kPick = L"{dialog press 1118}",
                   kOk = L"{dialog ok}", kCancel = L"{dialog cancel}";

}  // namespace

TEST_F(InsercaoTest, SessionsEndWithTheChoicesOrWithTheCallersValuesKept) {
  struct Case {
    const char* what;
    // Comes back unchanged after a cancel. After OK it can differ: joining an existing assembly
    // turns a preset of 4 into 1, and going back to plain rows brings the 4 back.
    int quantidade;                   // the caller's preset
    const wchar_t* nome;              // the caller's preset name
    int lista;                        // 1 the list with an assembly, 2 the one without, 3 the line
    std::vector<std::wstring> lines;  // {pick} stands for the pick of that entity
    int result;
    std::vector<std::wstring> messages;  // message boxes, in order
    // Mode 0 stands for plain rows, 1 for an existing assembly and 2 for a new one. A 9 in either
    // field means the caller's variable was left alone.
    int novaLista, modo;
    const wchar_t* nomeOut;
    // Null where the session ends in a cancel, and the counter is then not looked at.
    const wchar_t* marca;
    int quantidadeOut;
  };
  const std::wstring P = L"{pick}";
  // Marks advance by their letter and keep their number. After the last plain row A7 the dialog
  // offers b7, and one step of the up arrow makes it c7. Inside V1 the last row is c2, so the
  // offer is d2. A new assembly starts again at a, whatever marks the list holds. A refused OK
  // leaves the dialog open, which is why those scripts need a kCancel to end.
  const Case cases[] = {
      {"the first view asks for a name",
       1,
       L"",
       1,
       {kOk, kCancel},
       0,
       {L"Defina nome do conjunto."},
       9,
       9,
       L"",
       nullptr,
       1},
      {"a preset name makes a new assembly in a new list",
       5,
       L"V9",
       1,
       {kOk},
       -1,
       {},
       1,
       2,
       L"V9",
       L"a",
       5},
      {"no list at hand",
       1,
       L"V9",
       1,
       {kNovaOff, kOk, kCancel},
       0,
       {L"Não consigo abrir entidade selecionada!."},
       9,
       9,
       L"V9",
       nullptr,
       1},
      {"a line is no list",
       1,
       L"V9",
       3,
       {kNovaOff, kPick, P, kOk, kCancel},
       0,
       {L"Entidade selecionada não é lista de material !",
        L"Não consigo abrir entidade selecionada!."},
       9,
       9,
       L"V9",
       nullptr,
       1},
      {"a picked list suggests the successor of its last row's mark",
       2,
       L"",
       1,
       {kNovaOff, kPick, P, kOk},
       -1,
       {},
       0,
       0,
       L"",
       L"b7",
       2},
      {"a mark in use, in any case",
       2,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog set 1125 a5}", kOk, kCancel},
       0,
       {L"Marca de posição já em uso.\nAltere a marca."},
       9,
       9,
       L"",
       nullptr,
       2},
      {"into an existing assembly: its name, its next mark, quantity 1",
       4,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog press 1115}", kOk},
       -1,
       {},
       0,
       1,
       L"V1",
       L"d2",
       1},
      {"back to plain rows: the preset quantity again",
       4,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog press 1115}", L"{dialog press 1114}", kOk},
       -1,
       {},
       0,
       0,
       L"V1",
       L"b7",
       4},
      {"a list without assemblies",
       1,
       L"",
       2,
       {kNovaOff, kPick, P, L"{dialog press 1115}", kOk, kCancel},
       0,
       {L"Não consigo identificar conjunto."},
       9,
       9,
       L"",
       nullptr,
       1},
      {"a new assembly shows the first one's name, which is taken",
       1,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog press 1120}", kOk, kCancel},
       0,
       {L"Conjunto ja existe na lista.\nAltere o nome do conjunto."},
       9,
       9,
       L"",
       nullptr,
       1},
      {"a name taken but for its case",
       1,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog press 1120}", L"{dialog set 1121 v1}", kOk, kCancel},
       0,
       {L"Conjunto ja existe na lista.\nAltere o nome do conjunto."},
       9,
       9,
       L"",
       nullptr,
       1},
      {"a new assembly in a picked list starts at the first mark",
       1,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog press 1120}", L"{dialog set 1121 V2}", L"{dialog set 1076 7}",
        kOk},
       -1,
       {},
       0,
       2,
       L"V2",
       L"a",
       7},
      {"the quantity lies in 1 to 15000",
       3,
       L"V9",
       1,
       {L"{dialog set 1076 0}", kOk, L"{dialog set 1076 15001}", kOk, kCancel},
       0,
       {L"Enter an integer between 1 and 15000.", L"Enter an integer between 1 and 15000."},
       9,
       9,
       L"V9",
       nullptr,
       3},
      {"the quantity's up-down stops at 1",
       1,
       L"V9",
       1,
       {L"{dialog spin 1132 down}", kOk},
       -1,
       {},
       1,
       2,
       L"V9",
       L"a",
       1},
      {"the quantity's up arrow adds",
       1,
       L"V9",
       1,
       {L"{dialog spin 1132 up 2}", kOk},
       -1,
       {},
       1,
       2,
       L"V9",
       L"a",
       3},
      {"the start mark's up arrow advances it",
       1,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog spin 1124 up}", kOk},
       -1,
       {},
       0,
       0,
       L"",
       L"c7",
       1},
      {"a start mark typed reaches the counter at OK",
       1,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog set 1125 E4}", kOk},
       -1,
       {},
       0,
       0,
       L"",
       L"e4",
       1},
      {"numeric marks",
       1,
       L"",
       1,
       {kNovaOff, kPick, P, L"{dialog press 1126}", kOk},
       -1,
       {},
       0,
       0,
       L"",
       L"184",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kved::clearTranscript();
    const AcDbObjectId target = c.lista == 1 ? comConjunto : c.lista == 2 ? semConjunto : linha;
    // The whole script is queued before the call, because the dialog reads its input while
    // KvArxConnectLista runs. The placeholder can only be replaced here, once the case's entity is
    // known.
    for (const std::wstring& l : c.lines) kved::pushInput(l == P ? pick(target) : l);
    // The dialog answers with 0, 1 or 2, so a 9 that is still there after a cancel proves that
    // nothing was written back.
    int novaLista = 9, modo = 9, quantidade = c.quantidade;
    AcDbObjectId lista;
    wchar_t nome[128];
    std::wcscpy(nome, *c.nome ? c.nome : L"");
    CCountMarca marca;
    const wchar_t* preset = *c.nome ? c.nome : nullptr;
    if (preset == nullptr) nome[0] = 0;
    // The call returns -1 when the user ends with OK and 0 after a cancel. Name, counter and
    // quantity go in as presets and come out as the choices.
    EXPECT_EQ(KvArxConnectLista(novaLista, lista, modo, preset ? nome : nome, marca, quantidade),
              c.result);
    if (preset == nullptr && c.result == 0) std::wcscpy(nome, L"");
    const std::wstring t = kved::transcript();
    // The search moves forward past each box it finds. This checks the order, and it makes two
    // equal messages in a row, as in the quantity case, need two boxes.
    std::size_t at = 0;
    for (const std::wstring& m : c.messages) {
      // The bracket before and the button after the text tie the match to a whole message, so a
      // longer text that merely contains it does not pass.
      at = t.find(L"] " + m + L" (ok)", at);
      EXPECT_NE(at, std::wstring::npos) << kvwin::toUtf8(m) << "\n" << kvwin::toUtf8(t);
      if (at == std::wstring::npos) break;
      ++at;
    }
    // The loop above finds only the boxes it expects. Comparing the totals also catches one that
    // should not have appeared.
    EXPECT_EQ(count(t, L" (ok)"), c.messages.size()) << kvwin::toUtf8(t);
    EXPECT_EQ(novaLista, c.novaLista);
    EXPECT_EQ(modo, c.modo);
    EXPECT_EQ(std::wstring(nome), c.nomeOut);
    EXPECT_EQ(quantidade, c.quantidadeOut);
    if (c.marca != nullptr) {
      EXPECT_STREQ(marca.GetCurrentPosition(), c.marca);
    }
    // A new list has no id yet at OK, so the caller gets a null one. Otherwise it gets the entity
    // that was picked.
    if (c.result == -1) {
      EXPECT_EQ(lista, c.novaLista ? AcDbObjectId() : target);
    }
    // Input left over would mean that the dialog closed before the script was through.
    EXPECT_EQ(kved::pendingInput(), 0u);
    // Keeps the rest of a failed script from being played into the next case.
    kved::clearInput();
  }
}

TEST_F(InsercaoTest, AShortNameWritesNothingPastItsEnd) {
  // A caller's buffer is only as long as the names it uses: the rest stays as it was.
  kved::pushInput(kOk);
  int novaLista = 9, modo = 9, quantidade = 1;
  AcDbObjectId lista;
  wchar_t nome[128];
  // The filler makes any write beyond the name visible, even a block of zeros that a padding copy
  // would leave.
  std::wmemset(nome, L'x', 128);
  std::wcscpy(nome, L"Apoio");
  nome[5] = L'\0';
  CCountMarca marca;
  ASSERT_EQ(KvArxConnectLista(novaLista, lista, modo, nome, marca, quantidade), -1);
  EXPECT_EQ(std::wstring(nome), L"Apoio");
  // The name takes five characters and its end mark one, so 128 - 6 = 122 fillers must still be
  // there.
  EXPECT_EQ(std::wstring(nome + 6, 122), std::wstring(122, L'x'));
}

// Covers both ways a long name can arrive, as a preset and by typing, and with them the two
// shorter and longer forms of the call.
TEST_F(InsercaoTest, NamesStopAt127CharactersInEveryForm) {
  const std::wstring longo(200, L'n');
  // A preset longer than the interface takes is cut; typing stops at the limit.
  kved::pushInput(kOk);
  int novaLista = 9, modo = 9, quantidade = 2;
  AcDbObjectId lista;
  // The buffer holds 201 characters with the end mark, so the cut name is written back into more
  // room than it needs.
  std::vector<wchar_t> nome(longo.begin(), longo.end());
  nome.push_back(0);
  CCountMarca marca;
  ASSERT_EQ(KvArxConnectLista(novaLista, lista, modo, nome.data(), 0u, marca, quantidade), -1);
  EXPECT_EQ(std::wstring(nome.data()), std::wstring(127, L'n'));
  EXPECT_EQ(quantidade, 2);

  // Typing 200 characters leaves 127, which with the end mark exactly fills the 128 of curto. One
  // character more would run past the array.
  kved::pushInput(L"{dialog set 1121 " + longo + L"}");
  kved::pushInput(kOk);
  wchar_t curto[128] = L"";
  // This form takes no quantity, so the caller learns only the list, the mode, the name and the
  // counter.
  ASSERT_EQ(KvArxConnectLista(novaLista, lista, modo, curto, marca), -1);
  EXPECT_EQ(std::wstring(curto), std::wstring(127, L'n'));
  EXPECT_EQ(modo, 2);
}
