/*
 * Defines the shared tolerance that geometry code reads as its default.
 */
#include "ge/AcGeContext.h"

AcGeTol AcGeContext::gTol;
