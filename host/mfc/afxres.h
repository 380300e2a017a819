#pragma once
// What a dialog resource script of an MFC module names: the window, control and common
// control styles.
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
