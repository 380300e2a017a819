#include "FachadaFixture.h"
