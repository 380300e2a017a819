#pragma once
// The containers the report readers fill before anything is drawn: a list of wide texts, the
// node and bar lists of the plane readers and the node table of the spatial ones. Truth values
// are -1 and 0 unless a function says otherwise.
#include "zovozad18/RezuvidExport.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"

// Owned wide texts in insertion order; no check for duplicates (ask Contains first).
class ZOVOZAD18_API WStrList {
 public:
  WStrList() { Init(); }
  ~WStrList() { Clear(); }
  WStrList(const WStrList&) = delete;
  WStrList& operator=(const WStrList&) = delete;

  void Init();
  // A copy of the first length characters (the whole text for a negative length) at the end.
  int Append(const wchar_t* text, int length = -1);
  // Entry index; index == count gives the first text ("" when empty); beyond that, null.
  const wchar_t* GetAt(int index) const;
  int RemoveAt(int index);
  int Contains(const wchar_t* text) const;
  void Clear();
  int GetCount() const { return count; }

 private:
  struct Entrada {
    wchar_t* texto;
    Entrada* proxima;
  };
  Entrada* head;
  int count;
};

// Appends the blank-separated words of the text (no empty word for a run of blanks, but the
// text after the last blank always, even when empty). Words are kept whole.
ZOVOZAD18_API void SeparaPalavras(const wchar_t* text, WStrList& list);

// The nodes of a plane report; several may carry one number, searches find the first.
class ZOVOZAD18_API ListaNosModelo {
 public:
  ListaNosModelo() { Init(); }
  ~ListaNosModelo() { Clear(); }
  ListaNosModelo(const ListaNosModelo&) = delete;
  ListaNosModelo& operator=(const ListaNosModelo&) = delete;

  void Init();
  int Add(int number, const AcGePoint3d& point);
  int Find(int number, AcGePoint3d& point) const;
  void CopyTo(AcGePoint3dArray& points) const;
  // Coordinates re-ordered by the import parameters' columns and scaled by their unit factor.
  void ApplyAxes();
  void Clear();

 private:
  struct NoModelo {
    double x, y, z;
    int numero;
    NoModelo* proximo;
  };
  NoModelo* head;
  NoModelo* tail;  // appending does not walk the list
};

// The bars of a plane report: two node numbers, the section name and one value (STRAP: the
// bar's rotation).
class ZOVOZAD18_API ListaBarrasModelo {
 public:
  ListaBarrasModelo() { Init(); }
  ~ListaBarrasModelo() { Clear(); }
  ListaBarrasModelo(const ListaBarrasModelo&) = delete;
  ListaBarrasModelo& operator=(const ListaBarrasModelo&) = delete;

  void Init();
  int Add(int start, int end, const wchar_t* name, double value);
  // The name goes into a buffer of nameSize characters (cut to fit, always ended); value may
  // be null.
  int Get(int index, int& start, int& end, wchar_t* name, int nameSize,
          double* value = nullptr) const;
  void Clear();
  int GetCount() const { return count; }

 private:
  struct BarraModelo {
    int inicio, fim;
    wchar_t* nome;
    double valor;
    BarraModelo* proxima;
  };
  BarraModelo* head;
  int count;
  // Appending and reading the bars in order do not walk the list from its head.
  BarraModelo* tail;
  mutable const BarraModelo* lido;
  mutable int indiceLido;
};

// Node numbers (unique) and their points, kept parallel.
class ZOVOZAD18_API KvListaNos {
 public:
  KvListaNos();
  virtual ~KvListaNos();
  KvListaNos(const KvListaNos& other);
  KvListaNos& operator=(const KvListaNos& other);

  // 0 and nothing changed when the number is present, else 1.
  int Add(int number, const AcGePoint3d& point);
  // The point of the number; of an absent one the first point (the origin when empty).
  AcGePoint3d GetPoint(int number) const;
  // Whether the number is present, with its point.
  bool Find(int number, AcGePoint3d& point) const;
  int GetCount() const { return numbers.length(); }

 protected:
  AcGePoint3dArray points;
  AcArray<int> numbers;
};

// Searches the array from start for the value: true with its index, else false.
ZOVOZAD18_API bool FindIntIndex(const AcArray<int>& values, int value, int& index, int start = 0);
