#pragma once
// The ordered content of one bill of materials: single rows and assemblies, with the counts
// the drawing and the editors need and the bookkeeping of which mark belongs to which row.
#include <string>
#include <unordered_map>

#include "KV__MaterialList18/Conjunto.h"

class AcDbDxfFiler;

class KV__MATERIALLIST18_API Entry {
 public:
  Entry() = default;
  // The links and pointers as they are; the objects are not copied.
  Entry& operator=(const Entry& other) = default;

 private:
  friend class ListEntry;
  Linha* m_linha = nullptr;
  Conjunto* m_conjunto = nullptr;
  int m_kind = 0;  // 0 single row, 1 assembly
  Entry* m_next = nullptr;
  Entry* m_prev = nullptr;
};

class KV__MATERIALLIST18_API ListEntry {
 public:
  static constexpr Adesk::UInt16 kVersion = 1;

  ListEntry();
  ListEntry(const ListEntry&) = delete;
  ~ListEntry();
  void Destroy();
  // Appends copies of the source's entries; a clashing row or assembly is left out. A whole
  // content is copied by reading its record instead, so that every entry is kept.
  ListEntry& operator=(ListEntry& other);
  ListEntry& operator=(ListEntry* other);

  int NumEntries() const { return m_numEntries; }
  int NumLinhas() const { return m_numLinhas; }
  // Every entry in order as table lines: single rows, and assemblies with their rows.
  int explode(AcArray<void*>& entities, AcGePoint3d& topLeft, double width, int* lineNo,
              ConfigListaMat& layout, double scale, double lineHeight) const;
  int GetTypeOfEntry(int i);
  int GetLinhaOnEntry(Linha& out, int i);
  int GetConjuntoOnEntry(Conjunto& out, int i);
  int GetConjuntoOnEntry(Conjunto& out, wchar_t* name);
  // flag 0 numbers every table line, flag 1 rows only (assembly headers skipped).
  int GetLineOfTable(int line, Linha& out, int flag);
  int GetTypeOfLine(int line);
  int GetTypeOfLine(int line, Conjunto& out, int* pos);
  int GetEntryOfLine(int line, int& entry);
  int FindMarca(AcDbObjectId& mark, int& line);
  double PesoTotal();
  double AreaPinturaTotal();

  int InsertLinhaAt(Linha& row, int pos);
  int InsertLinhaAt(Linha* row, int pos);
  int InsertConjuntoAt(Linha& header, int pos);
  int InsertConjuntoAt(wchar_t* name, int count, int pos);
  int InsertEmptyConjuntoAt(Linha& header, int pos);
  int AddLinhaAtConjunto(wchar_t* name, Linha& row, int pos);
  int RemoveLinha(int line);
  int RemoveLinhaOnEntry(int i);
  int RemoveConjunto(int i);
  int RemoveConjunto(wchar_t* name);
  // An append undone: the last entry, or the last row of the named assembly, taken out as it
  // came in, its marks left alone. kOk, or an error with nothing changed.
  int RemoveLastEntry();
  int RemoveLastLinhaOfConjunto(const wchar_t* name);
  int UpdateLinhaAtConjunto(wchar_t* name, Linha& row, int pos, int check);
  int UpdateLinhaOnEntry(Linha& row, int i, int check);
  int UpdateConjuntoOnEntry(Conjunto& a, int i);
  int InsertMarcaIdOnEntry(int i, AcDbSoftPointerId& mark, int row);
  void desvinculaMarcas(AcArray<AcDbObjectId>* removed, const AcArray<AcDbObjectId>* which);
  void updateMarcas();
  // Every mark of the single rows and of the assembly rows, in entry order.
  void marcas(AcArray<AcDbObjectId>& out) const;
  // Single rows lose every mark; assembly rows keep those in ids (manter 1) or those not in
  // ids (manter 0), none when ids is null. The marks themselves are left alone.
  void mantemMarcas(const AcArray<AcDbObjectId>* ids, int manter);
  int swapEntries(int a, int b);
  int moveEntries(int from, int delta, int n);
  // A single row or an assembly header moves entries; an assembly row moves inside it.
  int moveLines(int line, int delta, int n);
  void* lineHandle(int line) const;
  // 0 for a handle that is not found.
  int lineIndex(void* handle) const;
  // A piece-mark entity was erased: its row loses a piece, or goes with its last mark.
  int MarcaIsErased(AcDbObjectId& mark);

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  // The content as DXF groups, after its list's own: the number of entries (90), then per
  // entry its kind (71) and its row, or its number of rows (91), its header and its rows.
  // A row: Item 300, Quantidade 92, Perfil 301, Dimensoes 302, Material 303, Comprimento 41,
  // PesoUnitario 42, PesoTotal 43, AreaPintura 44, Observacoes 304, tipoBarra 93, the number
  // of marks 94 and a 330 for each, the reserved reference 331.
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  // Appends what it reads, as the DWG reader does (no name or Item checks). The first group
  // out of place stops it with eInvalidDxfCode and a message; the entries read whole before
  // it are kept.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

 private:
  Entry* entry(int i) const;
  Entry* findConjunto(const wchar_t* name) const;
  bool singleItemTaken(const wchar_t* item) const;
  // Places a new entry: "first" placing puts 0 first and k >= 1 at index k; the other
  // placing puts 0 and 1 first and k >= 2 before entry k - 1.
  void place(Entry* e, int pos, bool indexPlacing);
  void unlink(Entry* e);
  void destroy(Entry* e);
  // The entry holding a table line, and the line's place inside it (0 header or row, k the
  // k-th assembly row); rowsOnly skips assembly headers.
  Entry* locate(int line, bool rowsOnly, int& inner, int* entryIndex = nullptr) const;

  // The single rows' items in lower case, counted, so that an insertion finds a clash at once;
  // made again after any change but an insertion.
  void forgetItems() { m_itemsKnown = false; }
  static std::wstring itemKey(const wchar_t* item);

  Adesk::UInt16 m_version = kVersion;
  Entry* m_first = nullptr;
  // The last entry, kept by appends; null (unknown) after any other change of the chain.
  Entry* m_tail = nullptr;
  // The entry entry() found last and its index, so that a walk by index takes a step each;
  // null after any change of the chain but an append.
  mutable Entry* m_cursor = nullptr;
  mutable int m_cursorIndex = 0;
  int m_numEntries = 0;
  int m_numLinhas = 0;
  mutable std::unordered_map<std::wstring, int> m_items;
  mutable bool m_itemsKnown = false;
};
