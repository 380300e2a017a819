// The drawing of the two facades from the confirmed state. It comes with the facade drawing;
// until then the function is defined so that the menu code finds it, and changes nothing.
#include "Interno.h"

int DesenhaFachada(resbuf*) { return RTNORM; }
