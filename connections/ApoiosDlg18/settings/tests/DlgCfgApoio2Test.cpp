// The settings of apoio2.cfg: reading with its fallbacks, the bytes OK writes and the order it
// keeps, the percentage rule, the style list and the two dimension-style helpers.
#include <gtest/gtest.h>

#include "ApoiosDlg18/dialogs/DlgApoio2.h"
#include "ApoiosDlg18/settings/DlgCfgApoio2.h"
#include "tests/ApoiosFixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

using apoiostest::ApoiosTest;
using apoiostest::narrow;

// Checks the settings object from both ends: files written byte by byte and then read by a new
// object, and dialogs driven by a script whose resulting file is compared byte by byte. The
// commands are queued with dialogo before DoModal, which consumes them. Styles are created in the
// fixture's drawing before the dialog or helper that looks them up. The header literal is split
// because a hex escape takes every hex digit after it, and the "e" of "es" would otherwise join
// \xF5.
const std::string kCabecalho =
    "[Configura\xE7\xF5"
    "es de Apoio2]\r\n";

// The style list and the combo box's state as OK finds them.
class SondaCfg : public DlgCfgApoio2 {
 public:
  std::vector<std::wstring> estilos;
  bool comboLigado = false;

 protected:
  // The combo must be read before the base OnOK, which ends the dialog; once DoModal returns there
  // is no window left to ask.
  void OnOK() override {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(9135));
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString s;
      combo->GetLBText(i, s);
      estilos.push_back(s.str());
    }
    comboLigado = combo->IsWindowEnabled() != FALSE;
    DlgCfgApoio2::OnOK();
  }
};

