#pragma once
// The bar-data dialog and the commands built on it.
#include "lisp/AdsLisp.h"

// Without a set (ss null): a new record of role tipo; RTNORM when accepted. With a set of
// bars: the first bar's record; "bt_modificar" replaces every bar of the set by the chosen
// profile between its own end points. tipo 7 freezes the role; modificar 0 disables
// "bt_modificar".
int DadosBarraDlg(const ads_name* ss, int tipo, int modificar);

int CriaPilar(resbuf* args);
int InfoElev(resbuf* args);
