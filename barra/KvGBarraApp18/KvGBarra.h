#pragma once
// The bar record: one structural bar described apart from the entity that draws it, its
// comparison, and its texts in the favourite lists and in labels.
//
// The record crosses modules by reference and is copied whole, so its layout is fixed: every
// module that includes this header sees the same fields at the same offsets.
#include <cstddef>

#include "KV_MorIX/KvString.h"
#include "KvGBarraApp18/KvGBarraExport.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

struct tagEntityData {
  AcDbObjectId layerId;      // null when not set
  AcDbObjectId linetypeId;   // null when not set
  Adesk::UInt16 colorIndex;  // 256: BYLAYER
};

struct tagKV_GBARRA {
  double dim[7];            // mm in the order of the kind's field names; dim[6] kg/m
  Adesk::Int32 tipoPerfil;  // 1-36 the profile kinds, 37 stud bolt, 0 none
  KvObject::TipoBarra tipoBarra;
  Adesk::Int32 posicao;  // 1-4 side positions, 5 section, 6 section from the back
  double angleSecao;     // radians
  double angleVista;     // radians
  double comprimento;    // mm
  AcGePoint3d startPoint;
  AcGePoint3d endPoint;
  tagEntityData entityData;
};

static_assert(sizeof(KvObject::TipoBarra) == 4, "the bar type is a 32-bit field");
static_assert(offsetof(tagKV_GBARRA, tipoPerfil) == 56, "record layout");
static_assert(offsetof(tagKV_GBARRA, posicao) == 64, "record layout");
static_assert(offsetof(tagKV_GBARRA, angleSecao) == 72, "record layout");
static_assert(offsetof(tagKV_GBARRA, startPoint) == 96, "record layout");
static_assert(offsetof(tagKV_GBARRA, entityData) == 144, "record layout");

// The comparison settings; the field names are also the keys of the settings file.
struct CmpGBarraArgs {
  Adesk::Int32 cmpFlags;        // the tests to make (KvCmpGBarra* bits)
  Adesk::Int32 cmpPrecPerCent;  // non-zero: compPrec is a percentage of the first length
  double AngPrec;               // radians
  double dimPrec;               // mm
  double compPrec;              // mm or per cent
};

// Bits of cmpFlags; the comparison makes its tests in the order listed.
enum : Adesk::Int32 {
  KvCmpGBarraDims = 0x002,      // dim[0] to dim[5] within dimPrec
  KvCmpGBarraMass = 0x004,      // dim[6] within dimPrec
  KvCmpGBarraPerfil = 0x001,    // tipoPerfil equal
  KvCmpGBarraTipo = 0x008,      // tipoBarra equal
  KvCmpGBarraPosicao = 0x010,   // posicao equal
  KvCmpGBarraAngSecao = 0x020,  // angleSecao within AngPrec
  KvCmpGBarraAngVista = 0x040,  // angleVista within AngPrec
  KvCmpGBarraCompr = 0x080,     // comprimento within compPrec
  KvCmpGBarraPontos = 0x100,    // start with start and end with end, under the global tolerance
  KvCmpGBarraEntData = 0x200,   // same layer, linetype and colour
};

// 1 when every test the settings select passes, 0 at the first that fails. Tolerances are
// inclusive; in percent mode the length tolerance comes from the first record only.
KVGBARRAAPP18_API int CmpGBarra(const tagKV_GBARRA& first, const tagKV_GBARRA& second,
                                const CmpGBarraArgs& args);
// Under the settings read at start-up (the default settings when the module is not started).
KVGBARRAAPP18_API int CmpGBarra(const tagKV_GBARRA& first, const tagKV_GBARRA& second);

// Kind 1, position 1, everything else 0; the entity data stays as it was.
KVGBARRAAPP18_API void ClearBarra(tagKV_GBARRA& barra);

// The settings read at start-up; null before start-up and after unload.
KVGBARRAAPP18_API const CmpGBarraArgs* DefaultCmpGBarraCfg();
// Reads the section "Cfg.CmpGBarraArgs": 1 when it was found (absent keys leave their fields
// as they were), 0 with the settings untouched.
KVGBARRAAPP18_API int LoadCmpGBarraCfg(CmpGBarraArgs& args, const wchar_t* path);
// Writes the file anew with that section alone; a null path is the root's
// "Support\KvCmpGBarra.cfg". 1 written, 0 not.
KVGBARRAAPP18_API int SaveCmpGBarraCfg(const CmpGBarraArgs& args, const wchar_t* path);

// Null layer and linetype, colour BYLAYER.
KVGBARRAAPP18_API void ResetEntityData(tagEntityData& data);
// The entity is open for write; layer, linetype and colour go to its sub-entities too.
KVGBARRAAPP18_API void SetEntityData(AcDbEntity* entity, const tagEntityData& data);
KVGBARRAAPP18_API void GetEntityData(const AcDbEntity* entity, tagEntityData& data);

// The record's dimensions as a favourite data item: the kind's fields joined by tabs.
KVGBARRAAPP18_API KvString GeraListStr(const tagKV_GBARRA& barra);
// Clears dim[0] to dim[6] and fills them from a data item by the kind's map: 1, or 0 for a
// kind outside 1-37.
KVGBARRAAPP18_API int BarraFromListStr(const wchar_t* item, tagKV_GBARRA& barra);
// The dimensions of favourite n of the record's kind: 1, or 0 (record untouched) when there
// is no such item. Kind 37 only with studBolt non-zero.
KVGBARRAAPP18_API int BarraFromListIndex(int n, tagKV_GBARRA& barra, int studBolt);
// Looks for the favourite whose dim[0] to dim[5] match the record. On a match the index is
// set; with a text pointer the search stops there, delivers the display item and answers 1.
// Without one it goes on, so it answers 0 with the index of the last match.
KVGBARRAAPP18_API int FindInFavList(const tagKV_GBARRA& barra, int& index, KvString* text,
                                    const CmpGBarraArgs* args, int studBolt);
// Fills the placeholders "<name>" of the template: with favourite 0, <p> and the kind's field
// names from the dimensions; otherwise <c1>, <c2> ... from the matching favourite's display
// item (out unchanged when none matches).
KVGBARRAAPP18_API void GetDimText(const tagKV_GBARRA& barra, const wchar_t* templ, KvString& out,
                                  int favourite);
// The kind's profile and dimension templates from the root's "Support\DimTextCfgFile.cfg",
// filled: 1, or 0 (texts untouched) without the file or its section.
KVGBARRAAPP18_API int GetDimAndPerfText(const tagKV_GBARRA& barra, KvString& perfText,
                                        KvString& dimText);
// The check hook of a record: every record passes.
KVGBARRAAPP18_API int VerificaBarra(const tagKV_GBARRA& barra, KvString* text);
