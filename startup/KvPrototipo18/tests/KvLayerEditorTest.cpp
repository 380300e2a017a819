// The layer-mapping editor played as a person would: edits kept while moving between layers,
// names filtered, save, save as (asking before replacing a file), opening a file that is no
// layer file, and the factory mapping put back; what it writes is what the library reads.

#include "DamagedFiles/DamagedFiles.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "PrototipoFixture.h"

namespace {

class KvLayerEditorTest : public PrototipoFixture {
 protected:
  // The user record of a standard layer as the object library reads it from LayersUSR.cfg.
  std::wstring record(int i) {
    std::wstring kv = (proto / "LayersKV.cfg").wstring(), usr = (proto / "LayersUSR.cfg").wstring();
    ListaLayers table(kv.data(), usr.data(), usr.data());
    if (table.m_status != RTNORM || i >= table.m_maxLayers) return L"(invalid)";
    return std::wstring(table.m_nomesUsr[i]) + L";" + std::to_wstring(table.m_cores[i]) + L";" +
           table.m_tiposLinha[i] + L";" + (table.m_desligado[i] ? L"1" : L"0") +
           (table.m_congelado[i] ? L"1" : L"0") + (table.m_congeladoNovaVp[i] ? L"1" : L"0") +
           (table.m_bloqueado[i] ? L"1" : L"0");
  }
  bool said(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
};

}  // namespace

TEST_F(KvLayerEditorTest, EditsAreKeptFilteredAndSaved) {
  const std::wstring before = record(2);
  run(L"KvLayerEdit",
      {L"{dialog set usrname Perfil 2}", L"{dialog set isoff 1}", L"{dialog press pcolor}", L"5",
       L"{dialog pick pltlist 2}", L"{dialog pick plist 1}", L"{dialog set islock 1}",
       L"{dialog ok}", L"{msgbox ok}"});
  const std::wstring out = kved::transcript();
  EXPECT_NE(out.find(L"Os caracteres válidos são:\n A-Z\n 0-9\n $ _ -"), std::wstring::npos)
      << utf8(out);
  const std::wstring first = record(0);
  EXPECT_EQ(first.substr(0, 11), L"Perfil_2;5;") << utf8(first);
  EXPECT_EQ(first.substr(first.size() - 4), L"1000");
  EXPECT_EQ(record(1).substr(record(1).size() - 4), L"0001");
  EXPECT_EQ(record(2), before);
}

TEST_F(KvLayerEditorTest, SaveAsAsksBeforeReplacingAndSaveWrites) {
  const fs::path other = proto / "outro.cfg";
  std::ofstream(other) << "keep";
  run(L"KvLayerEdit", {L"{dialog set usrname Nome-1}", L"{dialog press stsaveas}",
                       L"{file " + other.wstring() + L"}", L"{msgbox no}", L"{file}",
                       L"{dialog press stsaveas}", L"{file " + other.wstring() + L"}",
                       L"{msgbox yes}", L"{dialog press stsave}", L"{dialog cancel}"});
  EXPECT_TRUE(said(L"Arquivo de configurações salvo.")) << utf8(kved::transcript());
  EXPECT_NE(readFile("outro.cfg").find("Nome-1;4;CONTINUOUS;0;0;0;0"), std::string::npos);
  EXPECT_EQ(record(0).substr(0, 7), L"Nome-1;");
}

TEST_F(KvLayerEditorTest, AnInvalidFileFallsBackAndRestoreBringsTheFactoryMapping) {
  const fs::path bad = proto / "ruim.cfg";
  std::ofstream(bad) << "not a layer file";
  writeFile("LayersMorix.bkp", "FABRICA;7;CONTINUOUS;0;0;0;0\n$IDKVLAYERFILE");
  run(L"KvLayerEdit",
      {L"{dialog set usrname Editado}", L"{dialog press stopen}", L"{file " + bad.wstring() + L"}",
       L"{dialog press rest}", L"{dialog cancel}"});
  EXPECT_TRUE(said(L"Formato de arquivo inválido")) << utf8(kved::transcript());
  EXPECT_TRUE(said(L"Arquivo de layers restaurado com sucesso."));
  // The backup was taken with the edit in it; the mapping is now the factory's.
  EXPECT_NE(readFile("LayersUSR.bkp").find("Editado;"), std::string::npos);
  EXPECT_EQ(record(0), L"FABRICA;7;CONTINUOUS;0000");
  EXPECT_TRUE(said(L"usrname = \"FABRICA\""));

  kved::clearTranscript();
  writeFile("LayersMorix.bkp", "no trailer");
  run(L"KvLayerRestaurar");
  EXPECT_TRUE(said(L"Impossível restaurar arquivo de layers."));
  EXPECT_EQ(record(0), L"FABRICA;7;CONTINUOUS;0000");
}

TEST_F(KvLayerEditorTest, WithoutItsDialogOrFilesTheEditorSaysSoOrEnds) {
  fs::remove(proto / "prototipo.dcl");
  run(L"KvLayerEdit");
  EXPECT_TRUE(said(L"Não Foi Possível Carregar DCL Protótipo"));
  fs::remove(proto / "LayersUSR.cfg");
  run(L"KvLayerEdit");
  EXPECT_FALSE(said(L"Dialog KVLayers"));
}

// OK over a damaged standard or user file: in time, a message, and the user's file keeps
// every record (rewritten only when it was read whole, as the good file reads).
TEST_F(KvLayerEditorTest, ADamagedLayerFileNeverCostsTheUsersRecords) {
  const std::string goodKv = readFile("LayersKV.cfg"), goodUsr = readFile("LayersUSR.cfg");
  std::vector<std::wstring> records;
  for (int i = 0; i < 28; ++i) records.push_back(record(i));
  ASSERT_EQ(records[27].find(L"(invalid)"), std::wstring::npos);
  auto put = [&](const char* name, const std::string& bytes) {
    std::ofstream(proto / name, std::ios::binary | std::ios::trunc) << bytes;
  };
  for (const char* damaged : {"LayersKV.cfg", "LayersUSR.cfg"}) {
    for (const kvdamage::Form& form :
         kvdamage::damagedForms(std::string(damaged) == "LayersKV.cfg" ? goodKv : goodUsr)) {
      SCOPED_TRACE(std::string(damaged) + ": " + form.name);
      put("LayersKV.cfg", goodKv);
      put("LayersUSR.cfg", goodUsr);
      put(damaged, form.bytes);
      kved::clearTranscript();
      run(L"KvLayerEdit", {L"{dialog ok}", L"{dialog cancel}"});
      const bool opened = said(L"Dialog KVLayers");
      // The user file is read back only as it was written (the trailer last); the standard
      // names in every encoding and with every line end.
      if (form.sameText && std::string(damaged) == "LayersKV.cfg") {
        EXPECT_TRUE(opened) << utf8(kved::transcript());
      }
      // A file that was not read whole is named, and nothing was written.
      if (!opened) {
        EXPECT_TRUE(said(L"Arquivo")) << utf8(kved::transcript());
        EXPECT_EQ(readFile("LayersUSR.cfg"),
                  std::string(damaged) == "LayersKV.cfg" ? goodUsr : form.bytes);
      }
      put("LayersKV.cfg", goodKv);
      if (std::string(damaged) == "LayersUSR.cfg" && !opened) continue;
      for (int i = 0; i < 28; ++i) EXPECT_EQ(record(i), records[i]) << i;
    }
  }
}
