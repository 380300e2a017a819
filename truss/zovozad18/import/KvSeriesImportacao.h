#pragma once
// Which outside section series (IPE, HEB, W ...) belong to each profile kind, one table per
// outside program with its own file in the Support folder, and the parsers from the programs'
// section descriptions to a bar record. Truth values are -1 and 0.
#include "KvGBarraApp18/KvGBarra.h"
#include "zovozad18/RezuvidExport.h"

class WStrList;

class ZOVOZAD18_API CypeCadSeries {
 public:
  CypeCadSeries();
  CypeCadSeries(const CypeCadSeries&) = delete;
  CypeCadSeries& operator=(const CypeCadSeries&) = delete;

  // Merges the file into the table; false when it cannot be opened. Names before the first
  // header line are ignored.
  virtual int Load();
  virtual int AddCode(int code);
  virtual int AddSeries(int code, const wchar_t* name);
  virtual int RemoveSeriesAt(int code, int index);
  virtual int GetSeriesCount(int code);
  // Replaces the caller's text (freed with delete[]) by a copy of the name; false for an absent
  // code or an index past the list, the text then kept.
  virtual int GetSeriesAt(int code, int index, wchar_t*& text);
  virtual int Save();
  virtual int HasSeries(const wchar_t* name, int cut);
  // The name up to the first digit or blank after its first character, into a buffer of
  // outSize characters.
  virtual void GetSeriesName(const wchar_t* name, wchar_t* out, int outSize = 255);
  virtual int GetCodeOfSeries(const wchar_t* name);
  // The CYPE layout: fields separated by "|" or 0xB3.
  virtual int BarraFromDescription(int code, const wchar_t* description, tagKV_GBARRA& barra);
  virtual ~CypeCadSeries();

 protected:
  int LoadFile(const wchar_t* fileName);
  int SaveFile(const wchar_t* fileName);

 private:
  struct Codigo {
    int code;
    WStrList* names;
    Codigo* next;
  };
  Codigo* Find(int code) const;
  Codigo* head;
};

class ZOVOZAD18_API AutoMetalSeries : public CypeCadSeries {
 public:
  int Load() override;
  int Save() override;
  // The record from tokens already split: the kind is the code. Always true.
  int BarraFromTokens(int code, const WStrList& tokens, tagKV_GBARRA& barra);
};

class ZOVOZAD18_API StrapSeries : public CypeCadSeries {
 public:
  int Load() override;
  int Save() override;
  // Blank-separated fields; the 7.2 layout when the import parameters' version is 72.
  int BarraFromDescription(int code, const wchar_t* description, tagKV_GBARRA& barra) override;
};
