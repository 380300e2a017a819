#pragma once
// The plug-in's own checks of a data exchange: each tells the user in a warning box captioned
// with the dialog's title and fails the exchange, when storing only.
#include "mfc/afxwin.h"

void DDV_GreaterThan(CDataExchange* dx, double value, double limit);
void DDV_GreaterOrEqual(CDataExchange* dx, double value, double limit);
void DDV_IntGreaterThan(CDataExchange* dx, int value, int limit);
void DDV_NotEmpty(CDataExchange* dx, const CString& value);
