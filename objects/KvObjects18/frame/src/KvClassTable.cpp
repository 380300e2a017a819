/*
 * Holds one fixed table of class entries and walks it forward to register the classes and backward
 * to delete them. Both walks use the same table, so a class added to it takes part in start-up and
 * shut-down without further code. Registration only runs each rxInit; the caller must build the
 * class hierarchy afterwards, as initObjectLibrary does.
 */
#include "frame/KvClassTable.h"

// Each class joins the table, in this order, once it is built.
#include "object/KvObject.h"
#include "object/KvObjectExtension.h"
#include "object/KvObjectTextExtension.h"
#include "members/KvBarraRedonda.h"
#include "members/KvBox.h"
#include "members/KvCaixaDobrado.h"
#include "members/KvCantoneiraDobrada.h"
#include "members/KvCantTDobrada.h"
#include "members/KvCantUDobrada.h"
#include "members/KvCartola.h"
#include "members/KvChapa.h"
#include "members/KvIDobrado.h"
#include "members/KvStudBolts.h"
#include "members/KvISoldado.h"
#include "members/KvUDobrado.h"
#include "members/KvUser.h"
#include "members/KvXDobrado.h"
#include "members/KvZDobrado.h"
#include "rolled/Kv2ULaminado.h"
#include "rolled/KvBNDuplaLaminada.h"
#include "rolled/KvBNLaminado.h"
#include "rolled/KvCantCruzLaminada.h"
#include "rolled/KvCantLaminada.h"
#include "rolled/KvCantLaminadaCaixa.h"
#include "rolled/KvCantTEELaminada.h"
#include "rolled/KvCantULaminada.h"
#include "rolled/KvCantZLaminada.h"
#include "rolled/KvILaminadoUSA.h"
#include "rolled/KvTubo.h"
#include "rolled/KvULaminado.h"
#include "rolled/KvUULaminado.h"
#include "types/KvObjectModCData.h"

namespace {

// Takes both addresses from one name, so an entry cannot pair the rxInit of one class with the
// desc of another.
#define KV_CLASS(NAME) \
  { &NAME::rxInit, &NAME::desc }

// KvObject stands first, so it is registered before the others and deleted after them.
const KvClassEntry kClasses[] = {
    KV_CLASS(KvObject),
    KV_CLASS(KvCantLaminada),
    KV_CLASS(KvILaminadoUSA),
    KV_CLASS(KvCantULaminada),
    KV_CLASS(KvCantTEELaminada),
    KV_CLASS(KvBNLaminado),
    KV_CLASS(KvBNDuplaLaminada),
    KV_CLASS(KvCantoneiraDobrada),
    KV_CLASS(KvUDobrado),
    KV_CLASS(KvCantTDobrada),
    KV_CLASS(KvCantUDobrada),
    KV_CLASS(KvCaixaDobrado),
    KV_CLASS(KvIDobrado),
    KV_CLASS(KvXDobrado),
    KV_CLASS(KvCartola),
    KV_CLASS(KvISoldado),
    KV_CLASS(KvChapa),
    KV_CLASS(KvTubo),
    KV_CLASS(KvULaminado),
    KV_CLASS(KvZDobrado),
    KV_CLASS(Kv2ULaminado),
    KV_CLASS(KvCantCruzLaminada),
    KV_CLASS(KvCantLaminadaCaixa),
    KV_CLASS(KvCantZLaminada),
    KV_CLASS(KvUULaminado),
    KV_CLASS(KvBarraRedonda),
    KV_CLASS(KvBox),
    KV_CLASS(KvUser),
    KV_CLASS(KvObjectModCData),
    KV_CLASS(KvObjectExtension),
    KV_CLASS(KvObjectTextExtension),
    KV_CLASS(KvStudBolts),
    {nullptr, nullptr},
};

#undef KV_CLASS

// The closing null entry is left out: 33 entries give 32 classes, and neither loop calls through a
// null pointer.
constexpr int kCount = static_cast<int>(sizeof kClasses / sizeof kClasses[0]) - 1;

}  // namespace

const KvClassEntry* kvObjectClasses() { return kClasses; }

void kvRegisterObjectClasses() {
  for (int i = 0; i < kCount; ++i) kClasses[i].rxInit();
}

void kvDeleteObjectClasses() {
  for (int i = kCount - 1; i >= 0; --i) {
    AcRxClass* cls = kClasses[i].desc();
    // A class whose descriptor is null has nothing to delete and is passed over.
    if (cls != nullptr) deleteAcRxClass(cls);
  }
}
