#pragma once
// The column of one run in memory: its pieces (a chain of sections), its floors and on every
// floor up to four beams, one per face, each with its connection. Lengths in millimetres,
// levels measured from the column base. Faces: 0 Norte, 1 Leste, 2 Sul, 3 Oeste; a face set
// is a mask with bit i for face i.
#include "KV_Coluna18/KvColunaExport.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2dArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"

class KvObject3d;
class KV_DimFuros;

// The cleat angles of the standard table: legs and thicknesses are inch sizes.
struct KV_CantoneiraPadrao {
  double aba;
  double espessura;
  double gabarito;
  double diametroMaximo;
};
constexpr int kNumCantoneiras = 11;
KV_COLUNA18_API const KV_CantoneiraPadrao& CantoneiraPadrao(int indice);

class KV_COLUNA18_API KV_BaseClass {
 public:
  KV_BaseClass() = default;
  virtual ~KV_BaseClass() = default;
  // Compares the section only: not the length, rotation, series or mass.
  virtual bool MesmoPerfil(const KV_BaseClass& outro) const;
  virtual bool Valido() const { return true; }

  // Everything of the profile but the chain link.
  void CopiaPerfil(const KV_BaseClass& de);
  // The flange of I sections, the sheet or web otherwise.
  double EspessuraFace() const;

  bool LerEntidade(AcDbObjectId id);
  bool LerPerfil(KvObject* objeto);
  bool LerBarra3d(KvObject3d* barra);
  bool LerDimensoes(const wchar_t* texto);
  // A new member of this profile, not in the database; null for an unknown kind.
  KvObject* CriaObjeto(AcGePoint3d origem, KvObject::KvVistas vista, double anguloSecao,
                       double anguloVista) const;

  int tipo = 0;
  int subTipo = 0;
  int rotacao = 0;
  KV_BaseClass* proximo = nullptr;
  double comprimento = 0.0;
  double altura = 0.0;
  double largura = 0.0;
  double tf = 0.0;
  double tw = 0.0;
  double afastamento = 0.0;
  double enrijecedor = 0.0;
  double kgMetro = 0.0;

 protected:
  KV_BaseClass(const KV_BaseClass&) = default;
  KV_BaseClass& operator=(const KV_BaseClass&) = default;
};

KV_COLUNA18_API bool MesmaSecao(const wchar_t* dims1, const wchar_t* dims2);

struct KV_COLUNA18_API LinhaApoio {
  int classe = 0;
  int lados = 1;
  double diametro = 0.0;
  int numParafusos = 0;
  double ab = 0.0;
  double af = 0.0;
  int padrao = 0;
  int indiceCantoneira = 0;
  double aba = 0.0;
  double abaB = 0.0;
  double espessura = 0.0;
  double gabarito = 0.0;
};

class KV_COLUNA18_API KV_Apoio {
 public:
  KV_Apoio();
  virtual ~KV_Apoio();
  KV_Apoio(const KV_Apoio&) = delete;
  KV_Apoio& operator=(const KV_Apoio&) = delete;

  // 0..6 only; the rows start anew.
  bool DefineTipo(int k);
  bool CarregaPadrao(bool comTipo);
  bool Cantoneira(double& aba, double& espessura, double& gabarito, int linha) const;
  double AbaCantoneira(int linha) const;
  double DiametroMaximo(int linha) const;
  int Tipo() const { return tipo; }
  void Atribui(const KV_Apoio& de);
  LinhaApoio* Linha(int i) const { return i >= 0 && i < numLinhas ? &linhas[i] : nullptr; }

  LinhaApoio* linhas = nullptr;
  double espessuraChapa = 0.0;
  double posicao = 0.0;
  int tipo = 0;
  int numLinhas = 0;

 private:
  void alocaLinhas(int k);
};

class KV_Pilar;

class KV_COLUNA18_API KV_Viga : public KV_BaseClass {
 public:
  KV_Viga();
  ~KV_Viga() override = default;
  KV_Viga(const KV_Viga&) = delete;
  KV_Viga& operator=(const KV_Viga&) = delete;

  void Atribui(const KV_Viga& de);
  bool ApoioValido(int tipoApoio) const;
  double TopoApoio() const;
  double BaseApoio() const;
  void LimitesAlma(double& exc, double& lado1, double& lado2) const;
  // The connection against a column face espaco wide, fator of it on the negative side.
  bool VerificaApoio(KV_Apoio& apoio, double espaco, double fator, wchar_t* msg) const;
  // The holes of connection row 0 in the column face (x across the face, depth below the
  // beam top) and their dimensioning data; kinds 0, 1 and 5 only.
  void GeraFuros(AcGePoint2dArray& pontos, KV_DimFuros& dim) const;

  KV_Pilar* pilar = nullptr;
  double nivel = 0.0;
  KV_Apoio apoio;
};

class KV_COLUNA18_API Pavimento {
 public:
  Pavimento();
  ~Pavimento();
  Pavimento(const Pavimento&) = delete;
  Pavimento& operator=(const Pavimento&) = delete;

  void Liga(int face, bool ligada);
  bool Ligada(int face) const;
  double Nivel() const { return nivel; }
  KV_Viga* Dizu(int face) const;
  void DefineNivel(double y);
  bool CopiaViga(KV_Viga& out, int face) const;
  void PoeViga(const KV_Viga& v, int face);
  void Atribui(const Pavimento& de);

