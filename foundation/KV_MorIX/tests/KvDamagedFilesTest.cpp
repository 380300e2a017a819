// The settings and favourites readers over damaged files: each reads other encodings and line
// ends as the good file, names the file and the line it could not read, and never writes over
// what it could not read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DamagedFiles/DamagedFiles.h"
#include "KV_MorIX/KvConfigSection.h"
#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "StringListEntries.h"
#include "TestFiles.h"

namespace {

using Variables = std::vector<std::pair<std::wstring, std::wstring>>;

// Names and values are two parallel lists, so index i in both is one variable. The pairs hold
// copies, so they can be compared after the section has gone.
Variables variablesOf(const KvConfigSection& section) {
  Variables out;
  for (unsigned long i = 0; i < section.length(); ++i)
    out.emplace_back(static_cast<const wchar_t*>(section.varNamesList()[i]),
                     static_cast<const wchar_t*>(section.varValuesList()[i]));
  return out;
}

// A new section on every call shows what is on disk, with nothing left over from the section under
// test. The result of Load is ignored, so a failed read shows up in the pairs alone.
Variables loaded(const std::wstring& path, const wchar_t* name) {
  KvConfigSection section(name);
  section.Load(path.c_str());
  return variablesOf(section);
}

// "\xC7=\xE3" is "Ç=ã" in 1252.
const std::string kGoodSettings =
    "[Outra]\r\nz=9\r\n\r\n[Sec]\r\nalpha=1\r\nbeta=two words\r\n\xC7=\xE3\r\n\r\n[Fim]\r\nq=1\r\n";

// Each form goes through Load, then setVar, then OverWrite, and the file is written afresh for
// every form, since a successful OverWrite changes it.
TEST(KvConfigSectionDamaged, EveryFormReadsAndNoneIsWrittenOverInPart) {
  kvtest::ScratchFolder folder;
  const std::string file = folder.host("damaged.ini");
  const std::wstring path = folder.wide("damaged.ini");
  const Variables good = {{L"alpha", L"1"}, {L"beta", L"two words"}, {L"\u00C7", L"\u00E3"}};

  for (const kvdamage::Form& form : kvdamage::damagedForms(kGoodSettings)) {
    SCOPED_TRACE(form.name);
    kvtest::writeBytes(file, form.bytes);
    KvConfigSection section(L"Sec");
    int found = section.Load(path.c_str());
    if (form.sameText || form.name == "long line last") {
      // The section ends before the long line: it is read whole.
      EXPECT_EQ(found, 1);
      EXPECT_EQ(variablesOf(section), good);
      EXPECT_EQ(std::wstring(section.readProblem()), L"");
    }
    if (form.name == "long line first") {
      // The file and the line are named.
      const std::wstring problem = static_cast<const wchar_t*>(section.readProblem());
      EXPECT_EQ(problem, path + L", linha 1: mais de 32767 caracteres");
    }
    if (form.name == "nul bytes") {
      EXPECT_EQ(std::wstring(section.readProblem()), path + L", linha 1: caractere nulo");
    }

    // A rewrite keeps every other section; a file read in part stays byte for byte.
    const Variables otherBefore = loaded(path, L"Outra");
    // otherBefore was read from the damaged file itself, so the later comparison holds even for a
    // form that reads [Outra] differently from the good text. The new value for alpha gives
    // OverWrite a change to write.
    section.setVar(L"alpha", L"2");
    int rewritten = section.OverWrite(path.c_str());
    // The form "long line last" belongs here although its Load returned 1: reading one section can
    // stop early, but a rewrite has to carry the whole file over, so the long line makes it fail.
    if (form.longLine || form.name == "nul bytes") {
      EXPECT_EQ(rewritten, 0);
      EXPECT_EQ(kvtest::readBytes(file), form.bytes);
      // For "long line last" the problem was empty after Load, so this text can only come from
      // OverWrite.
      EXPECT_NE(std::wstring(section.readProblem()).find(L"linha "), std::wstring::npos);
      continue;
    }
    EXPECT_EQ(loaded(path, L"Outra"), otherBefore);
    if (form.sameText) {
      EXPECT_EQ(rewritten, 1);
      // [Fim] stands after the rewritten section, so this catches a rewrite that loses what
      // follows, as [Outra] does for what comes before.
      EXPECT_EQ(loaded(path, L"Fim"), (Variables{{L"q", L"1"}}));
      Variables changed = good;
      // Setting an existing name keeps its position: alpha stays first and just its value differs.
      changed[0].second = L"2";
      EXPECT_EQ(loaded(path, L"Sec"), changed);
    }
  }
}

// The names k0 to k99999 are distinct and k5 comes a second time at the end. The repeat replaces
// the value and adds no variable, so the length stays 100000 and k5 reads "again".
TEST(KvConfigSectionDamaged, AHundredThousandVariablesLoad) {
  kvtest::ScratchFolder folder;
  std::string text = "[Sec]\r\n";
  for (int i = 0; i < 100000; ++i)
    text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  text += "k5=again\r\n";
  kvtest::writeBytes(folder.host("many.ini"), text);
  KvConfigSection section(L"Sec");
  ASSERT_EQ(section.Load(folder.wide("many.ini").c_str()), 1);
  EXPECT_EQ(section.length(), 100000u);
  EXPECT_EQ(std::wstring(section.getVar(L"k5")), L"again");
  EXPECT_EQ(std::wstring(section.getVar(L"k99999")), L"99999");
  EXPECT_EQ(section.OverWrite(folder.wide("many.ini").c_str()), 1);
}

// A lone CR, CR LF and a lone LF each end a line within one file. d=4 comes after an empty line
// and is not among the variables expected.
TEST(KvConfigSectionDamaged, LineEndsMayMix) {
  kvtest::ScratchFolder folder;
  kvtest::writeBytes(folder.host("mixed.ini"), "[Sec]\ra=1\rb=2\r\nc=3\n\nd=4");
  EXPECT_EQ(loaded(folder.wide("mixed.ini"), L"Sec"),
            (Variables{{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}}));
}

TEST(KvFavouritesDamaged, AListReadInPartIsNotSavedOver) {
  kvtest::ScratchFolder root;
  const std::string file = root.host("Perfis/Listas/pu.lst");
  for (const kvdamage::Form& form : kvdamage::damagedForms("100\t50\t3\r\n120\t60\t4\r\n")) {
    SCOPED_TRACE(form.name);
    kvtest::writeBytes(file, form.bytes);
    KvGerenciadorFavoritos favoritos;
    // The folder has to be set before the kind, because setting the kind reads the list from it.
    // With 0 the list is looked for in Perfis\Listas under the root.
    favoritos.SetarCaminho(root.wide().c_str(), 0);
    int read = favoritos.SetarTipoDePerfil(1, 1, 0);
    if (form.sameText) {
      EXPECT_EQ(entries(favoritos.ListaDados()),
                (std::vector<std::wstring>{L"100\t50\t3", L"120\t60\t4"}));
    }
    if (!form.longLine) continue;
    EXPECT_EQ(read, 0);
    EXPECT_NE(std::wstring(favoritos.ProblemaLeitura()).find(L"pu.lst, linha "),
              std::wstring::npos);
    // The added item makes the list in memory differ from the file, so Salvar has something to
    // write and must still refuse; otherwise the lines that were not read would be lost.
    favoritos.AdicionarItem(KvString(L"140\t70\t5"));
    EXPECT_EQ(favoritos.Salvar(0), 0);
    EXPECT_EQ(kvtest::readBytes(file), form.bytes);
  }
}

}  // namespace
