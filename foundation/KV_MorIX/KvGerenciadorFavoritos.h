#pragma once
// The favourites lists of one profile kind at a time: the data list (the full dimensions of
// each size) and, for the kinds whose table row names a separate data file, the display
// list shown to the user, kept line for line in step. The files lie in the folder
// "\Perfis\Listas" of the installation root: one entry per line, fields separated by TAB.
#include "KV_MorIX/KvMorixExport.h"
#include "KV_MorIX/KvString.h"

class KV_MORIX_API KvGerenciadorFavoritos {
 public:
  KvGerenciadorFavoritos();
  virtual ~KvGerenciadorFavoritos();

  // The base folder; "\Perfis\Listas" is appended unless asIs is non-zero.
  void SetarCaminho(const wchar_t* folder, int asIs = 0);
  const KvString& Caminho() const;

  // Makes a valid kind (1-36, or 37 when studBolt is non-zero) current and reads its lists
  // (read non-zero) or clears them. 1 on success; 0 for an invalid kind (nothing changes)
  // or when a list file could not be read (the kind is current, the lists hold what was read).
  int SetarTipoDePerfil(int kind, int read, int studBolt);
  int TipoDePerfil() const;
  static int perfilValido(int kind, int studBolt = 0);

  // Clears the lists and reads them from the kind's files: 1 when every file was read.
  int Abrir(int unused = 0);
  // Writes the lists to the kind's files: 1 when every file was written. Refused (0, nothing
  // written) after an Abrir that read a file only in part: its unread lines would be lost.
  int Salvar(int unused = 0);
  // What kept the last Abrir from reading a file whole ("PATH, linha N: ..."),
  // or the empty text.
  const KvString& ProblemaLeitura() const { return m_problema; }

  // Refused (0) when the data is present already.
  int AdicionarItem(const KvString& data, const KvString& visual);
  int AdicionarItem(const KvString& data);
  // Refused (0) for an index out of range or when the new data is present already.
  int ModificarItem(int index, const KvString& data, const KvString& visual);
  int ModificarItem(int index, const KvString& data);
  int RemoverItem(int index);
  // 1 when an entry with the same number of TAB-separated fields equals the item field by
  // field as numbers (100 and 100.0 are equal); entries with another field count are not
  // compared.
  int ContemItem(const KvString& item) const;

  int ValorItem(int index, KvString& data) const;
  // The display entry, or the data entry for a kind without a display list.
  int VisualItem(int index, KvString& visual) const;
  int ValorEVisualItem(int index, KvString& data, KvString& visual) const;
  KvStringList& ListaDados();
  KvStringList& ListaVisual();
  int NumLinhas() const;
  int indiceValido(int index) const;

  // The kind's files and titles (kinds 1-37; any other kind gives the empty text or 0).
  static const wchar_t* NomeArquivoDados(int kind, int unused = 0);
  static const wchar_t* NomeArquivoVisual(int kind, int unused = 0);
  static const wchar_t* TituloLista(int kind, int unused = 0);
  static int TemVisual(int kind);
  static int Editavel(int kind);
  const wchar_t* NomeArquivoDados() const;
  const wchar_t* NomeArquivoVisual() const;
  const wchar_t* TituloLista() const;
  int TemVisual() const;
  int Editavel() const;

  // The grip of an angle leg from "GripTableLam.lst" (rolled non-zero) or
  // "GripTableDob.lst" in root\Perfis\Listas: the line whose width is within 0.01 of the
  // given one; -1 when there is none.
  static double readGrip(const wchar_t* root, double width, int rolled);
  // readGrip, or else half the width, plus 5 for widths above 37.9.
  static double calcGrip(const wchar_t* root, double width, int rolled);

 protected:
  // Appends the non-empty lines of the file (line ends removed): 1, 0 when it cannot be
  // opened, -1 when it was read only up to a line it could not read (problem says which).
  static int LeLinhasArquivo(const wchar_t* path, KvStringList& lines, KvString* problem = nullptr);
  // Creates or truncates the file and writes one entry per line: 0 when that fails.
  static int EscreveLinhasArquivo(const wchar_t* path, const KvStringList& lines);

 private:
  KvString filePath(const wchar_t* name) const;

  int m_kind;
  KvStringList m_dados;
  KvStringList m_visual;
  KvString m_folder;
  KvString m_problema;
};
