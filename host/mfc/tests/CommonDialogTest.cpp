/*
 * Runs the file and font dialogs against scripted answers and checks the result, the values read
 * back afterwards and the transcript. Each run first calls script(), which empties the session,
 * the input queue and the transcript before queueing its lines. An answer that leads to a message
 * box needs the box's reply queued next, before the dialog's following answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "mfc/afxdlgs.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"
#include "DialogScript.h"

namespace {

TEST(FileDialog, OverwriteAnsweredNoThenAnotherNameTakesTheExtension) {
  const std::string dir = kvwin::stateDir() + "/mfcfiled";
  kvwin::makeDirectories(dir);
  // The existing file is what makes saving as "tercas" raise the overwrite question, once the
  // default extension has made it tercas.kvi.
  ASSERT_TRUE(kvwin::writeFileAtomic(dir + "/tercas.kvi", "x"));
  const std::wstring d = kvwin::fromUtf8(dir);
  struct Case {
    BOOL open;
    DWORD flags;
    // In the first case "tercas" meets the existing file, "no" returns to the dialog, and "novas"
    // ends it as novas.kvi.
    std::vector<std::wstring> answers;
    INT_PTR result;
    std::wstring path;
  } cases[] = {
      {FALSE,
       OFN_OVERWRITEPROMPT,
       {L"{file " + d + L"/tercas}", L"{msgbox no}", L"{file " + d + L"/novas}"},
       IDOK,
       d + L"/novas.kvi"},
      {FALSE,
       OFN_OVERWRITEPROMPT,
       {L"{file " + d + L"/tercas}", L"{msgbox yes}"},
       IDOK,
       d + L"/tercas.kvi"},
      {FALSE, 0, {L"{file " + d + L"/tercas.kvi}"}, IDOK, d + L"/tercas.kvi"},  // not asked
      {TRUE,
       OFN_FILEMUSTEXIST,
       {L"{file " + d + L"/nada}", L"{msgbox ok}", L"{file}"},
       IDCANCEL,
       L""},
      {TRUE, 0, {L"{file}"}, IDCANCEL, L""},
      {TRUE, 0, {}, IDCANCEL, L""},  // no answer left: cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.empty() ? L"" : c.answers[0]);
    script(c.answers);
    CFileDialog f(c.open, L"kvi", nullptr, c.flags,
                  L"Dados de Tercas (*.kvi)|*.kvi|Todos os Arquivos (*.*)|*.*||");
    EXPECT_EQ(f.DoModal(), c.result);
    EXPECT_EQ(std::wstring(f.GetPathName().GetString()), c.path);
    // Nothing may be left queued: a leftover line would mean that an expected question was not
    // asked.
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  // The folder's name has a dot too, so title and extension must be taken from the last part of
  // the path alone.
  script({L"{file " + d + L"/a.b/lista.kvi}"});
  CFileDialog f(FALSE, L"kvi", nullptr, OFN_OVERWRITEPROMPT,
                L"Dados de Tercas (*.kvi)|*.kvi|Todos os Arquivos (*.*)|*.*||");
  ASSERT_EQ(f.DoModal(), IDOK);
  EXPECT_EQ(std::wstring(f.GetFileName().GetString()), L"lista.kvi");
  EXPECT_EQ(std::wstring(f.GetFileTitle().GetString()), L"lista");
  EXPECT_EQ(std::wstring(f.GetFileExt().GetString()), L"kvi");
  EXPECT_NE(
      kved::transcript().find(L"files of type Dados de Tercas (*.kvi); Todos os Arquivos (*.*)"),
      std::wstring::npos);
}

TEST(FontDialog, GivesFaceStyleAndSize) {
  struct Case {
    std::vector<std::wstring> answers;
    INT_PTR result;
    const wchar_t* face;
    // In tenths of a point: 12 typed gives 120, and 10.5 gives 105.
    int size;
    bool bold, italic;
  } cases[] = {
      {{L"{dialog set 1136 Courier New}", L"{dialog pick 1137 bold}", L"{dialog set 1138 12}",
        L"{dialog ok}"},
       IDOK,
       L"Courier New",
       120,
       true,
       false},
      // A size that is no number keeps the dialog open until it is mended.
      {{L"{dialog set 1138 1,5}", L"{dialog ok}", L"{msgbox ok}", L"{dialog set 1138 10.5}",
        L"{dialog pick 1137 Italic}", L"{dialog ok}"},
       IDOK,
       L"Arial",
       105,
       false,
       true},
      {{L"{dialog set 1136 Times New Roman}", L"{dialog cancel}"},
       IDCANCEL,
       L"Arial",
       100,
       false,
       false},
      {{}, IDCANCEL, L"Arial", 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.empty() ? L"" : c.answers[0]);
    script(c.answers);
    // With no initial font the dialog starts from Arial at 100, which the cancelled cases expect
    // to read back even after another face was set.
    CFontDialog f(nullptr, 0x101);
    EXPECT_EQ(f.DoModal(), c.result);
    EXPECT_EQ(std::wstring(f.GetFaceName().GetString()), c.face);
    EXPECT_EQ(f.GetSize(), c.size);
    EXPECT_EQ(f.IsBold() != FALSE, c.bold);
    EXPECT_EQ(f.IsItalic() != FALSE, c.italic);
    EXPECT_EQ(kved::refusedDialogActions(), 0) << kved::transcript();
  }
  // An initial font shows as given.
  LOGFONTW lf{};
  // A negative height is the character height in pixels: 16 at 96 per inch is 12 points, hence the
  // size of 120 below.
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  // Copying at most one less than the array's length keeps the final zero from the initialisation
  // above, since wcsncpy adds none when it fills its limit.
  wcsncpy(lf.lfFaceName, L"Times New Roman", LF_FACESIZE - 1);
  script({L"{dialog ok}"});
  CFontDialog f(&lf, 0x101);
  EXPECT_EQ(f.DoModal(), IDOK);
  EXPECT_EQ(f.GetSize(), 120);
  EXPECT_TRUE(f.IsBold());
  EXPECT_EQ(std::wstring(f.GetStyleName().GetString()), L"Bold");
  EXPECT_NE(kved::transcript().find(L"caption \"Font\""), std::wstring::npos);
}

}  // namespace
