#pragma once
// A ready-made front end for a client's document file: the dialog "Gerenciador de Arquivos"
// with Novo, Abrir, Salvar, Salvar Como and Fechar. The library asks for file names and
// confirms unsaved changes; reading and writing the files is the client's, in its callbacks.
#include "core/Adesk.h"

#include "KvFileManager18/KvFileManagerExport.h"

// What a callback receives; valid during the call only.
struct KvFileManagerArgs {
  wchar_t arquivo[512];  // the path, cut to 511 characters
  Adesk::Int32 dadosCliente;
};

using KvFileManagerCallback = void (*)(KvFileManagerArgs*);

class KVFILEMANAGER18_API KvFileManager {
 public:
  // The document is saved: no unsaved changes.
  static constexpr Adesk::UInt32 kSalvo = 0x1;
  // The dialog closes after a completed action.
  static constexpr Adesk::UInt32 kFecharAposAcao = 0x2;

  KvFileManager();
  KvFileManager(const KvFileManager& other);
  KvFileManager& operator=(const KvFileManager& other);
  virtual ~KvFileManager();

  Adesk::Int32 dadosCliente = 0;  // passed back in every callback
  Adesk::UInt32 flags = 0;
  // A null callback disables its button.
  KvFileManagerCallback callbackNovo = nullptr;
  KvFileManagerCallback callbackAbrir = nullptr;
  KvFileManagerCallback callbackSalvar = nullptr;
  KvFileManagerCallback callbackSalvarComo = nullptr;

  // Each keeps a copy of the text (null keeps none).
  void setNomeCliente(const wchar_t* text);
  void setWindowTitle(const wchar_t* text);
  // The current file: proposed by the file dialogs and written by Salvar.
  void setArquivoPadrao(const wchar_t* text);
  void setExtensaoPadrao(const wchar_t* text);
  // Pairs of description and pattern between vertical bars, ended by "||".
  void setFiltro(const wchar_t* text);
  void setNovoStr(const wchar_t* text);
  void setAbrirStr(const wchar_t* text);
  void setSalvarStr(const wchar_t* text);
  void setSalvarComoStr(const wchar_t* text);

  // Runs the dialog; the outcome reaches the client through its callbacks.
  void DoModal();

 private:
  friend class KvFileManagerDialog;
  void copyTexts(const KvFileManager& other);
  void freeTexts();

  wchar_t* nomeCliente_ = nullptr;
  wchar_t* windowTitle_ = nullptr;
  wchar_t* arquivoPadrao_ = nullptr;
  wchar_t* extensaoPadrao_ = nullptr;
  wchar_t* filtro_ = nullptr;
  wchar_t* novoStr_ = nullptr;
  wchar_t* abrirStr_ = nullptr;
  wchar_t* salvarStr_ = nullptr;
  wchar_t* salvarComoStr_ = nullptr;
};
