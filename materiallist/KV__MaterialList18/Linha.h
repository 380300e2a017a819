#pragma once
// One row of a bill of materials: a kind of piece with its mark text, count, section,
// dimensions, material, length, weights, painting area and remarks, and the piece-mark
// entities that label those pieces in the drawing. Feeding modules build rows, so the
// constructors, setters and record are a contract with them.
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"

class ConfigListaMat;

class KV__MATERIALLIST18_API Linha {
 public:
  static constexpr Adesk::UInt16 kVersion = 3;

  Linha();
  Linha(const wchar_t* item, int quantidade, const wchar_t* perfil, const wchar_t* dimensoes,
        const wchar_t* material, double comprimento, double pesoUnitario, double pesoTotal,
        double areaPintura, const wchar_t* observacoes);
  Linha(Linha& other);
  Linha(Linha* other);
  // The target's record version stays.
  Linha& operator=(Linha& other);
  Linha& operator=(Linha* other);
  // Does not touch the mark entities.
  ~Linha();

  virtual void SetValue(Linha& other);
  virtual void GetValue(Linha& other);
  virtual wchar_t* Item();
  virtual int Quantidade() const;
  virtual wchar_t* Perfil();
  virtual wchar_t* Dimensoes();
  virtual wchar_t* Material();
  virtual double Comprimento();
  virtual double PesoUnitario();
  virtual double PesoTotal();
  virtual double AreaPintura();
  virtual wchar_t* Observacoes();
  virtual KvObject::TipoBarra tipoBarra() const;
  // Unlinks the marks held in which (all of them when which is null) and hands them to removed.
  virtual void removerMarcas(AcArray<AcDbObjectId>* removed, const AcArray<AcDbObjectId>* which);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

  // One table line for the row, then the exploded pieces of its marks. multiplier is the
  // number of assemblies the row belongs to (1 for a single row).
  int explode(AcArray<void*>& entities, AcGePoint3d& topLeft, double width, int* lineNo,
              ConfigListaMat& layout, double scale, double lineHeight, int multiplier) const;

  // Values <= 0 leave a column as it is: that is how a caller keeps a column.
  void SetItem(const wchar_t* text);
  void SetPerfil(const wchar_t* text);
  void SetDimensoes(const wchar_t* text);
  void SetMaterial(const wchar_t* text);
  void SetObservacoes(const wchar_t* text);
  void SetQuantidade(int q);
  void SetComprimento(double value);
  void SetComprimento(double* value);
  void SetPesoUnitario(double value);
  void SetPesoUnitario(double* value);
  void SetPesoTotal(double value);
  void SetPesoTotal(double* value);
  void SetAreaPintura(double value);
  void SetAreaPintura(double* value);
  void SetComprimentoTotal(double total);
  void setTipoBarra(KvObject::TipoBarra tipo);
  void AddObjId(AcDbSoftPointerId& id);

  double comprimentoTotal() const;
  // Every mark shows the row's current Item.
  void updateMarcas();

  Adesk::UInt16 version() const { return m_version; }
  const AcArray<AcDbSoftPointerId>& marcas() const { return m_marcas; }
  // The piece the row was made from, which the mark adjustment compares rows by.
  const AcDbSoftPointerId& reservedRef() const { return m_reservado; }
  void setReservedRef(const AcDbObjectId& id) { m_reservado = id; }

 protected:
  friend class ListEntry;
  // The numbers as given, past the setters' rules: for totals kept by an owner.
  // One table line of this row's values, laid out as a row or as an assembly header.
  void explodeLine(AcArray<void*>& entities, AcGePoint3d& topLeft, double width, int* lineNo,
                   const ConfigListaMat& layout, double scale, double lineHeight, int multiplier,
                   bool header) const;
  void setNumbers(int quantidade, double comprimento, double pesoUnitario, double pesoTotal,
                  double areaPintura);

 private:
  void copyFrom(const Linha& other);
  void clearStrings();

  Adesk::UInt16 m_version = kVersion;
  wchar_t* m_item = nullptr;
  Adesk::Int32 m_quantidade = 0;
  wchar_t* m_perfil = nullptr;
  wchar_t* m_dimensoes = nullptr;
  wchar_t* m_material = nullptr;
  double m_comprimento = 0.0;
  double m_pesoUnitario = 0.0;
  double m_pesoTotal = 0.0;
  double m_areaPintura = 0.0;
  wchar_t* m_observacoes = nullptr;
  KvObject::TipoBarra m_tipoBarra = static_cast<KvObject::TipoBarra>(-1);
  AcArray<AcDbSoftPointerId> m_marcas{0, 8};
  AcDbSoftPointerId m_reservado;
};
