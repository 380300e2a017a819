// Runtime class of the drawable base: registered when the library loads, so that the
// database's classes, which derive from it, find their parent.
#include "gi/AcGi.h"

#include "rx/AcRxClass.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawable, AcRxObject)

namespace {
const bool registered = (AcGiDrawable::rxInit(), true);
}
