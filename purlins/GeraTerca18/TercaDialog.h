#pragma once
// The purlin dialog: the section, clearance, overhangs, hole pattern, knee brace and the
// purlin sets of one DadosTerca, with its data-file menu and three modeless helpers.
#include "GeraTerca18/DadosTerca.h"
#include "GeraTerca18/FavDialogs.h"
#include "GeraTerca18/GeraTercaExport.h"
#include "GeraTerca18/TercaCfgDialog.h"
#include "mfc/afxwin.h"

class GERATERCA18_API TercaDialog : public CDialog {
 public:
  enum { IDD = 6000 };
  explicit TercaDialog(CWnd* parent = nullptr);
  ~TercaDialog() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // One part of the exchange: 0 all, 1 section, 2 current set, 3 sets, 4 hole pattern. 0 when
  // a check failed (the user was told).
  int UpdateDataParcial(BOOL guarda, int parte);

  void HabilitaSecao();
  void HabilitaBeirado();
  void HabilitaMaoFrancesa();
  void PreencheListaTercas();
  void AtualizaBitmap();
  // The picture of a profile kind.
  static int BitmapDoPerfil(int perfil);

  DadosTerca* Dados = nullptr;
  int IdBitmap = 0;
  CBitmap Bitmap;
  int TercaAtual = 0;
  TercaCfgDialog CfgDlg;
  FavPerfisDialog PerfisDlg;
  FavFurosDialog FurosDlg;

 protected:
  void DDX_Secao(CDataExchange* dx);
  void DDX_TercaAtual(CDataExchange* dx);
  void DDX_Tercas(CDataExchange* dx);
  void DDX_Furacao(CDataExchange* dx);
  void MudouPerfil();
  void MarcaBOM();

  void OnUsarBeirado();
  void OnBeiradoEsquerdo();
  void OnBeiradoDireito();
  void OnBeiradoDuplo();
  void OnUsarMaoFrancesa();
  void OnProximo();
  void OnAnterior();
  void OnSelPerfil();
  void OnSelLinhas();
  void OnMudaNumTercas();
  void OnSelTerca();
  void OnPaint();
  void OnDestroy();
  void OnNovo();
  void OnAbrir();
  void OnSalvar();
  void OnSalvarComo();
  void OnFechar();
  void OnConfiguracao();
  void OnPerfis();
  void OnFuracao();
  void OnUsarBOM();
  DECLARE_MESSAGE_MAP()

 private:
  int parte_ = 0;            // the part the next exchange runs
  bool corrigindo_ = false;  // the count's edit is being given its corrected text
};
