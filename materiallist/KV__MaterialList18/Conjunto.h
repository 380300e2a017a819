#pragma once
// An assembly: rows shipped as one built-up piece. Its header is its own row: Dimensoes holds
// the assembly name, Quantidade the number of assemblies, and the weights and painting area
// are totals kept up to date from the rows.
#include "KV__MaterialList18/Linha.h"

class KV__MATERIALLIST18_API NodeLinha : public Linha {
 public:
  NodeLinha() = default;
  NodeLinha(Linha& row) : Linha(row) {}
  NodeLinha(Linha* row) : Linha(row) {}
  NodeLinha(NodeLinha& other) : Linha(other), m_next(other.m_next), m_prev(other.m_prev) {}
  NodeLinha& operator=(NodeLinha& other);
  virtual ~NodeLinha();

 private:
  friend class Conjunto;
  friend class ListEntry;
  int count();
  NodeLinha* first();
  NodeLinha* last();
  // Up to n steps; with stop set, never past the first or last node (else null past it).
  NodeLinha* getPrev(int n, int stop);
  NodeLinha* getNext(int n, int stop);

  NodeLinha* m_next = nullptr;
  NodeLinha* m_prev = nullptr;
};

class KV__MATERIALLIST18_API Conjunto : public Linha {
 public:
  static constexpr Adesk::UInt16 kConjuntoVersion = 1;

  Conjunto();
  Conjunto(Linha& header);
  Conjunto(wchar_t* name, int count);
  Conjunto(Conjunto& other);
  // The header's ten columns and every row; the header's marks and bar role stay.
  Conjunto& operator=(Conjunto& other);
  Conjunto& operator=(Conjunto* other);
  ~Conjunto();

  int NumLinhas() const { return m_numLinhas; }
  int NumPecas() const { return Quantidade(); }
  wchar_t* NomeConjunto() { return Dimensoes(); }
  int GetLinha(Linha& out, int i);
  void* lineHandle(int i) const;
  int lineIndex(void* handle) const;

  // Duplicate Items (compared exactly) are refused with eDuplicateKey.
  int AddLinhaAt(Linha& row, int pos);
  int AddLinhaAt(Linha* row, int pos);
  // pos 0 is the header, k >= 1 the k-th row.
  int UpdateLinhaAt(Linha& row, int pos, int check);
  // pos 0 and 1 replace the first row, k >= 2 the k-th; there is no header case.
  int UpdateLinhaAt(Linha* row, int pos, int check);
  // Erases the row's mark entities too.
  int RemoveLinha(int i);
  int swapLines(int a, int b);
  int moveLines(int from, int delta, int n);
  void updateMarcasNasLinhas();
  // The header line, then every row with the assembly's count as multiplier.
  int explode(AcArray<void*>& entities, AcGePoint3d& topLeft, double width, int* lineNo,
              ConfigListaMat& layout, double scale, double lineHeight) const;

  void removerMarcas(AcArray<AcDbObjectId>* removed, const AcArray<AcDbObjectId>* which) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

 private:
  friend class ListEntry;
  int AddLinhaAt(Linha& row, int pos, int check);
  int AddLinhaAt(Linha* row, int pos, int check);
  void UpDate();
  NodeLinha* node(int i) const;
  bool itemTaken(const wchar_t* item, const NodeLinha* except) const;
  void destroyRows();
  void append(NodeLinha* node);

  NodeLinha* m_first = nullptr;
  Adesk::Int32 m_numLinhas = 0;
  Adesk::UInt16 m_versaoConjunto = kConjuntoVersion;
};
