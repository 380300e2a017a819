/*
 * Checks that text files go through CStdioFile unchanged and that a refused open reports its
 * cause. The tests write files with the standard streams, open them through the class, and compare
 * raw bytes, so its own line-end handling cannot hide a difference.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mfc/afx.h"

namespace {

std::string bytesOf(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test's own state folder holds its files.
std::string stateFile(const char* name) {
  return std::string(std::getenv("KVHOST_STATE")) + "/" + name;
}
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST(StdioFile, ReadsAndWritesCp1252CrLfByteEqual) {
  const std::string inPath = stateFile("in.txt"), outPath = stateFile("out.txt");
  const std::string original = "Perfil;Descri\xe7\xe3o\r\nW 150 x 13;A\xe7o\r\n\r\n\xc3ltima\r\n";
  // The unnamed stream closes at the end of this statement, so the whole text is written before in
  // opens the file.
  std::ofstream(inPath, std::ios::binary) << original;
  CStdioFile in;
  ASSERT_TRUE(in.Open(wide(inPath).c_str(), CFile::modeRead | CFile::typeText));
  CStdioFile out;
  ASSERT_TRUE(
      out.Open(wide(outPath).c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  CString line;
  std::vector<std::wstring> lines;
  // ReadString drops the line end and returns true for an empty line, so the loop gets past the
  // third one; the "\n" added below is written as CR LF.
  while (in.ReadString(line)) {
    lines.push_back(line.str());
    out.WriteString(line + L"\n");
  }
  in.Close();
  out.Close();
  EXPECT_EQ(lines[0], L"Perfil;Descrição");
  EXPECT_EQ(lines[2], L"");
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_EQ(bytesOf(outPath.c_str()), original);
}

TEST(StdioFile, MissingFileTellsWhy) {
  CStdioFile f;
  CFileException e;
  EXPECT_FALSE(f.Open(L"nowhere\\none.txt", CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  wchar_t text[200];
  EXPECT_TRUE(e.GetErrorMessage(text, 200));
  EXPECT_NE(std::wstring(text).find(L"none.txt"), std::wstring::npos);
}

TEST(StdioFile, AFolderAndAReadOnlyFileRefuseWithAccessDenied) {
  const std::string folder = stateFile("pasta.lsp"), locked = stateFile("locked.lsp");
  std::filesystem::create_directories(folder);
  std::ofstream(locked, std::ios::binary) << "x\r\n";
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  CStdioFile f;
  CFileException e;
  EXPECT_FALSE(f.Open(wide(folder).c_str(), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  EXPECT_TRUE(f.Open(wide(locked).c_str(), CFile::modeRead, &e));
  f.Close();
  // A fresh exception, since e already holds accessDenied from the folder and would prove nothing.
  CFileException w;
  EXPECT_FALSE(f.Open(wide(locked).c_str(), CFile::modeCreate | CFile::modeWrite, &w));
  EXPECT_EQ(w.m_cause, CFileException::accessDenied);
  wchar_t text[200];
  EXPECT_TRUE(w.GetErrorMessage(text, 200));
  EXPECT_NE(std::wstring(text).find(L"Access is denied."), std::wstring::npos);
  // modeCreate must not empty the file before the open is refused.
  EXPECT_EQ(bytesOf(locked.c_str()), "x\r\n");
}

}  // namespace
