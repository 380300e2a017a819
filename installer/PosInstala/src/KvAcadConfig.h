#pragma once
// The suite in AutoCAD's own settings: its support folder in the support path of every profile,
// and the line that loads kv_morix.lsp in each release's document start file.
#include "KvRegistro.h"
#include "mfc/afx.h"

// The support path with the folder added (installing) or taken out (uninstalling). The path's
// folders are compared whole, without regard to case or to a trailing backslash; added at the
// end when absent (alone for an empty path), and every copy removed. False when nothing changes.
bool KvAtualizaSupportPath(const CString& path, const CString& folder, BOOL install,
                           CString& result);

// The support path of every profile of each release with a product key (HKEY_CURRENT_USER
// "SOFTWARE\Autodesk\AutoCAD\<release>\<product key>", or empty).
void KvAtualizaPerfis(const CString* productKeys, int releases, const CString& folder, BOOL install,
                      KvFalhasRegistro& falhas);

// One pass over the start files; failures are collected and shown in one box at the end.
class KvArquivosIniciais {
 public:
  enum Modo { Remover, Adicionar };
  // locations: per release, AutoCAD's installation folder, or empty; years: 2010, 2011, 2012.
  KvArquivosIniciais(const CString* locations, const int* years, int releases);
  // Runs the pass; the number of failures it showed.
  int Executa(Modo modo);

  static bool LinhaDaSuite(const CString& line);
  static bool LinhaDeCarga(const CString& line);

 private:
  void Remove(const CString& file);
  void Adiciona(const CString& file);
  // Reads the file's lines; false when it is absent (error's cause fileNotFound) or unreadable.
  bool Le(const CString& file, CArray<CString, const CString&>& lines, CFileException& error);
  // Writes the lines beside the file and puts them in its place, so that a failed write leaves
  // the user's file as it was.
  void Escreve(const CString& file, const CArray<CString, const CString&>& lines);
  void Falha(const CString& file, const CFileException& error, LPCWSTR modo);

  const CString* m_locations;
  const int* m_years;
  int m_releases;
  CString m_falhas;
  int m_numFalhas = 0;
};