class DlgCfgApoio2Test : public ApoiosTest {
 protected:
  // The style of that name with that scale, added when the drawing has none.
  AcDbObjectId estilo(const wchar_t* nome, double escala = 1.0) {
    // A style already in the drawing, such as Standard, keeps its id and only has its scale
    // changed.
    AcDbObjectId id = existente(nome);
    if (!id.isNull()) {
      AcDbDimStyleTableRecord* r = nullptr;
      EXPECT_EQ(acdbOpenObject(r, id, AcDb::kForWrite), Acad::eOk);
      r->setDimscale(escala);
      r->close();
      return id;
    }
    auto* r = new AcDbDimStyleTableRecord;
    EXPECT_EQ(r->setName(nome), Acad::eOk);
    r->setDimscale(escala);
    AcDbDimStyleTable* t = nullptr;
    EXPECT_EQ(db->getDimStyleTable(t, AcDb::kForWrite), Acad::eOk);
    // Once added, the record belongs to the drawing, so it is closed and not deleted.
    EXPECT_EQ(t->add(id, r), Acad::eOk);
    r->close();
    t->close();
    return id;
  }
  // An erased style is no longer found by name, which lets a test take away a fallback.
  void apaga(const wchar_t* nome) {
    AcDbDimStyleTableRecord* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, existente(nome), AcDb::kForWrite), Acad::eOk);
    r->erase();
    r->close();
  }
  AcDbObjectId existente(const wchar_t* nome) {
    AcDbDimStyleTable* t = nullptr;
    EXPECT_EQ(db->getDimStyleTable(t, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    // The result is not checked: a name that is missing leaves the id null, and estilo tests for
    // that.
    t->getAt(nome, id);
    t->close();
    return id;
  }
};

// The text members and the getters differ on purpose here: m_percAltura stays empty while
// getPercAltura answers 100.
TEST_F(DlgCfgApoio2Test, AMissingFileGivesEmptySettingsAndAFullPercentage) {
  const DlgCfgApoio2 cfg;
  EXPECT_TRUE(cfg.m_af1.IsEmpty());
  EXPECT_TRUE(cfg.m_folgaFuro.IsEmpty());
  EXPECT_TRUE(cfg.m_percAltura.IsEmpty()) << "the text stays as the file has it";
  EXPECT_EQ(cfg.getAf1(), 0.0);
  EXPECT_EQ(cfg.getFolgaFuro(), 0.0);
  EXPECT_EQ(cfg.getPercAltura(), 100.0);
  EXPECT_EQ(cfg.m_bDimCorrente, 0);
  EXPECT_TRUE(cfg.getDimStyle().IsEmpty());
}

// The values arrive through the file, so the edit's own rule plays no part; 62.5 shows that
// decimals survive the range check.
TEST_F(DlgCfgApoio2Test, APercentageOutsideOneToAHundredCountsAsAHundred) {
  const struct {
    const char* lido;
    double valor;
  } casos[] = {{"0", 100}, {"-5", 100}, {"150", 100}, {"1", 1}, {"100", 100}, {"62.5", 62.5}};
  for (const auto& c : casos) {
    write(cfg(), kCabecalho + "Altura das Nervuras=" + c.lido + "\r\n\r\n");
    const DlgCfgApoio2 lido;
    EXPECT_EQ(lido.getPercAltura(), c.valor) << c.lido;
    // The end-plate dialog takes its percentage at construction, so it has to be created after the
    // file is written.
    DlgApoio2 apoio;
    EXPECT_EQ(apoio.m_percAltura, c.valor) << "the end-plate dialog's copy, " << c.lido;
  }
}

TEST_F(DlgCfgApoio2Test, TheEditTurnsAPercentageOutsideTheRangeIntoAHundred) {
  const struct {
    const wchar_t* digitado;
    const wchar_t* fica;
  } casos[] = {{L"0", L"100"}, {L"-5", L"100"}, {L"150", L"100"}, {L"1", L"1"}, {L"100", L"100"}};
  for (const auto& c : casos) {
    DlgCfgApoio2 dlg;
    // Setting a second field takes the focus from the percentage, which triggers the rule. Leaving
    // by Cancel shows that the member was corrected without OK.
    dialogo({std::wstring(L"{dialog set 9127 ") + c.digitado + L"}", L"{dialog set 9129 10}",
             L"{dialog cancel}"});
    dlg.DoModal();
    EXPECT_STREQ(dlg.m_percAltura, c.fica) << narrow(c.digitado);
  }
}

// The fields are filled in another order than they are written: the clearance, 9120, is set fifth
// and comes first in the file.
TEST_F(DlgCfgApoio2Test, OkWritesAFreshFileInTheTablesOrder) {
  DlgCfgApoio2 dlg;
  dialogo({L"{dialog set 9039 2}", L"{dialog set 9045 1.5}", L"{dialog set 9046 2}",
           L"{dialog set 9047 3}", L"{dialog set 9120 2}", L"{dialog set 9127 80}",
           L"{dialog set 9129 10}", L"{dialog set 9130 15}", L"{dialog set 9132 5}",
           L"{dialog set 9136 0}", L"{dialog pick 9135 Standard}", L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK) << narrow(kved::transcript());
  EXPECT_EQ(bytes(cfg()), kCabecalho +
                              "Folga de Fura\xE7\xE3o=2\r\nAf1=2\r\nAf2=1.5\r\nAf3=2\r\nAf4=3\r\n"
                              "Altura das Nervuras=80\r\nFolga das Nervuras=10\r\n"
                              "Recorte para Solda=15\r\nBorda das Nervuras=5\r\n"
                              "DimStyle Corrente=0\r\nDimStyle=Standard\r\n\r\n");
  // A second object reads the file back, so the values come from disk and not from the dialog's
  // members.
  const DlgCfgApoio2 relido;
  EXPECT_EQ(relido.getAf2(), 1.5);
  EXPECT_STREQ(relido.getDimStyle(), L"Standard");
}

// Af1 changes from 2 to 2.5 on its own line, after the style. The keys the file lacked follow in
// the order OnOK sets them, with empty values, since no field gave them any.
TEST_F(DlgCfgApoio2Test, RewritingKeepsTheKeysWhereTheFileHadThem) {
  write(cfg(), kCabecalho + "Af4=3\r\nDimStyle Corrente=0\r\nDimStyle=Standard\r\nAf1=2\r\n\r\n");
  DlgCfgApoio2 dlg;
  dialogo({L"{dialog set 9039 2.5}", L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(bytes(cfg()), kCabecalho +
                              "Af4=3\r\nDimStyle Corrente=0\r\nDimStyle=Standard\r\nAf1=2.5\r\n"
                              "Folga de Fura\xE7\xE3o=\r\nAf2=\r\nAf3=\r\nAltura das Nervuras=\r\n"
                              "Folga das Nervuras=\r\nRecorte para Solda=\r\n"
                              "Borda das Nervuras=\r\n\r\n");
}

TEST_F(DlgCfgApoio2Test, TheCurrentStyleFlagWritesNoNewStyleLineAndKeepsAReadOne) {
  {
    DlgCfgApoio2 novo;
    dialogo({L"{dialog set 9136 1}", L"{dialog ok}"});
    ASSERT_EQ(novo.DoModal(), IDOK);
    const std::string escrito = bytes(cfg());
    EXPECT_NE(escrito.find("DimStyle Corrente=1\r\n"), std::string::npos) << escrito;
    // "DimStyle=" cannot match the flag's line, where a space and another word come before the
    // equals sign.
    EXPECT_EQ(escrito.find("DimStyle="), std::string::npos) << escrito;
  }
  write(cfg(), kCabecalho + "DimStyle Corrente=0\r\nDimStyle=Standard\r\n\r\n");
  DlgCfgApoio2 lido;
  dialogo({L"{dialog set 9136 1}", L"{dialog ok}"});
  ASSERT_EQ(lido.DoModal(), IDOK);
  const std::string escrito = bytes(cfg());
  EXPECT_NE(escrito.find("DimStyle Corrente=1\r\nDimStyle=Standard\r\n"), std::string::npos)
      << escrito;
  // The name is still in the file, but the flag makes a new object ignore it.
  EXPECT_TRUE(DlgCfgApoio2().getDimStyle().IsEmpty());
}

// The clearance reaches the dialog's field, yet without OK no file is created.
TEST_F(DlgCfgApoio2Test, CancelWritesNothing) {
  DlgCfgApoio2 dlg;
  dialogo({L"{dialog set 9120 3}", L"{dialog cancel}"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(cfg()));
}

TEST_F(DlgCfgApoio2Test, AClearanceChangedFromTheEndPlateDialogCountsAtOnce) {
  DlgApoio2 dlg;
  // Button 9053 opens the settings from the end-plate dialog. The OK closes the settings and the
  // Cancel closes the outer dialog, so the file is written although the outer one was cancelled.
  dialogo({L"{dialog set 9051 16}", L"{dialog press 9053}", L"{dialog set 9120 2}", L"{dialog ok}",
           L"{dialog cancel}"});
  dlg.DoModal();
  EXPECT_EQ(dlg.m_folgaFuro, 2.0);
  // Bolt 16 plus the new clearance 2 gives the hole of 18.
  EXPECT_DOUBLE_EQ(dlg.getDiametroFuro(), 18.0);
  EXPECT_NE(bytes(cfg()).find("Folga de Fura\xE7\xE3o=2\r\n"), std::string::npos);
}

TEST_F(DlgCfgApoio2Test, TheStyleListLeavesOutChildStyles) {
  estilo(L"ISO-25");
  estilo(L"ISO-25$7");
  estilo(L"Cotas 1-75");
  write(cfg(), kCabecalho + "DimStyle Corrente=0\r\nDimStyle=iso-25\r\n\r\n");
  SondaCfg dlg;
  dialogo({L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Standard is there without being added, the names come in alphabetical order and "ISO-25$7" is
  // left out.
  EXPECT_EQ(dlg.estilos, (std::vector<std::wstring>{L"Cotas 1-75", L"ISO-25", L"Standard"}));
  EXPECT_TRUE(dlg.comboLigado);
  EXPECT_STREQ(dlg.getDimStyle(), L"ISO-25") << "found without regard to case";
}

// OnInitDialog switches the flag because "Nenhum" is not in the list, and the probe then finds the
// combo disabled.
TEST_F(DlgCfgApoio2Test, AnUnknownStoredStyleTurnsToTheCurrentOne) {
  write(cfg(), kCabecalho + "DimStyle Corrente=0\r\nDimStyle=Nenhum\r\n\r\n");
  SondaCfg dlg;
  dialogo({L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_bDimCorrente, 1);
  EXPECT_FALSE(dlg.comboLigado);
}

TEST_F(DlgCfgApoio2Test, DimensionStyleHelpers) {
  const AcDbObjectId iso = estilo(L"ISO-25", 2), isoFilho = estilo(L"ISO-25$7");
  const AcDbObjectId cotas = estilo(L"Cotas 1-75", 75);
  estilo(L"Zero", 0);
  const AcDbObjectId padraoFilho = estilo(L"Standard$7");
  // Standard becomes current, so the empty name leads to "Standard$7" for leaders.
  ASSERT_EQ(db->setDimstyle(existente(L"Standard")), Acad::eOk);
  db->setDimscale(5);  // the header's: the style made current keeps its own
  const struct {
    const wchar_t* nome;
    double escala;
    AcDbObjectId lider;
  } casos[] = {
      {L"DIMSTYLE", 5, iso},    {L"", 5, padraoFilho}, {L"Cotas 1-75", 75, iso},
      {L"ISO-25", 2, isoFilho}, {L"Nenhum", 2, iso},   {L"Zero", 0, iso},
  };
  // "Nenhum" takes ISO-25's scale 2, "Zero" returns its own 0, and "Cotas 1-75", having no child,
  // gets ISO-25 for leaders. "DIMSTYLE" means the header's scale 5 only to the first helper; the
  // second looks it up as a plain name.
  for (const auto& c : casos) {
    EXPECT_EQ(DlgCfgApoio2::EscalaCotaEstilo(c.nome), c.escala) << narrow(c.nome);
    EXPECT_EQ(DlgCfgApoio2::IdEstiloCotaFilho(c.nome), c.lider) << narrow(c.nome);
  }
  (void)cotas;
  // Neither the named style nor ISO-25: scale 1 and no leader style.
  apaga(L"ISO-25");
  apaga(L"ISO-25$7");
  EXPECT_EQ(DlgCfgApoio2::EscalaCotaEstilo(L"Nenhum"), 1.0);
  EXPECT_TRUE(DlgCfgApoio2::IdEstiloCotaFilho(L"Nenhum").isNull());
}

}  // namespace
