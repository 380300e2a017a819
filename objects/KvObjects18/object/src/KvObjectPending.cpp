// Operations of the member whose full behaviour is not built yet: each answers a clear status
// (eNotImplementedYet) or leaves the member as it is, so that callers can be written now.
#include "object/KvObject.h"
