#pragma once
// The two lists of the purlin dialog: profile sizes from the catalogue of the current kind,
// and the user's own hole patterns kept in Furacao.lst.
#include "GeraTerca18/GeraTercaExport.h"
#include "KV_MorIX/KvString.h"
#include "mfc/afxwin.h"

class TercaDialog;

class GERATERCA18_API FavPerfisDialog : public CDialog {
 public:
  enum { IDD = 6013 };
  FavPerfisDialog() = default;
  // 1 when the catalogue of the current kind was read into the list.
  int CarregaFavPerfis();
  // Esc and the close box hide it: it lives as long as the purlin dialog.
  void OnCancel() override;

  TercaDialog* Pai = nullptr;

 protected:
  void OnSelecionar();
  DECLARE_MESSAGE_MAP()
};

class GERATERCA18_API FavFurosDialog : public CDialog {
 public:
  enum { IDD = 6038 };
  FavFurosDialog() = default;
  int CarregaFavFuros();
  int SalvaFavFuros();
  // Esc and the close box hide it: it lives as long as the purlin dialog.
  void OnCancel() override;
  // RUVADID2010 + "\Terca\Furacao.lst".
  static KvString Caminho();

  TercaDialog* Pai = nullptr;

 protected:
  void OnAdicionar();
  void OnRemover();
  void OnSelecionar();
  DECLARE_MESSAGE_MAP()
};
