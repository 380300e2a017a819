#pragma once
// The working record of one purlin set's drawing and the steps that fill it: hole lines and
// drilling, axis lines, dimensions, texts and notes, and the bill-of-materials row.
#include "GeraTerca18/DadosTerca.h"
#include "KvObjects18/object/KvObject.h"
#include "ge/AcArray.h"

// One line of holes across the web, at a position from the purlin's left end.
class GERATERCA18_API LinhaDeFuros {
 public:
  enum {
    TipoEixo = 0,
    TipoMaoFrancesa = 1,
    TipoCorrente = 2,
    TipoOblongoSimples = 3,
    TipoOblongoDuplo = 4
  };
  LinhaDeFuros() = default;
  LinhaDeFuros(int tipo, double posicao, double diametro = 0.0)
      : Posicao(posicao), Diametro(diametro), Tipo(tipo) {}
  LinhaDeFuros(int tipo, int nivelEixo, double posicao, double diametro)
      : Posicao(posicao), Diametro(diametro), Tipo(tipo), NivelEixo(nivelEixo) {}
  bool operator==(const LinhaDeFuros&) const = default;

  double Posicao = 0.0;
  double Diametro = 0.0;
  int Tipo = TipoEixo;
  int NivelEixo = 0;
};

struct GERATERCA18_API DesenhoTerca {
  DesenhoTerca(DadosTerca& dados, ItemTerca& item, AcGePoint3d& ponto);
  ~DesenhoTerca();
  DesenhoTerca(const DesenhoTerca&) = delete;
  DesenhoTerca& operator=(const DesenhoTerca&) = delete;

  // The derived lengths of the set: L and the support and reference positions.
  void Comprimentos();
  double Off() const { return Dados.Cfg.GetOffset(); }
  double Step() const { return Dados.Cfg.GetDimStep(); }

  DadosTerca& Dados;
  ItemTerca& Item;
  AcGePoint3d& Ponto;
  KvString EstiloCota;
  KvString EstiloChamada;
  bool BeiradoEsq = false, BeiradoDir = false;
  double Comprimento = 0.0;
  double XApoioEsq = 0, XRefEsq = 0, XApoioDir = 0, XRefDir = 0;
  KvObject* MembroSecao = nullptr;
  KvObject* MembroVista = nullptr;
  AcGePoint3d CantosSecao[4];
  AcGePoint3d CantosVista[4];
  AcGePoint3d PontoLista;
  AcArray<LinhaDeFuros> Linhas{0, 16};
  AcArray<int> Trechos{0, 8};
  AcArray<AcDbObjectId> CotasSecao{0, 8};
  AcArray<AcDbObjectId> CotasVista{0, 8};
  AcArray<AcDbObjectId> PosicoesVista{0, 8};
  double YCota = 0.0;
};

// The number of sag-rod lines the drawing uses: the data's, kept within 1..3.
GERATERCA18_API int LinhasCorrentes(const DadosTerca& dados);
GERATERCA18_API void MontaLinhasDeFuros(DesenhoTerca& d);
GERATERCA18_API void FuraSecao(DesenhoTerca& d);
GERATERCA18_API void DesenhaEixos(DesenhoTerca& d);
GERATERCA18_API void CotaSecao(DesenhoTerca& d);
GERATERCA18_API int CotaOrdenadas(DesenhoTerca& d);
GERATERCA18_API void CotaVista(DesenhoTerca& d);
GERATERCA18_API void EscreveTitulo(DesenhoTerca& d);
GERATERCA18_API void EscrevePerfil(DesenhoTerca& d);
GERATERCA18_API void ChamadasFuros(DesenhoTerca& d);
GERATERCA18_API int AlimentaLista(DesenhoTerca& d, AcDbObjectId idVista);

// The plug-in's own copies of the dimension helpers.
GERATERCA18_API Acad::ErrorStatus GetDimStyleId(AcDbObjectId& id, const wchar_t* name);
GERATERCA18_API AcDbObjectId AddAlignedDim(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d linha,
                                           AcDbObjectId& id, const wchar_t* estilo,
                                           const wchar_t* texto);
GERATERCA18_API AcDbObjectId CriaCotaRotacionadaComEstilo(AcGePoint3d p1, AcGePoint3d p2,
                                                          AcGePoint3d linha, AcDbObjectId& id,
                                                          double rotacao, const wchar_t* estilo,
                                                          const wchar_t* texto);
GERATERCA18_API void GetCurrentDimStyleName(wchar_t* buffer);
GERATERCA18_API void RestoreDimStyle(const wchar_t* name);