  KV_Viga** vigas;
  double nivel = 0.0;
  int mascara = 0;
  Pavimento* proximo = nullptr;
};

class KV_COLUNA18_API ListaPavimentos {
 public:
  ListaPavimentos() = default;
  ~ListaPavimentos();
  ListaPavimentos(const ListaPavimentos&) = delete;
  ListaPavimentos& operator=(const ListaPavimentos&) = delete;

  bool Pavimento(int i, ::Pavimento*& p) const;
  int Quantidade() const { return quantidade; }
  double Nivel(int i) const;
  int Niveis(double* out) const;
  bool IndiceDoNivel(int& i, double y) const;
  KV_Viga* Dizu(int i, int face) const;
  bool CopiaViga(KV_Viga& out, int i, int face) const;
  bool Liga(int i, int face, bool ligada);
  bool PoeViga(const KV_Viga& v, int i, int face);
  bool DefineNivel(int i, double y);
  bool Insere(int i, double y);
  bool Remove(int i);
  void Redistribui(int n, double alturaTotal);
  void Atribui(const ListaPavimentos& de);
  void Limpa();

  ::Pavimento* primeiro = nullptr;
  int quantidade = 0;
};

class KV_COLUNA18_API KV_Pilar : public KV_BaseClass {
 public:
  KV_Pilar();
  ~KV_Pilar() override;
  KV_Pilar(const KV_Pilar&) = delete;
  KV_Pilar& operator=(const KV_Pilar&) = delete;

  KV_BaseClass* Trecho(int i) const;
  bool SelecionaTrecho(int i);
  void GravaTrecho(int i);
  bool InsereTrecho(int i);
  bool RemoveTrecho(int i);
  void DefineNumTrechos(int n);
  void JuntaTrechos();
  void CorrigeEmendas();
  double AlturaTotal() const;
  double MaiorAltura() const;
  double MaiorLargura() const;
  void PropagaTipo();
  bool SelecionaTrechoDoPavimento(int pav);
  bool TrechoEmY(double y, int& indice, double& yLocal) const;
  double FatorFace(int face) const;
  bool TemViga(int pav, int face) const;
  bool TemVigaNaFace(int face) const;
  bool LigaViga(int pav, int face, bool ligada);
  bool AdicionaViga(KV_Viga& viga, int pav, int face);
  void Atribui(const KV_Pilar& de);
  bool Verifica(wchar_t* msg);
  // The beam of floor pav, face face, its connection and this working copy, for the beam
  // tools; false when there is no beam there or the file cannot be created.
  bool ExportaViga(int pav, int face, const wchar_t* arquivo);
  // The holes of every switched-on beam, by section face (the beam face turned back by
  // rotacao), as levels above the column base.
  void GeraFurosFaces(AcGePoint2dArray furos[4], KV_DimFuros dims[4]) const;
  // The column from a 3D bar model (along Z) or from a plane model (along the world Y); 1
  // when it was imported, 0 with this column unchanged otherwise.
  int Importa3d();
  int ImportaEstrutura();
  // The face the reference beam shows, 0..3; Enter is refused.
  int PerguntaOrientacao();
  // The bars collinear with barra and of its kind that go on from ponto, one after the other,
  // as pieces above or below yMeio; barras loses each bar used.
  int ProcuraTrechos(KV_Pilar& pilar, AcGePoint3d ponto, AcDbObjectId barra,
                     AcDbObjectIdArray& barras, double yMeio, AcGePoint3d& maisBaixo);

  static constexpr int kNomeMax = 512;

  int quantidade = 0;
  int listaMaterial = 0;
  wchar_t nome[kNomeMax] = L"";
  int faces = 15;
  int facesComVigas = 0;
  int numTrechos = 1;
  KV_BaseClass* trechos;
  ListaPavimentos pavimentos;

 private:
  int contaTrechos() const;
};

// Hole-dimensioning data of one face; filled by the hole generation.
class KV_COLUNA18_API KV_ListaParafuso {
 public:
  struct Registro {
    virtual ~Registro() = default;
  };
  KV_ListaParafuso();
  virtual ~KV_ListaParafuso();
  KV_ListaParafuso(const KV_ListaParafuso&) = delete;
  KV_ListaParafuso& operator=(const KV_ListaParafuso&) = delete;
  int Quantidade() const { return registros.length(); }

  AcArray<Registro*> registros;
};

class KvStrList;

class KV_COLUNA18_API KV_DimFuros {
 public:
  KV_DimFuros();
  virtual ~KV_DimFuros();
  KV_DimFuros(const KV_DimFuros&) = delete;
  KV_DimFuros& operator=(const KV_DimFuros&) = delete;

  // The vertical chain of every connection, lowest reference first, then its beam level.
  AcGePoint3dArray cadeiaFuros;
  // The two ends of the horizontal dimension between two hole columns, per connection.
  AcGePoint3dArray pontosColunas;
  // The level of the first hole row of every connection: one note each.
  AcGePoint3dArray niveisFuros;
  // Connection parts drawn on the face (entities not in the database), owned by the drawing.
  AcArray<void*> ponteiros;
  KvStrList* notas;
  AcArray<double> diametros;
  KV_ListaParafuso parafusos;
};
