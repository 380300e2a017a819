#pragma once
// Batten plates across built-up bars (two profiles side by side): the plate pattern and the
// admissible plate length of each kind, the check of a lacing job, its saved defaults in
// "TravCfgCB.cfg", the two dialogs and the drawing of the plates.
#include <vector>

#include "KvGBarraApp18/KvGBarra.h"
#include "zovozad18/RezuvidExport.h"
#include "db/AcDbObjectIdArray.h"
#include "mfc/afxwin.h"

// Copied as one block between the configuration and a job.
struct ParamTravejamento {
  int ATravado = 0;  // 1: A follows from the profile kind and cannot be edited
  int Metodo = 0;    // 0: a fixed number of modules; 1: a maximum distance between plates
  int NumMods = 0;
  double MaxDist = 0;
  double Esp = 0;   // t
  double Larg = 0;  // C, along the bar
  // In a job the plate length A; in the configuration what is taken off the largest A.
  double Comp = 0;
};

// The bars to lace, in the order given, and their parameters.
struct DadosTravejamento {
  std::vector<tagKV_GBARRA> barras;
  ParamTravejamento param;
};

class ZOVOZAD18_API DadosTravConfig {
 public:
  DadosTravConfig() = default;
  virtual ~DadosTravConfig();

  // "TravCfgCB.cfg" under the installation's support folder. Reading keeps the values of
  // missing keys (and of a missing file); both answer 1.
  int LeTravCfg();
  int GravaTravCfg() const;
  static void CaminhoTravCfg(wchar_t* path, int size);

  ParamTravejamento param;
  int SaveLast = 0;
};

// Pattern bits: the plate levels across the section.
enum : int { TravFaceSuperior = 1, TravEixo = 2, TravFaceInferior = 4 };

// 1 with the pattern for a built-up kind, else 0; locked is 1 only where A follows the kind.
ZOVOZAD18_API int TipoTravejamento(const tagKV_GBARRA& barra, int& padrao, int& travado);
// The range Amin < A <= Amax of the kind: 1, or 0 for a kind that has none.
ZOVOZAD18_API int FaixaComprimentoChapa(const tagKV_GBARRA& barra, double& amax, double& amin);
// 1 when the parameters suit every bar, else 0 with the reason.
ZOVOZAD18_API int ValidaTravejamento(const DadosTravejamento& job, CString& message);

// Asks for the plates of the members and draws them.
ZOVOZAD18_API void CriaTravejamento(const AcDbObjectIdArray& ids);
// The plates of one member (already asked for): the count drawn; stops at a member that is not
// one (-1).
ZOVOZAD18_API int DesenhaTravejamento(AcDbObjectId id, const tagKV_GBARRA& barra,
                                      ParamTravejamento& param, int padrao);

class ZOVOZAD18_API DadosTravDialog : public CDialog {
 public:
  enum { IDD = 4006 };
  DadosTravDialog(CWnd* parent, DadosTravejamento* job, DadosTravConfig* config);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnNumMods();
  void OnDistMax();
  void OnConfig();
  DECLARE_MESSAGE_MAP()

 private:
  void mostraMetodo();
  DadosTravejamento* m_job;
  DadosTravConfig* m_config;
};

class ZOVOZAD18_API TravConfig : public CDialog {
 public:
  enum { IDD = 4008 };
  explicit TravConfig(CWnd* parent = nullptr);
  DadosTravConfig m_config;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};
