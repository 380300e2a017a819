#include "LinksTestSupport.h"
