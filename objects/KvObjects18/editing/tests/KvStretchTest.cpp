// Stretching members placed in a drawing.
#include "LinksTestSupport.h"
